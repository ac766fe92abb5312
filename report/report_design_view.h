#pragma once

#include "report_design.h"

#include <QGraphicsView>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QGraphicsLineItem;
class QTimer;
class QGraphicsScene;
class DesignBandLabel;
class DesignObjectItem;

// The page of the template designer: the page at its real size with its margins, the bands
// where they print on it as strips named on their left (the page footer on the bottom margin),
// and every object drawn as it prints. The user selects objects with the mouse (Shift or Ctrl
// adds, a rubber band takes several), moves them by dragging or with the arrow keys, resizes one
// by its handles and a band by its edge. An object dragged over another band goes into it.
// The view never changes the template itself: it reports each finished gesture as the new
// geometry, and the designer applies it as one undoable change and shows the template again.
class ReportDesignView : public QGraphicsView {
    Q_OBJECT
public:
    // The space between two bands on the page, and the least width of the column left of the
    // page with their names (wider where the names need it at the zoom).
    static constexpr double BandGap = 4;
    static constexpr double LabelWidth = 34;

    explicit ReportDesignView(QWidget* parent = nullptr);
    ~ReportDesignView() override;

    // Shows the template (null: an empty scene) with the objects selected.
    void setTemplate(std::shared_ptr<const ReportTemplate> report, const QList<ObjectRef>& selection = {});
    const ReportTemplate* reportTemplate() const { return m_report.get(); }

    QList<ObjectRef> selection() const;
    // The first given object becomes the anchor unless the anchor is among them.
    void setSelection(const QList<ObjectRef>& selection);
    // The selected object the others align with: the one the user selected first, marked on the
    // page while others are selected with it; invalid when nothing is selected.
    ObjectRef anchor() const { return m_anchor; }
    // Asked before the user changes the selection (a click, Tab, Ctrl+A); false keeps it as it is.
    void setSelectionGuard(std::function<bool()> guard) { m_selectionGuard = std::move(guard); }
    // Every object of the page.
    void selectAll();
    // Selects the next object in the order of the page (the previous one when `backwards`).
    void selectNext(bool backwards);
    // The band last clicked or holding the first selected object; -1 when none.
    int currentBand() const { return m_currentBand; }

    // Where things are on the scene, whose unit is the millimetre.
    QPointF bandOrigin(int band) const;
    QRectF objectSceneRect(const ObjectRef& ref) const;
    ObjectRef objectNamed(const QString& name) const;
    // The band under a scene point and the point relative to it; -1 when none.
    std::pair<int, QPointF> bandAt(const QPointF& scenePoint) const;
    // Where a new object goes: the band and the point in it that the user last clicked while it
    // is in sight, otherwise the band under the middle of the view (the nearest one there).
    std::pair<int, QPointF> insertionPlace() const;

    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool snap) { m_snap = snap; }
    static constexpr double GridStep = 1.0;

    // The zoom as a factor of real size.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The page's width, or the whole page, fills the view, also after the view is resized.
    void zoomToWidth();
    void zoomToPage();

signals:
    // A finished move or resize: the new geometry of each object concerned.
    void objectsChanged(const QList<std::pair<ObjectRef, QRectF>>& geometries);
    // Objects dragged onto another band, with their geometries relative to it.
    void objectsMovedToBand(const QList<std::pair<ObjectRef, QRectF>>& geometries, int band);
    void bandHeightChanged(int band, double height);
    void selectionChanged();
    // Text dropped on the page, with the scene point where it fell.
    void textDropped(const QString& text, const QPointF& scenePoint);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A second click soon after the first starts a drag as well.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab step through the objects instead of leaving the page.
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Gesture { None, Move, Resize, BandHeight };
    enum class Fit { None, Width, Page };

    DesignObjectItem* itemOf(const ObjectRef& ref) const;
    QList<DesignObjectItem*> selectedItems() const;
    // The handle of the one selected object under the point (0 to 7 clockwise from the top
    // left corner), or -1.
    int handleAt(const QPointF& scenePoint) const;
    // The page footer stands on the bottom margin, so it grows upwards and is sized by its
    // upper edge; every other band by its lower one.
    bool growsUpwards(int band) const;
    QLineF bandEdge(int band) const;
    int bandEdgeAt(const QPointF& scenePoint) const;
    double handleSize() const;
    void moveSelection(const QPointF& delta);
    // Where the pointer is during a drag, also when the view scrolls under a still pointer.
    void dragTo(const QPoint& viewportPoint);
    // Scrolls the view while a drag holds the pointer at its edge.
    void scrollAtEdge();
    void applyZoom(double zoom);
    // Zooms keeping in view what the user sees: the point under the pointer (the wheel), else the
    // selected objects in sight, else what ZoomAnchor keeps; the selected objects in sight stay
    // in sight.
    void zoomKeeping(double zoom, std::optional<QPointF> pointer);
    // The band a drag would put the objects into at the scene point: the band under it, or
    // the nearest one above or below it.
    int nearestBand(const QPointF& scenePoint) const;
    void resizeSelection(const QPointF& delta);
    void endGesture();
    // The height the dragged band would take with its edge at the point.
    double bandHeightAt(const QPointF& scenePoint) const;
    void updateCurrentBand();
    void updateAnchor();
    bool selectionMayChange() const;
    // Where the names' column ends, left of the page, in millimetres of the scene.
    double labelColumnRight() const;
    // Places the bands' names for the zoom, and the scene around them and the page.
    void layoutLabels();
    // The pixels a millimetre at which the page and the names fill the width.
    double fitWidthScale(double room) const;

    QGraphicsScene* m_scene;
    std::shared_ptr<const ReportTemplate> m_report;
    QList<double> m_bandTops;
    QList<DesignObjectItem*> m_items;
    // The lines of the texts shown, by what breaks them (see TextLinesKey): a change writes the
    // whole template anew, and breaking its long texts again at every change would take seconds.
    QHash<QString, QStringList> m_textLines;
    // The bands' names in the bands' order, and the pixels the widest one takes.
    QList<DesignBandLabel*> m_labels;
    double m_labelPixels = 0;
    double m_pageHeight = 0;
    bool m_snap = true;
    double m_zoom = 1.0;
    Fit m_fit = Fit::None;
    int m_currentBand = -1;
    // The last click on the page, in the scene.
    std::optional<QPointF> m_clickPoint;
    ObjectRef m_anchor;
    std::function<bool()> m_selectionGuard;

    Gesture m_gesture = Gesture::None;
    QPointF m_pressPoint;
    int m_handle = -1;
    int m_band = -1;
    QList<std::pair<DesignObjectItem*, QRectF>> m_startGeometry;
    // The band of the object the drag took, and the band its objects would go into now.
    int m_grabbedBand = -1;
    int m_targetBand = -1;
    QPoint m_dragPoint;
    QPoint m_pressViewportPoint;
    // Whether the pointer has gone far enough from where the button went down to drag at all.
    bool m_dragging = false;
    QTimer* m_edgeTimer = nullptr;
    // Where a band's dragged edge would go.
    QGraphicsLineItem* m_edgeLine = nullptr;
};
