#pragma once

#include "archive/memtable.h"
#include "report/report_dataset.h"

#include <QPointer>

// The in-memory table as a report dataset: the rows that the table's filter lets through, in
// table order, under the table's field names. The one adapter of every print job that hands
// its rows to a report. The table stays the caller's; once it is gone the dataset is empty.
class MemTableDataset : public ReportDataset {
public:
    explicit MemTableDataset(const MemTable& table);

    const MemTable* table() const { return m_table; }

    int rowCount() const override;
    QStringList fieldNames() const override;
    QVariant value(int row, int field) const override;

private:
    QPointer<const MemTable> m_table;
};
