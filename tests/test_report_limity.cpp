// Templates that would crash the program or keep it busy for ever: each is refused with an error
// that names the template, the place and the value, or prepared as it prints.

#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "archive/prehled_cteni.h"
#include "report/report.h"
#include "report/report_design.h"
#include "report/report_design_clipboard.h"
#include "report/report_designer.h"
#include "report/report_error.h"
#include "report/report_layout.h"
#include "report/report_number.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <cfloat>
#include <gtest/gtest.h>

namespace {

using report_fixture::TemplateText;

// Variables V1 … Vn, each the sum of the next one with itself, Vn the given value.
QString Zdvojovani(int urovni, const QString& posledni) {
    QString text;
    for (int i = 1; i < urovni; ++i)
        text += QString("<variable name=\"V%1\">V%2 + V%2</variable>").arg(i).arg(i + 1);
    return text + QString("<variable name=\"V%1\">%2</variable>").arg(urovni).arg(posledni);
}

// Variables V1 … V100 that name the next one at the bottom of functions nested nearly as deep
// as an expression may go: each is allowed, the chain would run the stack out.
QString HlubokePromenne() {
    QString text;
    for (int i = 1; i <= 100; ++i) {
        QString vyraz = i < 100 ? QString("V%1").arg(i + 1) : QString("1");
        for (int k = 0; k < 49; ++k) vyraz = "IIF(true, -" + vyraz + ", 0)";
        text += QString("<variable name=\"V%1\">%2</variable>").arg(i).arg(vyraz);
    }
    return text;
}

QString MnohoObjektu(int pocet, const QString& objekt) {
    QString text;
    for (int i = 0; i < pocet; ++i) text += objekt.arg(i);
    return text;
}

struct Vysledek {
    QString chyba; // empty when the report was prepared
    int stran = 0;
    QStringList texty; // of the first page
};

Vysledek Priprav(const QByteArray& text, int radku) {
    ReportMemoryDataset tabulka({"Nazev", "Castka"});
    for (int i = 1; i <= radku; ++i) tabulka.appendRow({QString("Řádek %1").arg(i), 12345678901234.56});
    Report r;
    r.bindDataset(tabulka);
    Vysledek v;
    try {
        r.loadFromText(text, "/tmp/Ses/Meze.fr3");
        v.stran = r.pageCount();
        for (const PreparedItem& i : r.preparedReport().pages[0].items)
            if (i.object->kind == ReportObject::Kind::Text) v.texty.append(i.lines.join('\n'));
    } catch (const ReportError& e) {
        v.chyba = e.message();
    }
    r.unbindDataset();
    return v;
}

TEST(ReportMeze, PredlohyKtereBySpadlyNeboSeZasekly) {
    struct Pripad {
        const char* popis;
        QByteArray text;
        int radku;
        QStringList casti; // parts of the error; none: the report is prepared
        int stran = 1;
    };
    const QString data = R"(<band kind="data" height="5" dataset="frxDBDataset1" %1>%2</band>)";
    const QString text = R"(<text name="T" w="100" h="5">%1</text>)";
    const QList<Pripad> pripady = {
        {"souhrn v podmínce řádku",
         TemplateText(data.arg(R"(condition="SUM(1) &gt; 0")", text.arg("x"))),
         3,
         {"Meze.fr3", "pás „Data“", "„SUM(1) > 0“", "SUM"}},
        {"souhrn v podmínce přes proměnné",
         TemplateText(
             "<variable name=\"Pocet\">SUM(1)</variable><variable name=\"Je\">Pocet &gt; 0</variable>" +
             data.arg(R"(condition="Je and true")", text.arg("x"))),
         3,
         {"Meze.fr3", "pás „Data“", "„Je and true“", "„Je“", "SUM"}},
        {"souhrn v textu datového pásu se smí",
         TemplateText(
             data.arg(R"(condition="frxDBDataset1.&quot;Nazev&quot; &lt;&gt; ''")", text.arg("[SUM(1)]"))),
         3,
         {}},
        {"čísla zdvojovaná přes 40 proměnných",
         TemplateText(Zdvojovani(40, "1") + "<band kind=\"title\" height=\"5\">" + text.arg("[V1]") +
                      "</band>"),
         0,
         {}},
        {"proměnné do největší hloubky",
         TemplateText(HlubokePromenne() + "<band kind=\"title\" height=\"5\">" + text.arg("[V1]") +
                      "</band>"),
         0,
         {"Meze.fr3", "objekt „T“", "„[V1]“", "1000 úrovní"}},
        {"texty zdvojované přes 40 proměnných",
         TemplateText(Zdvojovani(40, "'ab'") + "<band kind=\"title\" height=\"5\">" + text.arg("[V1]") +
                      "</band>"),
         0,
         {"Meze.fr3", "objekt „T“", "„[V1]“", "100000 znaků"}},
        {"mnoho dlouhých hodnot vedle sebe",
         TemplateText(Zdvojovani(16, "'ab'") + "<band kind=\"title\" height=\"5\">" +
                      text.arg(QString("[V1]").repeated(1000)) + "</band>"),
         0,
         {"Meze.fr3", "objekt „T“", "„[V1]“", "100000 znaků"}},
        {"přetečení součinu",
         TemplateText("<band kind=\"title\" height=\"5\">" +
                      text.arg("[" + QString(300, '9') + " * " + QString(300, '9') + "]") + "</band>"),
         0,
         {"Meze.fr3", "objekt „T“", "mimo rozsah"}},
        {"obdélník přes tři metry",
         TemplateText(R"(<band kind="title"><rect name="R" h="1e9"/></band>)"),
         0,
         {"Meze.fr3", "objekt „R“", "„h“", "3000", "1e9"}},
        {"obdélník tři metry vysoký se vytiskne na jedenáct stran",
         TemplateText(R"(<band kind="title"><rect name="R" w="10" h="3000"/></band>)"),
         0,
         {},
         11},
        {"výška stránky NaN",
         TemplateText("", R"(height="nan")"),
         0,
         {"Meze.fr3", "stránka", "„height“", "nan"}},
        {"šířka stránky nekonečno", TemplateText("", R"(width="inf")"), 0, {"stránka", "„width“", "inf"}},
        {"výška stránky 1e300", TemplateText("", R"(height="1e300")"), 0, {"stránka", "„height“", "1e300"}},
        {"výška pásu za hranicí čísel",
         TemplateText(R"(<band kind="title" height="1e400"/>)"),
         0,
         {"pás „Titulek sestavy“", "„height“"}},
        {"velikost písma NaN", TemplateText(R"(<font size="nan"/>)"), 0, {"výchozí písmo", "„size“", "nan"}},
        {"velikost písma nad 200 bodů",
         TemplateText(R"(<band kind="title"><text name="T" size="201">x</text></band>)"),
         0,
         {"objekt „T“", "„size“", "200"}},
        {"velikost písma pod 1 bod", TemplateText(R"(<font size="0.001"/>)"), 0, {"výchozí písmo", "1 bod"}},
        {"největší písmo se vytiskne",
         TemplateText(
             R"(<band kind="title"><text name="T" w="190" h="80" size="200" shrink="true" min-size="200">Ž</text></band>)"),
         0,
         {},
         1},
        {"nejmenší velikost nekonečno",
         TemplateText(R"(<band kind="title"><text name="T" shrink="true" min-size="inf">x</text></band>)"),
         0,
         {"objekt „T“", "„min-size“"}},
        {"okraj textu NaN",
         TemplateText(R"(<band kind="title"><text name="T" padding="nan">x</text></band>)"),
         0,
         {"objekt „T“", "„padding“"}},
        {"tisíc rostoucích textů pod sebou v jednom pásu",
         TemplateText("<band kind=\"title\" height=\"5\">" +
                      MnohoObjektu(1000, R"(<text name="T%1" y="%1" w="50" h="0.5" grow="true">x</text>)") +
                      "</band>"),
         0,
         {},
         17},
        {"víc objektů v pásu, než unese",
         TemplateText("<band kind=\"title\" height=\"5\">" + MnohoObjektu(1001, R"(<rect name="R%1"/>)") +
                      "</band>"),
         0,
         {"Meze.fr3", "pás „Titulek sestavy“", "1000 objektů"}},
        {"sestava přes deset tisíc stran",
         TemplateText(data.arg("", R"(<rect name="R" w="10" h="300"/>)")),
         10000,
         {"Meze.fr3", "10000 stran"}},
    };
    for (const Pripad& p : pripady) {
        const Vysledek v = Priprav(p.text, p.radku);
        if (p.casti.isEmpty()) {
            EXPECT_TRUE(v.chyba.isEmpty()) << p.popis << ": " << v.chyba.toStdString();
            EXPECT_EQ(v.stran, p.stran) << p.popis;
            continue;
        }
        ASSERT_FALSE(v.chyba.isEmpty()) << p.popis;
        for (const QString& cast : p.casti)
            EXPECT_TRUE(v.chyba.contains(cast)) << p.popis << ": " << v.chyba.toStdString();
    }
}

TEST(ReportMeze, ZdvojovanaCislaDajiSpravnyVysledek) {
    const Vysledek v = Priprav(TemplateText(Zdvojovani(40, "1") + R"(<band kind="title" height="5">)" +
                                            R"(<text name="T" w="100" h="5">[V1]</text></band>)"),
                               0);
    ASSERT_TRUE(v.chyba.isEmpty()) << v.chyba.toStdString();
    EXPECT_EQ(v.texty, QStringList{"549755813888"});
}

// A word as long as a text may be, in a column narrower than a letter, is broken into pieces of
// a letter each, page after page, none lost: measured a piece at a time, not the whole rest of the
// word once a line, which took hours. The guard is generous: it took under a second.
TEST(ReportMeze, NejdelsiSlovoVUzkemSloupciSeRozlamePoKouskach) {
    const QString slovo = QString("Ž").repeated(49999) + "KONEC";
    const QByteArray text = TemplateText(R"(<variable name="Slovo">')" + slovo +
                                         R"('</variable>)"
                                         R"(<band kind="title" height="5"><text name="T" w="1" h="5" )"
                                         R"(grow="true" padding="0">[Slovo]</text></band>)");
    QElapsedTimer hodiny;
    hodiny.start();
    Report r;
    r.loadFromText(text, "Meze.fr3");
    EXPECT_LT(hodiny.elapsed(), 60000);
    QString zpet;
    qsizetype kousku = 0;
    for (const PreparedPage& s : r.preparedReport().pages)
        for (const PreparedItem& i : s.items) {
            for (const QString& radek : i.lines) {
                zpet += radek;
                ++kousku;
            }
        }
    EXPECT_EQ(zpet, slovo);
    EXPECT_GE(kousku, slovo.size() / 2);
    EXPECT_GT(r.pageCount(), 100);
}

// A line of thousands of short words, in an object three metres wide at the smallest size, is
// filled without measuring it again for every word it takes, which took a minute; the guard is
// generous, it takes under a second. Every word is printed once, in order.
TEST(ReportMeze, RadekTisicuSlovSeZaplniBezCekani) {
    QStringList slova;
    for (int i = 0; i < 16000; ++i) slova << QString("s%1").arg(i % 10);
    const QString text = slova.join(' ');
    QElapsedTimer hodiny;
    hodiny.start();
    Report r;
    r.loadFromText(TemplateText(R"(<band kind="title" height="5"><text name="T" w="3000" h="5" size="1" )"
                                R"(grow="true">)" +
                                    text + "</text></band>",
                                R"(width="3000" height="3000" left="0" top="0" right="0" bottom="0")"),
                   "Meze.fr3");
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_LT(hodiny.elapsed(), 60000);
    const QStringList radky = r.preparedReport().pages[0].items[0].lines;
    EXPECT_GT(radky.size(), 1);
    EXPECT_EQ(radky.join(' '), text);
}

// A long text in a narrow header cell is broken into lines once, not again on each of hundreds
// of pages, which took minutes; the guard is generous, it takes about a second. Every page
// prints the header alike.
TEST(ReportMeze, DlouhyTextZahlaviSeNaKazdeStraneNemeriZnovu) {
    const QByteArray text = TemplateText(
        R"(<band kind="header" height="8"><text name="H" w="20" h="8">)" + QString("a ").repeated(45000) +
        R"(</text></band><band kind="data" height="270" dataset="frxDBDataset1">)"
        R"(<text name="T" w="100" h="5">[frxDBDataset1."Nazev"]</text></band>)");
    QElapsedTimer hodiny;
    hodiny.start();
    const Vysledek v = Priprav(text, 600);
    EXPECT_LT(hodiny.elapsed(), 60000);
    ASSERT_TRUE(v.chyba.isEmpty()) << v.chyba.toStdString();
    EXPECT_EQ(v.stran, 600);
    ASSERT_FALSE(v.texty.isEmpty());
    EXPECT_TRUE(v.texty[0].startsWith("a a a")) << v.texty[0].left(40).toStdString();
}

// A letter outside the basic plane (two halves in the text) is never broken between its halves,
// neither in a word broken to fit a narrow line nor when only the letter itself is too wide.
TEST(ReportMeze, PismenoZeDvouPulekSeNerozdeli) {
    ReportFont pismo;
    pismo.size = 40;
    for (const QString& text : {QString("𝄞"), QString("a𝄞𝄞b𝄞"), QString("Ž𝄞").repeated(20)})
        for (const double sirka : {0.1, 3.0, 10.0, 30.0})
            for (const QString& radek : ReportTextMetrics::wrap(pismo, text, sirka)) {
                EXPECT_FALSE(radek.isEmpty()) << sirka;
                EXPECT_FALSE(radek.back().isHighSurrogate()) << text.toStdString() << " " << sirka;
                EXPECT_FALSE(radek.front().isLowSurrogate()) << text.toStdString() << " " << sirka;
            }
}

// The largest page at the preview's largest zoom is drawn at the resolution that keeps its
// image within memory, whole.
TEST(ReportMeze, ObrazStrankyNejvetsiStrankyZustaneVPameti) {
    Report r;
    r.loadFromText(TemplateText(R"(<band kind="title"><rect name="R" w="2980" h="2980" width="5"/></band>)",
                                R"(width="3000" height="3000")"),
                   "Meze.fr3");
    const QImage obraz = r.pageImage(0, 96 * 4);
    ASSERT_FALSE(obraz.isNull());
    EXPECT_LE(double(obraz.width()) * obraz.height(), 32.0 * 1024 * 1024);
    EXPECT_NEAR(double(obraz.width()) / obraz.height(), 1.0, 0.01);
    // The frame is drawn at the page's edge as on smaller pages.
    EXPECT_NE(obraz.pixelColor(obraz.width() / 2, int(obraz.height() * 10 / 3000.0) + 1), QColor(Qt::white));
}

// A picture is read with the template: what is no picture, or larger than any logo, is an error
// that names the template, the object and the file before anything is printed.
TEST(ReportMeze, ObrazekKteryNeniObrazkemSeOdmitneUzPriNacteni) {
    QTemporaryDir slozka;
    const auto soubor = [&](const QString& jmeno, const QByteArray& obsah) {
        QFile f(slozka.filePath(jmeno));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(obsah);
    };
    soubor("text.png", "toto není obrázek");
    soubor("poskozeny.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(100, 'x'));
    QImage maly(4, 4, QImage::Format_RGB32);
    maly.fill(Qt::red);
    maly.save(slozka.filePath("logo.png"));
    QFile velky(slozka.filePath("velky.png"));
    ASSERT_TRUE(velky.open(QIODevice::WriteOnly));
    ASSERT_TRUE(velky.resize(MaxPictureBytes + 1));
    velky.close();
    QDir(slozka.path()).mkdir("slozka.png");

    struct Pripad {
        QString soubor;
        QString cast; // empty: the picture loads
    };
    const QList<Pripad> pripady = {
        {"text.png", "není obrázek PNG ani JPEG"},
        {"poskozeny.png", "poškozený"},
        {"velky.png", "10 MB"},
        {"/dev/zero", "není soubor"},
        {"slozka.png", "není soubor"},
        {"chybi.png", "nelze přečíst"},
        {"logo.png", ""},
    };
    const QString cesta = slozka.filePath("Meze.fr3");
    for (const Pripad& p : pripady) {
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TemplateText(
            QString(R"(<band kind="title"><picture name="Logo" w="20" h="20" file="%1"/></band>)")
                .arg(p.soubor)));
        f.close();
        Report r;
        QString chyba;
        try {
            r.loadFromFile(cesta);
            r.prepare();
        } catch (const ReportError& e) {
            chyba = e.message();
        }
        if (p.cast.isEmpty()) {
            EXPECT_TRUE(chyba.isEmpty()) << chyba.toStdString();
            continue;
        }
        for (const QString& cast : {QString("Meze.fr3"), QString("objekt „Logo“"), p.soubor, p.cast})
            EXPECT_TRUE(chyba.contains(cast)) << p.soubor.toStdString() << ": " << chyba.toStdString();
        EXPECT_FALSE(r.hasTemplate());
    }
}

// Limits that hold one by one multiply: bands repeated on thousands of pages, texts, symbols and
// lines that each stay within their own limits. The report as a whole is refused, as soon as it
// goes beyond what any report needs, with a message naming the template.
TEST(ReportMeze, MezeCeleSestavyNasobeneStrankami) {
    const QString titul =
        R"(<band kind="title" height="5"><text name="T" w="190" h="5" size="120" grow="true">)" +
        QString("a&#10;").repeated(49900) + "</text></band>";
    const QString data = R"(<band kind="data" height="%1" dataset="frxDBDataset1">%2</band>)";
    struct Pripad {
        const char* popis;
        QByteArray text;
        int radku;
        QString cast; // of the error
    };
    const QList<Pripad> pripady = {
        {"1000 objektů v záhlaví i zápatí, titulek na 9967 stran",
         TemplateText(R"(<band kind="pageheader" height="2">)" +
                      MnohoObjektu(1000, R"(<rect name="H%1" x="1" w="1" h="1"/>)") +
                      R"(</band><band kind="pagefooter" height="2">)" +
                      MnohoObjektu(1000, R"(<text name="F%1" x="1" w="1" h="1">x</text>)") + "</band>" +
                      titul),
         0, "víc než 100000 objektů"},
        {"dlouhý text v záhlaví na každé stránce",
         TemplateText(R"(<band kind="pageheader" height="250"><text name="H" w="190" h="250" size="6">)" +
                      QString("slovo ").repeated(15000) + "</text></band>" +
                      data.arg("20", R"(<text name="T" w="100" h="5">[frxDBDataset1."Nazev"]</text>)")),
         1000, "víc než 4000000 znaků"},
        {"QR symboly v záhlaví na každé stránce",
         TemplateText(R"(<band kind="pageheader" height="30">)" +
                      MnohoObjektu(1000, R"(<qr name="Q%1" w="25" h="25">[Page]</qr>)") + "</band>" +
                      data.arg("240", "")),
         100, "QR symboly s víc než 8000000 moduly"},
        {"dlouhý zmenšovaný text ve velkém rámečku, zkoušený v mnoha velikostech, na osmi řádcích",
         TemplateText(data.arg("3000", R"(<text name="T" w="3000" h="2990" size="200" shrink="true">)"
                                       R"([frxDBDataset1."Nazev"] )" +
                                           QString("slovo ").repeated(16000) + "</text>"),
                      R"(width="3000" height="3000" left="0" top="0" right="0" bottom="0")"),
         8, "víc než 1000000 znaků"},
        {"proměnné z tisíců odkazů na tu pod sebou na každém řádku",
         TemplateText(report_fixture::ChainedVariables(5, 2000) +
                      data.arg("5", R"(<text name="T" w="100" h="5">[V1]</text>)")),
         2000, "víc než 10000000 hodnot"},
        {"dlouhý text v malém rámečku na každém řádku",
         TemplateText(data.arg("5", R"(<text name="T" w="50" h="5" wrap="false">[frxDBDataset1."Nazev"])" +
                                        QString("a&#10;").repeated(49000) + "</text>")),
         1000, "víc než 1000000 znaků"},
    };
    for (const Pripad& p : pripady) {
        const Vysledek v = Priprav(p.text, p.radku);
        EXPECT_TRUE(v.chyba.contains("Meze.fr3") && v.chyba.contains(p.cast))
            << p.popis << ": " << v.chyba.toStdString();
    }
    // What stays within the bounds prints whole: a title over thousands of pages, cut in place.
    const Vysledek v = Priprav(TemplateText(titul), 0);
    ASSERT_TRUE(v.chyba.isEmpty()) << v.chyba.toStdString();
    EXPECT_GT(v.stran, 9000);
}

// A template within the limits of each of its parts is held to bounds as a whole: its text, and
// the expressions of all its objects, variables and conditions together, which it would
// otherwise keep by hundreds of megabytes (the designer reads the text again after each change).
// At the bounds it is read; beyond them it is refused with the template and, in the text, the
// line where it goes beyond.
TEST(ReportMeze, PredlohaJeOmezenaJakoCelek) {
    const QString vyraz = QStringList(4999, "1").join('+'); // 9997 numbers and signs
    const auto texty = [&](int pocet) {
        return TemplateText(R"(<band kind="title" height="5">)" +
                            MnohoObjektu(pocet, R"(<text name="T%1" w="5" h="1">[)" + vyraz + "]</text>") +
                            "</band>");
    };
    // A text padded by a comment to the length given, its last line the comment's.
    const auto delka = [](qsizetype bajtu) {
        QByteArray t = TemplateText(R"(<band kind="title" height="5"><text name="T" w="5" h="1">x</text></band>)");
        t.append("\n<!--");
        t.append(QByteArray(bajtu - t.size() - 3, 'a'));
        t.append("-->");
        return t;
    };
    struct Pripad {
        const char* popis;
        QByteArray text;
        QString chyba; // a part of it; empty: the template is read
    };
    for (const Pripad& p : {
             Pripad{"text 1 MB", delka(MaxTemplateBytes), {}},
             Pripad{"text o bajt delší", delka(MaxTemplateBytes + 1), "text předlohy má víc než 1 MB"},
             Pripad{"výrazy deseti textů", texty(10), {}},
             Pripad{"výrazy jedenácti textů", texty(11),
                    "objekt „T10“: výrazy předlohy mají dohromady víc než 100000 čísel, jmen, znamének a závorek"},
             Pripad{"výrazy proměnných",
                    TemplateText(MnohoObjektu(11, "<variable name=\"V%1\">" + vyraz + "</variable>")),
                    "proměnná „V10“: výrazy předlohy mají dohromady víc než 100000"},
         }) {
        QString chyba;
        int radek = 0;
        try {
            ParseReportTemplate(p.text, "/tmp/Ses/Meze.fr3");
        } catch (const TemplateError& e) {
            chyba = e.message();
            radek = e.line();
        }
        if (p.chyba.isEmpty()) {
            EXPECT_EQ(chyba, "") << p.popis;
            continue;
        }
        EXPECT_TRUE(chyba.contains("Meze.fr3") && chyba.contains(p.chyba)) << p.popis << ": " << chyba.toStdString();
        if (p.text.size() > MaxTemplateBytes) {
            EXPECT_EQ(radek, p.text.count('\n') + 1) << p.popis;
        }
    }

    // A file far beyond the bound is refused as such, by its first bytes.
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath("Velka.fr3");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(delka(MaxTemplateBytes));
    ASSERT_TRUE(f.resize(64 * MaxTemplateBytes));
    f.close();
    Report r;
    try {
        r.loadFromFile(soubor);
        ADD_FAILURE() << "načteno";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("Velka.fr3") && e.message().contains("víc než 1 MB")) << e.what();
    }
}

