/*
 * Edits a report template for the designer. Geometry helpers keep objects within their band's
 * printable width and round lengths to thousandths. Placing, reordering, copying, aligning and
 * removing objects work on ObjectRef pairs of band and object index. Operations that change
 * indexes sort the references first, so earlier moves do not shift later ones, and reordering
 * rewrites the caller's references to the new places. FreePlace searches a grid of step 1 for the
 * corner nearest a wanted point where a group covers nothing, using a two-dimensional difference
 * array. Other functions parse a text or condition into an object, order objects for stepping
 * between them, or list a template's picture files.
 */
#include "report_design.h"

#include "report_layout.h"
#include "report_localization.h"

#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

QRectF BandArea(const ReportTemplate& report, int band) {
    // A band starts at 0, spans the page width less both margins, and has its own height.
    const double width = report.pageSize.width() - report.margins.left() - report.margins.right();
    return QRectF(0, 0, width, report.bands[band].height);
}

QRectF KeepInside(const QRectF& rect, const QRectF& area) {
    // Shrinking to the area first keeps the clamps valid. Example: an object 50 wide at x=180 in a
    // band 190 wide moves to x=140.
    QRectF r(rect.topLeft(),
             QSizeF(std::min(rect.width(), area.width()), std::min(rect.height(), area.height())));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width()));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height()));
    // Only coordinates that actually changed get rounded.
    return TidyGeometry(r, rect);
}

double SnapTo(double value, double step) {
    // A step of zero or less leaves the value as it is; with step 1, 12.6 becomes 13.
    return step > 0 ? std::round(value / step) * step : value;
}

double TidyLength(double value) {
    // Rounds to thousandths: 12.34567 becomes 12.346.
    return std::round(value * 1000) / 1000;
}

QRectF TidyGeometry(const QRectF& geometry, const QRectF& before) {
    // Comparing with the old value leaves any length the edit did not touch exactly as it was.
    const auto tidy = [](double value, double old) { return value == old ? value : TidyLength(value); };
    return QRectF(tidy(geometry.x(), before.x()), tidy(geometry.y(), before.y()),
                  tidy(geometry.width(), before.width()), tidy(geometry.height(), before.height()));
}

namespace {

// Case is ignored, so "Memo1" and "memo1" clash.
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
    // Duplicate references are dropped, so no index is removed twice.
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    return objects;
}

} // namespace

QString UniqueObjectName(const ReportTemplate& report, const QString& base) {
    if (!NameTaken(report, base)) return base;
    // Appends 1, 2, ... to the base until a name is free: with Memo and Memo1 taken, the result is
    // Memo2.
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
    // The text is split into segments, some carrying a parsed expression; the raw content is kept
    // beside them.
    object.segments = ParseTextWithExpressions(content);
    // Comments that stood inside the old text follow the new one, where they cannot split a word.
    if (content != object.content)
        for (InnerComment& c : object.innerComments) c.position = content.size();
    object.content = content;
}

void SetObjectVisibility(ReportObject& object, const QString& condition) {
    // An empty or whitespace-only condition clears both fields; otherwise the source is kept
    // untrimmed, as it was written.
    object.visible = condition.trimmed().isEmpty() ? nullptr : ParseExpression(condition);
    object.visibleSource = condition.trimmed().isEmpty() ? QString() : condition;
}

void SetBandCondition(ReportBand& band, const QString& condition) {
    // Same rule as object visibility: a blank condition clears both the expression and its source.
    band.condition = condition.trimmed().isEmpty() ? nullptr : ParseExpression(condition);
    band.conditionSource = condition.trimmed().isEmpty() ? QString() : condition;
}

void CheckKnownNames(const QList<TextSegment>& content, const KnownNames& known) {
    for (const TextSegment& s : content) {
        // Plain text segments have nothing to check.
        if (!s.expression) continue;
        try {
            CheckKnownNames(*s.expression, known);
        } catch (const ExpressionError& e) {
            // Rethrows with an excerpt of the segment's source, so the message shows which
            // expression in the text failed.
            throw ExpressionError(
                ReportLocalization::text("exprInText").arg(ExpressionExcerpt(s.source), e.message()));
        }
    }
}

