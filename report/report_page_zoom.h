#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <optional>

class QComboBox;
class QScrollArea;

// The point of the view (both rectangles in the view's coordinates) that a zoom without a pointer
// keeps in place, so that what was in view stays there: on each axis the content's start (its
// top, its left edge) where it is in sight, so that a page seen from its top is still seen from
// its top, otherwise the middle of the view.
QPointF ZoomAnchor(const QRectF& content, const QRectF& view);

// The zoom of a page shown as an image in a scroll area, for every window of the engine that
// shows prepared pages: the steps in per cent and the two fits in a combo box, Ctrl with the
// wheel stepping through them, and a fitted page drawn anew whenever its room changes.
class ReportPageZoom : public QObject {
    Q_OBJECT
public:
    // Special zoom values beside percentages.
    static constexpr int WholePage = -1;
    static constexpr int PageWidth = -2;

    // Fills the box and watches the area; `pageSize` gives the page's size in millimetres.
    ReportPageZoom(QScrollArea* area, QComboBox* box, std::function<QSizeF()> pageSize, int zoom,
                   QObject* parent);
    ~ReportPageZoom() override;

    int zoom() const { return m_zoom; }
    // Takes a zoom the box offers (and announces it); any other value is ignored. The page keeps
    // in place the point of it under `anchor` (in the viewport's coordinates), by default the
    // one ZoomAnchor gives.
    void setZoom(int zoom, std::optional<QPointF> anchor = std::nullopt);
    // The next step above (direction 1) or below (-1) the shown zoom.
    void stepZoom(int direction, std::optional<QPointF> anchor = std::nullopt);
    // Dots per inch of the page image at the current zoom in the area's present room.
    double shownDpi() const;
    // The zoom in per cent that the page is shown at, also for a fit.
    int shownPercent() const;

signals:
    // The zoom changed: the page is to be drawn again at shownDpi().
    void zoomChanged(int zoom);
    // The room of a fitted page changed: the page is to be drawn again.
    void roomChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QScrollArea* m_area;
    // The area's viewport, which may go before this object does.
    QPointer<QWidget> m_viewport;
    QComboBox* m_box;
    std::function<QSizeF()> m_pageSize;
    int m_zoom;
};
