#include "report_design.h"

#include "report_layout.h"

#include <QHash>
#include <algorithm>
#include <cmath>

QRectF BandArea(const ReportTemplate& report, int band) {
    const double width = report.pageSize.width() - report.margins.left() - report.margins.right();
    return QRectF(0, 0, width, report.bands[band].height);
}

QRectF KeepInside(const QRectF& rect, const QRectF& area) {
    QRectF r(rect.topLeft(),
             QSizeF(std::min(rect.width(), area.width()), std::min(rect.height(), area.height())));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height()));
    return TidyGeometry(r, rect);
}

double SnapTo(double value, double step) {
    return step > 0 ? std::round(value / step) * step : value;
}

double TidyLength(double value) {
    return std::round(value * 1000) / 1000;
}

QRectF TidyGeometry(const QRectF& geometry, const QRectF& before) {
    const auto tidy = [](double value, double old) { return value == old ? value : TidyLength(value); };
    return QRectF(tidy(geometry.x(), before.x()), tidy(geometry.y(), before.y()),
                  tidy(geometry.width(), before.width()), tidy(geometry.height(), before.height()));
}

namespace {

bool NameTaken(const ReportTemplate& report, const QString& name) {
    for (const ReportBand& band : report.bands)
        for (const ReportObject& o : band.objects)
            if (o.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The references sorted from the last object of the last band, so that removing one by one
// keeps the others valid.
QList<ObjectRef> Descending(QList<ObjectRef> objects) {
    std::sort(objects.begin(), objects.end(), std::greater<>());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    return objects;
}

} // namespace

QString UniqueObjectName(const ReportTemplate& report, const QString& base) {
    if (!NameTaken(report, base)) return base;
    for (int i = 1;; ++i) {
        const QString name = base + QString::number(i);
        if (!NameTaken(report, name)) return name;
    }
}

ReportObject NewReportObject(const ReportTemplate& report, ReportObject::Kind kind, const QString& name,
                             const QRectF& geometry) {
    ReportObject o;
    o.kind = kind;
    o.name = UniqueObjectName(report, name);
    o.geometry = geometry;
    o.font = report.font;
    return o;
}

void SetObjectContent(ReportObject& object, const QString& content) {
    object.segments = ParseTextWithExpressions(content);
    // Comments that stood inside the old text follow the new one, where they cannot split a word.
    if (content != object.content)
        for (InnerComment& c : object.innerComments) c.position = content.size();
    object.content = content;
}

void SetObjectVisibility(ReportObject& object, const QString& condition) {
    object.visible = condition.trimmed().isEmpty() ? nullptr : ParseExpression(condition);
    object.visibleSource = condition.trimmed().isEmpty() ? QString() : condition;
}

void SetBandCondition(ReportBand& band, const QString& condition) {
    band.condition = condition.trimmed().isEmpty() ? nullptr : ParseExpression(condition);
    band.conditionSource = condition.trimmed().isEmpty() ? QString() : condition;
}

QStringList DesignTextLines(const ReportObject& object) {
    const double width = object.geometry.width() - 2 * object.padding;
    if (!object.wordWrap) return object.content.split(u'\n');
    return ReportTextMetrics::wrap(object.font, object.content, std::max(width, 1.0));
}

namespace {

// Moves the objects to the given end of their band's list, in the order they had among
// themselves, and points the references at their new places.
void MoveToEnd(ReportTemplate& report, QList<ObjectRef>& objects, bool front) {
    QList<ObjectRef> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QList<std::pair<ObjectRef, ObjectRef>> moves;
    for (int band = 0; band < report.bands.size(); ++band) {
        QList<ReportObject>& list = report.bands[band].objects;
        QList<ReportObject> taken;
        QList<ObjectRef> from;
        for (qsizetype i = sorted.size() - 1; i >= 0; --i)
            if (sorted[i].band == band) {
                taken.prepend(list.takeAt(sorted[i].object));
                from.prepend(sorted[i]);
            }
        const int start = front ? int(list.size()) : 0;
        for (qsizetype i = 0; i < taken.size(); ++i) {
            list.insert(start + i, taken[i]);
            moves.append({from[i], {band, start + int(i)}});
        }
    }
    for (ObjectRef& r : objects)
        for (const auto& [old, now] : moves)
            if (old == r) {
                r = now;
                break;
            }
}

} // namespace

void BringToFront(ReportTemplate& report, QList<ObjectRef>& objects) {
    MoveToEnd(report, objects, true);
}

void SendToBack(ReportTemplate& report, QList<ObjectRef>& objects) {
    MoveToEnd(report, objects, false);
}

void RemoveObjects(ReportTemplate& report, const QList<ObjectRef>& objects) {
    for (const ObjectRef& r : Descending(objects)) report.bands[r.band].objects.removeAt(r.object);
}

QList<ObjectRef> DuplicateObjects(ReportTemplate& report, const QList<ObjectRef>& objects) {
    QList<ObjectRef> copies;
    for (const ObjectRef& r : objects) {
        ReportObject copy = report.bands[r.band].objects[r.object];
        copy.name = UniqueObjectName(report, copy.name);
        copy.comments.clear();
        copy.gapBefore = false;
        copy.geometry =
            KeepInside(TidyGeometry(copy.geometry.translated(2, 2), copy.geometry), BandArea(report, r.band));
        report.bands[r.band].objects.append(copy);
        copies.append({r.band, int(report.bands[r.band].objects.size()) - 1});
    }
    return copies;
}

void AlignObjects(ReportTemplate& report, const QList<ObjectRef>& objects, AlignEdge edge) {
    if (objects.isEmpty()) return;
    const QRectF first = report.bands[objects[0].band].objects[objects[0].object].geometry;
    for (const ObjectRef& r : objects) {
        QRectF& g = report.bands[r.band].objects[r.object].geometry;
        const QRectF before = g;
        switch (edge) {
        case AlignEdge::Left:
            g.moveLeft(first.left());
            break;
        case AlignEdge::Right:
            g.moveRight(first.right());
            break;
        case AlignEdge::Top:
            g.moveTop(first.top());
            break;
        case AlignEdge::Bottom:
            g.moveBottom(first.bottom());
            break;
        }
        g = KeepInside(TidyGeometry(g, before), BandArea(report, r.band));
    }
}

void SameWidth(ReportTemplate& report, const QList<ObjectRef>& objects) {
    if (objects.isEmpty()) return;
    const double width = report.bands[objects[0].band].objects[objects[0].object].geometry.width();
    for (const ObjectRef& r : objects) {
        QRectF& g = report.bands[r.band].objects[r.object].geometry;
        g.setWidth(width);
        g = KeepInside(g, BandArea(report, r.band));
    }
}

void SameHeight(ReportTemplate& report, const QList<ObjectRef>& objects) {
    if (objects.isEmpty()) return;
    const double height = report.bands[objects[0].band].objects[objects[0].object].geometry.height();
    for (const ObjectRef& r : objects) {
        QRectF& g = report.bands[r.band].objects[r.object].geometry;
        g.setHeight(height);
        g = KeepInside(g, BandArea(report, r.band));
    }
}

namespace {

// Whether two objects cover some of each other; a line, which has no area, counts as a thin
// strip, so that nothing is placed across it.
bool Covers(const QRectF& a, const QRectF& b) {
    const auto solid = [](const QRectF& r) {
        const QRectF n = r.normalized();
        return n.adjusted(n.width() > 0 ? 0 : -0.25, n.height() > 0 ? 0 : -0.25, n.width() > 0 ? 0 : 0.25,
                          n.height() > 0 ? 0 : 0.25);
    };
    const QRectF x = solid(a), y = solid(b);
    return x.left() < y.right() && y.left() < x.right() && x.top() < y.bottom() && y.top() < x.bottom();
}

} // namespace

QRectF FreePlace(const ReportTemplate& report, int band, const QSizeF& size, const QPointF& near) {
    const QList<ReportObject>& objects = report.bands[band].objects;
    QRectF area = BandArea(report, band);
    area.setHeight(std::max(area.height(), size.height()));
    const double step = 1;
    const double right = area.width() - size.width(), bottom = area.height() - size.height();
    QRectF best;
    double bestDistance = -1;
    // Millimetre steps on the grid cover any band a page holds in a few hundred thousand tries.
    for (double y = 0; y <= bottom + 1e-9; y += step)
        for (double x = 0; x <= right + 1e-9; x += step) {
            const QRectF candidate(QPointF(x, y), size);
            const double dx = x - near.x(), dy = y - near.y();
            const double distance = dx * dx + dy * dy;
            if (bestDistance >= 0 && distance >= bestDistance) continue;
            if (std::any_of(objects.begin(), objects.end(),
                            [&](const ReportObject& o) { return Covers(candidate, o.geometry); }))
                continue;
            best = candidate;
            bestDistance = distance;
        }
    if (bestDistance >= 0) return best;
    double lowest = report.bands[band].height;
    for (const ReportObject& o : objects) lowest = std::max(lowest, o.geometry.bottom());
    const double x = std::clamp(SnapTo(near.x(), step), 0.0, std::max(right, 0.0));
    return QRectF(QPointF(x, lowest), size);
}

QList<ObjectRef> MoveObjectsToBand(ReportTemplate& report, const QList<std::pair<ObjectRef, QRectF>>& moves,
                                   int band) {
    QList<ReportObject> moved;
    QList<ObjectRef> from;
    for (const auto& [ref, geometry] : moves) {
        ReportObject o = report.bands[ref.band].objects[ref.object];
        o.geometry = geometry;
        // A blank line kept the object apart from its neighbours in the old band.
        o.gapBefore = false;
        moved.append(o);
        from.append(ref);
    }
    RemoveObjects(report, from);
    ReportBand& target = report.bands[band];
    QList<ObjectRef> now;
    for (const ReportObject& o : moved) {
        target.height = std::max(target.height, o.geometry.bottom());
        now.append({band, int(target.objects.size())});
        target.objects.append(o);
    }
    return now;
}

QSizeF MinimumObjectSize(ReportObject::Kind kind) {
    switch (kind) {
    case ReportObject::Kind::QrCode:
        return QSizeF(MinimumQrSize, MinimumQrSize);
    case ReportObject::Kind::Line:
        return QSizeF(0, 0);
    default:
        return QSizeF(1, 1);
    }
}

QRectF WithMinimumSize(ReportObject::Kind kind, const QRectF& geometry, const QRectF& area) {
    QRectF g = geometry.normalized();
    if (kind == ReportObject::Kind::Line) {
        if (g.width() < 1 && g.height() < 1) {
            // A flat line keeps its direction; a point becomes a horizontal line.
            if (g.height() > g.width())
                g.setHeight(1);
            else
                g.setWidth(1);
        }
    } else {
        const QSizeF least = MinimumObjectSize(kind);
        g.setWidth(std::max(g.width(), least.width()));
        g.setHeight(std::max(g.height(), least.height()));
    }
    return KeepInside(g, area);
}

void KeepMinimumSizes(const ReportTemplate& before, ReportTemplate& after) {
    QHash<QString, QSizeF> sizes;
    for (const ReportBand& band : before.bands)
        for (const ReportObject& o : band.objects) sizes.insert(o.name.toLower(), o.geometry.size());
    for (int b = 0; b < after.bands.size(); ++b)
        for (ReportObject& o : after.bands[b].objects) {
            const auto old = sizes.constFind(o.name.toLower());
            if (old != sizes.constEnd() && *old == o.geometry.size()) continue;
            const QRectF grown = WithMinimumSize(o.kind, o.geometry, BandArea(after, b));
            if (grown.size() != o.geometry.size()) o.geometry = grown;
        }
}

QList<ObjectRef> ObjectsInPageOrder(const ReportTemplate& report) {
    QList<int> bands;
    for (int b = 0; b < report.bands.size(); ++b) bands.append(b);
    std::stable_sort(bands.begin(), bands.end(),
                     [&](int a, int b) { return report.bands[a].kind < report.bands[b].kind; });
    QList<ObjectRef> order;
    for (int b : bands) {
        QList<ObjectRef> objects;
        for (int o = 0; o < report.bands[b].objects.size(); ++o) objects.append({b, o});
        std::stable_sort(objects.begin(), objects.end(), [&](const ObjectRef& x, const ObjectRef& y) {
            const QRectF gx = report.bands[b].objects[x.object].geometry;
            const QRectF gy = report.bands[b].objects[y.object].geometry;
            if (gx.top() != gy.top()) return gx.top() < gy.top();
            return gx.left() < gy.left();
        });
        order.append(objects);
    }
    return order;
}

ObjectRef NextObject(const ReportTemplate& report, const ObjectRef& current, bool backwards) {
    const QList<ObjectRef> order = ObjectsInPageOrder(report);
    if (order.isEmpty()) return {};
    const qsizetype at = order.indexOf(current);
    if (at < 0) return backwards ? order.last() : order.first();
    const qsizetype n = order.size();
    return order[(at + (backwards ? n - 1 : 1)) % n];
}
