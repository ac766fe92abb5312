#include "report_design_view.h"

#include "report_layout.h"
#include "report_localization.h"
#include "report_page_zoom.h"
#include "report_render.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

const QColor SelectionColor(0x1a, 0x73, 0xe8);

// The dots per inch of the device the painter draws on, so that point sizes come out right.
double DeviceDpi(QPainter* painter) {
    const QPaintDevice* device = painter->device();
    return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
}

// The white page with its margins and the grid inside the bands.
class PageItem : public QGraphicsItem {
public:
    PageItem(const ReportTemplate& report, const QList<double>& bandTops)
        : m_size(report.pageSize)
        , m_margins(report.margins) {
        for (int i = 0; i < report.bands.size(); ++i)
            m_bands.append(QRectF(report.margins.left(), bandTops[i],
                                  report.pageSize.width() - report.margins.left() - report.margins.right(),
                                  report.bands[i].height));
        setZValue(-2);
    }
    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget*) override {
        p->fillRect(boundingRect(), Qt::white);
        const double scale = option->levelOfDetailFromTransform(p->worldTransform());
        // One millimetre where it is at least five pixels, five otherwise.
        const double step = scale * ReportDesignView::GridStep >= 5 ? ReportDesignView::GridStep : 5;
        QPen grid(QColor(0xe4, 0xe7, 0xeb));
        grid.setCosmetic(true);
        p->setPen(grid);
        for (const QRectF& band : m_bands) {
            QList<QLineF> lines;
            for (double x = band.left() + step; x < band.right(); x += step)
                lines.append(QLineF(x, band.top(), x, band.bottom()));
            for (double y = band.top() + step; y < band.bottom(); y += step)
                lines.append(QLineF(band.left(), y, band.right(), y));
            p->drawLines(lines);
        }
        QPen margin(QColor(0x9a, 0xa4, 0xb1), 0, Qt::DashLine);
        margin.setCosmetic(true);
        p->setPen(margin);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRectF(m_margins.left(), m_margins.top(),
                           m_size.width() - m_margins.left() - m_margins.right(),
                           m_size.height() - m_margins.top() - m_margins.bottom()));
    }

private:
    QSizeF m_size;
    QMarginsF m_margins;
    QList<QRectF> m_bands;
};

} // namespace

// A band's name left of the page, in the screen's pixels whatever the zoom, so that it stays
// legible on a page seen whole. The view gives it the width of the longest name and places it
// beside its band, or under the name above where a low band leaves no room for a line; its
// first line is always whole. Further lines (the band's own name, words of a long one) show as
// far as the band's height gives room; the whole text is the tooltip.
class DesignBandLabel : public QGraphicsSimpleTextItem {
public:
    DesignBandLabel(const QString& text, double bandHeight)
        : QGraphicsSimpleTextItem(text)
        , m_bandHeight(bandHeight) {
        setFlag(ItemIgnoresTransformations);
        setAcceptedMouseButtons(Qt::NoButton);
        setBrush(QColor(0x2a, 0x33, 0x42));
        setToolTip(text);
        setZValue(-0.5);
    }
    // The width the longest line of the text takes, in pixels.
    double naturalWidth() const {
        const QFontMetricsF metrics(font());
        double width = 0;
        for (const QString& line : text().split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
        return std::ceil(width) + 2 * Inset;
    }
    // Breaks the text into the width (in pixels) and the lines the band's height gives at the
    // scale (pixels a millimetre).
    void layout(double width, double scale) {
        prepareGeometryChange();
        const QFontMetricsF metrics(font());
        m_width = width;
        QStringList lines;
        for (const QString& paragraph : text().split(u'\n')) {
            QString line;
            for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
                const QString longer = line.isEmpty() ? word : line + u' ' + word;
                if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width - 2 * Inset) {
                    line = longer;
                } else {
                    lines.append(line);
                    line = word;
                }
            }
            lines.append(line);
        }
        m_stripHeight = m_bandHeight * scale;
        const double gap = ReportDesignView::BandGap * scale;
        const int room = std::max(1, int((m_stripHeight + gap - 2 * Inset) / metrics.lineSpacing()));
        if (lines.size() > room) lines = lines.mid(0, room - 1) << lines.mid(room - 1).join(u' ');
        m_lines.clear();
        for (const QString& line : lines)
            m_lines.append(metrics.elidedText(line, Qt::ElideRight, width - 2 * Inset));
    }
    // The strip beside the band, or the name's lines where they need more.
    QRectF boundingRect() const override {
        const QFontMetricsF metrics(font());
        return QRectF(0, 0, m_width,
                      std::max(m_stripHeight, m_lines.size() * metrics.lineSpacing() + 2 * Inset));
    }
    QPainterPath shape() const override {
        QPainterPath path;
        path.addRect(boundingRect());
        return path;
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        const QFontMetricsF metrics(font());
        p->fillRect(boundingRect(), QColor(0xe8, 0xec, 0xf1));
        // A line over each name parts it from the one above where low bands stack them.
        QPen edge(QColor(0xb8, 0xc0, 0xcc));
        edge.setCosmetic(true);
        p->setPen(edge);
        p->drawLine(boundingRect().topLeft(), boundingRect().topRight());
        p->setFont(font());
        p->setPen(brush().color());
        for (int i = 0; i < m_lines.size(); ++i)
            p->drawText(QPointF(Inset, Inset + i * metrics.lineSpacing() + metrics.ascent()), m_lines[i]);
    }
    static constexpr double Inset = 2;

