#pragma once

#include "archive/memtable.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

// One column of a view over a MemTable.
struct GridColumn {
    GridColumn() = default;
    GridColumn(const QString& field, const QString& title, Qt::Alignment titleAlignment, int width,
               Qt::Alignment alignment, bool visible = true)
        : field(field)
        , title(title)
        , titleAlignment(titleAlignment)
        , width(width)
        , alignment(alignment)
        , visible(visible) {}

    QString field;
    QString title;
    Qt::Alignment titleAlignment = Qt::AlignHCenter;
    int width = 64; // pixels
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    // The longest text that a cell must show whole (a full date, say): the column grows past
    // `width`, as it does for its title, when the view's font needs more.
    QString sample;
    // Display text of a value; by default the value's plain text (MemTable::text).
    std::function<QString(const QVariant&)> format;
};

// Shows the rows of a MemTable that pass its filter, read-only, in the given columns. The
// vertical header marks the current row.
class MemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit MemTableModel(MemTable* table, QObject* parent = nullptr);

    MemTable* table() const { return m_table; }
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void tableReset();
    void rowAppended(int visibleIndex);
    void currentChanged();
    void resolveFields();

    MemTable* m_table;
    QList<GridColumn> m_columns;
    QList<int> m_fields; // field index of each column, -1 when the table lacks it
    int m_rows = 0;
    int m_currentVisible = -1;
};
