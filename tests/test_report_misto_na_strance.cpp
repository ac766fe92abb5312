// A template whose fixed bands leave no room on the page for its rows, on its own paper or on
// one chosen for it, is refused with an error naming the template and the bands, never printed
// with the rows over the footer or below the sheet. Two variables whose names differ only in
// case are refused when the template is read.

#include "dialogs/interakce.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/report_layout.h"
#include "report/report_preview.h"
#include "report_fixture.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using report_fixture::TemplateText;

QString Pas(const char* druh, double vyska, const QString& dalsi = QString()) {
    return QString(R"(<band kind="%1" height="%2" %3><text name="T%1" w="100" h="5">%1</text></band>)")
        .arg(druh)
        .arg(vyska)
        .arg(dalsi);
}

const QString Data = R"(<band kind="data" height="5" dataset="frxDBDataset1">)"
                     R"(<text name="Nazev" w="100" h="5">[frxDBDataset1."Nazev"]</text></band>)";

struct Vysledek {
    QString chyba; // empty when the report was prepared
    int stran = 0;
    QStringList mimo; // rows printed outside the room between the page's header and footer
    int radku = 0;    // rows printed
};

// Prepares the template against a 120-row in-memory table, so a five-millimetre row is repeated
// across several pages, and returns what came out. A report error leaves stran and radku at zero
// and puts the message in chyba.
Vysledek Priprav(const QByteArray& text, const QSizeF& papir = {}) {
    ReportMemoryDataset tabulka({"Nazev"});
    for (int i = 1; i <= 120; ++i) tabulka.appendRow({QString("Řádek %1").arg(i)});
    Report r;
    r.bindDataset(tabulka);
    Vysledek v;
    try {
        r.loadFromText(text, "/tmp/Ses/Misto.fr3");
        // A default QSizeF is invalid, so without a chosen paper the template's own size is kept.
        // A chosen paper gets 10 mm margins on every side and is set before preparedReport, so the
        // check runs against it.
        if (papir.isValid()) r.setPageSetup(papir, QMarginsF(10, 10, 10, 10));
        const PreparedReport& p = r.preparedReport();
        v.stran = int(p.pages.size());
        const ReportBand* zapati = p.source->band(ReportBand::Kind::PageFooter);
        const ReportBand* data = p.source->band(ReportBand::Kind::Data);
        // This is the lowest point a row may reach. For example, a 210 mm sheet with a 10 mm
        // bottom margin and an 85 mm footer gives 115 mm.
        const double dole =
            p.source->pageSize.height() - p.source->margins.bottom() - (zapati ? zapati->height : 0);
        for (int s = 0; s < p.pages.size(); ++s)
            for (const PreparedItem& i : p.pages[s].items) {
                // An item counts as a row only if its object is one of the data band's own
                // objects, compared by address. Header and footer texts are therefore neither
                // counted nor checked.
                const bool radek = std::any_of(data->objects.begin(), data->objects.end(),
                                               [&](const ReportObject& o) { return &o == i.object; });
                if (!radek) continue;
                ++v.radku;
                // The 1e-6 tolerance keeps floating-point rounding on a row that sits exactly on
                // an edge from counting it as outside. The top is compared with the top margin,
                // the bottom with dole.
                if (i.rect.top() < p.source->margins.top() - 1e-6 || i.rect.bottom() > dole + 1e-6)
                    v.mimo << QString("strana %1: %2 na %3–%4 mm")
                                  .arg(s + 1)
                                  .arg(i.lines.join(' '))
                                  .arg(i.rect.top())
                                  .arg(i.rect.bottom());
            }
    } catch (const ReportError& e) {
        // Any ReportError thrown while loading, applying the paper or preparing ends up here, so
        // the cases can match parts of the message.
        v.chyba = e.message();
    }
    // This sits after the try block, so the dataset is unbound whether preparing succeeded or
    // threw.
    r.unbindDataset();
    return v;
}