private:
    // The band's height in millimetres, and in pixels at the zoom.
    double m_bandHeight;
    double m_stripHeight = 0;
    double m_width = 0;
    QStringList m_lines;
};

namespace {

// The band's own name where the template gives it one; a name that is only the kind's keyword
// (which a band without a name has) says nothing the kind does not.
QString BandLabel(const ReportBand& band) {
    QString label = ReportLocalization::text(BandKindTextId(band.kind));
    bool keyword = false;
    for (ReportBand::Kind kind : {ReportBand::Kind::Title, ReportBand::Kind::PageHeader,
                                  ReportBand::Kind::Header, ReportBand::Kind::Data, ReportBand::Kind::Footer,
                                  ReportBand::Kind::Summary, ReportBand::Kind::PageFooter})
        keyword = keyword || band.name.compare(QLatin1String(BandKindName(kind)), Qt::CaseInsensitive) == 0;
    if (!band.name.trimmed().isEmpty() && !keyword) label += "\n" + band.name;
    return label;
}

// A band: its outline on the page.
class BandItem : public QGraphicsItem {
public:
    explicit BandItem(const QRectF& area)
        : m_area(area) {
        setZValue(-1);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return m_area.adjusted(-0.5, -0.5, 0.5, 0.5); }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        QPen outline(QColor(0xb8, 0xc0, 0xcc));
        outline.setCosmetic(true);
        p->setPen(outline);
        p->setBrush(Qt::NoBrush);
        p->drawRect(m_area);
    }

private:
    QRectF m_area;
};

} // namespace

namespace {

// What DesignTextLines breaks a text's lines by: its content, font, box, padding, wrapping and
// vertical alignment.
QString TextLinesKey(const ReportObject& o) {
    const auto number = [](double value) { return QString::number(value, 'g', 17); };
    return QStringList{o.font.family,
                       number(o.font.size),
                       QString::number(int(o.font.bold) | int(o.font.italic) << 1 | int(o.font.underline) << 2),
                       number(o.geometry.width()),
                       number(o.geometry.height()),
                       number(o.padding),
                       QString::number(int(o.wordWrap)),
                       QString::number(int(o.alignment & Qt::AlignVertical_Mask)),
                       o.content}
        .join(QChar(0x1f));
}

} // namespace

// An object of the template drawn as it prints, with its text's expressions unevaluated.
class DesignObjectItem : public QGraphicsItem {
public:
    // `lines`: the text's lines as DesignTextLines breaks them.
    DesignObjectItem(const ReportObject& object, bool ownName, const ObjectRef& ref, const QPointF& bandOrigin,
                     QStringList lines)
        : m_object(object)
        , m_ref(ref)
        , m_bandOrigin(bandOrigin)
        , m_lines(std::move(lines)) {
        setFlag(ItemIsSelectable);
        setPos(bandOrigin + object.geometry.topLeft());
        // A narrow cell shows only the start of its text; the whole text is a hover away.
        switch (object.kind) {
        case ReportObject::Kind::Text:
        case ReportObject::Kind::QrCode:
            setToolTip(object.content);
            break;
        case ReportObject::Kind::Picture:
            setToolTip(object.pictureFile);
            break;
        default:
            // A line or a box without a name of its own is named by the reader after its
            // element and band keywords, which say nothing to the user.
            setToolTip(ReportLocalization::text(object.kind == ReportObject::Kind::Line ? "designerAddLine"
                                                                                        : "designerAddRect") +
                       (ownName ? " " + object.name : QString()));
        }
    }

    const ObjectRef& ref() const { return m_ref; }
    const ReportObject& object() const { return m_object; }
    QRectF geometry() const { return m_object.geometry; }
    void setGeometry(const QRectF& geometry) {
        if (geometry.size() != m_object.geometry.size()) {
            prepareGeometryChange();
            m_object.geometry = geometry;
            updateLines();
        } else {
            m_object.geometry = geometry;
        }
        setPos(m_bandOrigin + geometry.topLeft());
    }
    // Shows the object on another band while a drag carries it there.
    void setBandOrigin(const QPointF& origin) {
        m_bandOrigin = origin;
        setPos(m_bandOrigin + m_object.geometry.topLeft());
    }

    QRectF boundingRect() const override {
        return QRectF(QPointF(0, 0), m_object.geometry.size()).adjusted(-1.5, -1.5, 1.5, 1.5);
    }
    QPainterPath shape() const override {
        QPainterPath path;
        // A line is as easy to hit as a thin box around it.
        path.addRect(QRectF(QPointF(0, 0), m_object.geometry.size()).adjusted(-0.6, -0.6, 0.6, 0.6));
        return path;
    }

