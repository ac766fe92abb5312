#include "report_fixture.h"

#include "report/report.h"
#include "report/report_error.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using report_fixture::TemplateText;

QString ZpravaChyby(const std::function<void()>& akce) {
    try {
        akce();
    } catch (const ReportError& e) {
        return e.message();
    }
    return QString();
}

// The texts of one page, in the order the layout placed them.
QStringList TextyStranky(const PreparedReport& r, int strana) {
    QStringList texty;
    for (const PreparedItem& i : r.pages[strana].items)
        if (i.object->kind == ReportObject::Kind::Text) texty.append(i.lines.join('\n'));
    return texty;
}

ReportMemoryDataset Radky(int pocet) {
    ReportMemoryDataset t({"Nazev", "Castka"});
    for (int i = 1; i <= pocet; ++i) t.appendRow({QString("Řádek %1").arg(i), double(i)});
    return t;
}

TEST(ReportTemplate, PoskozenaPredlohaNahlasiPredlohuObjektAVyraz) {
    struct Pripad {
        const char* text;
        QStringList casti;
    };
    const QList<Pripad> pripady = {
        {"<report><band kind=\"title\"", {"Sestava.fr3", "řádek"}},
        {"<sestava/>", {"Sestava.fr3", "<report>"}},
        {"<report><band kind=\"title\"><text name=\"Nadpis\">[Nadpis +]</text></band></report>",
         {"Sestava.fr3", "objekt „Nadpis“", "„[Nadpis +]“"}},
        {"<report><band kind=\"title\"><text name=\"A\" visible=\"Nazev = \">x</text></band></report>",
         {"objekt „A“", "výraz „Nazev = “"}},
        {"<report><band kind=\"title\"><text name=\"A\" barva=\"red\">x</text></band></report>",
         {"prvek <text>", "„barva“"}},
        {"<report><band kind=\"titul\"/></report>", {"neznámý druh pásu „titul“"}},
        {"<report><band kind=\"data\"/></report>", {"dataset"}},
        {"<report><band kind=\"title\"><qr name=\"QR\" w=\"20\" h=\"20\">[QRCode]</qr></band></report>",
         {"objekt „QR“", "25"}},
        {"<report><band kind=\"title\"><text name=\"A\" format=\"#.##\">x</text></band></report>",
         {"objekt „A“", "formát"}},
        {"<report><band kind=\"title\"><picture name=\"Logo\" file=\"chybi.png\"/></band></report>",
         {"objekt „Logo“", "chybi.png"}},
        {"<report><band kind=\"title\"/><band kind=\"title\"/></report>", {"dvakrát"}},
        {"<report><variable name=\"X\">'abc</variable></report>", {"proměnná „X“", "'abc"}},
    };
    for (const Pripad& p : pripady) {
        Report r;
        const QString zprava = ZpravaChyby([&] { r.loadFromText(p.text, "/tmp/Ses/Sestava.fr3"); });
        ASSERT_FALSE(zprava.isEmpty()) << p.text;
        for (const QString& cast : p.casti) EXPECT_TRUE(zprava.contains(cast)) << zprava.toStdString();
        EXPECT_FALSE(r.hasTemplate());
    }
}

TEST(ReportTemplate, ChybejiciSouborNeniChybaASestavaZustava) {
    QTemporaryDir slozka;
    Report r;
    r.loadFromText(TemplateText("<variable name=\"Nadpis\">'Vlastní'</variable>"), "prvni.fr3");
    r.setVariable("Cislo", "'1'");
    EXPECT_FALSE(r.loadFromFile(slozka.filePath("Ses/Neni.fr3")));
    EXPECT_EQ(r.templateFile(), "prvni.fr3");
    EXPECT_EQ(r.variableNames(), QStringList({"Nadpis", "Cislo"}));
    // A template that does not parse leaves the loaded one in place as well.
    EXPECT_THROW(r.loadFromText("<report>", "druha.fr3"), ReportError);
    EXPECT_EQ(r.templateFile(), "prvni.fr3");
}

TEST(ReportTemplate, NactenaPredlohaPrinasiSvePromenneAVymazaniJeOdstrani) {
    Report r;
    r.setVariable("Stara", "'x'");
    r.loadFromText(
        TemplateText("<variable name=\"Nadpis\">'Vlastní'</variable>"
                     "<band kind=\"title\"><text name=\"T\" w=\"100\" h=\"5\">[Nadpis]</text></band>"),
        "p.fr3");
    EXPECT_EQ(r.variableNames(), QStringList({"Nadpis"}));
    EXPECT_EQ(TextyStranky(r.preparedReport(), 0), QStringList({"Vlastní"}));
    r.clearVariables();
    EXPECT_TRUE(r.variableNames().isEmpty());
    const QString zprava = ZpravaChyby([&] { r.prepare(); });
    EXPECT_TRUE(zprava.contains("objekt „T“")) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains("„[Nadpis]“")) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains("neznámá proměnná „Nadpis“")) << zprava.toStdString();
}