QStringList DesignTextLines(const ReportObject& object) {
    const double width = object.geometry.width() - 2 * object.padding;
    // Without word wrap, only explicit line breaks split the text.
    if (!object.wordWrap) return object.content.split(u'\n');
    // A text at the top of its box shows only the lines the box holds: it need not be broken
    // further, however long it is (in the middle or at the bottom, which lines show depends on
    // all of them). One line more tells that it goes on.
    qsizetype lines = -1;
    const double spacing = ReportTextMetrics::lineSpacing(object.font);
    if (!(object.alignment & (Qt::AlignVCenter | Qt::AlignBottom)) && spacing > 0)
        lines = qsizetype(std::clamp((object.geometry.height() - object.padding) / spacing, 0.0, 1e9)) + 1;
    // -1 asks for every line. The width is at least 1, so a box narrower than its padding still
    // gets a positive width.
    return ReportTextMetrics::wrap(object.font, object.content, std::max(width, 1.0), lines);
}

namespace {

// Moves the objects to the given end of their band's list, in the order they had among
// themselves, and points the references at their new places.
void MoveToEnd(ReportTemplate& report, QList<ObjectRef>& objects, bool front) {
    // A sorted copy without duplicates lets each band's objects be taken from the highest index
    // down.
    QList<ObjectRef> sorted = objects;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    QList<std::pair<ObjectRef, ObjectRef>> moves;
    for (int band = 0; band < report.bands.size(); ++band) {
        QList<ReportObject>& list = report.bands[band].objects;
        QList<ReportObject> taken;
        QList<ObjectRef> from;
        // Taking from the highest index keeps the lower indexes valid, and prepend restores the
        // objects' order among themselves.
        for (qsizetype i = sorted.size() - 1; i >= 0; --i)
            if (sorted[i].band == band) {
                taken.prepend(list.takeAt(sorted[i].object));
                from.prepend(sorted[i]);
            }
        // Bringing to front places objects at the list's end; sending to back places them from
        // index 0.
        const int start = front ? int(list.size()) : 0;
        for (qsizetype i = 0; i < taken.size(); ++i) {
            list.insert(start + i, taken[i]);
            // Example: in a band of five, bringing objects 1 and 3 to front leaves [0, 2, 4] and
            // puts them at 3 and 4.
            moves.append({from[i], {band, start + int(i)}});
        }
    }
    // Each caller reference that matches a recorded move is replaced by its new place.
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
    // The copies line up with the input: copies[i] is the copy of objects[i].
    QList<ObjectRef> copies(objects.size());
    QList<int> bands;
    // Bands are handled in the order they first appear among the references.
    for (const ObjectRef& r : objects)
        if (!bands.contains(r.band)) bands.append(r.band);
    for (int band : bands) {
        QList<qsizetype> ofBand;
        QList<ReportObject> group;
        for (qsizetype i = 0; i < objects.size(); ++i)
            if (objects[i].band == band) {
                ofBand.append(i);
                group.append(report.bands[band].objects[objects[i].object]);
            }
        QRectF box;
        // The bounding box of the band's group. Its top left plus (2, 2) is where the copies
        // should go.
        for (const ReportObject& o : group) box |= o.geometry.normalized();
        // Beside the originals, which the copies must not hide.
        const QList<ObjectRef> placed = PlaceObjects(report, band, group, box.topLeft() + QPointF(2, 2));
        // PlaceObjects returns references in group order, and ofBand maps them back to positions
        // in the input.
        for (qsizetype i = 0; i < placed.size(); ++i) copies[ofBand[i]] = placed[i];
    }
    return copies;
}

void AlignObjects(ReportTemplate& report, const QList<ObjectRef>& objects, AlignEdge edge) {
    if (objects.isEmpty()) return;
    // The first reference is the anchor. Every object, the anchor included, takes its edge.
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
        // Rounded only where moved, then brought back inside the band. An object that would leave
        // the band shifts inward and may end off the anchor's edge.
        g = KeepInside(TidyGeometry(g, before), BandArea(report, r.band));
    }
}

void SameWidth(ReportTemplate& report, const QList<ObjectRef>& objects) {
    if (objects.isEmpty()) return;
    // Each object takes the first object's width. KeepInside then narrows or moves any that would
    // leave the band.
    const double width = report.bands[objects[0].band].objects[objects[0].object].geometry.width();
    for (const ObjectRef& r : objects) {
        QRectF& g = report.bands[r.band].objects[r.object].geometry;
        g.setWidth(width);
        g = KeepInside(g, BandArea(report, r.band));
    }
}