    void paint(QPainter* p, const QStyleOptionGraphicsItem* option, QWidget*) override {
        const QSizeF size = m_object.geometry.size();
        if (m_object.kind == ReportObject::Kind::QrCode) {
            p->fillRect(QRectF(QPointF(0, 0), size), QColor(0xf2, 0xf2, 0xf2));
            QPen pen(Qt::darkGray, 0, Qt::DashLine);
            pen.setCosmetic(true);
            p->setPen(pen);
            p->drawRect(QRectF(QPointF(0, 0), size));
            p->save();
            p->scale(0.1, 0.1);
            QFont font = p->font();
            font.setPixelSize(30);
            p->setFont(font);
            p->drawText(QRectF(0, 0, size.width() * 10, size.height() * 10), Qt::AlignCenter,
                        QStringLiteral("QR\n%1 × %2 mm")
                            .arg(TemplateNumber(size.width()), TemplateNumber(size.height())));
            p->restore();
        } else {
            // The renderer draws in dots of a device; here one dot is the screen's, at real size.
            const double dpi = DeviceDpi(p);
            PreparedItem item;
            item.object = &m_object;
            item.rect = QRectF(QPointF(0, 0), size);
            item.lines = m_lines;
            item.font = m_object.font;
            p->save();
            p->setRenderHint(QPainter::Antialiasing, true);
            p->setRenderHint(QPainter::TextAntialiasing, true);
            p->scale(25.4 / dpi, 25.4 / dpi);
            RenderReportItem(*p, item, dpi);
            p->restore();
            if (m_object.kind == ReportObject::Kind::Text && !m_object.fill.isValid() &&
                !m_object.frameSides) {
                // A frameless text shows where it ends.
                QPen hint(QColor(0xc8, 0xcc, 0xd2), 0, Qt::DotLine);
                hint.setCosmetic(true);
                p->setPen(hint);
                p->setBrush(Qt::NoBrush);
                p->drawRect(QRectF(QPointF(0, 0), size));
            }
        }
        if (option->state & QStyle::State_Selected) {
            // The object the others align with has a solid, thicker outline.
            QPen pen(SelectionColor, m_anchor ? 2 : 0, m_anchor ? Qt::SolidLine : Qt::DashLine);
            pen.setCosmetic(true);
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(QRectF(QPointF(0, 0), size));
        }
    }

    // The eight handle points, clockwise from the top left corner, relative to the band.
    QList<QPointF> handles() const {
        const QRectF g = m_object.geometry;
        return {g.topLeft(),     QPointF(g.center().x(), g.top()),
                g.topRight(),    QPointF(g.right(), g.center().y()),
                g.bottomRight(), QPointF(g.center().x(), g.bottom()),
                g.bottomLeft(),  QPointF(g.left(), g.center().y())};
    }
    QPointF bandOrigin() const { return m_bandOrigin; }
    void setAnchor(bool anchor) {
        if (anchor == m_anchor) return;
        m_anchor = anchor;
        update();
    }

private:
    void updateLines() {
        if (m_object.kind == ReportObject::Kind::Text) m_lines = DesignTextLines(m_object);
    }

    ReportObject m_object;
    ObjectRef m_ref;
    QPointF m_bandOrigin;
    QStringList m_lines;
    bool m_anchor = false;
};

namespace {

// The handles of the one selected object, drawn above everything at a constant size on screen.
class HandlesItem : public QGraphicsItem {
public:
    HandlesItem() {
        setZValue(10);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    void setPoints(const QList<QPointF>& points, double size) {
        prepareGeometryChange();
        m_points = points;
        m_size = size;
    }
    QRectF boundingRect() const override {
        QRectF r;
        for (const QPointF& p : m_points) r |= QRectF(p.x() - m_size, p.y() - m_size, 2 * m_size, 2 * m_size);
        return r;
    }
    // Only the handles themselves, not the object between them.
    QPainterPath shape() const override {
        QPainterPath path;
        for (const QPointF& c : m_points)
            path.addRect(QRectF(c.x() - m_size / 2, c.y() - m_size / 2, m_size, m_size));
        return path;
    }
    void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
        QPen pen(Qt::white);
        pen.setCosmetic(true);
        p->setPen(pen);
        p->setBrush(SelectionColor);
        for (const QPointF& c : m_points)
            p->drawRect(QRectF(c.x() - m_size / 2, c.y() - m_size / 2, m_size, m_size));
    }

private:
    QList<QPointF> m_points;
    double m_size = 1;
};

HandlesItem* Handles(QGraphicsScene* scene) {
    for (QGraphicsItem* item : scene->items())
        if (auto* h = dynamic_cast<HandlesItem*>(item)) return h;
    return nullptr;
}

} // namespace

ReportDesignView::ReportDesignView(QWidget* parent)
    : QGraphicsView(parent)
    , m_scene(new QGraphicsScene(this)) {
    setObjectName("designView");
    setScene(m_scene);
    setBackgroundBrush(QColor(0x8a, 0x94, 0xa3));
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    m_edgeTimer = new QTimer(this);
    m_edgeTimer->setInterval(30);
    connect(m_edgeTimer, &QTimer::timeout, this, &ReportDesignView::scrollAtEdge);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        updateCurrentBand();
        updateAnchor();
        auto* handles = Handles(m_scene);
        const QList<DesignObjectItem*> selected = selectedItems();
        if (handles) {
            QList<QPointF> points;
            if (selected.size() == 1)
                for (const QPointF& p : selected[0]->handles()) points.append(selected[0]->bandOrigin() + p);
            handles->setPoints(points, handleSize());
        }
        emit selectionChanged();
    });
    applyZoom(1.0);
}