TEST(ReportLayout, NeznamaJmenaHlasiPredlohuObjektAVyraz) {
    struct Pripad {
        const char* obsah;
        const char* promenna;
        QStringList casti;
    };
    const QList<Pripad> pripady = {
        {"[Neznama]", "'x'", {"p.fr3", "objekt „T“", "„[Neznama]“", "neznámá proměnná „Neznama“"}},
        {"[frxDBDataset1.\"Chybi\"]", "'x'", {"objekt „T“", "nemá pole „Chybi“"}},
        {"[jinaSada.\"Nazev\"]", "'x'", {"objekt „T“", "„jinaSada“ není připojena"}},
        {"[Promenna]", "'neukončená", {"proměnná „Promenna“", "„'neukončená“"}},
        {"[Promenna]", "Promenna + 'a'", {"odkazuje sama na sebe"}},
        {"[Promenna]", "Jina", {"proměnná „Promenna“", "neznámá proměnná „Jina“"}},
    };
    for (const Pripad& p : pripady) {
        Report r;
        ReportMemoryDataset t = Radky(3);
        r.loadFromText(
            TemplateText(QString("<band kind=\"title\"><text name=\"T\" w=\"100\" h=\"5\">%1</text></band>"
                                 "<band kind=\"data\" dataset=\"frxDBDataset1\" height=\"5\"/>")
                             .arg(QString::fromUtf8(p.obsah).toHtmlEscaped())),
            "/ses/p.fr3");
        r.bindDataset(t);
        r.setVariable("Promenna", QString::fromUtf8(p.promenna));
        const QString zprava = ZpravaChyby([&] { r.prepare(); });
        ASSERT_FALSE(zprava.isEmpty()) << p.obsah;
        for (const QString& cast : p.casti) EXPECT_TRUE(zprava.contains(cast)) << zprava.toStdString();
    }
}

TEST(ReportLayout, NepripojenaDatovaSadaJeChyba) {
    Report r;
    r.loadFromText(
        TemplateText("<band kind=\"data\" name=\"Polozky\" dataset=\"frxDBDataset1\" height=\"5\"/>"),
        "p.fr3");
    const QString zprava = ZpravaChyby([&] { r.prepare(); });
    EXPECT_TRUE(zprava.contains("pás „Polozky“")) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains("není připojena")) << zprava.toStdString();
}

TEST(ReportLayout, MostDatoveSadyDrziJednuTabulku) {
    Report r;
    ReportMemoryDataset a = Radky(1), b = Radky(2);
    EXPECT_EQ(r.dataset(), nullptr);
    r.bindDataset(a);
    r.bindDataset(a);
    EXPECT_EQ(r.dataset(), &a);
    EXPECT_THROW(r.bindDataset(b), ReportError);
    EXPECT_EQ(r.dataset(), &a);
    r.unbindDataset();
    EXPECT_EQ(r.dataset(), nullptr);
    r.bindDataset(b);
    EXPECT_EQ(r.dataset(), &b);
}

TEST(ReportLayout, StrankujeSHlavickouAPatickouNaKazdeStrance) {
    Report r;
    r.loadFromText(TemplateText(R"(
  <band kind="title" height="20"><text name="Titul" w="100" h="10">Titul</text></band>
  <band kind="pageheader" height="10"><text name="Hlavicka" w="100" h="5">Hlavička</text></band>
  <band kind="header" height="5"><text name="Sloupce" w="100" h="5">Sloupce</text></band>
  <band kind="data" dataset="frxDBDataset1" height="5" condition="frxDBDataset1.&quot;Castka&quot; &lt;&gt; 7">
    <text name="Radek" w="100" h="5">[frxDBDataset1."Nazev"]</text>
  </band>
  <band kind="summary" height="5"><text name="Soucet" w="100" h="5" format="#,##0.00">[SUM(frxDBDataset1."Castka")]</text></band>
  <band kind="pagefooter" height="5"><text name="Strana" w="100" h="5">[Page]/[TotalPages]</text></band>
)"),
                   "p.fr3");
    ReportMemoryDataset t = Radky(999);
    r.bindDataset(t);
    const PreparedReport& p = r.preparedReport();
    // 277 mm of room: 20 title + 10 header + 5 columns + 5 footer leave 237 mm (47 rows) on
    // the first page, and 257 mm (51 rows) on the others.
    ASSERT_EQ(p.pages.size(), 20);
    int radku = 0;
    for (int s = 0; s < p.pages.size(); ++s) {
        const QStringList texty = TextyStranky(p, s);
        EXPECT_EQ(texty.count("Hlavička"), 1) << s;
        EXPECT_EQ(texty.count("Sloupce"), 1) << s;
        EXPECT_EQ(texty.count("Titul"), s == 0 ? 1 : 0) << s;
        EXPECT_EQ(texty.last(), QString("%1/20").arg(s + 1));
        for (const PreparedItem& i : p.pages[s].items) {
            EXPECT_LE(i.rect.bottom(), 287.0 + 1e-6) << i.object->name.toStdString();
            if (i.object->name == "Radek") ++radku;
        }
    }
    EXPECT_EQ(radku, 998);
    EXPECT_EQ(TextyStranky(p, 0).count("Řádek 7"), 0);
    EXPECT_TRUE(TextyStranky(p, 19).contains("499 493,00")); // 999 * 1000 / 2 - 7
}

