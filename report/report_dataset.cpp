/*
 * Implements the dataset's field lookup by name and an in-memory table. Rows are padded to the
 * field count when appended, so value() can read any field of any stored row.
 */
#include "report_dataset.h"

#include "report_error.h"
#include "report_localization.h"

int ReportDataset::fieldIndex(const QString& name) const {
    // Takes the field list once and returns the first name that matches without regard to case.
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

ReportMemoryDataset::ReportMemoryDataset(const QStringList& fieldNames)
    : m_fields(fieldNames) {}

void ReportMemoryDataset::appendRow(const QList<QVariant>& values) {
    // A row longer than the fields throws, naming both counts. A shorter row gets null QVariants
    // at its end, which print as empty.
    if (values.size() > m_fields.size())
        throw ReportError(
            ReportLocalization::text("datasetRowTooLong").arg(values.size()).arg(m_fields.size()));
    QList<QVariant> row = values;
    while (row.size() < m_fields.size()) row.append(QVariant());
    m_rows.append(row);
}

void ReportMemoryDataset::clear() {
    m_rows.clear();
}

int ReportMemoryDataset::rowCount() const {
    return int(m_rows.size());
}

QStringList ReportMemoryDataset::fieldNames() const {
    return m_fields;
}

QVariant ReportMemoryDataset::value(int row, int field) const {
    // A row or field out of range gives a null QVariant instead of failing.
    if (row < 0 || row >= m_rows.size() || field < 0 || field >= m_fields.size()) return {};
    return m_rows[row][field];
}
