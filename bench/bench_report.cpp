// Times the report layer: the invoice template and the overview of 999 invoices, each prepared
// and written as PDF, and a shrinking text with a very long word, beside an empty one-page PDF as
// the plain baseline.

#include "bench/mereni.h"
#include "tests/report_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace {

QByteArray PrazdnePdf() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.end();
    return buffer.data();
}

void Radek(const char* co, double ms, double zaklad, double cil) {
    std::printf("%-38s %9.2f ms  %8.1f× prázdného PDF  (cíl < %.0f ms: %s)\n", co, ms, ms / zaklad, cil,
                ms < cil ? "splněn" : "NESPLNĚN");
}

} // namespace

int main(int argc, char* argv[]) {
    BezObrazovky();
    QApplication aplikace(argc, argv);
    using namespace report_fixture;

    const double zaklad = Cas([] { PrazdnePdf(); }, 20);
    std::printf("%-38s %9.2f ms  %8.1f×\n", "prázdné PDF o jedné stránce", zaklad, 1.0);

    auto polozky = InvoiceItems();
    const double faktura = Cas(
        [&] {
            Report report;
            LoadWithInvoiceData(report, TemplatePath("Faktura.fr3"), *polozky);
            report.prepare();
            report.pdfBytes();
        },
        10);
    Radek("faktura: načtení, příprava a PDF", faktura, zaklad, 100);

    auto radky = OverviewRows(999);
    int stran = 0;
    const double prehled = Cas(
        [&] {
            Report report;
            report.loadFromFile(TemplatePath("PrehledFaktur.fr3"));
            report.clearVariables();
            report.setVariable("Nadpis", StringExpression("Přehled odeslaných faktur - rok 2026"));
            report.setVariable("VychoziMena", StringExpression("CZK"));
            report.bindDataset(*radky);
            report.prepare();
            report.pdfBytes();
            stran = report.pageCount();
        },
        5);
    Radek("přehled 999 faktur: příprava a PDF", prehled, zaklad, 1000);
    std::printf("(přehled má %d stran)\n", stran);

    // A text that must shrink from 200 points (the largest size) to its floor, with one word of
    // a thousand letters.
    const QByteArray velkyText =
        "<report><band kind=\"title\" height=\"20\"><text name=\"T\" w=\"100\" h=\"20\" "
        "size=\"200\" shrink=\"true\" grow=\"true\">" +
        QByteArray(1000, 'm') + "</text></band></report>";
    const double zmenseni = Cas(
        [&] {
            Report report;
            report.loadFromText(velkyText, "zmenseni.fr3");
            report.prepare();
        },
        3);
    Radek("zmenšení 200 b se slovem o 1000 znacích", zmenseni, zaklad, 200);
    return 0;
}