ReportDesignView::~ReportDesignView() {
    // The scene's items go before the scene itself, and tell nobody.
    disconnect(m_scene, nullptr, this, nullptr);
    m_items.clear();
    m_labels.clear();
}

void ReportDesignView::setTemplate(std::shared_ptr<const ReportTemplate> report,
                                   const QList<ObjectRef>& selection) {
    QSignalBlocker blocker(m_scene);
    m_items.clear();
    m_labels.clear();
    m_edgeLine = nullptr;
    m_scene->clear();
    m_bandTops.clear();
    m_report = std::move(report);
    m_gesture = Gesture::None;
    m_edgeTimer->stop();
    if (!m_report) {
        emit selectionChanged();
        return;
    }
    const ReportTemplate& r = *m_report;
    // Each band where it prints on a page: the flowing ones from the top margin in the order the
    // layout prints them, whatever their order in the file, the page footer on the bottom margin
    // (or under the others where they reach down to it).
    QList<int> order;
    for (int b = 0; b < r.bands.size(); ++b) order.append(b);
    std::stable_sort(order.begin(), order.end(),
                     [&r](int a, int b) { return r.bands[a].kind < r.bands[b].kind; });
    m_bandTops = QList<double>(r.bands.size(), 0);
    double top = r.margins.top();
    for (int b : order) {
        const ReportBand& band = r.bands[b];
        if (band.kind == ReportBand::Kind::PageFooter)
            top = std::max(top, r.pageSize.height() - r.margins.bottom() - band.height);
        m_bandTops[b] = top;
        top += band.height + BandGap;
    }
    m_scene->addItem(new PageItem(r, m_bandTops));
    // Only the texts of this template are kept, from the last one where they were there.
    const QHash<QString, QStringList> previousLines = std::exchange(m_textLines, {});
    for (int b = 0; b < r.bands.size(); ++b) {
        const QPointF origin = bandOrigin(b);
        m_scene->addItem(new BandItem(QRectF(origin, BandArea(r, b).size())));
        auto* label = new DesignBandLabel(BandLabel(r.bands[b]), r.bands[b].height);
        m_scene->addItem(label);
        m_labels.append(label);
        for (int o = 0; o < r.bands[b].objects.size(); ++o) {
            const ReportObject& object = r.bands[b].objects[o];
            QStringList lines;
            if (object.kind == ReportObject::Kind::Text) {
                const QString key = TextLinesKey(object);
                const auto known = previousLines.constFind(key);
                lines = known != previousLines.constEnd() ? *known : DesignTextLines(object);
                m_textLines.insert(key, lines);
            }
            auto* item = new DesignObjectItem(object, HasOwnName(object, r.bands[b]), {b, o}, origin, lines);
            item->setZValue(o * 0.001);
            m_scene->addItem(item);
            m_items.append(item);
        }
    }
    m_scene->addItem(new HandlesItem);
    m_pageHeight = std::max(r.pageSize.height(), top);
    // Wide enough for the longest name, but a long name of a band's own does not push the page
    // out of sight: it is elided, and whole in the tooltip.
    m_labelPixels = 0;
    for (const DesignBandLabel* label : m_labels)
        m_labelPixels = std::max(m_labelPixels, label->naturalWidth());
    m_labelPixels = std::min(m_labelPixels, fontMetrics().averageCharWidth() * 24.0);
    layoutLabels();
    blocker.unblock();
    setSelection(selection);
}

DesignObjectItem* ReportDesignView::itemOf(const ObjectRef& ref) const {
    for (DesignObjectItem* item : m_items)
        if (item->ref() == ref) return item;
    return nullptr;
}

QList<DesignObjectItem*> ReportDesignView::selectedItems() const {
    QList<DesignObjectItem*> selected;
    // In the template's order, so that the first is the one the others align with.
    for (DesignObjectItem* item : m_items)
        if (item->isSelected()) selected.append(item);
    return selected;
}

QList<ObjectRef> ReportDesignView::selection() const {
    QList<ObjectRef> refs;
    for (DesignObjectItem* item : selectedItems()) refs.append(item->ref());
    return refs;
}

void ReportDesignView::setSelection(const QList<ObjectRef>& selection) {
    if (!selection.contains(m_anchor)) m_anchor = selection.isEmpty() ? ObjectRef() : selection.first();
    {
        QSignalBlocker blocker(m_scene);
        for (DesignObjectItem* item : m_items) item->setSelected(selection.contains(item->ref()));
    }
    emit m_scene->selectionChanged();
}

bool ReportDesignView::selectionMayChange() const {
    return !m_selectionGuard || m_selectionGuard();
}

void ReportDesignView::selectAll() {
    if (!selectionMayChange()) return;
    QList<ObjectRef> all;
    for (DesignObjectItem* item : m_items) all.append(item->ref());
    setSelection(all);
}

void ReportDesignView::selectNext(bool backwards) {
    if (!m_report || !selectionMayChange()) return;
    const ObjectRef next = NextObject(*m_report, m_anchor, backwards);
    if (next.band < 0) return;
    m_anchor = next;
    setSelection({next});
    ensureVisible(objectSceneRect(next), 10, 10);
}

