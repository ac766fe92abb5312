/*
 * Drives the main window through invoice files: loading, saving, a save that fails on a full disk,
 * a file that starts with a byte order mark, taking customer data or a template from an archived
 * invoice, the rounding checkbox and numbering within the current year. Each test builds an Okno,
 * reaches the window through h() and its controls by object name, and works with files under
 * o.slozka or the shared data folder. Loading and saving go through NactiFakturu and UlozFakturu,
 * which throw Chyba on failure. JeZmeneno reports whether the editor holds unsaved changes.
 */
#include "tests/hlavni_pomoc.h"
#include "tests/odpovedi_pomoc.h"
#include "tests/plny_disk_pomoc.h"

#include "invoice/chyba.h"
#include "invoice/faktura_json.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace {

const QString Data = QStringLiteral(TARVOLIN_TEST_DATA "/faktura/");

// Reads a whole file for comparison. A file that will not open fails the test without stopping it
// and yields an empty array, so the comparison that follows also fails.
QByteArray Obsah(const QString& cesta) {
    QFile f(cesta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cesta.toStdString();
    return f.readAll();
}

// Writes fixture bytes. ASSERT_TRUE in a void helper only returns from the helper, so the calling
// test goes on after a failed open.
void Zapis(const QString& cesta, const QByteArray& obsah) {
    QFile f(cesta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obsah);
}

// The main window's controls carry an invoice from its file back into the same bytes.
TEST(HlavniFaktura, SouborProjdeEditoremBezeZmeny) {
    // Runs once for a filled sample and once for an empty one, and each pass builds its own Okno.
    for (const char* vzor : {"vyplnena.json", "prazdna.json"}) {
        Okno o;
        o.h().NactiFakturu(Data + vzor);
        // Loading a file on its own must not count as a change.
        EXPECT_FALSE(o.h().JeZmeneno());
        const QString cesta = o.slozka.filePath("kopie.json");
        o.h().UlozFakturu(cesta);
        EXPECT_EQ(Obsah(cesta), Obsah(Data + vzor)) << vzor;
    }
}

TEST(HlavniFaktura, PrazdneDatumZastaviUlozeniASouborZustane) {
    Okno o;
    o.h().NactiFakturu(Data + "vyplnena.json");
    const QString cesta = o.slozka.filePath("2024001.json");
    // The target already holds other bytes, so the check after the failed save shows those bytes
    // were left in place.
    Zapis(cesta, "stary obsah");
    o.Otevri();
    o.da("Da_datum_splatnosti")->Vyprazdni();
    EXPECT_TRUE(o.h().JeZmeneno());
    EXPECT_THROW(o.h().UlozFakturu(cesta), Chyba);
    EXPECT_EQ(Obsah(cesta), "stary obsah");
    // A failed save must not clear the change flag.
    EXPECT_TRUE(o.h().JeZmeneno());
}

// Saving on a full disk: the user is told which file and why, the file keeps its old bytes and
// the invoice stays marked as changed, so that nothing tells the user it is safe.
TEST(HlavniFaktura, UlozeniNaPlnyDiskOhlasiAZmenaZustane) {
    Okno o;
    o.h().NactiFakturu(Data + "vyplnena.json");
    o.Otevri();
    const QString cesta = o.h().CestaOtevreneFaktury();
    // The open invoice's file is overwritten with the empty sample. Its bytes then differ from
    // what a save would write, so any write that got through would show.
    Zapis(cesta, Obsah(Data + "prazdna.json"));
    o.ed("Ed_predmet")->setText("Jiný předmět");
    ASSERT_TRUE(o.h().JeZmeneno());
    // Showing the window and making it active lets the Ctrl+S key click reach its shortcut.
    o.h().show();
    QApplication::setActiveWindow(&o.h());

    const QStringList vysledek =
        QString::fromUtf8(SPlnymDiskem(1024, [&] {
            Odpovedi okna{Hlaseni("ChybovyDialog")};
            QTest::keyClick(&o.h(), Qt::Key_S, Qt::ControlModifier);
            const bool znacka = o.w<QLabel>("Pa_zmena")->autoFillBackground();
            return (okna.Texty().join('\n') + '|' + (o.h().JeZmeneno() ? "změněná" : "uložená") + '|' +
                    (znacka ? "změna" : "bez značky"))
                .toUtf8();
        })).split('|');
    ASSERT_EQ(vysledek.size(), 3) << vysledek.join('|').toStdString();
    EXPECT_TRUE(vysledek[0].contains(QDir::toNativeSeparators(cesta))) << vysledek[0].toStdString();
    EXPECT_TRUE(vysledek[0].contains(DuvodPlnehoDisku())) << vysledek[0].toStdString();
    EXPECT_EQ(vysledek[1], "změněná");
    EXPECT_EQ(vysledek[2], "změna");
    EXPECT_EQ(Obsah(cesta), Obsah(Data + "prazdna.json"));
}

TEST(HlavniFaktura, SouborSBomEditorNezmeni) {
    Okno o;
    const QString cesta = o.slozka.filePath("bom.json");
    // Puts the UTF-8 byte order mark in front of a valid sample. Loading must reject it and leave
    // every checked control empty.
    Zapis(cesta, "\xEF\xBB\xBF" + Obsah(Data + "vyplnena.json"));
    EXPECT_THROW(o.h().NactiFakturu(cesta), Chyba);
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "");
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "");
    EXPECT_TRUE(o.da("Da_datum_vystaveni")->JePrazdne());
    EXPECT_EQ(o.h().BunkaPolozky(1, 1), "");
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "");
}