TEST(ReportLayout, TextSeZalamujeAPasRoste) {
    Report r;
    r.loadFromText(TemplateText(R"(
  <band kind="data" dataset="frxDBDataset1" height="5">
    <text name="Nazev" w="30" h="5" grow="true">[frxDBDataset1."Nazev"]</text>
    <text name="Ramecek" x="30" w="20" h="5" stretch="true" frame="all">x</text>
  </band>)"),
                   "p.fr3");
    ReportMemoryDataset t({"Nazev"});
    t.appendRow({"Velmi dlouhý popis položky, který se do jednoho řádku nevejde"});
    t.appendRow({"Krátký"});
    r.bindDataset(t);
    const PreparedReport& p = r.preparedReport();
    ASSERT_EQ(p.pages[0].items.size(), 4);
    const PreparedItem& dlouhy = p.pages[0].items[0];
    EXPECT_GT(dlouhy.lines.size(), 1);
    EXPECT_EQ(dlouhy.lines.join(' '), "Velmi dlouhý popis položky, který se do jednoho řádku nevejde");
    EXPECT_GT(dlouhy.rect.height(), 5);
    EXPECT_DOUBLE_EQ(p.pages[0].items[1].rect.height(), dlouhy.rect.height());
    // The next row starts below the grown one.
    EXPECT_DOUBLE_EQ(p.pages[0].items[2].rect.top(), dlouhy.rect.bottom());
}

TEST(ReportLayout, PodminkaViditelnostiSkryjeObjektIPas) {
    Report r;
    r.loadFromText(TemplateText(R"(
  <band kind="title" height="10">
    <text name="A" w="50" h="5" visible="Druh = 'Proforma'">Není daňový doklad</text>
    <text name="B" w="50" h="5">[Druh]</text>
  </band>
  <band kind="summary" height="10" visible="Druh &lt;&gt; 'Proforma'"><text name="C" w="50" h="5">Souhrn</text></band>)"),
                   "p.fr3");
    r.setVariable("Druh", "'Faktura'");
    EXPECT_EQ(TextyStranky(r.preparedReport(), 0), QStringList({"Faktura", "Souhrn"}));
    r.setVariable("druh", "'Proforma'");
    EXPECT_EQ(TextyStranky(r.preparedReport(), 0), QStringList({"Není daňový doklad", "Proforma"}));
    r.setVariable("Druh", "'text'");
    EXPECT_TRUE(TextyStranky(r.preparedReport(), 0).contains("text"));
    r.setVariable("Druh", "1");
    r.loadFromText(TemplateText("<band kind=\"title\"><text name=\"A\" visible=\"'ano'\">x</text></band>"),
                   "p.fr3");
    const QString zprava = ZpravaChyby([&] { r.prepare(); });
    EXPECT_TRUE(zprava.contains("objekt „A“")) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains("není podmínka")) << zprava.toStdString();
}

} // namespace

