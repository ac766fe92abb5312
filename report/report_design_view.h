#pragma once

#include "report_design.h"

#include <QGraphicsView>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <utility>

class QGraphicsLineItem;
class QGraphicsScene;
class DesignObjectItem;

// The page of the template designer: the page at its real size with its margins, the bands
// where they print on it as strips named on their left (the page footer on the bottom margin),
// and every object drawn as it prints. The user selects objects with the mouse (Shift or Ctrl
// adds, a rubber band takes several), moves them by dragging or with the arrow keys, resizes one
// by its handles and a band by its edge.
// The view never changes the template itself: it reports each finished gesture as the new
// geometry, and the designer applies it as one undoable change and shows the template again.
class ReportDesignView : public QGraphicsView {
    Q_OBJECT
public:
    // The space between two bands on the page, and the strip left of the page with their names.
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

    bool snapToGrid() const { return m_snap; }
    void setSnapToGrid(bool snap) { m_snap = snap; }
    static constexpr double GridStep = 1.0;

    // The zoom as a factor of real size.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    void zoomToWidth();

signals:
    // A finished move or resize: the new geometry of each object concerned.
    void objectsChanged(const QList<std::pair<ObjectRef, QRectF>>& geometries);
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

private:
    enum class Gesture { None, Move, Resize, BandHeight };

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
    void resizeSelection(const QPointF& delta);
    void endGesture();
    // The height the dragged band would take with its edge at the point.
    double bandHeightAt(const QPointF& scenePoint) const;
    void updateCurrentBand();
    void updateAnchor();

    QGraphicsScene* m_scene;
    std::shared_ptr<const ReportTemplate> m_report;
    QList<double> m_bandTops;
    QList<DesignObjectItem*> m_items;
    bool m_snap = true;
    double m_zoom = 1.0;
    int m_currentBand = -1;
    ObjectRef m_anchor;

    Gesture m_gesture = Gesture::None;
    QPointF m_pressPoint;
    int m_handle = -1;
    int m_band = -1;
    QList<std::pair<DesignObjectItem*, QRectF>> m_startGeometry;
    // Where a band's dragged edge would go.
    QGraphicsLineItem* m_edgeLine = nullptr;
};
