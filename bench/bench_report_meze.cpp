// Times templates at the engine's limits, which once took hours or never finished: each is
// prepared (or refused) in time that grows with what it prints. The figures stand beside the
// preparation of the invoice template, per printed object where the template prints many.

#include "bench/mereni.h"
#include "tests/report_fixture.h"

#include "report/report_error.h"
#include "report/report_layout.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The body is wrapped in the XML declaration and a report element, then returned as UTF-8 bytes.
QByteArray Predloha(const QString& telo) {
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?><report>%1</report>)").arg(telo).toUtf8();
}

// The lowest marker is filled first at every occurrence: %1 gets i and %2 gets i % 100. For R%1
// with x="%2", i = 150 gives R150 at x 50, so names stay unique while positions cycle through 0 to
// 99.
QString Opakuj(int pocet, const QString& vzor) {
    QString text;
    for (int i = 0; i < pocet; ++i) text += vzor.arg(i).arg(i % 100);
    return text;
}

// Prepares the template (named `soubor`, beside its pictures) over `radku` rows, and with `pdf`
// writes it as a PDF too; returns the printed objects, or -1 when refused.
qsizetype Priprav(const QByteArray& text, int radku, const QString& soubor, bool pdf) {
    // One column "Nazev" with rows "Řádek 0", "Řádek 1" and so on. It is bound before the template
    // is loaded.
    ReportMemoryDataset tabulka({"Nazev"});
    for (int i = 0; i < radku; ++i) tabulka.appendRow({QString("Řádek %1").arg(i)});
    Report report;
    report.bindDataset(tabulka);
    qsizetype objektu = 0;
    // Loading, preparing and writing the PDF all sit inside the try, so a refused template returns
    // −1 instead of leaving main.
    try {
        report.loadFromText(text, soubor);
        // The printed object count is the sum of items over all prepared pages.
        for (const PreparedPage& strana : report.preparedReport().pages) objektu += strana.items.size();
        if (pdf) report.pdfBytes();
    } catch (const ReportError&) {
        // Only ReportError is caught here; any other exception passes on to main.
        objektu = -1;
    }
    // The dataset is unbound on both paths, after success or after refusal.
    report.unbindDataset();
    return objektu;
}

} // namespace