namespace {

// The example of the engine's documentation must stay a working template.
TEST(ReportTemplate, PrikladZDokumentaceFunguje) {
    QFile popis(QStringLiteral(TARVOLIN_TEST_DATA "/../../report/README.md"));
    ASSERT_TRUE(popis.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(popis.readAll());
    const qsizetype zacatek = text.indexOf("<?xml");
    const qsizetype konec = text.indexOf("</report>", zacatek);
    ASSERT_GT(konec, zacatek);
    Report r;
    r.loadFromText(text.mid(zacatek, konec + 9 - zacatek).toUtf8(), "README.md");
    ReportMemoryDataset t({"Dodavka", "Celkem"});
    t.appendRow({"Oprava", 1000.0});
    t.appendRow({"", 5.0});
    t.appendRow({"Doprava", 234.5});
    r.bindDataset(t);
    r.setVariable("QRCode", "'SPD*1.0*ACC:CZ6508000000192000145399*AM:1234.50*CC:CZK'");
    const PreparedReport& p = r.preparedReport();
    ASSERT_EQ(p.pages.size(), 1);
    const QStringList texty = TextyStranky(p, 0);
    EXPECT_TRUE(texty.contains("Přehled"));
    EXPECT_TRUE(texty.contains("strana 1 z 1"));
    EXPECT_TRUE(texty.contains("1 000,00"));
    EXPECT_FALSE(texty.contains("5,00"));
    EXPECT_TRUE(texty.contains("Celkem 1 234,50"));
}

} // namespace

namespace {

// Right-aligned text ends at its box's edge at every zoom of the preview, the whole page and
// the page width included: its last glyph neither runs over the edge (nor is cut where the box
// clips) nor stops short of it.
TEST(ReportLayout, TextZarovnanyVpravoKonciNaOkrajiPriKazdemZvetseni) {
    Report r;
    r.loadFromText(R"(<report><band kind="title" height="20">
        <text name="Datum" x="100" y="0" w="90" h="5" align="right" padding="0">19. 1. 2026  CZ65 0800 0000 1920 0014 5399</text>
        <text name="Castka" x="100" y="6" w="90" h="7" size="14" bold="true" align="right" padding="0">19 247,00 CZK</text>
      </band></report>)",
                   "p.fr3");
    for (double dpi = 40; dpi <= 130; dpi += 1) {
        const QImage obraz = r.pageImage(0, dpi);
        const double okraj = (10 + 190) * dpi / 25.4;
        for (const auto& [nahore, dole] : {std::pair(10.0, 15.0), std::pair(16.0, 23.0)}) {
            int vpravo = -1;
            for (int y = qRound(nahore * dpi / 25.4); y < qRound(dole * dpi / 25.4); ++y)
                for (int x = 0; x < obraz.width(); ++x)
                    if (qGray(obraz.pixel(x, y)) < 200) vpravo = std::max(vpravo, x);
            EXPECT_LE(vpravo + 1, okraj + 1) << dpi << " dpi, řádek " << nahore;
            EXPECT_GE(vpravo + 1, okraj - 2) << dpi << " dpi, řádek " << nahore;
        }
    }
}

// A name too long for its column must not run over the next column.
TEST(ReportLayout, TextKterySeNevejdeSeOrizne) {
    Report r;
    r.loadFromText(R"(<report><band kind="title" height="10">
        <text name="Dlouhy" x="0" y="0" w="20" h="5" wrap="false">Ústav pro ďábelské ódy a žluťoučké koně</text>
      </band></report>)",
                   "p.fr3");
    const double dpi = 150;
    const QImage obraz = r.pageImage(0, dpi);
    const int okraj = qRound((10 + 20) * dpi / 25.4) + 1;
    bool tmavyVpravo = false, tmavyUvnitr = false;
    for (int y = 0; y < qRound(20 * dpi / 25.4); ++y)
        for (int x = 0; x < obraz.width(); ++x)
            if (qGray(obraz.pixel(x, y)) < 160) (x > okraj ? tmavyVpravo : tmavyUvnitr) = true;
    EXPECT_TRUE(tmavyUvnitr);
    EXPECT_FALSE(tmavyVpravo);
}

} // namespace