void SameHeight(ReportTemplate& report, const QList<ObjectRef>& objects) {
    if (objects.isEmpty()) return;
    // Same as SameWidth, with the first object's height.
    const double height = report.bands[objects[0].band].objects[objects[0].object].geometry.height();
    for (const ObjectRef& r : objects) {
        QRectF& g = report.bands[r.band].objects[r.object].geometry;
        g.setHeight(height);
        g = KeepInside(g, BandArea(report, r.band));
    }
}

namespace {

// An object's rectangle as far as covering goes: a line, which has no area, counts as a thin
// strip, so that nothing is placed across it.
QRectF Solid(const QRectF& r) {
    const QRectF n = r.normalized();
    // Only a zero dimension is widened, by 0.25 on each side. A horizontal line at y=10 becomes a
    // strip from 9.75 to 10.25.
    return n.adjusted(n.width() > 0 ? 0 : -0.25, n.height() > 0 ? 0 : -0.25, n.width() > 0 ? 0 : 0.25,
                      n.height() > 0 ? 0 : 0.25);
}

// Whether two objects cover some of each other.
bool Covers(const QRectF& a, const QRectF& b) {
    const QRectF x = Solid(a), y = Solid(b);
    // The comparisons are strict, so rectangles that only touch at an edge do not cover each
    // other.
    return x.left() < y.right() && y.left() < x.right() && x.top() < y.bottom() && y.top() < x.bottom();
}

// The grid steps strictly inside the open interval (from, to), as a range of indexes cut to
// [0, count); empty when first > last. A step within a hair of an end is left out, so that a
// place is never refused for a rounding: the caller checks those few exactly.
std::pair<int, int> StepsInside(double from, double to, double step, int count) {
    constexpr double Hair = 1e-6;
    // Example: from 2.5 to 6 with step 1 gives steps 3, 4, 5. An end that falls on a step, as 6
    // does, is left out.
    const double first = std::floor(from / step + Hair) + 1, last = std::ceil(to / step - Hair) - 1;
    // Cut to the grid. An interval wholly beyond it leaves first greater than last.
    return {int(std::max(first, 0.0)), int(std::min(last, double(count - 1)))};
}

// What of an object of the band a new one must not cover: a frame that fills nothing only by its
// sides, so that texts go inside it (a customer's block), the others whole.
QList<QRectF> Obstacles(const QList<ReportObject>& objects) {
    QList<QRectF> obstacles;
    for (const ReportObject& o : objects) {
        const QRectF g = o.geometry.normalized();
        // A rectangle is hollow when it has no fill or a fully transparent one.
        const bool hollow = o.kind == ReportObject::Kind::Rect && (!o.fill.isValid() || o.fill.alpha() == 0);
        // A rectangle of zero width or height is already just its sides, so it goes in whole.
        if (!hollow || g.width() == 0 || g.height() == 0) {
            obstacles.append(g);
            continue;
        }
        // Four sides of zero thickness; Solid later turns each into a thin strip.
        obstacles.append(
            {QRectF(g.topLeft(), QSizeF(g.width(), 0)), QRectF(g.bottomLeft(), QSizeF(g.width(), 0)),
             QRectF(g.topLeft(), QSizeF(0, g.height())), QRectF(g.topRight(), QSizeF(0, g.height()))});
    }
    return obstacles;
}

} // namespace