// Variables that each sum the one below thirty times: every SUM goes over every row of the
// variable below, which is computed once a row, not again for each SUM, and the value is exact.
TEST(ReportMeze, PromennaPodSoucty) {
    const QString promenne =
        report_fixture::SummingVariables(100, 30, "frxDBDataset1.&quot;Castka&quot; / 12345678901234.56");
    const Vysledek v = Priprav(TemplateText(promenne + R"(<band kind="data" dataset="frxDBDataset1"/>)"
                                                       R"(<band kind="summary" height="5">)"
                                                       R"(<text name="T" w="100" h="5">[V1]</text></band>)"),
                               25);
    ASSERT_TRUE(v.chyba.isEmpty()) << v.chyba.toStdString();
    // The same additions in the same order.
    double hodnota = 1;
    for (int i = 99; i >= 1; --i) {
        double soucet = 0;
        for (int r = 0; r < 25; ++r) soucet += hodnota;
        double vse = 0;
        for (int k = 0; k < 30; ++k) vse += soucet;
        hodnota = vse;
    }
    EXPECT_EQ(v.texty, QStringList{FormatGeneral(hodnota, u',')});
}

// A literal text is held to the length of any printed text wherever it reaches an object: in
// the template's text, in a literal of a variable (the template's or the program's), typed in
// the designer's panel or pasted.
TEST(ReportMeze, DoslovnyTextMaMezJakoVytisteny) {
    // One character beyond: a template of millions of characters is refused before as too large.
    const QString dlouhy = QString(MaxTextLength + 1, 'a');
    const QString text = R"(<band kind="title" height="5"><text name="T" w="100" h="5">%1</text></band>)";
    struct Pripad {
        const char* popis;
        QByteArray predloha;
        QStringList casti;
    };
    for (const Pripad& p : {
             Pripad{"text objektu", TemplateText(text.arg(dlouhy)), {"objekt „T“", "100000 znaků"}},
             Pripad{"text vedle výrazu",
                    TemplateText(text.arg("[Page]" + QString(MaxTextLength, 'a'))),
                    {"objekt „T“", "100000 znaků"}},
             Pripad{"proměnná předlohy",
                    TemplateText("<variable name=\"Dlouha\">'" + dlouhy + "'</variable>"),
                    {"proměnná „Dlouha“", "100000 znaků"}},
         }) {
        const Vysledek v = Priprav(p.predloha, 0);
        for (const QString& cast : QStringList{"Meze.fr3"} + p.casti)
            EXPECT_TRUE(v.chyba.contains(cast)) << p.popis << ": " << v.chyba.left(300).toStdString();
    }
    // As long as a printed text may be, it prints.
    EXPECT_EQ(Priprav(TemplateText(text.arg(QString(MaxTextLength, 'a'))), 0).chyba, "");

    // A variable the program sets.
    Report r;
    r.loadFromText(TemplateText(text.arg("[Dlouha]")), "Meze.fr3");
    r.setVariable("Dlouha", StringExpression(dlouhy));
    QString chyba;
    try {
        r.prepare();
    } catch (const ReportError& e) {
        chyba = e.message();
    }
    EXPECT_TRUE(chyba.contains("proměnná „Dlouha“") && chyba.contains("100000 znaků"))
        << chyba.left(300).toStdString();

    // The designer's panel and the clipboard.
    ReportObject objekt;
    EXPECT_THROW(SetObjectContent(objekt, dlouhy), ExpressionError);
    EXPECT_THROW(ObjectsFromClipText(TemplateText(text.arg(dlouhy)), "schranka.fr3"), TemplateError);
}

