// The main road of one invoice through the real window, as a user takes it: a new invoice, its
// header, customer and items, the recalculation, saving, closing, opening it again and printing
// it to PDF from the preview.
#include "tests/odpovedi_pomoc.h"
#include "tests/pdf_pomoc.h"
#include "tests/tisk_pomoc.h"
#include "tests/vzorove_faktury.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using tisk_pomoc::TiskoveOkno;

// The supplier of the print tests, with both VAT rates set.
QByteArray NastaveniSeSazbami() {
    // The line after "Jazyk=Czech" is extended with a 14-day due period and both VAT rates. If
    // that exact line were missing, replace would match nothing and the settings would pass
    // unchanged.
    QByteArray nastaveni = tisk_pomoc::NastaveniDodavatele();
    nastaveni.replace("Jazyk=Czech\n", "Jazyk=Czech\nDobaSplatnosti=14\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    return nastaveni;
}

// Types the text key by key into an edit, as the keyboard would.
void Napis(QWidget* prvek, const QString& text) {
    // Each character goes as a press and a release, with key code 0 and the character as the event
    // text. The edit handles it as real typing, and the test later relies on the first typed text
    // marking the invoice modified.
    for (const QChar znak : text) {
        QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(prvek, &stisk);
        QKeyEvent pusteni(QEvent::KeyRelease, 0, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(prvek, &pusteni);
    }
}

// Every field of the editor as text, so that two states compare at a glance.
QStringList PoleEditoru(const SnimekFaktury& s) {
    // The fixed order lets two snapshots compare entry by entry. Each item row and recapitulation
    // row is joined with '|' into a single entry, and the totals and payment fields come after
    // them.
    QStringList pole = {s.cislo,
                        s.variabilni_symbol,
                        s.objednavka,
                        s.datum_vystaveni.toString(Qt::ISODate),
                        s.datum_zdan_plneni.toString(Qt::ISODate),
                        s.datum_splatnosti.toString(Qt::ISODate),
                        s.forma_uhrady,
                        s.mena,
                        QString::number(s.sazba_dph_zakl),
                        QString::number(s.sazba_dph_sniz),
                        s.zaokrouhlovat ? "zaokrouhlovat" : "nezaokrouhlovat",
                        s.odberatel,
                        s.provozovna,
                        s.ulice,
                        s.psc,
                        s.mesto,
                        s.stat,
                        s.ico,
                        s.dic,
                        s.prijemce,
                        s.misto_vyskladneni};
    for (const RadekPolozky& radek : s.polozky) pole << QStringList(radek.begin(), radek.end()).join('|');
    for (const RadekRekapitulace& radek : s.rekapitulace)
        pole << QStringList(radek.begin(), radek.end()).join('|');
    pole << s.predmet << s.text << s.celkem_k_uhrade << s.datum_uhrady.toString(Qt::ISODate)
         << s.uhrada_vych_mena;
    return pole;
}

// The item editor: fills one item, chooses its supply type, calculates and saves.
Odpovedi::Krok Polozka(const QString& nazev, const QString& mj, const QString& pocet, const QString& cena,
                       const char* typPlneni) {
    // The first check fails if the current grid cell points at a row that already has an item.
    // typPlneni names a QAction in the dialog; the row checks below show MenuItem2 giving the
    // reduced rate and MenuItem1 the basic one. The step returns the dialog's result after Tl_Ok,
    // and that result is the answer Odpovedi passes back.
    return [=](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "editace_polozky");
        EXPECT_EQ(okno.findChild<QLineEdit*>("Ed_OznaceniDodavky")->text(), "") << "řádek je prázdný";
        Napis(okno.findChild<QLineEdit*>("Ed_OznaceniDodavky"), nazev);
        Napis(okno.findChild<QLineEdit*>("Ed_MJ"), mj);
        Napis(okno.findChild<QLineEdit*>("Ed_PocetMJ"), pocet);
        Napis(okno.findChild<QLineEdit*>("Ed_CenaMJ"), cena);
        okno.findChild<QAction*>(typPlneni)->trigger();
        okno.findChild<QAbstractButton*>("Tl_Vypocet")->click();
        okno.findChild<QAbstractButton*>("Tl_Ok")->click();
        return okno.result();
    };
}

// BunkaPolozky takes a 1-based column, so column s goes to index s-1. Rows are passed 1-based too:
// the item entered with current cell 0 is read here as row 1.
RadekPolozky RadekOkna(THlavni& h, int radek) {
    RadekPolozky bunky;
    for (int s = 1; s <= PocetSloupcuPolozek; ++s) bunky[s - 1] = h.BunkaPolozky(s, radek);
    return bunky;
}

TEST(HlavniCesta, NovaFakturaOdZalozeniPoTiskDoPdf) {
    // The expected file sits in the fixed 2024 folder as number 2024001, while dates are compared
    // with today. So the invoice number here does not follow the calendar year.
    TiskoveOkno o(NastaveniSeSazbami());
    THlavni& h = o.h();
    h.show();
    const QDate dnes = QDate::currentDate();
    const QString soubor = o.cesta("2024/2024001.json");

    // A new invoice: confirmed, numbered, written at once and open without changes.
    {
        // Odpovedi answers each dialog that opens with the next step in its list and records its
        // title and text. The single Ano confirms the new-invoice question, and the size check
        // catches a missing or extra dialog.
        Odpovedi odpovedi({Ano()});
        o.akce("Akce_NovaFaktura")->trigger();
        ASSERT_EQ(odpovedi.okna.size(), 1u);
        EXPECT_EQ(odpovedi.okna[0].titulek, "Nová faktura");
        EXPECT_EQ(odpovedi.okna[0].text, "Opravdu chcete založit novou fakturu?\n(číslo faktury: 2024001)");
    }
    ASSERT_TRUE(QFile::exists(soubor));
    EXPECT_EQ(h.Soubor(), "2024001.json");
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), soubor);
    EXPECT_TRUE(o.w<QTabWidget>("PageControl1")->isVisible());
    EXPECT_EQ(o.ed("Ed_cislo")->text(), "2024001");
    EXPECT_EQ(o.da("Da_datum_vystaveni")->Datum(), dnes);
    // The due date is the issue date plus DobaSplatnosti, 14 days from the settings above.
    EXPECT_EQ(o.da("Da_datum_splatnosti")->Datum(), dnes.addDays(14));
    // The new invoice is already written to disk, so it starts unmodified and saving is disabled.
    EXPECT_FALSE(h.JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());

    // The header and the customer, typed in; the first key marks the invoice modified.
    Napis(o.ed("Ed_variabilni_symbol"), "2024001");
    EXPECT_TRUE(h.JeZmeneno());
    EXPECT_TRUE(o.akce("Akce_UlozitFakturu")->isEnabled());
    Napis(o.ed("Ed_objednavka"), "OBJ-77");
    auto* forma = o.w<QComboBox>("CB_forma_uhrady");
    // The combo is set by index, not typed. The PDF check later expects "převodním příkazem", the
    // wording printed for PP.
    forma->setCurrentIndex(forma->findText("PP"));
    Napis(o.ed("Ed_odberatel"), "Pekárna U Mlýna s.r.o.");
    Napis(o.ed("Ed_ulice"), "Mlýnská 12");
    Napis(o.ed("Ed_psc"), "602 00");
    Napis(o.ed("Ed_mesto"), "Brno");
    Napis(o.ed("Ed_stat"), "Česká republika");
    Napis(o.ed("Ed_ico"), "25596641");
    Napis(o.ed("Ed_dic"), "CZ25596641");
    Napis(o.ed("Ed_predmet"), "Fakturujeme Vám pečivo:");

    // Two items through the item editor, each followed by the recalculation.
    o.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    auto* mrizka = o.w<QTableWidget>("Grid");
    {
        // The two steps answer the two editor openings in order. The bread goes into row 1 at the
        // reduced rate, the rolls into row 2 at the basic rate.
        Odpovedi odpovedi({Polozka("Chléb kváskový", "ks", "12", "45,50", "MenuItem2"),
                           Polozka("Rohlík", "ks", "100", "3", "MenuItem1")});
        // The current cell decides which grid row the editor fills.
        mrizka->setCurrentCell(0, 0);
        o.akce("Akce_PolozkaEditace")->trigger();
        mrizka->setCurrentCell(1, 0);
        o.akce("Akce_PolozkaEditace")->trigger();
    }
    // For the bread, 12 × 45,50 = 546,00, with 12 % VAT of 65,52 and 611,52 in all. For the rolls,
    // 100 × 3 = 300,00, with 21 % VAT of 63,00 and 363,00 in all. Row 3 must stay empty.
    EXPECT_EQ(RadekOkna(h, 1), Radek({"Chléb kváskový", "ks", "12,00", "45,50", "546,00", "zdanit_sniz", "12",
                                      "65,52", "611,52"}));
    EXPECT_EQ(RadekOkna(h, 2),
              Radek({"Rohlík", "ks", "100,00", "3,00", "300,00", "zdanit_zakl", "21", "63,00", "363,00"}));
    EXPECT_EQ(RadekOkna(h, 3), RadekPolozky());
    struct Rekapitulace {
        int radek;
        QStringList bunky; // rate, base, VAT, amount including VAT
    };
    // Row 1 of the recapitulation holds the basic rate, row 2 the reduced one, and row 4 the
    // totals with no rate: 300 + 546 = 846,00 base, 63 + 65,52 = 128,52 VAT, and 974,52 in all,
    // which is also the amount due.
    for (const Rekapitulace& r : {Rekapitulace{1, {"21", "300,00", "63,00", "363,00"}},
                                  {2, {"12", "546,00", "65,52", "611,52"}},
                                  {4, {"", "846,00", "128,52", "974,52"}}})
        for (int s = 1; s <= 4; ++s)
            EXPECT_EQ(h.BunkaRekapitulace(s, r.radek), r.bunky[s - 1]) << r.radek << "," << s;
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "974,52");

    // Saved: the file holds what the editor shows, and the mark is gone.
    o.akce("Akce_UlozitFakturu")->trigger();
    EXPECT_FALSE(h.JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject ulozena = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    EXPECT_EQ(ulozena["odberatel"].toString(), "Pekárna U Mlýna s.r.o.");
    EXPECT_EQ(ulozena["ico"].toString(), "25596641");
    EXPECT_EQ(ulozena["datum_vystaveni"].toString(), dnes.toString(Qt::ISODate));
    // Index 1 of "tabulka" is the second item, so the order of items is kept in the file.
    EXPECT_EQ(ulozena["tabulka"].toArray()[1].toObject()["polozka"].toString(), "Rohlík");
    EXPECT_DOUBLE_EQ(ulozena["celkem_k_uhrade"].toDouble(), 974.52);
    // The snapshot taken after saving is the reference for the reopen check, so any field lost on
    // the way through the file shows up as a difference.
    const QStringList predZavrenim = PoleEditoru(h.SnimekEditoru());

    // Closed without a question, then opened again from the list of the period.
    {
        // No answers are queued, because closing a saved invoice is expected to ask nothing.
        Odpovedi odpovedi;
        o.akce("Akce_ZavritFakturu")->trigger();
    }
    EXPECT_EQ(h.Soubor(), "");
    EXPECT_FALSE(o.w<QTabWidget>("PageControl1")->isVisible());
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "");
    {
        // Potvrd accepts the open dialog after checking its title; the year in the title matches
        // the 2024 folder of the file.
        Odpovedi odpovedi(
            {Potvrd([](QDialog& okno) { EXPECT_EQ(okno.windowTitle(), "Otevřít fakturu - rok 2024"); })});
        o.akce("Akce_OtevritFakturu")->trigger();
        ASSERT_EQ(odpovedi.okna.size(), 1u);
    }
    EXPECT_EQ(h.Soubor(), "2024001.json");
    EXPECT_FALSE(h.JeZmeneno());
    EXPECT_TRUE(o.w<QTabWidget>("PageControl1")->isVisible());
    // Opening returns to the first tab, even though the items tab was the last one shown.
    EXPECT_EQ(o.w<QTabWidget>("PageControl1")->currentIndex(), 0);
    EXPECT_EQ(PoleEditoru(h.SnimekEditoru()), predZavrenim);

    // Printed from the preview to PDF: the document carries the invoice as it was entered.
    const QString pdf = o.cesta("faktura.pdf");
    {
        // The preview is not clicked through. The step exports the report to the PDF itself and
        // then accepts the dialog.
        Odpovedi odpovedi({[&](QDialog& okno) {
            EXPECT_EQ(okno.objectName(), "ReportPreview");
            o.report().exportPdf(pdf);
            return int(QDialog::Accepted);
        }});
        o.akce("Akce_Tisk_Faktura")->trigger();
        ASSERT_EQ(odpovedi.okna.size(), 1u);
    }
    const QString text = TextPdf(pdf, 0, true);
    // The issue date is printed as day, month and year without leading zeros. The supplier name is
    // never typed in this test, so it reaches the PDF from the settings, and "Slovy" writes out
    // only the whole 974 of the total.
    const QString datum = QString("%1. %2. %3").arg(dnes.day()).arg(dnes.month()).arg(dnes.year());
    for (const QString& cast :
         {QString("č. 2024001"), QString("Pekárna U Mlýna s.r.o."), QString("Mlýnská 12"),
          QString("25596641"), QString("Chléb kváskový"), QString("Rohlík"), QString("611,52"),
          QString("363,00"), QString("974,52"), QString("OBJ-77"), QString("Střechy Novák s.r.o."),
          QString("převodním příkazem"), QString("Slovy: devětsetsedmdesátčtyři CZK"), datum})
        EXPECT_TRUE(text.contains(cast)) << cast.toStdString() << "\n" << text.toStdString();
    // Printing must leave the invoice unmodified.
    EXPECT_FALSE(h.JeZmeneno()) << "tisk fakturu nemění";
}

} // namespace