void ReportDesignView::updateAnchor() {
    const QList<DesignObjectItem*> selected = selectedItems();
    bool kept = false;
    for (DesignObjectItem* item : selected) kept = kept || item->ref() == m_anchor;
    if (!kept) m_anchor = selected.isEmpty() ? ObjectRef() : selected[0]->ref();
    // Marked only where it matters: with others selected beside it.
    for (DesignObjectItem* item : m_items) item->setAnchor(selected.size() > 1 && item->ref() == m_anchor);
}

void ReportDesignView::updateCurrentBand() {
    const QList<DesignObjectItem*> selected = selectedItems();
    if (!selected.isEmpty()) m_currentBand = selected[0]->ref().band;
    if (!m_report || m_currentBand >= m_report->bands.size()) m_currentBand = -1;
}

QPointF ReportDesignView::bandOrigin(int band) const {
    if (!m_report || band < 0 || band >= m_bandTops.size()) return {};
    return QPointF(m_report->margins.left(), m_bandTops[band]);
}

QRectF ReportDesignView::objectSceneRect(const ObjectRef& ref) const {
    const DesignObjectItem* item = itemOf(ref);
    return item ? item->geometry().translated(item->bandOrigin()) : QRectF();
}

ObjectRef ReportDesignView::objectNamed(const QString& name) const {
    for (DesignObjectItem* item : m_items)
        if (item->object().name == name) return item->ref();
    return {};
}

std::pair<int, QPointF> ReportDesignView::bandAt(const QPointF& scenePoint) const {
    if (!m_report) return {-1, {}};
    for (int b = 0; b < m_bandTops.size(); ++b) {
        const QRectF area = BandArea(*m_report, b).translated(bandOrigin(b));
        if (area.adjusted(0, 0, 0, BandGap).contains(scenePoint)) return {b, scenePoint - area.topLeft()};
    }
    return {-1, {}};
}

int ReportDesignView::nearestBand(const QPointF& scenePoint) const {
    if (!m_report) return -1;
    int nearest = -1;
    double distance = 0;
    for (int b = 0; b < m_bandTops.size(); ++b) {
        const double top = m_bandTops[b], bottom = top + m_report->bands[b].height + BandGap;
        const double d = scenePoint.y() < top       ? top - scenePoint.y()
                         : scenePoint.y() >= bottom ? scenePoint.y() - bottom
                                                    : 0;
        if (nearest < 0 || d < distance) {
            nearest = b;
            distance = d;
        }
    }
    return nearest;
}

std::pair<int, QPointF> ReportDesignView::insertionPlace() const {
    QPointF point = mapToScene(viewport()->rect().center());
    if (m_clickPoint && viewport()->rect().contains(mapFromScene(*m_clickPoint))) point = *m_clickPoint;
    const int band = nearestBand(point);
    if (band < 0) return {-1, {}};
    return {band, point - bandOrigin(band)};
}

double ReportDesignView::handleSize() const {
    // Seven pixels on the screen, in millimetres of the scene.
    return 7 / std::max(transform().m11(), 0.01);
}

int ReportDesignView::handleAt(const QPointF& scenePoint) const {
    const QList<DesignObjectItem*> selected = selectedItems();
    if (selected.size() != 1) return -1;
    const QList<QPointF> points = selected[0]->handles();
    const double reach = handleSize() * 0.7;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF d = selected[0]->bandOrigin() + points[i] - scenePoint;
        if (std::abs(d.x()) <= reach && std::abs(d.y()) <= reach) return i;
    }
    return -1;
}

bool ReportDesignView::growsUpwards(int band) const {
    return m_report->bands[band].kind == ReportBand::Kind::PageFooter;
}

QLineF ReportDesignView::bandEdge(int band) const {
    const QRectF area = BandArea(*m_report, band).translated(bandOrigin(band));
    return growsUpwards(band) ? QLineF(area.topLeft(), area.topRight())
                              : QLineF(area.bottomLeft(), area.bottomRight());
}

int ReportDesignView::bandEdgeAt(const QPointF& scenePoint) const {
    if (!m_report) return -1;
    const double reach = handleSize() * 0.4;
    for (int b = 0; b < m_bandTops.size(); ++b) {
        const QLineF edge = bandEdge(b);
        if (scenePoint.x() >= edge.x1() && scenePoint.x() <= edge.x2() &&
            std::abs(scenePoint.y() - edge.y1()) <= reach)
            return b;
    }
    return -1;
}

void ReportDesignView::setZoom(double zoom) {
    m_fit = Fit::None;
    zoomKeeping(zoom, std::nullopt);
}

void ReportDesignView::zoomKeeping(double zoom, std::optional<QPointF> pointer) {
    if (!m_report) {
        applyZoom(zoom);
        return;
    }
    const QRectF room(viewport()->rect());
    const QTransform before = viewportTransform();
    const QRectF shown = before.inverted().mapRect(room);
    QRectF selected;
    for (const DesignObjectItem* item : selectedItems())
        selected |= item->geometry().normalized().translated(item->bandOrigin());
    // A selected object in sight is what the user works on; one scrolled away is not.
    const bool keepSelected = !selected.isNull() && shown.intersects(selected.adjusted(-0.5, -0.5, 0.5, 0.5));
    QPointF anchor;
    if (pointer)
        anchor = *pointer;
    else if (keepSelected)
        anchor = before.map(selected.center());
    else
        anchor = ZoomAnchor(before.mapRect(sceneRect()), room);
    anchor = QPointF(std::clamp(anchor.x(), room.left(), room.right()),
                     std::clamp(anchor.y(), room.top(), room.bottom()));
    const QPointF kept = before.inverted().map(anchor);
    // The view places the scene itself, without centring it anew.
    const ViewportAnchor was = transformationAnchor();
    setTransformationAnchor(NoAnchor);
    applyZoom(zoom);
    setTransformationAnchor(was);
    const QPointF now = viewportTransform().map(kept);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(now.x() - anchor.x()));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(now.y() - anchor.y()));
    if (keepSelected) ensureVisible(selected, 10, 10);
}

