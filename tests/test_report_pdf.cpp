/*
 * Runs whole documents through the report engine and checks what comes out. A template is loaded,
 * the invoice variables and the items dataset are bound, and the PDF goes into a temporary folder.
 * Each test then reads the result back in one of three ways: text pulled from the PDF, the output
 * of pdfinfo or zbarimg, or a rendered page image. Tests also walk the prepared report's pages and
 * items to count printed objects or measure their lines. The ReportPdf fixture holds one Report,
 * the folder and the items, and Vytvor chains load, variables, bind and export. Tests that build
 * another document unbind the dataset before doing so. OriznuteTexty turns the layout rule
 * "nothing cut, nothing overlapping" into a list of offending texts using ReportTextMetrics.
 */
#include "report_fixture.h"

#include "report/report.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/pdf_pomoc.h"

namespace {

using namespace report_fixture;

// Each test gets its own temporary folder, a fresh Report and the invoice items from InvoiceItems.
class ReportPdf : public testing::Test {
protected:
    // Loads the named template, applies the invoice variables with `zmeny` overriding them, and
    // binds whatever `polozky` holds at the time of the call. It then exports to the template's
    // name plus ".pdf" in the folder and returns that path. For example, "Faktura.fr3" gives
    // "<folder>/Faktura.fr3.pdf", the file InformaceDokumentu later opens by that name. A failed
    // load is only an EXPECT, so the export still runs.
    QString Vytvor(const QString& predloha, const QList<std::pair<QString, QString>>& zmeny = {}) {
        EXPECT_TRUE(report.loadFromFile(TemplatePath(predloha)));
        SetInvoiceVariables(report, zmeny);
        // Tests that want other rows replace `polozky` before calling this, so the new dataset is
        // the one bound.
        report.bindDataset(*polozky);
        const QString cesta = slozka.filePath(predloha + ".pdf");
        report.exportPdf(cesta);
        return cesta;
    }
    // How many times an object of the template was printed: every prepared item on every page
    // whose template object bears the name adds one (the bool counts as 0 or 1).
    int PocetObjektu(const QString& jmeno) {
        int pocet = 0;
        for (const PreparedPage& s : report.preparedReport().pages)
            for (const PreparedItem& i : s.items) pocet += i.object->name == jmeno;
        return pocet;
    }

