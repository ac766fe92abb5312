/*
 * Connects a zoom combo box to a scroll area that shows one page. The box is filled with fixed
 * percentage steps plus two fitting modes (whole page, page width), and the box and `m_zoom` are
 * kept in agreement. `shownDpi` turns the chosen mode, the page size from the `pageSize` callback
 * and the viewport size into a screen resolution. Changing the zoom emits `zoomChanged` so that
 * others redraw the page, and then scrolls so that the anchored point of the page stays where it
 * was in the view. An event filter on the viewport turns Ctrl+wheel into zoom steps and reports
 * resizes while a fitting mode is active.
 */
#include "report_page_zoom.h"

#include "report_host.h"
#include "report_localization.h"

#include <QComboBox>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>

namespace {

// The steps must stay in ascending order, because `stepZoom` finds its neighbours with upper_bound
// and lower_bound.
const QList<int> ZoomSteps = {25, 50, 75, 100, 125, 150, 200, 300, 400};
// The page at 100 % is as large on the screen as a page drawn at this resolution.
constexpr double ScreenDpi = 96;

} // namespace

// Picks the view point to keep fixed on each axis separately. It uses the page's start edge when
// that edge is inside the view, otherwise the middle of the view. For example, with a view from 0
// to 800, a page left edge at 20 gives 20, and one at −300 gives 400.
QPointF ZoomAnchor(const QRectF& content, const QRectF& view) {
    const auto axis = [](double start, double viewStart, double viewEnd) {
        return start >= viewStart && start <= viewEnd ? start : (viewStart + viewEnd) / 2;
    };
    return QPointF(axis(content.left(), view.left(), view.right()),
                   axis(content.top(), view.top(), view.bottom()));
}

ReportPageZoom::ReportPageZoom(QScrollArea* area, QComboBox* box, std::function<QSizeF()> pageSize, int zoom,
                               QObject* parent)
    : QObject(parent)
    , m_area(area)
    , m_box(box)
    , m_pageSize(std::move(pageSize))
    , m_zoom(zoom) {
    {
        // Filling the box and choosing the first entry must not emit currentIndexChanged to anyone
        // listening to the box.
        const QSignalBlocker blocker(m_box);
        // Each item carries its zoom as data: a percentage for the steps, and the WholePage or
        // PageWidth value for the two fitting modes. `findData` later maps a zoom back to its item
        // through this data.
        for (int z : ZoomSteps) m_box->addItem(QString("%1 %").arg(z), z);
        m_box->addItem(ReportLocalization::text("zoomWholePage"), WholePage);
        m_box->addItem(ReportLocalization::text("zoomPageWidth"), PageWidth);
        // A zoom that matches no item, such as a stored 110, falls back to fitting the whole page.
        if (m_box->findData(m_zoom) < 0) m_zoom = WholePage;
        m_box->setCurrentIndex(m_box->findData(m_zoom));
    }
    m_box->setToolTip(ReportLocalization::text("zoomHint"));
    connect(m_box, &QComboBox::currentIndexChanged, this,
            [this](int index) { ReportHost::runHandler([&] { setZoom(m_box->itemData(index).toInt()); }); });
    // The viewport is kept so that the destructor removes the filter from the same widget it was
    // installed on.
    m_viewport = m_area->viewport();
    m_viewport->installEventFilter(this);
}

ReportPageZoom::~ReportPageZoom() {
    if (m_viewport) m_viewport->removeEventFilter(this);
}