void ReportDesignView::applyZoom(double zoom) {
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    const double dotsPerMm = logicalDpiX() / 25.4 * m_zoom;
    setTransform(QTransform::fromScale(dotsPerMm, dotsPerMm));
    layoutLabels();
    // The handles keep their size on the screen.
    emit m_scene->selectionChanged();
}

double ReportDesignView::labelColumnRight() const {
    return m_report ? m_report->margins.left() - 12 : 0;
}

void ReportDesignView::layoutLabels() {
    if (!m_report) return;
    const double scale = transform().m11();
    // The names' column is as wide as the longest name on the screen, and at least LabelWidth.
    const double width = std::max(LabelWidth, m_labelPixels / scale);
    const double left = labelColumnRight() - width;
    QList<int> order;
    for (int b = 0; b < m_labels.size(); ++b) order.append(b);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_bandTops[a] < m_bandTops[b]; });
    double below = -1e9;
    for (int b : order) {
        DesignBandLabel* label = m_labels[b];
        label->layout(width * scale, scale);
        const double top = std::max(m_bandTops[b], below);
        label->setPos(left, top);
        below = top + label->boundingRect().height() / scale;
    }
    m_scene->setSceneRect(
        QRectF(left - 4, -4, m_report->pageSize.width() + 8 - left, std::max(m_pageHeight, below) + 8));
}

double ReportDesignView::fitWidthScale(double room) const {
    // The page's width and the gaps left and right of the names, in millimetres; the names'
    // column is LabelWidth or the names' pixels, whichever is wider at the scale.
    const double page = m_report->pageSize.width() + 8 - labelColumnRight();
    const double scale = room / (page + LabelWidth);
    return LabelWidth * scale >= m_labelPixels ? scale : (room - m_labelPixels) / page;
}

void ReportDesignView::zoomToWidth() {
    m_fit = Fit::Width;
    if (!m_report) return;
    const double dotsPerMm = logicalDpiX() / 25.4;
    applyZoom(fitWidthScale(viewport()->width() - 4) / dotsPerMm);
}

void ReportDesignView::zoomToPage() {
    m_fit = Fit::Page;
    if (!m_report) return;
    const double dotsPerMm = logicalDpiX() / 25.4;
    // The view's own size, as it is without scroll bars, which a whole page does not need.
    const QSize room = maximumViewportSize() - QSize(4, 4);
    applyZoom(std::min(fitWidthScale(room.width()), room.height() / (m_pageHeight + 8)) / dotsPerMm);
}

void ReportDesignView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (m_fit == Fit::Width) zoomToWidth();
    if (m_fit == Fit::Page) zoomToPage();
}

