#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A read-only table that a report prints row by row: named fields holding texts or numbers.
// The report reads it only while it is bound and never changes it.
class ReportDataset {
public:
    virtual ~ReportDataset() = default;

    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    // The value of a field in a row: a QString, a double (or another number type), or a null
    // QVariant for an empty value, which prints as an empty text.
    virtual QVariant value(int row, int field) const = 0;

    // The position of a field by its name, compared without regard to case; -1 when missing.
    int fieldIndex(const QString& name) const;
};

// A simple table held in memory, for callers that have their rows at hand.
class ReportMemoryDataset : public ReportDataset {
public:
    explicit ReportMemoryDataset(const QStringList& fieldNames);

    // Appends a row; missing values at its end are empty, values beyond the fields are refused.
    void appendRow(const QList<QVariant>& values);
    void clear();

    int rowCount() const override;
    QStringList fieldNames() const override;
    QVariant value(int row, int field) const override;

private:
    QStringList m_fields;
    QList<QList<QVariant>> m_rows;
};
