#pragma once

#include "report_layout.h"
#include "report_template.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

// The edits the template designer makes, as plain functions over the template model. Positions
// are millimetres relative to the object's band, as in the template.

// An object by its band and its place in the band's list.
struct ObjectRef {
    int band = -1;
    int object = -1;
    bool operator==(const ObjectRef&) const = default;
    auto operator<=>(const ObjectRef&) const = default;
};

// The area an object of the band may take: the page's width between its margins and the band's
// height.
QRectF BandArea(const ReportTemplate& report, int band);

// The rectangle moved back inside the area; one bigger than the area is cut to its size.
QRectF KeepInside(const QRectF& rect, const QRectF& area);

// The value on the nearest multiple of the step.
double SnapTo(double value, double step);

// A length the designer computes (from the mouse, by moving or aligning) on the nearest
// micrometre, so that the template keeps short numbers: the writer writes every length exactly.
double TidyLength(double value);
// The geometry with the lengths that differ from `before` tidied; the others stay as they were.
QRectF TidyGeometry(const QRectF& geometry, const QRectF& before);

// A name no object of the template has yet: the base itself, or the base with the first free
// number after it.
QString UniqueObjectName(const ReportTemplate& report, const QString& base);

// A new object of the kind with the template's default font, as the designer adds it.
ReportObject NewReportObject(const ReportTemplate& report, ReportObject::Kind kind, const QString& name,
                             const QRectF& geometry);

// Sets the content of a text or QR object; throws ExpressionError when an expression inside it
// does not parse, and leaves the object as it was. Comments inside the old text stay after the
// new one.
void SetObjectContent(ReportObject& object, const QString& content);
// Sets the visibility condition (empty: always visible); throws ExpressionError as above.
void SetObjectVisibility(ReportObject& object, const QString& condition);
// Sets the row condition of a data band (empty: every row); throws ExpressionError as above.
void SetBandCondition(ReportBand& band, const QString& condition);

// CheckKnownNames (see report_layout.h) for every expression of a text's content, the message
// naming the expression as a content's parse error does.
void CheckKnownNames(const QList<TextSegment>& content, const KnownNames& known);

// The object's text as the designer shows it on the page: its content, expressions unevaluated,
// broken into lines as the layout breaks printed text; of a text at the top of its box, the
// lines the box holds and one more.
QStringList DesignTextLines(const ReportObject& object);

// Moves the objects to the end of their band's list (drawn last, on top) or to its start.
void BringToFront(ReportTemplate& report, QList<ObjectRef>& objects);
void SendToBack(ReportTemplate& report, QList<ObjectRef>& objects);

// Removes the objects; the references are invalid afterwards.
void RemoveObjects(ReportTemplate& report, const QList<ObjectRef>& objects);

// Copies of the objects with new names; the copies of each band's objects keep their arrangement
// and stand together at the free place of the band nearest to a few millimetres lower and to the
// right of the originals (see FreePlace). Returns the copies, in the order of the objects given.
QList<ObjectRef> DuplicateObjects(ReportTemplate& report, const QList<ObjectRef>& objects);

enum class AlignEdge { Left, Right, Top, Bottom };
// Aligns the objects' edges on the edge of the first one.
void AlignObjects(ReportTemplate& report, const QList<ObjectRef>& objects, AlignEdge edge);
// Gives the objects the width (or height) of the first one, as far as their band allows.
void SameWidth(ReportTemplate& report, const QList<ObjectRef>& objects);
void SameHeight(ReportTemplate& report, const QList<ObjectRef>& objects);

// Where a group of objects goes into the band as one, keeping its arrangement: `shapes` are the
// objects' rectangles, and the result is how far to move them all so that the group's top left
// corner stands on the grid, nearest to `near` (relative to the band), where none of them covers
// an object of the band (a line counts as a thin strip, and a frame that fills nothing as its
// sides, so that objects may go inside it). Where no such place is left, the group
// goes under the lowest object, so that the band grows to hold it. The band counts as at least as
// high as the group; a group wider than the band starts at its left edge.
QPointF FreePlace(const ReportTemplate& report, int band, const QList<QRectF>& shapes, const QPointF& near);
// The same for one new object of the size: its rectangle.
QRectF FreePlace(const ReportTemplate& report, int band, const QSizeF& size, const QPointF& near);

// Puts the objects into the band as one group that keeps its arrangement, at the free place
// nearest to `near` (see FreePlace), with names no other object has and no comments; a band
// lower than the group grows to hold it, and a group wider than the band is kept inside it.
// Returns where they are, in the order given.
QList<ObjectRef> PlaceObjects(ReportTemplate& report, int band, QList<ReportObject> objects,
                              const QPointF& near);

// Moves the objects into the band with the geometries given (relative to it), after its own
// objects and in the order given; the band grows to hold them. Returns where they are now.
QList<ObjectRef> MoveObjectsToBand(ReportTemplate& report, const QList<std::pair<ObjectRef, QRectF>>& moves,
                                   int band);
// The least width and height of an object of the kind, so that it stays visible and can be
// clicked: 1 mm, a QR symbol the size phones read. A line has a length of at least 1 mm in
// one direction and may be flat in the other.
QSizeF MinimumObjectSize(ReportObject::Kind kind);
// The geometry grown to the least size of the kind, inside the area where it can be.
QRectF WithMinimumSize(ReportObject::Kind kind, const QRectF& geometry, const QRectF& area);
// Grows every object of `after` that is new or has a new size and is smaller than its kind's
// least size (objects are matched by name with `before`); the others stay as they are, also
// when a file written by hand has them smaller.
void KeepMinimumSizes(const ReportTemplate& before, ReportTemplate& after);

// The objects in the order the page shows them: the bands as they print, in each band from the
// top down and from the left.
QList<ObjectRef> ObjectsInPageOrder(const ReportTemplate& report);
// The object after (or before, when `backwards`) the current one in page order, going round;
// the first (last) one when there is no current one; an invalid reference in an empty template.
ObjectRef NextObject(const ReportTemplate& report, const ObjectRef& current, bool backwards);

// The picture files a template's text names, as written there (relative to its folder); none
// when the text is not well-formed XML, so that it cannot be told which it names.
std::optional<QStringList> PictureFilesOf(const QByteArray& text);
