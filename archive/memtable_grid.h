#pragma once

#include "archive/memtable_model.h"

#include <QObject>

class QTableView;
class QModelIndex;

// How a read-only grid over a MemTable behaves.
struct GridOptions {
    bool rowSelect = true;      // whole rows are selected, not single cells
    bool movableColumns = true; // the user may drag columns to another place
    bool horizontalScrollBar = false;
};

// Binds a QTableView to a MemTableModel as a read-only grid: column titles, a row indicator,
// vertical lines between columns, no editing or sorting. The view's current row and the
// table's current row follow each other.
class MemTableGrid : public QObject {
    Q_OBJECT
public:
    MemTableGrid(QTableView* view, MemTableModel* model, GridOptions options = {});

    // Sets the model's columns and gives the view their widths and visibility. A column is never
    // narrower than its title and its sample text need in the view's fonts.
    void setColumns(const QList<GridColumn>& columns);
    // The width at which the view shows every visible column whole, beside the row indicator
    // and a vertical scroll bar.
    int fullWidth() const;
    QTableView* view() const { return m_view; }

signals:
    // A double-click with the left button anywhere in the grid's cell area, also below the last
    // row.
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followTable();
    void followView(const QModelIndex& current);

    QTableView* m_view;
    // Kept from the start: while the view is being destroyed it can no longer be asked for it.
    QObject* m_viewport = nullptr;
    MemTableModel* m_model;
    GridOptions m_options;
    bool m_syncing = false;
    // The column of the current cell, kept while the table is reopened or filtered.
    int m_column = -1;
};