// Ignores a zoom that has no item in the box. The position of the anchor within the page is taken
// before `zoomChanged` and applied to the page size afterwards, so the correction uses whatever
// size the page has by the time the signal returns.
void ReportPageZoom::setZoom(int zoom, std::optional<QPointF> anchor) {
    const int index = m_box->findData(zoom);
    if (index < 0) return;
    m_zoom = zoom;
    if (m_box->currentIndex() != index) {
        const QSignalBlocker blocker(m_box);
        m_box->setCurrentIndex(index);
    }
    // Which point of the page stands where in the view, so that it stands there again once the
    // page is drawn at the new size.
    QWidget* page = m_area->widget();
    const QRectF before = page ? QRectF(page->geometry()) : QRectF();
    const QPointF at = anchor.value_or(ZoomAnchor(before, QRectF(m_area->viewport()->rect())));
    // The share of the page's width and height lying before the anchor. For example, a page at x
    // −200 that is 1000 wide, with the anchor at 300, gives 0.5.
    const QPointF share = before.isEmpty() ? QPointF()
                                           : QPointF((at.x() - before.left()) / before.width(),
                                                     (at.y() - before.top()) / before.height());
    emit zoomChanged(zoom);
    if (!page || before.isEmpty() || page->size().isEmpty()) return;
    // Where the page's corner must stand so that the same share falls on the anchor. Continuing
    // the example, if the page is now 2000 wide, 300 − 0.5 × 2000 = −700. The page is still at
    // −200, so the horizontal scroll value grows by 500.
    const QPointF wanted = at - QPointF(share.x() * page->width(), share.y() * page->height());
    // A direction the area does not scroll in is left as it is.
    if (m_area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        m_area->horizontalScrollBar()->setValue(m_area->horizontalScrollBar()->value() +
                                                qRound(page->x() - wanted.x()));
    if (m_area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        m_area->verticalScrollBar()->setValue(m_area->verticalScrollBar()->value() +
                                              qRound(page->y() - wanted.y()));
}

// Steps from the percentage actually shown, so a fitting mode moves to its nearest step. For
// example, a whole page shown at 83 % goes up to 100 or down to 75. An exact step moves to its
// neighbour, and there is no step below 25 or above 400.
void ReportPageZoom::stepZoom(int direction, std::optional<QPointF> anchor) {
    const int shown = shownPercent();
    if (direction > 0) {
        const auto larger = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), shown);
        if (larger != ZoomSteps.end()) setZoom(*larger, anchor);
    } else {
        const auto notSmaller = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), shown);
        if (notSmaller != ZoomSteps.begin()) setZoom(*std::prev(notSmaller), anchor);
    }
}

// Dots per inch at which the page is drawn. The page size is in millimetres, so pixels per
// millimetre × 25.4 gives dpi. An 8-pixel margin is left inside the viewport, and the fitting
// modes never go below 10 dpi. An empty page size gives the 100 % resolution.
double ReportPageZoom::shownDpi() const {
    const QSizeF page = m_pageSize();
    const QSize room = m_area->viewport()->size() - QSize(8, 8);
    if (page.width() <= 0 || page.height() <= 0) return ScreenDpi;
    switch (m_zoom) {
    case WholePage:
        return std::max(10.0, std::min(room.width() / page.width(), room.height() / page.height()) * 25.4);
    case PageWidth:
        return std::max(10.0, room.width() / page.width() * 25.4);
    default:
        return ScreenDpi * m_zoom / 100.0;
    }
}

// The resolution as a percentage of the 96 dpi that counts as 100 %.
int ReportPageZoom::shownPercent() const {
    return qRound(shownDpi() / ScreenDpi * 100);
}

// Only a Ctrl+wheel with vertical movement is consumed. Every other event, including the resize
// that triggers `roomChanged`, goes on to the viewport.
bool ReportPageZoom::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    if (watched == m_viewport)
        ReportHost::runHandler([&] {
            // The room for a fitted page is known only once the window is laid out and shown.
            if (event->type() == QEvent::Resize && (m_zoom == WholePage || m_zoom == PageWidth))
                emit roomChanged();
            if (event->type() == QEvent::Wheel) {
                const auto* wheel = static_cast<QWheelEvent*>(event);
                if (wheel->modifiers() & Qt::ControlModifier && wheel->angleDelta().y() != 0) {
                    // The point under the pointer stays under it.
                    stepZoom(wheel->angleDelta().y() > 0 ? 1 : -1, wheel->position());
                    handled = true;
                }
            }
        });
    return handled || QObject::eventFilter(watched, event);
}