// A picture file is read and decoded once however many objects show it: they share its bytes
// and its image, each page draws that one image, and the PDF holds it once. Read again while the
// last reading is still held (as the designer reads its text after every change), an unchanged
// file is not decoded again; a changed one is.
TEST(ReportMeze, ObrazekSeCteJednouProVsechnyObjekty) {
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath("fotka.png");
    ASSERT_TRUE(report_fixture::WriteNoisePng(soubor));
    ASSERT_GT(QFileInfo(soubor).size(), 9 * 1024 * 1024);
    const QByteArray text = TemplateText(
        R"(<band kind="title" height="250">)" +
        MnohoObjektu(250, R"(<picture name="P%1" y="%1" w="10" h="10" file="fotka.png"/>)") + "</band>");
    const QString cesta = slozka.filePath("Obrazky.fr3");
    Report r;
    r.loadFromText(text, cesta);
    const PreparedReport& pripravena = r.preparedReport();
    QSet<qint64> obrazy;
    QSet<const char*> data;
    int obrazku = 0;
    for (const PreparedPage& strana : pripravena.pages)
        for (const PreparedItem& i : strana.items) {
            ++obrazku;
            ASSERT_FALSE(i.object->picture.isNull());
            obrazy.insert(i.object->picture.cacheKey());
            data.insert(i.object->pictureData.constData());
        }
    EXPECT_EQ(obrazku, 250);
    EXPECT_EQ(obrazy.size(), 1);
    EXPECT_EQ(data.size(), 1);
    EXPECT_EQ(r.pdfBytes().count("/Subtype /Image"), 1);

    // The designer's next reading of its text.
    const auto znovu = ParseReportTemplate(text, cesta);
    EXPECT_EQ(znovu->bands[0].objects[0].picture.cacheKey(), *obrazy.begin());
    QImage jiny(40, 30, QImage::Format_RGB32);
    jiny.fill(Qt::red);
    ASSERT_TRUE(jiny.save(soubor));
    const auto zmeneny = ParseReportTemplate(text, cesta);
    EXPECT_NE(zmeneny->bands[0].objects[0].picture.cacheKey(), *obrazy.begin());
    EXPECT_EQ(zmeneny->bands[0].objects[249].picture.size(), QSize(40, 30));
}