int main(int argc, char* argv[]) {
    BezObrazovky();
    QApplication aplikace(argc, argv);
    using namespace report_fixture;

    auto polozky = InvoiceItems();
    qsizetype objektuFaktury = 0;
    // The invoice template is the reference for all cases, timed with ten runs.
    const double faktura = Cas(
        [&] {
            Report report;
            LoadWithInvoiceData(report, TemplatePath("Faktura.fr3"), *polozky);
            report.prepare();
            // Objects are counted on the first prepared page only.
            objektuFaktury = report.preparedReport().pages[0].items.size();
            report.unbindDataset();
        },
        10);
    // This is the invoice's time per object. Each case's time per object divided by this gives the
    // factor printed after it.
    const double naObjektFaktury = faktura / double(objektuFaktury);
    std::printf("%-52s %9.2f ms  (%lld objektů)\n", "faktura: příprava", faktura, (long long)objektuFaktury);

    QString zdvojeni;
    // V1 to V99 each equal twice the next variable and V100 is 1, so V99 = 2, V98 = 4 and V1 =
    // 2^99 if every reference is expanded.
    for (int i = 1; i < 100; ++i)
        zdvojeni += QString("<variable name=\"V%1\">V%2 + V%2</variable>").arg(i).arg(i + 1);
    zdvojeni += "<variable name=\"V100\">1</variable>";
    // This gives 4999 ones and 4998 plus signs, 9997 symbols in all, which is the expression of
    // about 10 000 symbols that one case puts in eleven texts.
    const QString soucet = QStringList(4999, "1").join('+');
    QTemporaryDir slozka;
    // The picture is written into the temporary folder. Only the last case names its template
    // inside that folder, so "fotka.png" is found beside it.
    WriteNoisePng(slozka.filePath("fotka.png"));
    // Each case has a label, template bytes, a row count, an optional PDF flag and an optional
    // template name; entries that omit the last two keep their defaults.
    const struct {
        const char* co;
        QByteArray text;
        int radku;
        // When true, the case also writes the prepared report as PDF inside the timing.
        bool pdf = false;
        // This default name is used unless a case gives its own path.
        QString soubor = "Meze.fr3";
    } pripady[] = {
        {"1000 obdélníků v pásu × 1000 řádků (odmítne se)",
         Predloha(R"(<band kind="data" height="2" dataset="frxDBDataset1">)" +
                  Opakuj(1000, R"(<rect name="R%1" x="%2" w="1" h="1"/>)") + "</band>"),
         1000},
        {"1000 rostoucích textů pod sebou × 25 řádků",
         Predloha(R"(<band kind="data" height="2" dataset="frxDBDataset1">)" +
                  Opakuj(1000, R"(<text name="T%1" y="%1" w="50" h="0.5" grow="true">%2</text>)") +
                  "</band>"),
         25},
        {"100 proměnných zdvojením × 1000 řádků",
         Predloha(zdvojeni + R"(<band kind="data" height="5" dataset="frxDBDataset1">)"
                             R"(<text name="T" w="100" h="5">[V1]</text></band>)"),
         1000},
        {"slovo o 50 000 písmenech ve sloupci užším než písmeno",
         Predloha(R"(<variable name="Slovo">')" + QString(50000, 'W') +
                  R"('</variable><band kind="title" height="5">)"
                  R"(<text name="T" w="1" h="5" grow="true" padding="0">[Slovo]</text></band>)"),
         0},
        {"49 000 slov na řádcích 3 m širokých v písmu 1 bod",
         Predloha(R"(<page width="3000" height="3000" left="0" top="0" right="0" bottom="0"/>)"
                  R"(<band kind="title" height="5"><text name="T" w="3000" h="5" size="1" grow="true">)" +
                  QString("a ").repeated(49000) + "</text></band>"),
         0},
        {"záhlaví s 90 000 znaky v úzké buňce × 600 stran",
         Predloha(R"(<band kind="header" height="8"><text name="H" w="20" h="8">)" +
                  QString("a ").repeated(45000) +
                  R"(</text></band><band kind="data" height="270" dataset="frxDBDataset1">)"
                  R"(<text name="T" w="100" h="5">[frxDBDataset1."Nazev"]</text></band>)"),
         600},
        {"záhlaví s 90 000 znaky v úzké buňce × 600 stran: PDF",
         Predloha(R"(<band kind="pageheader" height="8"><text name="H" w="20" h="8">)" +
                  QString("a ").repeated(45000) +
                  R"(</text></band><band kind="data" height="270" dataset="frxDBDataset1">)"
                  R"(<text name="T" w="100" h="5">[frxDBDataset1."Nazev"]</text></band>)"),
         600, true},
        {"90 000 znaků zmenšovaných a rostoucích × 25 řádků (odmítne se)",
         Predloha(R"(<band kind="data" height="5" dataset="frxDBDataset1"><text name="T" w="40" h="5" )"
                  R"(grow="true" shrink="true">[frxDBDataset1."Nazev"])" +
                  QString("a ").repeated(45000) + "</text></band>"),
         25},
        {"96 000 znaků zmenšovaných ve 3 m velkém rámečku × 8 řádků (odmítne se)",
         Predloha(R"(<page width="3000" height="3000" left="0" top="0" right="0" bottom="0"/>)"
                  R"(<band kind="data" height="3000" dataset="frxDBDataset1">)"
                  R"(<text name="T" w="3000" h="2990" size="200" shrink="true">[frxDBDataset1."Nazev"] )" +
                  QString("slovo ").repeated(16000) + "</text></band>"),
         8},
        {"obdélník 3 m vysoký", Predloha(R"(<band kind="title"><rect name="R" w="10" h="3000"/></band>)"), 0},
        {"obdélník 1e9 mm vysoký (odmítne se)",
         Predloha(R"(<band kind="title"><rect name="R" w="10" h="1e9"/></band>)"), 0},
        {"součet v podmínce řádku (odmítne se)",
         Predloha(R"(<band kind="data" height="5" dataset="frxDBDataset1" condition="SUM(1) &gt; 0"/>)"),
         1000},
        {"1000 objektů v záhlaví i zápatí, titulek na 9967 stran (odmítne se)",
         Predloha(
             R"(<band kind="pageheader" height="2">)" +
             Opakuj(1000, R"(<rect name="H%1" x="%2" w="1" h="1"/>)") +
             R"(</band><band kind="pagefooter" height="2">)" +
             Opakuj(1000, R"(<text name="F%1" x="%2" w="1" h="1">x</text>)") +
             R"(</band><band kind="title" height="5"><text name="T" w="190" h="5" size="120" grow="true">)" +
             QString("a&#10;").repeated(49900) + "</text></band>"),
         0},
        {"titulek na 9981 stran bez záhlaví: příprava a PDF",
         Predloha(R"(<band kind="title" height="5"><text name="T" w="190" h="5" size="120" grow="true">)" +
                  QString("a&#10;").repeated(49900) + "</text></band>"),
         0, true},
        {"100 proměnných po 30 součtech té pod ní × 25 řádků",
         Predloha(SummingVariables(100, 30, "1") + R"(<band kind="data" height="5" dataset="frxDBDataset1">)"
                                                   R"(<text name="T" w="100" h="5">[V1]</text></band>)"),
         25},
        {"5 proměnných po 2000 odkazech na tu pod ní × 2000 řádků (odmítne se)",
         Predloha(ChainedVariables(5, 2000) + R"(<band kind="data" height="5" dataset="frxDBDataset1">)"
                                              R"(<text name="T" w="100" h="5">[V1]</text></band>)"),
         2000},
        {"11 textů s výrazem o 10 000 symbolech (odmítne se)",
         Predloha(R"(<band kind="title" height="5">)" +
                  Opakuj(11, R"(<text name="T%1" x="%2" w="5" h="1">[)" + soucet + "]</text>") + "</band>"),
         0},
        {"11 textů po 100 000 znacích (odmítne se)",
         Predloha(R"(<band kind="title" height="5">)" +
                  Opakuj(11, R"(<text name="T%1" x="%2" w="2" h="1">)" + QString("aaaa ").repeated(19999) +
                                 "</text>") +
                  "</band>"),
         0},
        {"doslovný text o 2,1 milionu znaků (odmítne se)",
         Predloha(R"(<band kind="title" height="5"><text name="T" w="100" h="5">)" + QString(2100000, 'a') +
                  "</text></band>"),
         0},
        // A picture is read and decoded once however many objects show it, and the PDF holds it once.
        {"obrázek 9,5 MB ve 250 objektech: příprava a PDF",
         Predloha(R"(<band kind="title" height="250">)" +
                  Opakuj(250, R"(<picture name="P%1" x="%2" y="%2" w="10" h="10" file="fotka.png"/>)") +
                  "</band>"),
         0, true, slozka.filePath("Obrazky.fr3")},
    };
    // Each case is timed over three runs through Priprav.
    for (const auto& p : pripady) {
        qsizetype objektu = 0;
        // Priprav builds its own dataset and report, so building them is part of each case's time.
        const double ms = Cas([&] { objektu = Priprav(p.text, p.radku, p.soubor, p.pdf); }, 3);
        // A negative count means the template was refused. Otherwise the factor divides by at
        // least one object: 300 ms over 3000 objects against an invoice time of 0.01 ms per object
        // gives 10×.
        if (objektu < 0)
            std::printf("%-52s %9.2f ms  odmítnuto\n", p.co, ms);
        else
            std::printf("%-52s %9.2f ms  (%lld objektů, %.1f× času objektu faktury na objekt)\n", p.co, ms,
                        (long long)objektu, ms / std::max<qsizetype>(objektu, 1) / naObjektFaktury);
    }
    return 0;
}