QPointF FreePlace(const ReportTemplate& report, int band, const QList<QRectF>& shapes, const QPointF& near) {
    const QList<ReportObject>& objects = report.bands[band].objects;
    const QList<QRectF> obstacles = Obstacles(objects);
    QRectF box;
    for (const QRectF& s : shapes) box |= s.normalized();
    // The shapes relative to the group's top left corner, which goes on the grid.
    QList<QRectF> group;
    // The shapes are moved so the group's top left sits at the origin; each grid corner then
    // stands for a place of that corner.
    for (const QRectF& s : shapes) group.append(s.translated(-box.topLeft()));
    QRectF area = BandArea(report, band);
    // A group taller than the band still gets one row of corners; PlaceObjects grows the band
    // later.
    area.setHeight(std::max(area.height(), box.height()));
    const double step = 1;
    const double right = area.width() - box.width(), bottom = area.height() - box.height();
    // Corners run from 0 to `right` in whole steps. A group wider than the area gets no columns
    // and falls to the fallback below.
    const int columns = right < -1e-9 ? 0 : int(std::floor(right / step + 1e-9)) + 1;
    const int rows = bottom < -1e-9 ? 0 : int(std::floor(bottom / step + 1e-9)) + 1;
    // Each pair of a shape and an object rules out a rectangle of corners; counted on the grid
    // through sums of differences, so that a large group on a full band costs as little as one
    // object on an empty one.
    QList<int> ruledOut(qsizetype(rows + 1) * (columns + 1), 0);
    const auto cell = [&](int row, int column) -> int& {
        return ruledOut[qsizetype(row) * (columns + 1) + column];
    };
    if (rows > 0 && columns > 0)
        for (const QRectF& s : group)
            for (const QRectF& o : obstacles) {
                const QRectF a = Solid(s), b = Solid(o);
                const auto [first, last] =
                    StepsInside(b.left() - a.right(), b.right() - a.left(), step, columns);
                const auto [top, low] = StepsInside(b.top() - a.bottom(), b.bottom() - a.top(), step, rows);
                if (first > last || top > low) continue;
                // Four entries mark the rectangle of blocked corners. The prefix sums below spread
                // them over rows top..low and columns first..last.
                ++cell(top, first);
                --cell(top, last + 1);
                --cell(low + 1, first);
                ++cell(low + 1, last + 1);
            }
    // Two-dimensional prefix sums turn the marks into a count of blocking pairs at each corner.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            cell(row, column) += (row > 0 ? cell(row - 1, column) : 0) +
                                 (column > 0 ? cell(row, column - 1) : 0) -
                                 (row > 0 && column > 0 ? cell(row - 1, column - 1) : 0);
    // The exact test, for corners the grid count leaves open, including those within a hair of an
    // edge.
    const auto isFree = [&](const QPointF& corner) {
        return std::none_of(group.begin(), group.end(), [&](const QRectF& s) {
            const QRectF placed = s.translated(corner);
            return std::any_of(obstacles.begin(), obstacles.end(),
                               [&](const QRectF& o) { return Covers(placed, o); });
        });
    };
    QPointF best;
    double bestDistance = -1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const QPointF corner(column * step, row * step);
            const double dx = corner.x() - near.x(), dy = corner.y() - near.y();
            const double distance = dx * dx + dy * dy;
            // A corner no nearer than the best so far is skipped before the exact test. On a tie,
            // the earlier corner stays: the higher one, then the more left one.
            if (bestDistance >= 0 && distance >= bestDistance) continue;
            // A positive count means some pair surely overlaps at this corner.
            if (cell(row, column) > 0 || !isFree(corner)) continue;
            best = corner;
            bestDistance = distance;
        }
    // With no free corner, the group goes below the band's height and below every object, at the
    // wanted x snapped to the grid and clamped within the width.
    if (bestDistance < 0) {
        double lowest = report.bands[band].height;
        for (const ReportObject& o : objects) lowest = std::max(lowest, o.geometry.bottom());
        best = QPointF(std::clamp(SnapTo(near.x(), step), 0.0, std::max(right, 0.0)), lowest);
    }
    // Returns a shift, not a corner: adding it to each shape puts the group's top left at the
    // chosen place.
    return best - box.topLeft();
}

QRectF FreePlace(const ReportTemplate& report, int band, const QSizeF& size, const QPointF& near) {
    const QRectF shape(QPointF(0, 0), size);
    return shape.translated(FreePlace(report, band, QList<QRectF>{shape}, near));
}