// Every number written without a display format reads back as the same number, also the
// extremes and amounts with cents beyond 10^13; below, the noise of arithmetic stays hidden.
TEST(ReportMeze, CisloVObecnemTvaruSePrecteZpetStejne) {
    for (const double v : {DBL_MAX, -DBL_MAX, 5e-324, 12345678901234.56, -98765432109876.54,
                           123456789012345.67, 1e13 + 0.01, 1e15, 1e300, 0.5, 1234.5, 9999999999999.99})
        EXPECT_EQ(ReportValue::fromText(FormatGeneral(v, u',')).toNumber(), v)
            << FormatGeneral(v, u',').toStdString();
    EXPECT_EQ(FormatGeneral(0.1 + 0.2, u','), "0,3");
    EXPECT_EQ(FormatGeneral(-DBL_MAX, u','), "-1,7976931348623157E308");
    EXPECT_EQ(FormatGeneral(12345678901234.56, u','), "12345678901234,56");
    EXPECT_EQ(FormatGeneral(1e15, u','), "1E15");
    EXPECT_EQ(prehled_f::TextSouctu("Celkem: ", 12345678901234.56, "CZK"), "Celkem: 12345678901234,56 CZK");

    const Vysledek v =
        Priprav(TemplateText(R"(<band kind="data" height="5" dataset="frxDBDataset1">)"
                             R"(<text name="T" w="100" h="5">[frxDBDataset1."Castka"]</text></band>)"),
                1);
    EXPECT_EQ(v.texty, QStringList{"12345678901234,56"});
}