void ReportDesignView::mousePressEvent(QMouseEvent* event) {
    m_gesture = Gesture::None;
    if (event->button() != Qt::LeftButton || !m_report) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = mapToScene(event->position().toPoint());
    m_pressPoint = point;
    m_dragPoint = event->position().toPoint();
    m_pressViewportPoint = m_dragPoint;
    m_dragging = false;
    m_clickPoint = point;
    m_startGeometry.clear();
    m_handle = handleAt(point);
    if (m_handle >= 0) {
        m_gesture = Gesture::Resize;
        m_startGeometry.append({selectedItems()[0], selectedItems()[0]->geometry()});
        return;
    }
    // A band's lower edge goes before the objects that reach it, as table cells do.
    m_band = bandEdgeAt(point);
    if (m_band >= 0) {
        m_gesture = Gesture::BandHeight;
        QPen pen(SelectionColor, 0, Qt::DashLine);
        pen.setCosmetic(true);
        m_edgeLine = m_scene->addLine(bandEdge(m_band), pen);
        m_edgeLine->setZValue(10);
        return;
    }
    DesignObjectItem* item = nullptr;
    for (QGraphicsItem* under : items(event->position().toPoint()))
        if ((item = dynamic_cast<DesignObjectItem*>(under))) break;
    // Moving what is selected keeps the selection; anything else may be refused.
    if ((!item || !item->isSelected() || (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) &&
        !selectionMayChange())
        return;
    if (!item) {
        const int band = bandAt(point).first;
        if (band >= 0) m_currentBand = band;
        QGraphicsView::mousePressEvent(event);
        if (band >= 0) emit selectionChanged();
        return;
    }
    const bool add = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (add) {
        item->setSelected(!item->isSelected());
        return;
    }
    if (!item->isSelected()) {
        m_anchor = item->ref();
        QSignalBlocker blocker(m_scene);
        m_scene->clearSelection();
        item->setSelected(true);
        blocker.unblock();
        emit m_scene->selectionChanged();
    }
    m_gesture = Gesture::Move;
    m_grabbedBand = item->ref().band;
    m_targetBand = m_grabbedBand;
    for (DesignObjectItem* selected : selectedItems())
        m_startGeometry.append({selected, selected->geometry()});
}

void ReportDesignView::mouseMoveEvent(QMouseEvent* event) {
    if (m_gesture == Gesture::None || !(event->buttons() & Qt::LeftButton)) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    m_dragPoint = event->position().toPoint();
    // A hand that clicks moves the pointer a dot or two: only a drag beyond that moves, resizes
    // or reaches the edge of the view, so that a click changes nothing. Half the distance that
    // starts a drag and drop, so that a short move still follows the hand closely.
    const int still = std::max(3, QApplication::startDragDistance() / 2);
    if (!m_dragging && (m_dragPoint - m_pressViewportPoint).manhattanLength() < still) return;
    m_dragging = true;
    dragTo(m_dragPoint);
    scrollAtEdge();
}

void ReportDesignView::dragTo(const QPoint& viewportPoint) {
    const QPointF point = mapToScene(viewportPoint);
    const QPointF delta = point - m_pressPoint;
    switch (m_gesture) {
    case Gesture::Move:
        moveSelection(delta);
        break;
    case Gesture::Resize:
        resizeSelection(delta);
        break;
    case Gesture::BandHeight:
        if (m_edgeLine) {
            const double growth = bandHeightAt(point) - m_report->bands[m_band].height;
            m_edgeLine->setPos(0, growsUpwards(m_band) ? -growth : growth);
        }
        break;
    case Gesture::None:
        break;
    }
}

void ReportDesignView::scrollAtEdge() {
    if (m_gesture == Gesture::None) {
        m_edgeTimer->stop();
        return;
    }
    // The further past the edge the pointer is, the faster the page comes.
    const QRect room = viewport()->rect();
    constexpr int Reach = 24;
    const auto speed = [](int into) { return into > 0 ? std::min(2 + into / 2, 40) : 0; };
    // Only towards where the drag goes: an object grabbed near the edge stays put until it is
    // carried there.
    const QPoint went = m_dragPoint - m_pressViewportPoint;
    const int dx = (went.x() > 0 ? speed(m_dragPoint.x() - (room.right() - Reach)) : 0) -
                   (went.x() < 0 ? speed(room.left() + Reach - m_dragPoint.x()) : 0);
    const int dy = (went.y() > 0 ? speed(m_dragPoint.y() - (room.bottom() - Reach)) : 0) -
                   (went.y() < 0 ? speed(room.top() + Reach - m_dragPoint.y()) : 0);
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    const int x = h->value(), y = v->value();
    h->setValue(x + dx);
    v->setValue(y + dy);
    if (h->value() == x && v->value() == y) {
        m_edgeTimer->stop();
        return;
    }
    dragTo(m_dragPoint);
    if (!m_edgeTimer->isActive()) m_edgeTimer->start();
}

void ReportDesignView::moveSelection(const QPointF& delta) {
    if (m_startGeometry.isEmpty()) return;
    // Over another band the objects go into it; elsewhere each stays in its own.
    const QPointF pointer = m_pressPoint + delta;
    const int over = nearestBand(pointer);
    m_targetBand = over >= 0 ? over : m_grabbedBand;
    const bool across = m_targetBand != m_grabbedBand;
    const auto bandOf = [&](const DesignObjectItem* item) {
        return across ? m_targetBand : item->ref().band;
    };
    // Where the object would stand relative to the band it goes into, before the grid.
    const auto placed = [&](const DesignObjectItem* item, const QRectF& start, const QPointF& step) {
        return start.translated(bandOrigin(item->ref().band) - bandOrigin(bandOf(item)) + step);
    };
    // The first object lands on the grid; the others keep their distance to it.
    QPointF step = delta;
    if (m_snap) {
        const QPointF first = placed(m_startGeometry[0].first, m_startGeometry[0].second, delta).topLeft();
        step += QPointF(SnapTo(first.x(), GridStep) - first.x(), SnapTo(first.y(), GridStep) - first.y());
    }
    for (const auto& [item, start] : m_startGeometry) {
        const int band = bandOf(item);
        const QRectF moved = TidyGeometry(placed(item, start, step), start);
        QRectF area = BandArea(*m_report, band);
        // A band lower than the object it receives grows to hold it.
        if (across) area.setHeight(std::max(area.height(), moved.height()));
        item->setBandOrigin(bandOrigin(band));
        item->setGeometry(KeepInside(moved, area));
    }
    emit m_scene->selectionChanged();
}

void ReportDesignView::resizeSelection(const QPointF& delta) {
    auto [item, start] = m_startGeometry[0];
    const QRectF area = BandArea(*m_report, item->ref().band);
    const auto snap = [this](double v) { return m_snap ? SnapTo(v, GridStep) : v; };
    double left = start.left(), top = start.top(), right = start.right(), bottom = start.bottom();
    // Handles clockwise from the top left: which edges each one drags.
    const bool leftEdge = m_handle == 0 || m_handle == 6 || m_handle == 7;
    const bool rightEdge = m_handle == 2 || m_handle == 3 || m_handle == 4;
    const bool topEdge = m_handle == 0 || m_handle == 1 || m_handle == 2;
    const bool bottomEdge = m_handle == 4 || m_handle == 5 || m_handle == 6;
    // A line may be flat; a QR symbol keeps the size phones read on paper.
    const ReportObject::Kind kind = item->object().kind;
    const double minimum = kind == ReportObject::Kind::Line     ? 0
                           : kind == ReportObject::Kind::QrCode ? MinimumQrSize
                                                                : 1;
    if (leftEdge) left = std::clamp(snap(left + delta.x()), area.left(), right - minimum);
    if (rightEdge) right = std::clamp(snap(right + delta.x()), left + minimum, area.right());
    if (topEdge) top = std::clamp(snap(top + delta.y()), area.top(), bottom - minimum);
    if (bottomEdge) bottom = std::clamp(snap(bottom + delta.y()), top + minimum, area.bottom());
    item->setGeometry(TidyGeometry(QRectF(QPointF(left, top), QPointF(right, bottom)), start));
    emit m_scene->selectionChanged();
}

void ReportDesignView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_gesture == Gesture::None || event->button() != Qt::LeftButton) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    if (m_gesture == Gesture::BandHeight) {
        const double height =
            m_dragging ? bandHeightAt(mapToScene(event->position().toPoint())) : m_report->bands[m_band].height;
        delete m_edgeLine;
        m_edgeLine = nullptr;
        m_gesture = Gesture::None;
        m_edgeTimer->stop();
        if (TemplateNumber(height) != TemplateNumber(m_report->bands[m_band].height))
            emit bandHeightChanged(m_band, height);
        return;
    }
    endGesture();
}