namespace {

// A shrinking text prints whole in a smaller font where a cut would lose digits or words;
// without shrinking, or when it fits, the object's own size stays.
TEST(ReportLayout, ZmensenyTextSeVejdeCely) {
    struct Pripad {
        const char* atributy;
        const char* text;
        bool mensi; // printed smaller than the object's 9 points
        int radku;  // lines of the printed text
    };
    for (const Pripad& p :
         {Pripad{R"(w="20" h="5" wrap="false" align="right" shrink="true")", "14 814 801,01", true, 1},
          {R"(w="20" h="5" wrap="false" align="right" shrink="true")", "801,01", false, 1},
          {R"(w="20" h="5" wrap="false" align="right")", "14 814 801,01", false, 1},
          // A line a little taller than the box without its padding still stands in it.
          {R"(w="25" h="5" padding="1" wrap="false" align="right" shrink="true")", "68 000,00", false, 1},
          {R"(w="90" h="5" wrap="false" shrink="true")",
           "Stavební bytové družstvo Žluťoučký kůň a úpějící ďábelské ódy", true, 1},
          {R"(w="50" h="9" shrink="true")", "Stavební bytové družstvo Žluťoučký kůň a úpějící ďábelské ódy",
           true, 2},
          {R"(w="50" h="9")", "Stavební bytové družstvo Žluťoučký kůň a úpějící ďábelské ódy", false, 3},
          // Growing, it shrinks to its floor first and only then takes more lines.
          {R"(w="50" h="5" grow="true" shrink="true" min-size="7")",
           "Stavební bytové družstvo Žluťoučký kůň a úpějící ďábelské ódy", true, 2},
          {R"(w="50" h="5" grow="true")", "Stavební bytové družstvo Žluťoučký kůň a úpějící ďábelské ódy",
           false, 3}}) {
        Report r;
        r.loadFromText(
            QString(R"(<report><band kind="title" height="10"><text name="T" %1>%2</text></band></report>)")
                .arg(p.atributy, p.text)
                .toUtf8(),
            "p.fr3");
        const PreparedItem& t = r.preparedReport().pages[0].items[0];
        const QString popis = QString("%1 %2").arg(p.atributy, p.text);
        EXPECT_EQ(t.lines.join(' '), p.text) << popis.toStdString();
        EXPECT_EQ(t.lines.size(), p.radku) << popis.toStdString();
        EXPECT_EQ(t.font.size < 9, p.mensi) << popis.toStdString() << " " << t.font.size;
        if (!p.mensi) continue;
        // The largest such size: a quarter point more and the text would not fit.
        ReportFont vetsi = t.font;
        vetsi.size += 0.25;
        if (t.lines.size() == 1) {
            EXPECT_GT(ReportTextMetrics::width(vetsi, t.lines[0]), t.rect.width() - 1) << popis.toStdString();
        }
        for (const QString& radek : t.lines)
            EXPECT_LE(ReportTextMetrics::width(t.font, radek), t.rect.width() - 1 + 0.01)
                << popis.toStdString();
        EXPECT_LE(t.lines.size() * ReportTextMetrics::lineSpacing(t.font), t.rect.height() - 0.5 + 0.01)
            << popis.toStdString();
    }
}

// The smallest size has a floor: a text that does not fit even then is cut as any other.
TEST(ReportLayout, ZmensovaniMaNejmensiVelikost) {
    Report r;
    r.loadFromText(R"(<report><band kind="title" height="10">
        <text name="T" w="10" h="5" wrap="false" shrink="true">Ústav pro ďábelské ódy a žluťoučké koně</text>
      </band></report>)",
                   "p.fr3");
    const PreparedItem& t = r.preparedReport().pages[0].items[0];
    EXPECT_DOUBLE_EQ(t.font.size, MinimumShrinkSize);
    EXPECT_EQ(t.lines, QStringList{"Ústav pro ďábelské ódy a žluťoučké koně"});
    const QString zprava = ZpravaChyby([] {
        Report chybna;
        chybna.loadFromText(
            R"(<report><band kind="title"><text name="T" shrink="ano">x</text></band></report>)", "p.fr3");
    });
    EXPECT_TRUE(zprava.contains("objekt „T“")) << zprava.toStdString();
    EXPECT_TRUE(zprava.contains("shrink")) << zprava.toStdString();
}

} // namespace

namespace {

// Expressions nested too deep or too long, in a template or among the variables, are refused
// with the template, the place and the start of the expression; the program goes on.
TEST(ReportTemplate, PrilisHlubokeVyrazyJsouChybouNeHavarii) {
    QString soucet = "1";
    for (int i = 1; i < 200000; ++i) soucet += " + 1";
    struct Pripad {
        QString telo;
        QStringList casti;
    };
    const QList<Pripad> pripady = {
        {"<band kind=\"title\"><text name=\"T\">[" + QString(7000, '(') + "1" + QString(7000, ')') +
             "]</text></band>",
         {"p.fr3", "objekt „T“", "„[((((", "…]“", "příliš hluboko"}},
        {"<band kind=\"title\"><text name=\"T\">[" + QString(75000, '-') + "1]</text></band>",
         {"p.fr3", "objekt „T“", "„[----", "příliš hluboko"}},
        {"<band kind=\"title\"><text name=\"T\" visible=\"" + soucet + " = 2\">x</text></band>",
         {"p.fr3", "objekt „T“", "„1 + 1 + 1", "příliš dlouhý"}},
        {"<variable name=\"V\">" + soucet + "</variable>", {"p.fr3", "proměnná „V“", "příliš dlouhý"}},
    };
    for (const Pripad& p : pripady) {
        Report r;
        const QString zprava = ZpravaChyby([&] { r.loadFromText(TemplateText(p.telo), "/ses/p.fr3"); });
        ASSERT_FALSE(zprava.isEmpty());
        EXPECT_LT(zprava.size(), 400) << zprava.left(400).toStdString();
        for (const QString& cast : p.casti) EXPECT_TRUE(zprava.contains(cast)) << zprava.toStdString();
    }
    // Variables that name one another in a long chain.
    Report r;
    r.loadFromText(TemplateText("<band kind=\"title\"><text name=\"T\" w=\"50\" h=\"5\">[V0]</text></band>"),
                   "p.fr3");
    for (int i = 0; i < 5000; ++i) r.setVariable(QString("V%1").arg(i), QString("V%1").arg(i + 1));
    r.setVariable("V5000", "'konec'");
    const QString zprava = ZpravaChyby([&] { r.prepare(); });
    EXPECT_TRUE(zprava.contains("příliš hluboko")) << zprava.toStdString();
    for (int i = 0; i < 5000; ++i)
        r.setVariable(QString("V%1").arg(i), i < 50 ? QString("V%1").arg(i + 1) : "'konec'");
    EXPECT_EQ(TextyStranky(r.preparedReport(), 0), QStringList{"konec"});
}

} // namespace