    // Members are destroyed in reverse order, so this folder, and the PDFs in it, outlive the
    // report.
    QTemporaryDir slozka;
    Report report;
    // Replaceable by a test through std::move; Vytvor binds the dataset this points to.
    std::unique_ptr<ReportMemoryDataset> polozky = InvoiceItems();
};

TEST_F(ReportPdf, FakturaMaCeskyTextApostrofJednouAPrazdneRadkyVynechane) {
    // Read as one line: where an item's description wraps is the layout's business.
    const QString text = TextPdf(Vytvor("Faktura.fr3")).simplified();
    for (const char* cast : {"Faktura – daňový doklad",
                             "č. 2026001",
                             "Střechy Novák s.r.o.",
                             "Žitná 1234/56",
                             "IČO: 27074358",
                             "DIČ: CZ27074358",
                             "Česká spořitelna, a.s.",
                             "19-2000145399/0800",
                             "CZ65 0800 0000 1920 0014 5399",
                             "GIBACZPX",
                             "Pan Šťastný, vedoucí provozovny",
                             "Sklad Hostivař",
                             "OBJ-17/2026",
                             "Oprava střechy",
                             "Klempířské prvky – žlaby a svody",
                             "Odborná publikace „Střechy v praxi“",
                             "Datum uskut. zdan. plnění",
                             "19. 1. 2026",
                             "převodním příkazem",
                             "68 900,00",
                             "14 364,00",
                             "83 264,00 CZK",
                             "osmdesáttřitisícedvěstěšedesátčtyři",
                             "QR platba",
                             "Marie Dvořáková",
                             "uveďte variabilní symbol",
                             "strana 1 z 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(cast))) << cast;
    // The apostrophe name is printed exactly once, and never with its apostrophe doubled.
    EXPECT_EQ(text.count("Café O'Brien, s.r.o."), 1);
    EXPECT_FALSE(text.contains("O''Brien"));
    // The default invoice carries no proforma wording.
    EXPECT_FALSE(text.contains("Proforma"));
    // Five filled rows of 25; the empty second row and the 19 rows after the last are skipped.
    EXPECT_EQ(PocetObjektu("Dodavka"), 5);
    // The QR symbol is printed once.
    EXPECT_EQ(PocetObjektu("QRPlatba"), 1);
}

TEST_F(ReportPdf, ProformaADobropisSeLisiNadpisem) {
    // One document variant: the values of the Nazev and Nadpis variables, the texts that must
    // appear and the texts that must not.
    struct Pripad {
        const char* nazev;
        const char* nadpis;
        QStringList je;
        QStringList neni;
    };
    const QList<Pripad> pripady = {
        {"Proforma",
         "Proforma faktura",
         {"Proforma faktura", "Proforma faktura není daňovým dokladem."},
         {"daňový doklad\n", "Datum uskut. zdan. plnění", "Proforma faktura –"}},
        {"Dobropis",
         "Dobropis",
         {"Dobropis – opravný daňový doklad", "Datum uskut. zdan. plnění"},
         {"Proforma"}},
    };
    for (const Pripad& p : pripady) {
        // The same items are bound again by Vytvor, so the previous binding is dropped first.
        report.unbindDataset();
        // The text is not simplified here, so "daňový doklad\n" among the absent texts matches
        // only where that phrase ends a line.
        const QString text = TextPdf(Vytvor("Faktura.fr3", {{"Nazev", p.nazev}, {"Nadpis", p.nadpis}}));
        for (const QString& s : p.je) EXPECT_TRUE(text.contains(s)) << p.nazev << ": " << s.toStdString();
        for (const QString& s : p.neni) EXPECT_FALSE(text.contains(s)) << p.nazev << ": " << s.toStdString();
    }
}

TEST_F(ReportPdf, BezQRKoduNeniSymbolAniPopisek) {
    // An empty QRCode variable must leave out the label text and both the symbol object and its
    // frame object.
    const QString text = TextPdf(Vytvor("Faktura.fr3", {{"QRCode", ""}}));
    EXPECT_FALSE(text.contains("QR platba"));
    EXPECT_EQ(PocetObjektu("QRPlatba"), 0);
    EXPECT_EQ(PocetObjektu("QRRamecek"), 0);
}

TEST_F(ReportPdf, DodaciListAPrijmovyDoklad) {
    // The delivery note prints quantities and names but, as the check below demands, not that
    // amount.
    const QString dodaci =
        TextPdf(Vytvor("DodaciList.fr3", {{"Nadpis", "Dodací list"}, {"Nazev", "DodaciList"}}));
    for (const char* cast : {"Dodací list", "Množství", "Oprava střechy – výměna krytiny", "kpl",
                             "Sklad Hostivař", "zboží převzal", "Café O'Brien, s.r.o.", "Datum dodání"})
        EXPECT_TRUE(dodaci.contains(QString::fromUtf8(cast))) << cast;
    EXPECT_FALSE(dodaci.contains("12 500,00"));
    EXPECT_EQ(PocetObjektu("Dodavka"), 5);

    // The receipt template is loaded over the delivery note, so the binding made for the note is
    // dropped first.
    report.unbindDataset();
    const QString prijmovy =
        TextPdf(Vytvor("PrijmovyDoklad.fr3", {{"Nadpis", "Příjmový doklad"}, {"Nazev", "PrijmovyDoklad"}}));
    for (const char* cast : {"Příjmový pokladní doklad", "PŘIJATO OD", "Café O'Brien, s.r.o.",
                             "Úhrada faktury č. 2026001 – Oprava střechy", "83 264,00 CZK",
                             "osmdesáttřitisícedvěstěšedesátčtyři", "Marie Dvořáková", "podpis plátce"})
        EXPECT_TRUE(prijmovy.contains(QString::fromUtf8(cast))) << cast;
    // On the receipt the apostrophe name appears once in all.
    EXPECT_EQ(prijmovy.count("O'Brien"), 1);
}

TEST_F(ReportPdf, InformaceDokumentu) {
    // The document information is set before Vytvor exports, so pdfinfo reads it back from the
    // file; the creator is set but not checked.
    report.pdfExport().title = "Tarvolin";
    report.pdfExport().author = "Marie Dvořáková";
    report.pdfExport().producer = "Tarvolin – fakturace";
    report.pdfExport().creator = "Tarvolin";
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {Vytvor("Faktura.fr3")}));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Tarvolin\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Marie Dvořáková\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+Tarvolin – fakturace\n")))
        << info.toStdString();
    // 595 × 842 points is the size pdfinfo reports for A4.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")))
        << info.toStdString();
    // The rewritten information object must leave a file that needs no repair.
    QProcess kontrola;
    // Same path Vytvor built; any message pdftotext writes to standard error counts as a failure.
    kontrola.start("pdftotext", {slozka.filePath("Faktura.fr3.pdf"), "-"});
    kontrola.waitForFinished();
    EXPECT_TRUE(kontrola.readAllStandardError().isEmpty());
}

TEST_F(ReportPdf, QRSymbolSePrecteZpetPresne) {
    Vytvor("Faktura.fr3");
    const QString png = slozka.filePath("faktura.png");
    // Page 0 is rendered at 300 dpi so that zbarimg can decode the symbol; -Sbinary with --raw
    // returns the payload bytes as they are, -q drops the summary.
    ASSERT_TRUE(report.pageImage(0, 300).save(png));
    const QByteArray precteno = Nastroj("zbarimg", {"--raw", "-q", "-Sbinary", png});
    // trimmed() drops the line end zbarimg adds; the payload must equal the invoice data's QRCode
    // value byte for byte.
    EXPECT_EQ(precteno.trimmed(), Invoice().value("promenne").toObject().value("QRCode").toString().toUtf8());
}

TEST_F(ReportPdf, QRSymbolMaTichouZonuAAsponDvacetPetMilimetru) {
    // Diacritics in the value check that UTF-8 survives encoding and decoding.
    const QString hodnota = "Žluťoučký kůň úpěl ďábelské ódy";
    // One title band with a single 25 × 25 mm QR object at x 10, y 5, whose content is the Hodnota
    // variable.
    report.loadFromText(
        R"(<report><band kind="title" height="40"><qr name="Q" x="10" y="5" w="25" h="25">[Hodnota]</qr></band></report>)",
        "qr.fr3");
    report.setVariable("Hodnota", StringExpression(hodnota));
    const PreparedItem& qr = report.preparedReport().pages[0].items[0];
    // qrWidth is the symbol's width in modules; zero would mean no symbol was made.
    ASSERT_GT(qr.qrWidth, 0);
    const double dpi = 300;
    const QImage obraz = report.pageImage(0, dpi);
    // The dark modules stand four modules inside the object's square on every side.
    int vlevo = obraz.width(), vpravo = -1, nahore = obraz.height(), dole = -1;
    for (int y = 0; y < obraz.height(); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (qGray(obraz.pixel(x, y)) < 128) {
                vlevo = std::min(vlevo, x), vpravo = std::max(vpravo, x);
                nahore = std::min(nahore, y), dole = std::max(dole, y);
            }
    const double bodu = dpi / 25.4;
    // The 25 mm square holds qrWidth modules plus four quiet modules on each side. For instance, a
    // width of 25 modules at 300 dpi (11.81 px per mm) gives 295.3 / 33 ≈ 8.95 px per module.
    const double modul = 25.0 * bodu / (qr.qrWidth + 8);
    // Arithmetic: 20 mm and 15 mm give x0 ≈ 236.2 px and y0 ≈ 177.2 px at 300 dpi.
    const double x0 = (10 + 10) * bodu, y0 = (10 + 5) * bodu;
    EXPECT_NEAR(vlevo - x0, 4 * modul, 1.5);
    EXPECT_NEAR(nahore - y0, 4 * modul, 1.5);
    // vpravo and dole are the last dark pixels, so +1 gives the edge after them; every side must
    // leave four modules within 1.5 px.
    EXPECT_NEAR(x0 + 25 * bodu - (vpravo + 1), 4 * modul, 1.5);
    EXPECT_NEAR(y0 + 25 * bodu - (dole + 1), 4 * modul, 1.5);
    const QString png = slozka.filePath("qr.png");
    ASSERT_TRUE(obraz.save(png));
    EXPECT_EQ(QString::fromUtf8(Nastroj("zbarimg", {"--raw", "-q", "-Sbinary", png}).trimmed()), hodnota);

    // Passed as expression text, an empty string literal, unlike the StringExpression above; an
    // empty value must give no symbol.
    report.setVariable("Hodnota", "''");
    EXPECT_EQ(report.preparedReport().pages[0].items[0].qrWidth, 0);
    const QImage prazdny = report.pageImage(0, 100);
    // A sample point of the page rendered at 100 dpi must stay white once the symbol is gone.
    EXPECT_EQ(prazdny.pixel(prazdny.width() / 4, prazdny.height() / 12), qRgb(255, 255, 255));
}

TEST_F(ReportPdf, PrehledDevetSetDevadesatDevetRadkuNaStrankachSHlavickou) {
    auto radky = OverviewRows(999);
    ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
    report.clearVariables();
    report.setVariable("Nadpis", StringExpression("Přehled odeslaných faktur - rok 2026"));
    report.setVariable("VychoziMena", StringExpression("CZK"));
    // Only the title and currency are set after clearing the variables; the overview needs no
    // invoice variables.
    report.bindDataset(*radky);
    const QString cesta = slozka.filePath("prehled.pdf");
    report.exportPdf(cesta);
    // The page count read from the PDF must be more than 10 and agree with the engine's own count.
    const int stran = PocetStranPdf(cesta);
    ASSERT_GT(stran, 10);
    EXPECT_EQ(report.pageCount(), stran);
    double soucet = 0;
    // Column 9 is the amount; its sum must appear in the summary formatted as the template formats
    // it.
    for (int i = 0; i < radky->rowCount(); ++i) soucet += radky->value(i, 9).toDouble();
    for (int s = 1; s <= stran; ++s) {
        const QString text = TextPdf(cesta, s);
        EXPECT_TRUE(text.contains("Přehled odeslaných faktur - rok 2026")) << s;
        // The column header stands on exactly the pages with rows: never alone over the summary.
        const bool radky = text.contains(QRegularExpression("\\b2026\\d{3}\\b"));
        // Only the last page may lack rows, for instance when the summary moves alone to a new
        // page.
        EXPECT_TRUE(radky || s == stran) << s;
        // The column header words appear exactly on the pages that have rows.
        EXPECT_EQ(text.contains("Poř."), radky) << s;
        EXPECT_EQ(text.contains("Odběratel"), radky) << s;
        EXPECT_TRUE(text.contains(QString("strana %1 z %2").arg(s).arg(stran))) << s;
        if (s == stran) {
            EXPECT_TRUE(text.contains("Počet faktur: 999"));
            EXPECT_TRUE(text.contains(FormatujCastku(soucet) + " CZK")) << text.toStdString();
        }
    }
    const QString vse = TextPdf(cesta);
    // The last ordinal "999." stands on its own, after a line start or whitespace.
    EXPECT_TRUE(vse.contains(QRegularExpression("(^|\\s)999\\.\\s")));
    EXPECT_TRUE(vse.contains("2026999"));
    EXPECT_EQ(vse.count("Café O'Brien, s.r.o."), 199);
}

TEST_F(ReportPdf, PrehledPrazdnyIMenaSApostrofem) {
    // Same field names as the overview rows, with no rows; the dataset lives on the stack for this
    // test only.
    ReportMemoryDataset prazdna(OverviewRows(0)->fieldNames());
    ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
    report.clearVariables();
    report.setVariable("Nadpis", StringExpression("Přehled odeslaných faktur - rok 2027"));
    // StringExpression keeps the apostrophe as plain text, so "K'č" must be printed unchanged
    // after the zero amount.
    report.setVariable("VychoziMena", StringExpression("K'č"));
    report.bindDataset(prazdna);
    const QString cesta = slozka.filePath("prazdny.pdf");
    report.exportPdf(cesta);
    const QString text = TextPdf(cesta);
    EXPECT_EQ(PocetStranPdf(cesta), 1);
    EXPECT_TRUE(text.contains("Počet faktur: 0"));
    EXPECT_TRUE(text.contains("0,00 K'č")) << text.toStdString();
}

// The texts that the layout left cut: a line wider than its object, or, in an object that does
// not grow, a line below its bottom; and the grown texts that run into an object below them.
QStringList OriznuteTexty(const PreparedReport& r) {
    QStringList oriznute;
    for (int s = 0; s < r.pages.size(); ++s)
        for (const PreparedItem& i : r.pages[s].items) {
            const ReportObject& o = *i.object;
            // Only text objects have lines to measure.
            if (o.kind != ReportObject::Kind::Text) continue;
            // The part of the item grown below its template height, shrunk by 0.01 mm at the top
            // and 0.02 mm in all so that mere touching does not count. For example, template
            // height 5 and prepared height 12 at top 100 give a strip from 105.01, 6.98 mm tall.
            const QRectF narust(i.rect.left(), i.rect.top() + o.geometry.height() + 0.01, i.rect.width(),
                                i.rect.height() - o.geometry.height() - 0.02);
            // Only grown items have a strip. An item that contains this one's top-left corner,
            // such as a frame behind it, is not counted as running into it.
            if (narust.height() > 0)
                for (const PreparedItem& j : r.pages[s].items)
                    if (&j != &i && j.rect.intersects(narust) && !j.rect.contains(i.rect.topLeft()))
                        oriznute
                            << QString("strana %1: %2 zasahuje do %3").arg(s + 1).arg(o.name, j.object->name);
            // Fits in height if it grows or if its lines times the line spacing fit within the
            // height less one padding, with 0.01 mm leeway.
            bool cely = o.grow || i.lines.size() * ReportTextMetrics::lineSpacing(i.font) <=
                                      i.rect.height() - o.padding + 0.01;
            // Each line must also fit within the width less the padding on both sides.
            for (const QString& radek : i.lines)
                cely =
                    cely && ReportTextMetrics::width(i.font, radek) <= i.rect.width() - 2 * o.padding + 0.01;
            // Reported with a one-based page number and the item's lines joined, so a failure
            // shows which text was cut.
            if (!cely) oriznute << QString("strana %1: %2 „%3“").arg(s + 1).arg(o.name, i.lines.join(' '));
        }
    return oriznute;
}

// Long names and addresses, millions in every amount column and the longest amount in words:
// every template prints them whole, on every page.
TEST_F(ReportPdf, DlouheUdajeAVelkeCastkySeVejdouCele) {
    const QList<std::pair<QString, QString>> udaje = {
        {"DodavNazev", "Stavební a klempířská společnost Střechy Novák a synové s.r.o."},
        {"DodavJmeno", "Ing. arch. Jiří Novák, Ph.D., jednatel společnosti"},
        {"DodavUlice", "Náměstí Bratří Synků 1234/56a"},
        {"DodavBanka", "Československá obchodní banka, a. s."},
        {"DodavEmail", "fakturace.strechy@strechy-novak-a-synove.cz"},
        {"DodavWWW", "www.strechy-novak-a-synove.cz"},
        {"OdberatelOdberatel", "Společenství vlastníků jednotek domu Korunní 2569/108, Praha 10"},
        {"OdberatelProvozovna", "Provozovna číslo 12 – hlavní sklad a administrativní budova"},
        {"OdberatelUliceCislo", "Náměstí Interbrigády 1234/56"},
        {"OdberatelMesto", "Praha 10 - Vinohrady"},
        {"Objednavka", "OBJ-2026/000123/STŘECHY"},
        {"Prijemce", "Ing. Bohumil Šťastný, vedoucí provozovny a správce skladu materiálu"},
        {"MistoVyskladneni", "Sklad Hostivař, Průmyslová 1472/11, 102 00 Praha 10 – rampa č. 3"},
        {"Predmet", "Oprava střechy bytového domu Korunní 2569/108 včetně klempířských prvků, žlabů, svodů, "
                    "lešení, odvozu "
                    "a likvidace suti a revize hromosvodu"},
        {"zaklad_kod0", "82 644 628,10"},
        {"dph_kod0", "17 355 371,90"},
        {"celkem_kod0", "99 999 999,99"},
        {"zaklad_sa", "82 645 328,10"},
        {"dph_sa", "17 355 455,90"},
        {"celkem_sa", "99 999 999,99"},
        {"Uhrnem", "99 999 999,99"},
        {"CastkaSlovy", "devadesátdevětmilionůdevětsetdevadesátdevěttisícdevětsetdevadesátdevět"},
        {"Mena", "EUR"},
    };
    // Same fields as the invoice items: 25 rows with the longest description and amounts in the
    // millions.
    auto velke = std::make_unique<ReportMemoryDataset>(polozky->fieldNames());
    for (int i = 1; i <= 25; ++i)
        velke->appendRow({i,
                          QString("Položka %1 – materiál a práce na střeše včetně dopravy a lešení").arg(i),
                          "kilogramů", "1 000 000,5", "99 999 999,99", "82 644 628,10", "21", "17 355 371,90",
                          "99 999 999,99"});
    // Replaced before the loop, so each Vytvor binds these rows.
    polozky = std::move(velke);
    // The templates share the fixture's report, so each one unbinds the previous dataset before
    // Vytvor.
    for (const char* predloha : {"Faktura.fr3", "DodaciList.fr3", "PrijmovyDoklad.fr3"}) {
        report.unbindDataset();
        Vytvor(predloha, udaje);
        EXPECT_GT(report.pageCount(), 0) << predloha;
        EXPECT_EQ(OriznuteTexty(report.preparedReport()), QStringList()) << predloha;
    }
    // The overview with the longest customer its table keeps and a December date.
    ReportMemoryDataset prehled(OverviewRows(0)->fieldNames());
    // 60 rows with the longest customer the table keeps and the largest amounts, in the overview's
    // field order.
    for (int i = 1; i <= 60; ++i)
        prehled.appendRow({QString("%1.").arg(i), "2026999.json", "2026999", "28. 12. 2026",
                           "Společenství vlastníků jednotek domu Korunní 25", 99999999.99, "EUR",
                           "31. 12. 2026", "28. 12. 2026", 99999999.99});
    report.unbindDataset();
    ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
    report.clearVariables();
    report.setVariable("Nadpis", StringExpression("Přehled odeslaných faktur - rok 2026"));
    report.setVariable("VychoziMena", StringExpression("EUR"));
    report.bindDataset(prehled);
    // preparedReport() lays the overview out without a PDF export; the cut-text check needs only
    // the layout.
    EXPECT_EQ(OriznuteTexty(report.preparedReport()), QStringList());
}

} // namespace

namespace {

using namespace report_fixture;

// A text of exactly `delka` characters made of Czech words, starting with `zacatek`.
QString DlouhyText(const QString& zacatek, int delka) {
    // Appends " slovoN žluťoučký" with N counting up until the length reaches delka, then cuts to
    // delka and trims. For example, "Ulice" starts "Ulice slovo1 žluťoučký slovo2 …".
    QString text = zacatek;
    for (int i = 1; text.size() < delka; ++i) text += QString(" slovo%1 žluťoučký").arg(i);
    return text.left(delka).trimmed();
}

QString BezZalomeni(const QString& text) {
    // Unlike simplified(), this keeps leading and trailing spaces and only merges inner runs, so
    // wrapped values compare against their one-line originals.
    return QString(text).replace(QRegularExpression("\\s+"), " ");
}

// Names and particulars of 150 characters print whole in every document, wrapped, with nothing
// written over them.
TEST_F(ReportPdf, DlouhaJmenaSeVytiskneCela) {
    const QList<std::pair<QString, QString>> udaje = {
        {"OdberatelOdberatel", DlouhyText("Odběratel", 150)}, {"DodavNazev", DlouhyText("Dodavatel", 150)},
        {"OdberatelUliceCislo", DlouhyText("Ulice", 150)},    {"Prijemce", DlouhyText("Příjemce", 150)},
        {"MistoVyskladneni", DlouhyText("Místo", 150)},       {"Predmet", DlouhyText("Předmět", 150)},
    };
    struct Pripad {
        const char* predloha;
        QStringList promenne;
    };
    // Each template with the variables it prints; the receipt shows only the customer, the
    // supplier and the street.
    for (const Pripad& p :
         {Pripad{"Faktura.fr3",
                 {"OdberatelOdberatel", "DodavNazev", "OdberatelUliceCislo", "Prijemce", "MistoVyskladneni"}},
          Pripad{"DodaciList.fr3",
                 {"OdberatelOdberatel", "DodavNazev", "OdberatelUliceCislo", "Prijemce", "MistoVyskladneni"}},
          Pripad{"PrijmovyDoklad.fr3", {"OdberatelOdberatel", "DodavNazev", "OdberatelUliceCislo"}}}) {
        report.unbindDataset();
        const QString text = BezZalomeni(TextPdf(Vytvor(p.predloha, udaje)));
        // Values a template does not print are skipped, though all six are set for every template.
        for (const auto& [promenna, hodnota] : udaje)
            if (p.promenne.contains(promenna)) {
                EXPECT_TRUE(text.contains(hodnota)) << p.predloha << " " << promenna.toStdString();
            }
        EXPECT_EQ(OriznuteTexty(report.preparedReport()), QStringList()) << p.predloha;
    }
}

// One item of about 4,000 characters runs over the pages of the invoice, as does a subject as
// long: every phrase is printed once, the header repeats over the item's continuation, and the
// page footers stay clean.
TEST_F(ReportPdf, PolozkaDelsiNezStrankaPokracujeNaDalsi) {
    QString popis;
    // Phrases numbered 001 to 110, padded to three digits, so each number is searched on its own
    // below.
    for (int i = 1; i <= 110; ++i) popis += QString("fráze %1 o výměně krytiny, ").arg(i, 3, 10, QChar('0'));
    ASSERT_GT(popis.size(), 3000);
    auto tabulka = std::make_unique<ReportMemoryDataset>(polozky->fieldNames());
    for (int r = 0; r < polozky->rowCount(); ++r) {
        QList<QVariant> radek;
        for (int c = 0; c < polozky->fieldNames().size(); ++c) radek << polozky->value(r, c);
        // Only the third row (index 2) gets the long description; the other rows are copied field
        // by field.
        if (r == 2) radek[1] = popis;
        tabulka->appendRow(radek);
    }
    polozky = std::move(tabulka);
    // A subject as long, in the title band, continues on the next page as well.
    QString predmet;
    // 400 sentences numbered 001 to 400 for the subject in the title band.
    for (int i = 1; i <= 400; ++i) predmet += QString("věta %1 o opravě střechy, ").arg(i, 3, 10, QChar('0'));
    const QString cesta = Vytvor("Faktura.fr3", {{"Predmet", predmet}});
    const int stran = PocetStranPdf(cesta);
    ASSERT_GE(stran, 4);
    const QString vse = BezZalomeni(TextPdf(cesta));
    for (int i = 1; i <= 400; ++i) {
        // Each phrase once, none duplicated on a continuation; numbers above 110 match nothing,
        // since only 110 phrases exist.
        EXPECT_EQ(vse.count(QString("fráze %1 ").arg(i, 3, 10, QChar('0'))), i <= 110 ? 1 : 0) << i;
        EXPECT_EQ(vse.count(QString("věta %1 ").arg(i, 3, 10, QChar('0'))), 1) << i;
    }
    EXPECT_FALSE(TextPdf(cesta, 1).contains("věta 400 ")); // the subject went on to the next page
    const PreparedReport& p = report.preparedReport();
    const double dpi = 150;
    for (int s = 0; s < stran; ++s) {
        EXPECT_TRUE(TextPdf(cesta, s + 1).contains(QString("strana %1 z %2").arg(s + 1).arg(stran))) << s;
        bool hlavicka = false, radek = false;
        // The items header must appear on a page exactly when an item row does, continuation pages
        // included.
        for (const PreparedItem& i : p.pages[s].items) {
            hlavicka = hlavicka || i.object->name == "HlavickaDodavka";
            radek = radek || i.object->name == "Dodavka";
        }
        EXPECT_EQ(hlavicka, radek) << s;
        // Between the body (ending 8 mm above the bottom margin) and the footer's rule nothing
        // is drawn.
        const QImage obraz = report.pageImage(s, dpi);
        // At 150 dpi this covers pixel rows 1649 to 1654 (279.3 mm → 1649.4 rounds to 1649, 280.2
        // mm → 1654.7 rounds to 1655, excluded). ASSERT stops at the first dark pixel instead of
        // reporting the whole row.
        for (int y = qRound(279.3 * dpi / 25.4); y < qRound(280.2 * dpi / 25.4); ++y)
            for (int x = 0; x < obraz.width(); ++x)
                ASSERT_EQ(obraz.pixel(x, y), qRgb(255, 255, 255)) << "strana " << s + 1 << " y " << y;
    }
}

// However many rows a delivery note has, no page carries the column header without rows under
// it, and the table's closing rule stands under the rows it closes.
TEST_F(ReportPdf, DodaciListNemaStrankuJenSHlavickouNeboCarou) {
    // Every count from 20 to 70 rows, so each point where rows spill onto a new page is tried.
    for (int pocet = 20; pocet <= 70; ++pocet) {
        auto tabulka = std::make_unique<ReportMemoryDataset>(polozky->fieldNames());
        for (int i = 1; i <= pocet; ++i) tabulka->appendRow({i, QString("Položka %1").arg(i), "ks", "1"});
        // Unbound before `polozky` is replaced, so the report does not keep the old dataset bound
        // while it is destroyed.
        report.unbindDataset();
        polozky = std::move(tabulka);
        ASSERT_TRUE(report.loadFromFile(TemplatePath("DodaciList.fr3")));
        SetInvoiceVariables(report, {{"Nadpis", "Dodací list"}, {"Nazev", "DodaciList"}});
        report.bindDataset(*polozky);
        const PreparedReport& p = report.preparedReport();
        int radku = 0;
        for (int s = 0; s < p.pages.size(); ++s) {
            QStringList jmena;
            for (const PreparedItem& i : p.pages[s].items) jmena << i.object->name;
            radku += jmena.count("Dodavka");
            EXPECT_EQ(jmena.contains("HlavickaDodavka"), jmena.contains("Dodavka")) << pocet << " " << s;
            // The closing rule may only stand on a page that has rows above it.
            if (jmena.contains("CaraPolozky")) {
                EXPECT_TRUE(jmena.contains("Dodavka")) << pocet << " " << s;
            }
        }
        // Across all pages every row is printed once: none lost, none repeated.
        EXPECT_EQ(radku, pocet);
    }
    // Read back, the 40 rows' second page starts with rows.
    report.unbindDataset();
    auto tabulka = std::make_unique<ReportMemoryDataset>(polozky->fieldNames());
    for (int i = 1; i <= 40; ++i) tabulka->appendRow({i, QString("Položka %1").arg(i), "ks", "1"});
    polozky = std::move(tabulka);
    // With 40 rows the note takes two pages; the second must hold the last row under the repeated
    // column header.
    const QString cesta = Vytvor("DodaciList.fr3", {{"Nadpis", "Dodací list"}, {"Nazev", "DodaciList"}});
    ASSERT_EQ(PocetStranPdf(cesta), 2);
    EXPECT_TRUE(TextPdf(cesta, 2).contains("Položka 40"));
    EXPECT_TRUE(TextPdf(cesta, 2).contains("Označení dodávky"));
}

// A text far longer than its box, at the top of its box, in its middle and at its bottom:
// each page shows the lines in view of the box, and only those, also on the pages a page
// header repeats it on.
TEST_F(ReportPdf, DlouhyTextVMalemRameckuUkazeJenRadkyVZaberu) {
    // 1000 lines such as A0001 … A1000, joined by the XML character reference for a line feed, so
    // the parsed template text holds real line breaks.
    const auto text = [](QChar pismeno) {
        QStringList radky;
        for (int i = 1; i <= 1000; ++i) radky << QString("%1%2").arg(pismeno).arg(i, 4, 10, QChar('0'));
        return radky.join("&#10;");
    };
    const QString objekt = R"(<text name="%1" x="%2" w="40" h="20" size="10" align="right" valign="%3">%4</text>)";
    Report r;
    // A page header with three 40 × 20 mm boxes aligned top, centre and bottom, and a data band
    // 200 mm tall with its text at y 195. Each of the three rows therefore takes a page of its
    // own, repeating the header.
    r.loadFromText(TemplateText(R"(<band kind="pageheader" height="25">)" + objekt.arg("A", "0", "top", text('A')) +
                                objekt.arg("B", "60", "center", text('B')) +
                                objekt.arg("C", "120", "bottom", text('C')) +
                                R"(</band><band kind="data" height="200" dataset="frxDBDataset1">)"
                                R"(<text name="R" y="195" w="20" h="5">[frxDBDataset1."Nazev"]</text></band>)"),
                   "Radky.fr3");
    ReportMemoryDataset radky({"Nazev"});
    for (int i = 0; i < 3; ++i) radky.appendRow({QString::number(i)});
    r.bindDataset(radky);
    const QString cesta = slozka.filePath("radky.pdf");
    r.exportPdf(cesta);
    // The dataset is local to this test, so it is unbound before it goes out of scope.
    r.unbindDataset();
    ASSERT_EQ(PocetStranPdf(cesta), 3);
    for (int strana = 1; strana <= 3; ++strana) {
        const QString t = TextPdf(cesta, strana);
        // Top shows the first lines, centre the lines around the 500th, bottom the last ones; the
        // same on every page.
        for (const char* vidi : {"A0001", "A0002", "A0003", "B0500", "C0999", "C1000"})
            EXPECT_TRUE(t.contains(vidi)) << strana << " " << vidi;
        // Lines a few places outside the window, such as A0010 or B0490 and B0510, must not be
        // drawn at all.
        for (const char* nevidi : {"A0010", "A1000", "B0001", "B0490", "B0510", "B1000", "C0001", "C0990"})
            EXPECT_FALSE(t.contains(nevidi)) << strana << " " << nevidi;
    }
}

// Amounts up to 999 999 999,99 print in their column's own size with a gap between columns
// wider than the space between thousands; a larger one shrinks its whole column alike.
TEST_F(ReportPdf, CastkyVeSloupcichSeNedotykaji) {
    // Groups the items of the given columns into rows by their top rounded to 0.1 mm and sorts
    // each row from left to right. The gap is measured as if each text ended at its box's inner
    // right edge: the right neighbour's start (right edge less padding less its widest line) minus
    // the left neighbour's inner right edge.
    const auto mezery = [](const PreparedPage& strana, const QStringList& sloupce) {
        // Per row: the gap between the printed texts of neighbouring columns.
        QList<double> vysledek;
        QHash<int, QList<const PreparedItem*>> radky;
        for (const PreparedItem& i : strana.items)
            if (sloupce.contains(i.object->name)) radky[qRound(i.rect.top() * 10)].append(&i);
        for (const auto& radek : radky) {
            QList<const PreparedItem*> r = radek;
            std::sort(r.begin(), r.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
            for (int k = 1; k < r.size(); ++k) {
                const double vlevoKonec = r[k - 1]->rect.right() - r[k - 1]->object->padding;
                double sirka = 0;
                for (const QString& l : r[k]->lines)
                    sirka = std::max(sirka, ReportTextMetrics::width(r[k]->font, l));
                vysledek << r[k]->rect.right() - r[k]->object->padding - sirka - vlevoKonec;
            }
        }
        return vysledek;
    };
    // The largest amount the columns must hold at their own font size.
    const QString velka = "999 999 999,99";
    auto tabulka = std::make_unique<ReportMemoryDataset>(polozky->fieldNames());
    tabulka->appendRow({1, "Stavba", "ks", "1", velka, velka, "21", velka, velka});
    tabulka->appendRow(
        {2, "Oprava", "ks", "1", "2 450 000,00", "2 450 000,00", "21", "2 450 000,00", "2 450 000,00"});
    polozky = std::move(tabulka);
    const QStringList sloupce = {"CenaMJ", "Zaklad", "DPH", "Celkem"};
    Vytvor("Faktura.fr3", {{"zaklad_kod0", velka},
                           {"dph_kod0", velka},
                           {"celkem_kod0", velka},
                           {"zaklad_sa", velka},
                           {"dph_sa", velka},
                           {"celkem_sa", velka}});
    const PreparedPage& strana = report.preparedReport().pages[0];
    // Each amount item in the table and in the summaries (names starting Zaklad, DPH or Celkem)
    // keeps its template font size and stays on one line.
    for (const PreparedItem& i : strana.items)
        if (sloupce.contains(i.object->name) || i.object->name.startsWith("Zaklad") ||
            i.object->name.startsWith("DPH") || i.object->name.startsWith("Celkem")) {
            EXPECT_DOUBLE_EQ(i.font.size, i.object->font.size) << i.object->name.toStdString();
            EXPECT_EQ(i.lines.size(), 1) << i.object->name.toStdString();
        }
    ReportFont mezera;
    mezera.size = 8;
    // The width of one space at 8 points; every gap between columns must exceed two of them.
    const double sirkaMezery = ReportTextMetrics::width(mezera, " ");
    for (double m : mezery(strana, sloupce)) EXPECT_GT(m, 2 * sirkaMezery);
    // The same gap rule between the summary columns of the first rate.
    for (double m : mezery(strana, {"Zaklad0", "DPH0", "Celkem0"})) EXPECT_GT(m, 2 * sirkaMezery);

    // Billions: the column shrinks alike in every row, and stays readable.
    report.unbindDataset();
    // Amounts over ten billion must make the column shrink.
    auto miliardy = std::make_unique<ReportMemoryDataset>(polozky->fieldNames());
    miliardy->appendRow({1, "Stavba", "ks", "1", "12 345 678 901,23", "12 345 678 901,23", "21",
                         "2 592 592 569,26", "14 938 271 470,49"});
    miliardy->appendRow({2, "Oprava", "ks", "1", "100,00", "100,00", "21", "21,00", "121,00"});
    polozky = std::move(miliardy);
    Vytvor("Faktura.fr3");
    QHash<QString, QList<double>> velikosti;
    for (const PreparedItem& i : report.preparedReport().pages[0].items)
        if (sloupce.contains(i.object->name)) velikosti[i.object->name] << i.font.size;
    // Both rows of a column share one font size, so a large value shrinks its whole column evenly,
    // and the size stays at least 6 points.
    for (const QString& s : sloupce) {
        ASSERT_EQ(velikosti[s].size(), 2) << s.toStdString();
        EXPECT_DOUBLE_EQ(velikosti[s][0], velikosti[s][1]) << s.toStdString();
        EXPECT_GE(velikosti[s][0], 6) << s.toStdString();
    }
    for (double m : mezery(report.preparedReport().pages[0], sloupce)) EXPECT_GT(m, 2 * sirkaMezery);
}

} // namespace