// Each case's bands are summed against the room the page leaves. For example, 150 + 140 = 290
// exceeds 277, and 110 + 85 = 195 on landscape A4 exceeds 210 − 10 − 10 = 190. With a 130 mm
// header and a 137 mm footer, a repeated 10 mm data header fills all 277, but a single one leaves
// 10 mm for 5 mm rows.
TEST(ReportMistoNaStrance, PevnePasyMusiNechatMistoProRadky) {
    const QSizeF naSirku(297, 210), a5NaSirku(210, 148), a5(148, 210);
    struct Pripad {
        const char* popis;
        QByteArray text;
        QSizeF papir;
        QStringList casti; // parts of the error; none: every row is printed inside the page
    };
    const QList<Pripad> pripady = {
        {"záhlaví a zápatí vyšší než stránka",
         TemplateText(Pas("pageheader", 150) + Data + Pas("pagefooter", 140)),
         {},
         {"Misto.fr3", "pás „Záhlaví stránky“", "pás „Zápatí stránky“", "290", "277"}},
        {"záhlaví samo vyšší než stránka",
         TemplateText(Pas("pageheader", 280) + Data),
         {},
         {"Misto.fr3", "pás „Záhlaví stránky“", "280", "277"}},
        {"zápatí samo vysoké jako stránka",
         TemplateText(Data + Pas("pagefooter", 277)),
         {},
         {"Misto.fr3", "pás „Zápatí stránky“", "277"}},
        {"opakovaná hlavička dat zaplní zbytek",
         TemplateText(Pas("pageheader", 130) + Pas("header", 10) + Data + Pas("pagefooter", 137)),
         {},
         {"Misto.fr3", "pás „Záhlaví stránky“", "pás „Záhlaví dat“", "pás „Zápatí stránky“", "277"}},
        {"hlavička dat jen jednou nechá místo",
         TemplateText(Pas("pageheader", 130) + Pas("header", 10, R"(repeat="false")") + Data +
                      Pas("pagefooter", 137)),
         {},
         {}},
        {"na výšku se vejde", TemplateText(Pas("pageheader", 100) + Data + Pas("pagefooter", 80)), {}, {}},
        {"A4 na šířku už ne",
         TemplateText(Pas("pageheader", 110) + Data + Pas("pagefooter", 85)),
         naSirku,
         {"Misto.fr3", "pás „Záhlaví stránky“", "pás „Zápatí stránky“", "195", "190"}},
        {"A5 na šířku už ne",
         TemplateText(Pas("pageheader", 60) + Data + Pas("pagefooter", 70)),
         a5NaSirku,
         {"Misto.fr3", "pás „Záhlaví stránky“", "pás „Zápatí stránky“", "130", "128"}},
        {"A5 na výšku zmenšená se vejde",
         TemplateText(Pas("pageheader", 100) + Data + Pas("pagefooter", 80)),
         a5,
         {}},
        {"QR kód vyšší než místo mezi záhlavím a zápatím",
         TemplateText(
             Pas("pageheader", 130) +
             R"(<band kind="data" height="30" dataset="frxDBDataset1"><qr name="Q" w="30" h="30">'x'</qr></band>)" +
             Pas("pagefooter", 130)),
         {},
         {"Misto.fr3", "pás „Data“", "30", "17"}},
        {"řádek vyšší než místo se rozdělí mezi řádky textu",
         TemplateText(
             Pas("pageheader", 130) +
             R"(<band kind="data" height="30" dataset="frxDBDataset1"><text name="D" w="100" h="30">)"
             R"([frxDBDataset1."Nazev"]&#10;2&#10;3&#10;4&#10;5&#10;6&#10;7&#10;8</text></band>)" +
             Pas("pagefooter", 130)),
         {},
         {}},
    };
    // A case with no expected parts must prepare cleanly with rows inside the page. Any other case
    // must fail with every listed part in the message.
    for (const Pripad& p : pripady) {
        const Vysledek v = Priprav(p.text, p.papir);
        if (p.casti.isEmpty()) {
            EXPECT_TRUE(v.chyba.isEmpty()) << p.popis << ": " << v.chyba.toStdString();
            EXPECT_GT(v.radku, 0) << p.popis;
            EXPECT_EQ(v.mimo, QStringList()) << p.popis;
            continue;
        }
        // ASSERT stops the whole test at the first case that wrongly prepares. The page count it
        // prints shows how far layout got.
        ASSERT_FALSE(v.chyba.isEmpty()) << p.popis << ": " << v.stran << " stran";
        // Each part is matched as a substring, so numbers and band names may appear anywhere and
        // in any order in the message.
        for (const QString& cast : p.casti)
            EXPECT_TRUE(v.chyba.contains(cast)) << p.popis << ": " << v.chyba.toStdString();
    }
}

// Same-case duplicates are refused as well, and accented capitals are compared case-blind. Names
// that differ by more than case, like Cena and Cena2, load. The message is expected to name the
// second variable as it was written.
TEST(ReportMistoNaStrance, PromenneLisiciSeJenVelikostiPismenSeOdmitnou) {
    struct Pripad {
        const char* promenne;
        QString chyba; // empty: the template reads
    };
    const QList<Pripad> pripady = {
        {R"(<variable name="Cena">1</variable><variable name="cena">2</variable>)", "proměnná „cena“"},
        {R"(<variable name="Cena">1</variable><variable name="Cena">2</variable>)", "proměnná „Cena“"},
        {R"(<variable name="Čára">1</variable><variable name="ČÁRA">2</variable>)", "proměnná „ČÁRA“"},
        {R"(<variable name="Cena">1</variable><variable name="Cena2">2</variable>)", QString()},
    };
    for (const Pripad& p : pripady) {
        Report r;
        QString chyba;
        try {
            r.loadFromText(TemplateText(p.promenne), "/tmp/Ses/Promenne.fr3");
        } catch (const ReportError& e) {
            chyba = e.message();
        }
        if (p.chyba.isEmpty()) {
            EXPECT_TRUE(chyba.isEmpty()) << p.promenne << ": " << chyba.toStdString();
            continue;
        }
        // Besides the variable, the message must name the template file and contain the phrase
        // about letter case.
        EXPECT_TRUE(chyba.contains("Promenne.fr3")) << chyba.toStdString();
        EXPECT_TRUE(chyba.contains(p.chyba)) << p.promenne << ": " << chyba.toStdString();
        EXPECT_TRUE(chyba.contains("velikost písmen")) << chyba.toStdString();
    }
}

