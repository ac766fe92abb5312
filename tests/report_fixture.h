#pragma once

// Fixture invoice for the report tests and the benchmark: the 55 variables and the item table
// that the invoice print job hands to the templates, read from tests/data/report/faktura.json;
// and the large pictures and variables that both take to the engine's limits.

#include "invoice/funkce.h"
#include "report/report.h"
#include "report/report_dataset.h"
#include "report/report_expression.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QString>
#include <algorithm>
#include <memory>

namespace report_fixture {

inline QString SourceDir() {
    return QStringLiteral(TARVOLIN_TEST_DATA "/../..");
}

inline QString TemplatePath(const QString& name) {
    return SourceDir() + "/printing/Ses/" + name;
}

// A template written by hand: the bands given on a page with the attributes given (A4 with 10 mm
// margins unless said otherwise).
inline QByteArray
TemplateText(const QString& bands,
             const QString& page = R"(width="210" height="297" left="10" top="10" right="10" bottom="10")") {
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page %2/>
  %1
</report>)")
        .arg(bands, page)
        .toUtf8();
}

inline QJsonObject Invoice() {
    QFile file(QStringLiteral(TARVOLIN_TEST_DATA "/report/faktura.json"));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Every variable of the invoice as a string expression, with the changes given.
inline void SetInvoiceVariables(Report& report, const QList<std::pair<QString, QString>>& changes = {}) {
    const QJsonObject variables = Invoice().value("promenne").toObject();
    report.clearVariables();
    for (auto it = variables.begin(); it != variables.end(); ++it)
        report.setVariable(it.key(), StringExpression(it.value().toString()));
    for (const auto& [name, value] : changes) report.setVariable(name, StringExpression(value));
}

// The item table of the print job with the rows given, numbered from 1: description, unit,
// quantity, unit price, base, rate, VAT and total, the cells a row leaves out empty.
inline std::unique_ptr<ReportMemoryDataset> ItemTable(const QList<QStringList>& rows) {
    auto table = std::make_unique<ReportMemoryDataset>(
        QStringList{"Id", "Dodavka", "MJ", "PocetMJ", "CenaMJ", "Zaklad", "Sazba", "DPH", "Celkem"});
    for (int i = 0; i < rows.size(); ++i) {
        QList<QVariant> values{i + 1};
        for (int c = 0; c < 8; ++c) values.append(rows[i].value(c));
        table->appendRow(values);
    }
    return table;
}

// The item table of the print job: 25 rows, the ones after the fixture's rows empty.
inline std::unique_ptr<ReportMemoryDataset> InvoiceItems() {
    const QJsonArray fixture = Invoice().value("polozky").toArray();
    QList<QStringList> rows(25);
    for (int i = 0; i < std::min<int>(fixture.size(), rows.size()); ++i)
        for (const QJsonValue& cell : fixture[i].toArray()) rows[i] << cell.toString();
    return ItemTable(rows);
}

// Reads a template as the invoice's print job does: the invoice's variables set and its item
// table bound (unbind it before the table goes). False, with nothing bound, when it does not read.
inline bool LoadWithInvoiceData(Report& report, const QString& path, ReportMemoryDataset& items) {
    if (!report.loadFromFile(path)) return false;
    SetInvoiceVariables(report);
    report.bindDataset(items);
    return true;
}

// The overview's table with `count` invoices.
inline std::unique_ptr<ReportMemoryDataset> OverviewRows(int count) {
    auto table = std::make_unique<ReportMemoryDataset>(
        QStringList{"id", "soubor", "cislo", "datum_vystaveni", "odberatel", "celkem", "mena",
                    "datum_splatnosti", "datum_uhrady", "uhrada_vych_mena"});
    static const QStringList customers = {"Café O'Brien, s.r.o.", "Žluťoučký kůň a.s.", "Jiří Šťastný",
                                          "Ústav pro ďábelské ódy", "Novák & synové"};
    for (int i = 1; i <= count; ++i) {
        const QString number = QString("2026%1").arg(i, 3, 10, QChar('0'));
        const double total = 1000.0 * i + 0.5;
        const bool paid = i % 3 != 0;
        table->appendRow({QString("%1.").arg(i), number + ".json", number,
                          QString("%1. 1. 2026").arg(i % 28 + 1), customers[i % customers.size()], total,
                          "CZK", QString("%1. 2. 2026").arg(i % 28 + 1),
                          paid ? QString("%1. 2. 2026").arg(i % 28 + 1) : QString(), paid ? total : 0.0});
    }
    return table;
}

// A PNG of noise, which does not compress: some 9.5 MB. False when it cannot be written.
inline bool WriteNoisePng(const QString& path) {
    QImage image(1780, 1780, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image.save(path, "PNG", 0);
}

// `count` variables, each naming the next `references` times (V1 = V2 + V2 - V2 ...), the last
// one 1.
inline QString ChainedVariables(int count, int references) {
    QString variables;
    for (int i = 1; i < count; ++i) {
        QString expression = QString("V%1").arg(i + 1);
        for (int k = 1; k < references; ++k) expression += QString(k % 2 ? " + V%1" : " - V%1").arg(i + 1);
        variables += QString("<variable name=\"V%1\">%2</variable>").arg(i).arg(expression);
    }
    return variables + QString("<variable name=\"V%1\">1</variable>").arg(count);
}

// `count` variables, each summing the next `sums` times (V1 = SUM(V2) + SUM(V2) ...), the last
// one the expression given.
inline QString SummingVariables(int count, int sums, const QString& last) {
    QString variables;
    for (int i = 1; i < count; ++i)
        variables += QString("<variable name=\"V%1\">%2</variable>")
                         .arg(i)
                         .arg(QStringList(sums, QString("SUM(V%1)").arg(i + 1)).join(" + "));
    return variables + QString("<variable name=\"V%1\">%2</variable>").arg(count).arg(last);
}

} // namespace report_fixture
