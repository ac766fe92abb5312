// The report engine speaks the user's language: the Slovak file translates every text the Czech
// one holds, and the engine's errors come out in Slovak when it is loaded.

#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "report/report.h"
#include "report/report_error.h"
#include "report/report_localization.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using report_fixture::TemplateText;

// Reads Lokalizace/<jazyk>.xml into a map from id to text. A file that fails to open gives a
// failed check and an empty map. A repeated id is reported, and the later text replaces the
// earlier one.
QMap<QString, QString> TextySouboru(const QString& jazyk) {
    QFile soubor(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/" + jazyk + ".xml");
    EXPECT_TRUE(soubor.open(QIODevice::ReadOnly)) << jazyk.toStdString();
    QXmlStreamReader xml(&soubor);
    QMap<QString, QString> texty;
    // The first call enters the root element, and the loop walks its children. readElementText
    // reads to the end of each child, so the next call moves to the next sibling.
    if (!xml.readNextStartElement()) return texty;
    while (xml.readNextStartElement()) {
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        EXPECT_FALSE(texty.contains(id)) << jazyk.toStdString() << ": " << id.toStdString() << " twice";
        texty.insert(id, xml.readElementText());
    }
    EXPECT_FALSE(xml.hasError()) << jazyk.toStdString() << ": " << xml.errorString().toStdString();
    return texty;
}

// Returns the sorted, deduplicated %n placeholders. For example, "%2 z %1, %1" gives ["%1", "%2"],
// so a translation may reorder or repeat them but must use the same set.
QStringList Zastupci(const QString& text) {
    static const QRegularExpression zastupce(QStringLiteral("%\\d"));
    QStringList nalezene;
    for (auto it = zastupce.globalMatch(text); it.hasNext();) nalezene.append(it.next().captured());
    nalezene.sort();
    nalezene.removeDuplicates();
    return nalezene;
}

TEST(ReportJazyky, KazdyTextVestavenyCeskySlovensky) {
    tisk_pomoc::BezLokalizace uklid;
    // reset runs before any text is read, so a file loaded earlier does not change what text()
    // returns here.
    ReportLocalization::reset();
    const QMap<QString, QString> cesky = TextySouboru("Czech"), slovensky = TextySouboru("Slovak");
    QStringList vestavene = ReportLocalization::builtInIds();
    vestavene.sort();
    ASSERT_FALSE(vestavene.isEmpty());
    // QMap keys come out sorted, so comparing with the sorted builtInIds fails on a missing id and
    // on an extra id alike.
    EXPECT_EQ(QStringList(cesky.keys()), vestavene);
    EXPECT_EQ(QStringList(slovensky.keys()), vestavene);
    for (const QString& id : vestavene) {
        // text takes a const char*, so the Latin-1 bytes are kept in klic for the whole iteration.
        const QByteArray klic = id.toLatin1();
        const QString vestaveny = ReportLocalization::text(klic.constData());
        EXPECT_EQ(cesky.value(id), vestaveny) << klic.constData();
        EXPECT_EQ(Zastupci(slovensky.value(id)), Zastupci(vestaveny)) << klic.constData();
        // Letters Slovak does not have betray a text left in Czech.
        EXPECT_FALSE(slovensky.value(id).contains(QRegularExpression(QStringLiteral("[ěřůĚŘŮ]"))))
            << klic.constData() << ": " << slovensky.value(id).toStdString();
    }
}

// The message of the error the template gives when it is loaded and prepared with three rows.
QString Chyba(const QByteArray& text, const QString& cesta) {
    // pageCount makes the report lay itself out, so errors found only during layout (number range,
    // object count) are caught as well as load errors. An empty result means no ReportError was
    // thrown.
    ReportMemoryDataset tabulka({"Nazev"});
    for (int i = 1; i <= 3; ++i) tabulka.appendRow({QString("Radek %1").arg(i)});
    Report r;
    r.bindDataset(tabulka);
    QString chyba;
    try {
        r.loadFromText(text, cesta);
        r.pageCount();
    } catch (const ReportError& e) {
        chyba = e.message();
    }
    r.unbindDataset();
    return chyba;
}

TEST(ReportJazyky, ChybyPredlohyVJazykuUzivatele) {
    tisk_pomoc::BezLokalizace uklid;
    QTemporaryDir slozka;
    // logo.png holds plain text, so loading the picture must reject it as neither PNG nor JPEG.
    QFile obrazek(slozka.filePath("logo.png"));
    ASSERT_TRUE(obrazek.open(QIODevice::WriteOnly));
    obrazek.write("Logo firmy (zatim jen text)\n");
    obrazek.close();
    // A PNG of a few kilobytes that would unpack to 400 million dots.
    QImage obri(20000, 20000, QImage::Format_Mono);
    obri.fill(0);
    ASSERT_TRUE(obri.save(slozka.filePath("obri.png")));
    const QString text = R"(<text name="T" w="100" h="5">%1</text>)";
    const QString titul = R"(<band kind="title" height="5">%1</band>)";
    // Beyond the largest number in steps the parser reads as they stand.
    const QString obrovske = "[" + QString("1000000000 * ").repeated(35) + "1]";

    struct Pripad {
        QByteArray predloha;
        QStringList cesky, slovensky; // parts of the message
        QStringList nikdy = {};       // what the message never says, in either language
    };
    // A band's kind is named in words, never by the word of the file, and no line is named
    // where the message names the element.
    const QStringList slovaSouboru = {"pagefooter", "title", "header", "řádek", "riadok"};
    // In the last case, the page header's 1000 rectangles are repeated on every page that the tall
    // growing title spans, which is what pushes the object count past the limit.
    const QList<Pripad> pripady = {
        {TemplateText(R"(<font size="nan"/>)"),
         {"Předlohu tisku", "atribut „size“ není platné číslo: „nan“"},
         {"Predlohu tlače", "atribút „size“ nie je platné číslo: „nan“"}},
        {TemplateText(R"(<font size="999"/>)"),
         {"atribut „size“ nesmí být větší než 200: „999“"},
         {"atribút „size“ nesmie byť väčší ako 200: „999“"}},
        {TemplateText(R"(<font size="0.5"/>)"),
         {"velikost písma musí být aspoň 1 bod"},
         {"veľkosť písma musí byť aspoň 1 bod"}},
        {TemplateText(R"(<band kind="title" height="5"><rect name="R" w="10" h="1e9"/></band>)"),
         {"objekt „R“", "atribut „h“ nesmí být větší než 3000: „1e9“"},
         {"objekt „R“", "atribút „h“ nesmie byť väčší ako 3000: „1e9“"}},
        {TemplateText(R"(<band kind="data" height="5" dataset="frxDBDataset1" condition="SUM(1) &gt; 0">)" +
                      text.arg("x") + "</band>"),
         {"Předloha tisku", "pás „Data“, podmínka řádku", "„SUM(1) > 0“",
          "podmínka nesmí sčítat (SUM): součet prochází právě řádky, které podmínka vybírá"},
         {"Predloha tlače", "pás „Údaje“, podmienka riadku", "„SUM(1) > 0“",
          "podmienka nesmie sčítavať (SUM): súčet prechádza práve riadky, ktoré podmienka vyberá"}},
        {TemplateText(
             R"(<band kind="title" height="5"><picture name="Logo" w="20" h="20" file="logo.png"/></band>)"),
         {"objekt „Logo“", "logo.png“ není obrázek PNG ani JPEG"},
         {"objekt „Logo“", "logo.png“ nie je obrázok PNG ani JPEG"}},
        {TemplateText(titul.arg(text.arg(obrovske))),
         {"objekt „T“", "výsledek je mimo rozsah čísel"},
         {"objekt „T“", "výsledok je mimo rozsahu čísel"}},
        {TemplateText(R"(<band kind="pagefooter" height="5"/>)" + titul.arg("") +
                      R"(<band kind="pagefooter" height="8"/>)"),
         {"pás „Zápatí stránky“ je v předloze dvakrát"},
         {"pás „Päta stránky“ je v predlohe dvakrát"},
         slovaSouboru},
        {TemplateText(R"(<band kind="header" height="5"/>)"),
         {"pás „Záhlaví dat“ potřebuje pás „Data“"},
         {"pás „Hlavička údajov“ potrebuje pás „Údaje“"},
         slovaSouboru},
        {TemplateText(R"(<band kind="title" height="5" condition="true"/>)"),
         {"pás „Titulek sestavy“: datovou sadu a podmínku řádku má jen pás „Data“"},
         {"pás „Titulok zostavy“: dátovú množinu a podmienku riadku má len pás „Údaje“"},
         slovaSouboru},
        {TemplateText(R"(<band kind="pagefooter" height="5"><rect/><rect color="zelenkava"/></band>)"),
         {"2. objekt pásu „Zápatí stránky“: neznámá barva „zelenkava“"},
         {"2. objekt pásu „Päta stránky“: neznáma farba „zelenkava“"},
         slovaSouboru},
        {TemplateText(R"(<band kind="pageheader" name="Hlava" height="5"><rect w="nan"/></band>)"),
         {"1. objekt pásu „Hlava“"},
         {"1. objekt pásu „Hlava“"},
         slovaSouboru},
        {TemplateText(
             R"(<band kind="title" height="5"><picture name="Obri" w="20" h="20" file="obri.png"/></band>)"),
         {"objekt „Obri“", "obri.png“ má 20000 × 20000 bodů, víc než 16 milionů"},
         {"objekt „Obri“", "obri.png“ má 20000 × 20000 bodov, viac ako 16 miliónov"},
         {"PNG", "JPEG"}},
        {TemplateText(titul.arg(text.arg(QString(MaxTextLength + 1, 'a')))),
         {"objekt „T“", "text je delší než 100000 znaků"},
         {"objekt „T“", "text je dlhší ako 100000 znakov"},
         slovaSouboru},
        {TemplateText(R"(<band kind="pageheader" height="2">)" +
                      QString(R"(<rect x="1" w="1" h="1"/>)").repeated(1000) + "</band>" +
                      titul.arg(R"(<text name="T" w="100" h="5" size="120" grow="true">)" +
                                QString("a&#10;").repeated(600) + "</text>")),
         {"Předloha tisku", "víc než 100000 objektů"},
         {"Predloha tlače", "viac ako 100000 objektov"}},
    };
    // Every message must name the template file, checked through Meze.fr3.
    const QString cesta = slozka.filePath("Meze.fr3");
    for (const char* jazyk : {"Czech", "Slovak"}) {
        // Each pass loads one language file and runs every case against it. A file that does not
        // load ends the test.
        ASSERT_TRUE(ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/" + jazyk + ".xml"));
        const bool slovensky = QByteArray(jazyk) == "Slovak";
        for (const Pripad& p : pripady) {
            const QString chyba = Chyba(p.predloha, cesta);
            // Every failure in this iteration carries the language and the full message.
            SCOPED_TRACE(jazyk + (": " + chyba.toStdString()));
            EXPECT_TRUE(chyba.contains("Meze.fr3"));
            for (const QString& cast : slovensky ? p.slovensky : p.cesky)
                EXPECT_TRUE(chyba.contains(cast)) << cast.toStdString();
            for (const QString& slovo : p.nikdy) EXPECT_FALSE(chyba.contains(slovo)) << slovo.toStdString();
            if (slovensky) {
                // Letters found only in Czech would show an untranslated text.
                EXPECT_FALSE(chyba.contains(QRegularExpression(QStringLiteral("[ěřůĚŘŮ]"))));
            }
        }
    }
}

} // namespace