// A paper turned in the preview's page set-up or in the print dialog is checked as the
// template's own: the error is shown to the user, the report stays laid out on the paper it
// had, and nothing goes to the printer.
class ReportMistoNaPapiru : public testing::Test {
protected:
    // One row is enough here. The bands total 195 mm, which would leave rows room on a portrait
    // sheet but not on landscape A4, matching the A4 case above.
    void SetUp() override {
        tabulka.appendRow({QString("Řádek 1")});
        report.loadFromText(TemplateText(Pas("pageheader", 110) + Data + Pas("pagefooter", 85)),
                            slozka.filePath("Misto.fr3"));
        // The template is loaded before the dataset is bound, the same order Priprav uses.
        report.bindDataset(tabulka);
    }
    void TearDown() override {
        report.unbindDataset();
        // This clears the scenario that Otoc set, so the next test starts without a scripted
        // dialog handler.
        Interakce::ZrusScenar();
    }

    // Shows the preview, clicks `tlacitko` in it and turns the paper in the dialog it opens.
    void Otoc(const char* tlacitko) {
        // Every dialog the report opens passes through this handler, and its object name is
        // recorded in order. Clicking the preview's button opens the nested dialogs synchronously,
        // so they reach this handler too before stranPo is read.
        Interakce::NastavScenar({[&](QDialog& okno) {
                                     okna << okno.objectName();
                                     if (auto* nahled = qobject_cast<ReportPreview*>(&okno)) {
                                         stranPred = nahled->pageCount();
                                         nahled->findChild<QAbstractButton*>(tlacitko)->click();
                                         stranPo = nahled->pageCount();
                                         return int(QDialog::Accepted);
                                     }
                                     // The error is read from the message box's text and dismissed
                                     // with Ok, which is the only way a message lands in chyby.
                                     if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
                                         chyby << box->text();
                                         return int(QMessageBox::Ok);
                                     }
                                     // Any dialog that is neither the preview nor a message box is
                                     // taken as the page set-up or the print dialog, told apart
                                     // only by object name.
                                     QPrinter* tiskarna = okno.objectName() == "pageSetupDialog"
                                                              ? static_cast<QPageSetupDialog&>(okno).printer()
                                                              : static_cast<QPrintDialog&>(okno).printer();
                                     tiskarna->setPageOrientation(QPageLayout::Landscape);
                                     // Printing is sent to a PDF in the temporary folder, so
                                     // anything that did reach the printer would leave a file
                                     // there to detect.
                                     tiskarna->setOutputFormat(QPrinter::PdfFormat);
                                     tiskarna->setOutputFileName(slozka.filePath("tisk.pdf"));
                                     return int(QDialog::Accepted);
                                 },
                                 nullptr, nullptr});
        report.showPreview();
    }

    // The template is given a path inside this folder, so the error can be checked for the name
    // Misto.fr3.
    QTemporaryDir slozka;
    ReportMemoryDataset tabulka{QStringList{"Nazev"}};
    Report report;
    QStringList okna, chyby;
    int stranPred = 0, stranPo = 0;
};

// The same page count before and after the click, and 297 mm in both the report and the prepared
// copy, show the refused landscape paper was not kept.
TEST_F(ReportMistoNaPapiru, VzhledStrankyNaSirkuOhlasiChybu) {
    Otoc("pageSetupButton");
    EXPECT_EQ(okna, QStringList({"ReportPreview", "pageSetupDialog", "ChybovyDialog"}));
    ASSERT_EQ(chyby.size(), 1);
    EXPECT_TRUE(chyby[0].contains("Misto.fr3")) << chyby[0].toStdString();
    EXPECT_TRUE(chyby[0].contains("pás „Zápatí stránky“")) << chyby[0].toStdString();
    EXPECT_EQ(stranPo, stranPred);
    EXPECT_NEAR(report.pageSize().height(), 297, 0.01);
    EXPECT_NEAR(report.preparedReport().pageSize.height(), 297, 0.01);
}

// The absence of the PDF proves nothing was printed after the error dialog was dismissed.
TEST_F(ReportMistoNaPapiru, TiskNaSirkuOhlasiChybuANicNevytiskne) {
    Otoc("printButton");
    EXPECT_EQ(okna, QStringList({"ReportPreview", "printDialog", "ChybovyDialog"}));
    ASSERT_EQ(chyby.size(), 1);
    EXPECT_TRUE(chyby[0].contains("pás „Záhlaví stránky“")) << chyby[0].toStdString();
    EXPECT_FALSE(QFile::exists(slozka.filePath("tisk.pdf")));
    EXPECT_EQ(stranPo, stranPred);
    EXPECT_NEAR(report.preparedReport().pageSize.height(), 297, 0.01);
}

} // namespace