namespace {

const PreparedItem* Polozka(const PreparedPage& strana, const QString& jmeno) {
    for (const PreparedItem& i : strana.items)
        if (i.object->name == jmeno) return &i;
    return nullptr;
}

// A grown text moves down what stands under it, with its label beside it and the frame around
// it, and leaves the other column where it is.
TEST(ReportLayout, RostouciTextPosouvaCoStojiPodNim) {
    Report r;
    r.loadFromText(TemplateText(R"(
  <band kind="title" height="30">
    <rect name="Ramecek" x="0" y="0" w="72" h="16"/>
    <text name="Popisek1" x="0" y="0" w="20" h="5">Jméno:</text>
    <text name="Hodnota1" x="20" y="0" w="50" h="5" grow="true">[Jmeno]</text>
    <text name="Popisek2" x="0" y="10" w="20" h="5">Ulice:</text>
    <text name="Hodnota2" x="20" y="10" w="50" h="5">Žitná 1</text>
    <text name="Vedle" x="80" y="10" w="50" h="5">Druhý sloupec</text>
    <line name="Cara" x="0" y="20" w="190" h="0"/>
    <text name="Pod" x="80" y="22" w="50" h="5">Pod čarou</text>
  </band>
  <band kind="summary" height="5"><text name="Konec" w="50" h="5">Konec</text></band>)"),
                   "p.fr3");
    struct Poloha {
        double top;
        double bottom;
    };
    const auto polohy = [&](const QString& jmeno) {
        r.setVariable("Jmeno", StringExpression(jmeno));
        QHash<QString, Poloha> p;
        for (const PreparedItem& i : r.preparedReport().pages[0].items)
            p.insert(i.object->name, {i.rect.top(), i.rect.bottom()});
        return p;
    };
    const auto kratke = polohy("Novák");
    const auto dlouhe = polohy("Společenství vlastníků jednotek domu Korunní 2569/108, Praha 10 – Vinohrady");
    const double narust = dlouhe["Hodnota1"].bottom - kratke["Hodnota1"].bottom;
    ASSERT_GT(narust, 3);
    for (const char* jmeno : {"Popisek2", "Hodnota2", "Cara", "Pod", "Konec"})
        EXPECT_NEAR(dlouhe[jmeno].top - kratke[jmeno].top, narust, 1e-6) << jmeno;
    for (const char* jmeno : {"Popisek1", "Hodnota1", "Vedle", "Ramecek"})
        EXPECT_DOUBLE_EQ(dlouhe[jmeno].top, kratke[jmeno].top) << jmeno;
    EXPECT_NEAR(dlouhe["Ramecek"].bottom - kratke["Ramecek"].bottom, narust, 1e-6);
}

// The data header never stands alone at the end of a page and the data footer never starts one:
// the header goes over with the first row, the last row comes over with the footer.
TEST(ReportLayout, HlavickaAZaverTabulkyDrziSRadky) {
    struct Pripad {
        double titul;             // height of the title band
        QList<int> radkuNaStrane; // rows on each page
        int zaverNaStrane;        // page of the footer
    };
    // 277 mm of room; the header takes 10, each of three rows 10, the footer's text 9.
    for (const Pripad& p : {Pripad{200, {3}, 0},    // everything fits
                            Pripad{262, {0, 3}, 1}, // header and a row would not: both go over
                            Pripad{250, {1, 2}, 1}, // one row fits under the header
                            Pripad{237, {2, 1}, 1}, // the footer takes the third row along
                            Pripad{228, {3}, 0}}) { // the footer still fits
        Report r;
        r.loadFromText(TemplateText(QString(R"(
  <band kind="title" height="%1"><text name="Titul" w="50" h="5">Titul</text></band>
  <band kind="header" height="10"><text name="Sloupce" w="100" h="10">Sloupce</text></band>
  <band kind="data" dataset="frxDBDataset1" height="10"><text name="Radek" w="100" h="10">[frxDBDataset1."Nazev"]</text></band>
  <band kind="footer" height="3">
    <line name="Zaver" w="190" h="0"/>
    <text name="Text" y="1" w="100" h="8">Děkujeme</text>
  </band>)")
                                        .arg(p.titul)),
                       "p.fr3");
        ReportMemoryDataset t = Radky(3);
        r.bindDataset(t);
        const PreparedReport& pripraveno = r.preparedReport();
        ASSERT_EQ(pripraveno.pages.size(), p.radkuNaStrane.size()) << p.titul;
        for (int s = 0; s < pripraveno.pages.size(); ++s) {
            const QStringList texty = TextyStranky(pripraveno, s);
            EXPECT_EQ(texty.filter("Řádek").size(), p.radkuNaStrane[s]) << p.titul << " " << s;
            EXPECT_EQ(texty.contains("Sloupce"), p.radkuNaStrane[s] > 0) << p.titul << " " << s;
            EXPECT_EQ(Polozka(pripraveno.pages[s], "Zaver") != nullptr, s == p.zaverNaStrane) << p.titul;
            for (const PreparedItem& i : pripraveno.pages[s].items) EXPECT_LE(i.rect.bottom(), 287.0 + 1e-6);
        }
    }
}

// A row taller than a page starts under the header where it is, continues on the next pages
// under the repeated header with every line in order, and stays above the page footer; its
// cells stay open where they continue.
TEST(ReportLayout, PasVyssiNezStrankaSeRozdeli) {
    Report r;
    r.loadFromText(TemplateText(R"(
  <band kind="title" height="150"><text name="Titul" w="50" h="5">Titul</text></band>
  <band kind="header" height="6"><text name="Sloupce" w="100" h="6">Sloupce</text></band>
  <band kind="data" dataset="frxDBDataset1" height="6">
    <text name="Popis" w="100" h="6" grow="true" stretch="true" frame="all">[frxDBDataset1."Nazev"]</text>
    <text name="Castka" x="100" w="30" h="6" stretch="true" frame="all">[frxDBDataset1."Castka"]</text>
  </band>
  <band kind="pagefooter" height="8"><text name="Strana" w="100" h="5">strana [Page] z [TotalPages]</text></band>)"),
                   "p.fr3");
    QString popis;
    for (int i = 1; i <= 250; ++i) popis += QString("opakování %1 dlouhého popisu položky, ").arg(i);
    ReportMemoryDataset t({"Nazev", "Castka"});
    t.appendRow({"Krátká", 1.0});
    t.appendRow({popis.trimmed(), 2.0});
    t.appendRow({"Poslední", 3.0});
    r.bindDataset(t);
    const PreparedReport& p = r.preparedReport();
    ASSERT_GE(p.pages.size(), 3);
    QStringList radky;
    for (int s = 0; s < p.pages.size(); ++s) {
        const PreparedPage& strana = p.pages[s];
        EXPECT_NE(Polozka(strana, "Sloupce"), nullptr) << s;
        double dole = 0;
        for (const PreparedItem& i : strana.items) {
            if (i.object->name == "Strana") continue;
            dole = std::max(dole, i.rect.bottom());
            if (i.object->name == "Popis" && i.row == 1) {
                radky += i.lines;
                // Cut edges stay open: the first piece has no bottom, the others no top.
                EXPECT_EQ(bool(i.openSides & ReportObject::Top), s > 0) << s;
                EXPECT_EQ(bool(i.openSides & ReportObject::Bottom), s < p.pages.size() - 1) << s;
            }
        }
        EXPECT_LE(dole, 297 - 10 - 8 + 1e-6) << s;
        // The pieces fill their pages: nothing moves to a new page while room is left.
        if (s < p.pages.size() - 1) {
            EXPECT_GT(dole, 297 - 10 - 8 - 5) << s;
        }
    }
    EXPECT_EQ(radky.join(' '), popis.trimmed());
    EXPECT_EQ(radky, ReportTextMetrics::wrap(Polozka(p.pages[0], "Popis")->font, popis.trimmed(), 99));
    EXPECT_TRUE(TextyStranky(p, p.pages.size() - 1).contains("Poslední"));
}

// A shrinking column of the data band prints all its rows in one size: the one its widest
// value needs, not below its floor, except for an amount still too wide, which goes below it
// rather than take a second line.
TEST(ReportLayout, SloupecSeZmensujeCelyStejne) {
    struct Pripad {
        QString nejvetsi;
        bool mensi;
        bool podMinimem;
    };
    for (const Pripad& p : {Pripad{"999 999 999,99", false, false}, Pripad{"12 345 678 901,23", true, false},
                            Pripad{"1 234 567 890 123 456,78", true, true}}) {
        Report r;
        r.loadFromText(TemplateText(R"(
  <band kind="data" dataset="frxDBDataset1" height="5">
    <text name="Castka" w="25" h="5" size="8" align="right" padding="1" shrink="true" min-size="6"
          shrink-alike="true" grow="true">[frxDBDataset1."Nazev"]</text>
  </band>)"),
                       "p.fr3");
        ReportMemoryDataset t({"Nazev"});
        for (const QString& castka : {QString("100,00"), p.nejvetsi, QString("2 450 000,00")})
            t.appendRow({castka});
        r.bindDataset(t);
        const QList<PreparedItem>& polozky = r.preparedReport().pages[0].items;
        ASSERT_EQ(polozky.size(), 3);
        for (const PreparedItem& i : polozky) {
            EXPECT_DOUBLE_EQ(i.font.size, polozky[0].font.size) << p.nejvetsi.toStdString();
            EXPECT_EQ(i.lines.join(' '), t.value(i.row, 0).toString());
        }
        EXPECT_EQ(polozky[0].font.size < 8, p.mensi) << p.nejvetsi.toStdString();
        EXPECT_EQ(polozky[0].font.size < 6, p.podMinimem) << p.nejvetsi.toStdString();
        EXPECT_EQ(polozky[1].lines.size(), 1) << p.nejvetsi.toStdString();
    }
}

} // namespace