double ReportDesignView::bandHeightAt(const QPointF& scenePoint) const {
    const ReportBand& band = m_report->bands[m_band];
    double lowest = 0;
    for (const ReportObject& o : band.objects) lowest = std::max(lowest, o.geometry.bottom());
    const double drawn = scenePoint.y() - m_pressPoint.y();
    double height = band.height + (growsUpwards(m_band) ? -drawn : drawn);
    if (m_snap) height = SnapTo(height, GridStep);
    if (height == band.height) return height;
    // The band keeps room for its objects: down to their lowest edge, on the micrometre that
    // holds it (a sum of two lengths may fall a hair beside the one it stands for).
    const double room = lowest == TidyLength(lowest) ? lowest : std::ceil(lowest * 1000 - 1e-6) / 1000;
    return std::max({TidyLength(height), room, 0.0});
}

void ReportDesignView::endGesture() {
    const bool across = m_gesture == Gesture::Move && m_targetBand >= 0 && m_targetBand != m_grabbedBand;
    m_gesture = Gesture::None;
    m_edgeTimer->stop();
    if (across) {
        QList<std::pair<ObjectRef, QRectF>> moved;
        for (const auto& [item, start] : m_startGeometry) moved.append({item->ref(), item->geometry()});
        m_startGeometry.clear();
        const std::shared_ptr<const ReportTemplate> shown = m_report;
        emit objectsMovedToBand(moved, m_targetBand);
        // A move the designer refused leaves the objects where they were.
        if (m_report == shown) setTemplate(m_report, selection());
        return;
    }
    QList<std::pair<ObjectRef, QRectF>> changed;
    for (const auto& [item, start] : m_startGeometry)
        if (item->geometry() != start) changed.append({item->ref(), item->geometry()});
    m_startGeometry.clear();
    if (!changed.isEmpty()) emit objectsChanged(changed);
}

void ReportDesignView::keyPressEvent(QKeyEvent* event) {
    QPointF step;
    const double distance = event->modifiers() & Qt::ShiftModifier ? 5 : 0.5;
    switch (event->key()) {
    case Qt::Key_Left:
        step = QPointF(-distance, 0);
        break;
    case Qt::Key_Right:
        step = QPointF(distance, 0);
        break;
    case Qt::Key_Up:
        step = QPointF(0, -distance);
        break;
    case Qt::Key_Down:
        step = QPointF(0, distance);
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    const QList<DesignObjectItem*> selected = selectedItems();
    if (selected.isEmpty() || !m_report) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    QList<std::pair<ObjectRef, QRectF>> changed;
    for (DesignObjectItem* item : selected) {
        const QRectF moved = KeepInside(TidyGeometry(item->geometry().translated(step), item->geometry()),
                                        BandArea(*m_report, item->ref().band));
        if (moved != item->geometry()) changed.append({item->ref(), moved});
    }
    event->accept();
    if (!changed.isEmpty()) emit objectsChanged(changed);
}

bool ReportDesignView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && m_report &&
            !m_items.isEmpty()) {
            selectNext(key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            event->accept();
            return true;
        }
    }
    return QGraphicsView::event(event);
}

void ReportDesignView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const double notches = event->angleDelta().y() / 120.0;
    m_fit = Fit::None;
    // The point under the pointer stays under it.
    zoomKeeping(m_zoom * std::pow(1.15, notches), event->position());
    event->accept();
}

void ReportDesignView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

void ReportDesignView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        QGraphicsView::dragMoveEvent(event);
}

void ReportDesignView::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        QGraphicsView::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit textDropped(event->mimeData()->text(), mapToScene(event->position().toPoint()));
}
