/*
 * Presents the rows of a MemTable that pass its filter through Qt's model interface, read-only.
 * The model keeps its own row count and the visible index of the current row, and updates them
 * from the table's reset, rowAppended and changed signals, so each begin/end notification
 * describes a change from what the view last saw. resolveFields turns the columns' field names
 * into field indexes once, and data fetches each cell's text from the table when the view asks for
 * it.
 */
#include "archive/memtable_model.h"

MemTableModel::MemTableModel(MemTable* table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table) {
    connect(m_table, &MemTable::reset, this, &MemTableModel::tableReset);
    connect(m_table, &MemTable::rowAppended, this, &MemTableModel::rowAppended);
    connect(m_table, &MemTable::changed, this, &MemTableModel::currentChanged);
    // Taken from the table so that a model built over an already open table shows its rows at
    // once.
    m_rows = m_table->visibleCount();
    m_currentVisible = m_table->visibleIndex(m_table->currentRow());
}

void MemTableModel::setColumns(const QList<GridColumn>& columns) {
    // A full reset, since the number of columns may change.
    beginResetModel();
    m_columns = columns;
    resolveFields();
    m_rows = m_table->visibleCount();
    endResetModel();
}

int MemTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int MemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const {
    // Bounded by m_rows rather than the table, so the view never reads rows it has not been told
    // about.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size()) return QVariant();
    const GridColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole: {
        const int row = m_table->visibleRow(index.row());
        const int field = m_fields[index.column()];
        // A column whose field the table lacks shows blank cells.
        if (row < 0 || field < 0) return QVariant();
        if (column.format) return column.format(m_table->value(row, field));
        return m_table->text(row, field);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size()) return QVariant();
        if (role == Qt::DisplayRole) return m_columns[section].title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns[section].titleAlignment | Qt::AlignVCenter);
        return QVariant();
    }
    // The row indicator: a mark beside the current row only.
    if (role == Qt::DisplayRole) return section == m_currentVisible ? QStringLiteral("▶") : QString();
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return QVariant();
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void MemTableModel::tableReset() {
    // Rows are removed and inserted rather than the model reset, so that the view keeps the
    // widths, order and visibility of its columns.
    resolveFields();
    // Skipped when empty, since a removal from 0 to -1 is not a valid range; 5 rows are removed as
    // 0..4.
    if (m_rows > 0) {
        beginRemoveRows(QModelIndex(), 0, m_rows - 1);
        m_rows = 0;
        endRemoveRows();
    }
    const int rows = m_table->visibleCount();
    // Updated between removal and insertion, so the inserted rows' headers already show the new
    // mark.
    m_currentVisible = m_table->visibleIndex(m_table->currentRow());
    if (rows > 0) {
        beginInsertRows(QModelIndex(), 0, rows - 1);
        m_rows = rows;
        endInsertRows();
    }
}

void MemTableModel::rowAppended(int visibleIndex) {
    // Rows are only ever appended, so the new row is the last one the view shows.
    if (visibleIndex != m_rows) {
        tableReset();
        return;
    }
    beginInsertRows(QModelIndex(), m_rows, m_rows);
    ++m_rows;
    endInsertRows();
}

void MemTableModel::currentChanged() {
    const int before = m_currentVisible;
    m_currentVisible = m_table->visibleIndex(m_table->currentRow());
    if (before == m_currentVisible) return;
    // The old row may have been removed since, so it is repainted only while it still exists.
    if (before >= 0 && before < m_rows) emit headerDataChanged(Qt::Vertical, before, before);
    if (m_currentVisible >= 0) emit headerDataChanged(Qt::Vertical, m_currentVisible, m_currentVisible);
}

void MemTableModel::resolveFields() {
    m_fields.clear();
    for (const GridColumn& column : m_columns) m_fields.append(m_table->fieldIndex(column.field));
}
