/*
 * Serves a MemTable to the report as its rows after the table's filter, through visibleRow; every
 * method answers empty (0 rows, no names, null values) once the QPointer has lost the table.
 */
#include "printing/memtable_dataset.h"

#include "archive/memtable.h"

MemTableDataset::MemTableDataset(const MemTable& table)
    : m_table(&table) {}

int MemTableDataset::rowCount() const {
    return m_table ? m_table->visibleCount() : 0;
}

QStringList MemTableDataset::fieldNames() const {
    QStringList names;
    if (m_table)
        for (const FieldDef& def : m_table->fieldDefs()) names.append(def.name);
    return names;
}

QVariant MemTableDataset::value(int row, int field) const {
    if (!m_table || row < 0 || row >= rowCount()) return QVariant();
    return m_table->value(m_table->visibleRow(row), field);
}