// "nan" and "inf" are texts, not numbers, and arithmetic beyond the largest number is refused.
TEST(ReportMeze, NekonecnaAChybejiciCislaNejsouCisly) {
    for (const char* t : {"nan", "inf", "-inf", "1e400"})
        EXPECT_THROW(ReportValue::fromText(t).toNumber(), ExpressionError) << t;
}

} // namespace

namespace {

// The designer's live preview prepares whatever the user types: a row condition that sums
// shows the error in place of the pages, and the text stays as typed.
TEST(ReportMezeNavrhar, SouctovaPodminkaNapsanaDoTextuUkazeChybu) {
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath("Predloha.fr3");
    const QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<report>\n"
                            "  <band kind=\"data\" name=\"Radky\" height=\"5\" dataset=\"frxDBDataset1\">\n"
                            "    <text name=\"Nazev\" w=\"150\" h=\"5\">[frxDBDataset1.\"Nazev\"]</text>\n"
                            "  </band>\n"
                            "</report>\n";
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    ReportMemoryDataset tabulka({"Nazev"});
    tabulka.appendRow({"Řádek"});
    Report report;
    ASSERT_TRUE(report.loadFromFile(soubor));
    report.bindDataset(tabulka);
    {
        ReportDesigner d(report);
        auto* zdroj = d.findChild<QPlainTextEdit*>("sourceEdit");
        ASSERT_NE(zdroj, nullptr);
        QTextCursor kurzor = zdroj->textCursor();
        kurzor.setPosition(int(zdroj->toPlainText().indexOf("dataset=")));
        zdroj->setTextCursor(kurzor);
        QTest::keyClicks(zdroj, "condition=\"SUM(1) &gt; 0\" ");
        ASSERT_TRUE(d.text().contains("condition=\"SUM(1) &gt; 0\"")) << d.text().toStdString();
        d.refreshPreview();
        for (const QString& cast : {QString("Predloha.fr3"), QString("pás „Radky“"), QString("„SUM(1) > 0“")})
            EXPECT_TRUE(d.errorText().contains(cast)) << d.errorText().toStdString();
        EXPECT_EQ(d.errorLine(), 3);
        EXPECT_EQ(d.preparedReport(), nullptr);
        EXPECT_TRUE(d.isModified());
    }
    report.unbindDataset();
}

} // namespace