TEST(HlavniFaktura, OdberatelZArchivuOznaciOtevrenouFakturu) {
    Okno o;
    o.Otevri();
    o.ed("Ed_cislo")->setText("2026001");
    o.h().ZrusZmenu();
    // Only the customer part of the archived file is taken: the number typed earlier stays and the
    // item table stays empty. The invoice still becomes changed.
    o.h().NactiUdajeOdberatele(Data + "vyplnena.json");
    EXPECT_TRUE(o.h().JeZmeneno());
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Novák a syn s.r.o.");
    EXPECT_EQ(o.ed("Ed_text")->text(), "Děkujeme za spolupráci.");
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2026001");
    EXPECT_EQ(o.h().BunkaPolozky(1, 1), "");
}

TEST(HlavniFaktura, VzorDostaneSazbyZNastaveni) {
    // The settings give VAT rates of 23 and 5. The template takes these, drops its number and its
    // payment date, and keeps its customer.
    Okno o("[Nastaveni]\nSazbaDPHZakl=23\nSazbaDPHSniz=5\n");
    o.h().NactiVzorovouFakturu(Data + "vyplnena.json");
    EXPECT_EQ(o.h().SazbaDPHZaklFaktury(), 23);
    EXPECT_EQ(o.h().SazbaDPHSnizFaktury(), 5);
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "");
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "Novák a syn s.r.o.");
    EXPECT_TRUE(o.da("Da_datum_uhrady")->JePrazdne());
}

TEST(HlavniFaktura, ZaokrouhleniPrepocitaCenuKUhrade) {
    Okno o;
    o.Otevri();
    // Row 1: 1 000,41 plus 210,09 gives the 1 210,50 in column 9.
    o.h().NastavBunkuPolozky(5, 1, "1 000,41");
    o.h().NastavBunkuPolozky(6, 1, "zdanit_zakl");
    o.h().NastavBunkuPolozky(8, 1, "210,09");
    o.h().NastavBunkuPolozky(9, 1, "1 210,50");
    QCheckBox* box = o.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade");
    // Ticking the box shows 1 210,00 as the amount to pay while the recap cell keeps 1 210,50.
    // Unticking it brings back 1 210,50.
    box->click();
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "1 210,00");
    EXPECT_EQ(o.h().BunkaRekapitulace(4, 4), "1 210,50");
    EXPECT_EQ(o.h().BunkaRekapitulace(2, 1), "1 000,41");
    EXPECT_TRUE(o.h().JeZmeneno());
    box->click();
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "1 210,50");
}

TEST(HlavniFaktura, CislovaniVAktualnimObdobi) {
    Okno o("[Nastaveni]\nAktualniRok=2031\n");
    QDir(o.slozka.path()).mkpath("2031");
    Zapis(o.slozka.filePath("2031/2031001.json"), "{}");
    Zapis(o.slozka.filePath("2031/2031002.json"), "{}");
    // With 2031001 and 2031002 in the 2031 folder, the next sequence number is 003.
    EXPECT_EQ(o.h().DalsiPoradoveCislo(), "003");
    QDir(o.slozka.path()).mkpath("2030");
    QDir(o.slozka.path()).mkpath("Ses");
    // Only the year folders are listed, in ascending order. The folder named Ses is left out.
    EXPECT_EQ(o.h().SeznamObdobi(), QStringList({"2030", "2031"}));
}

} // namespace