namespace {

// `visible` leaves out a band of any kind, the data band's rows among them: its condition is
// asked for every row, with the row's fields, and a row left out prints nothing, though the sums
// still count it as the rows the row condition chooses.
TEST(ReportLayout, NeviditelnyPasSeNetiskneZadnehoDruhu) {
    const QStringList druhy = {"title", "pageheader", "header", "data", "footer", "summary", "pagefooter"};
    const auto predloha = [&](const QString& skryty, const QString& podminka) {
        QString pasy;
        for (const QString& druh : druhy)
            pasy +=
                QString(
                    R"(<band kind="%1" height="6" %2 %3><text name="T%1" w="80" h="5">%1 %4</text></band>)")
                    .arg(druh, druh == "data" ? R"(dataset="frxDBDataset1")" : "",
                         druh == skryty ? QString("visible=\"%1\"").arg(podminka) : QString(),
                         druh == "data" ? R"([frxDBDataset1."Nazev"])" : "[SUM(frxDBDataset1.\"Castka\")]");
        return TemplateText(pasy);
    };
    ReportMemoryDataset radky = Radky(3);
    for (const QString& skryty : druhy) {
        Report r;
        r.bindDataset(radky);
        r.loadFromText(predloha(skryty, "false"), "p.fr3");
        const QStringList texty = TextyStranky(r.preparedReport(), 0);
        for (const QString& druh : druhy) {
            const bool tiskne = std::any_of(texty.begin(), texty.end(),
                                            [&](const QString& t) { return t.startsWith(druh + " "); });
            EXPECT_EQ(tiskne, druh != skryty)
                << skryty.toStdString() << ": " << texty.join(" | ").toStdString();
        }
        // The sums go over every row the condition chooses, hidden or not.
        if (skryty != "summary") {
            EXPECT_TRUE(texty.contains("summary 6")) << texty.join(" | ").toStdString();
        }
        r.unbindDataset();
    }
    // A condition on the data band chooses rows by their fields.
    Report r;
    r.bindDataset(radky);
    r.loadFromText(predloha("data", "frxDBDataset1.&quot;Castka&quot; &lt;&gt; 2"), "p.fr3");
    const QStringList texty = TextyStranky(r.preparedReport(), 0);
    EXPECT_TRUE(texty.contains("data Řádek 1") && texty.contains("data Řádek 3"))
        << texty.join(" | ").toStdString();
    EXPECT_FALSE(texty.contains("data Řádek 2")) << texty.join(" | ").toStdString();
    EXPECT_TRUE(texty.contains("summary 6")) << texty.join(" | ").toStdString();
    r.unbindDataset();
}

// A column that keeps one size takes it from the rows that print: a hidden row's long value does
// not make the others smaller.
TEST(ReportLayout, SkrytyRadekNezmensiSloupec) {
    Report r;
    r.loadFromText(TemplateText(R"(
  <band kind="data" dataset="frxDBDataset1" height="5" visible="frxDBDataset1.&quot;Nazev&quot; &lt;&gt; '12 345 678 901,23'">
    <text name="Castka" w="25" h="5" size="8" align="right" padding="1" shrink="true"
          shrink-alike="true">[frxDBDataset1."Nazev"]</text>
  </band>)"),
                   "p.fr3");
    ReportMemoryDataset t({"Nazev"});
    for (const QString& castka : {QString("100,00"), QString("12 345 678 901,23"), QString("2 450,00")})
        t.appendRow({castka});
    r.bindDataset(t);
    const QList<PreparedItem>& polozky = r.preparedReport().pages[0].items;
    ASSERT_EQ(polozky.size(), 2);
    for (const PreparedItem& i : polozky) EXPECT_DOUBLE_EQ(i.font.size, 8);
    r.unbindDataset();
}

} // namespace