namespace {

// The print job of a delivery note whose template names a file that is no picture: the job ends
// with the error dialog naming the template, the object and the file, and no preview opens.
TEST(ReportMezeTisk, ObrazekKteryNeniObrazkemUkonciTiskChybou) {
    tisk_pomoc::TiskoveOkno o;
    o.h().NactiFakturu(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
    o.Otevri();
    const QString predloha = o.cesta("Ses/DodaciList.fr3");
    QFile f(predloha);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    const QByteArray titul = "<band kind=\"title\" height=\"96\">\n";
    ASSERT_TRUE(text.contains(titul));
    text.replace(titul, titul + "    <picture name=\"Logo\" w=\"40\" h=\"20\" file=\"logo.png\"/>\n");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    QFile logo(o.cesta("Ses/logo.png"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write("Logo firmy (zatím jen text)\n");
    logo.close();

    tisk_pomoc::Zaznamnik zaznam;
    o.akce("Akce_Tisk_DodaciList")->trigger();
    ASSERT_EQ(zaznam.jmena(), QStringList{"ChybovyDialog"});
    for (const QString& cast : {QString("DodaciList.fr3"), QString("objekt „Logo“"), QString("logo.png"),
                                QString("není obrázek PNG ani JPEG")})
        EXPECT_TRUE(zaznam.okna[0].text.contains(cast)) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(o.modul->frxDBDataset1.dataSet(), nullptr);
}

} // namespace