QList<ObjectRef> PlaceObjects(ReportTemplate& report, int band, QList<ReportObject> objects,
                              const QPointF& near) {
    QList<QRectF> shapes;
    for (const ReportObject& o : objects) shapes.append(o.geometry);
    const QPointF shift = FreePlace(report, band, shapes, near);
    QList<ObjectRef> placed;
    for (ReportObject& o : objects) {
        // Names are made unique against the template as it grows, so several copies of one name
        // get distinct names.
        o.name = UniqueObjectName(report, o.name);
        // Comments and the blank-line flag belong to the original's place and do not carry over to
        // the copy.
        o.comments.clear();
        o.gapBefore = false;
        const QRectF moved = TidyGeometry(o.geometry.translated(shift), o.geometry);
        ReportBand& target = report.bands[band];
        // The band grows before KeepInside runs, so a group placed below the band by the fallback
        // keeps its place.
        target.height = std::max(target.height, TidyLength(moved.normalized().bottom()));
        o.geometry = KeepInside(moved, BandArea(report, band));
        target.objects.append(o);
        // Each reference is the band's new last index, in the order the objects were given.
        placed.append({band, int(target.objects.size()) - 1});
    }
    return placed;
}

QList<ObjectRef> MoveObjectsToBand(ReportTemplate& report, const QList<std::pair<ObjectRef, QRectF>>& moves,
                                   int band) {
    QList<ReportObject> moved;
    QList<ObjectRef> from;
    for (const auto& [ref, geometry] : moves) {
        // Each object is copied before any removal, and the given geometry replaces its old one.
        ReportObject o = report.bands[ref.band].objects[ref.object];
        o.geometry = geometry;
        // A blank line kept the object apart from its neighbours in the old band.
        o.gapBefore = false;
        moved.append(o);
        from.append(ref);
    }
    // All sources are removed, highest index first, before anything is appended. This keeps the
    // returned indexes right even when the target band is also a source.
    RemoveObjects(report, from);
    ReportBand& target = report.bands[band];
    QList<ObjectRef> now;
    for (const ReportObject& o : moved) {
        // The target band grows to the lowest bottom, without the rounding PlaceObjects applies.
        target.height = std::max(target.height, o.geometry.bottom());
        now.append({band, int(target.objects.size())});
        target.objects.append(o);
    }
    return now;
}

QSizeF MinimumObjectSize(ReportObject::Kind kind) {
    // A QR code has a minimum side of MinimumQrSize, a line may be zero in either direction, and
    // every other kind is at least 1 by 1.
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
            // An object whose name and size are the same as before is skipped, so small objects
            // from a loaded template stay as they are; only resized or new objects grow.
            if (old != sizes.constEnd() && *old == o.geometry.size()) continue;
            const QRectF grown = WithMinimumSize(o.kind, o.geometry, BandArea(after, b));
            // Assigned only when the size changed, so an object that needs no growing keeps its
            // exact position.
            if (grown.size() != o.geometry.size()) o.geometry = grown;
        }
}

QList<ObjectRef> ObjectsInPageOrder(const ReportTemplate& report) {
    QList<int> bands;
    for (int b = 0; b < report.bands.size(); ++b) bands.append(b);
    // Bands are ordered by kind. The sort is stable, so bands of the same kind keep their list
    // order.
    std::stable_sort(bands.begin(), bands.end(),
                     [&](int a, int b) { return report.bands[a].kind < report.bands[b].kind; });
    QList<ObjectRef> order;
    for (int b : bands) {
        QList<ObjectRef> objects;
        for (int o = 0; o < report.bands[b].objects.size(); ++o) objects.append({b, o});
        std::stable_sort(objects.begin(), objects.end(), [&](const ObjectRef& x, const ObjectRef& y) {
            const QRectF gx = report.bands[b].objects[x.object].geometry;
            const QRectF gy = report.bands[b].objects[y.object].geometry;
            // Within a band, objects go top to bottom, then left to right.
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
    // An unknown current object starts at the first object, or at the last when going backwards.
    if (at < 0) return backwards ? order.last() : order.first();
    const qsizetype n = order.size();
    // Adding n-1 instead of subtracting 1 keeps the index non-negative, so going back from the
    // first object wraps to the last.
    return order[(at + (backwards ? n - 1 : 1)) % n];
}

std::optional<QStringList> PictureFilesOf(const QByteArray& text) {
    QXmlStreamReader xml(text);
    QStringList files;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("picture"))
            files.append(xml.attributes().value(QLatin1String("file")).toString());
    // Malformed XML gives no list at all, not the files read before the error.
    if (xml.hasError()) return std::nullopt;
    return files;
}
