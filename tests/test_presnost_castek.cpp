// Quantities and unit prices keep the decimals they were typed with, from the item editor through
// the invoice file to the printed row; amounts stay below 10^12, where doubles keep every cent.
#include "tests/hlavni_pomoc.h"
#include "tests/konverze_pomoc.h"
#include "tests/odpovedi_pomoc.h"
#include "tests/tisk_pomoc.h"
#include "tests/vzorove_faktury.h"

#include "dialogs/editace_polozky_f.h"
#include "invoice/chyba.h"
#include "invoice/cteni_faktury.h"
#include "invoice/funkce.h"
#include "invoice/konverze.h"
#include "invoice/rekapitulace.h"
#include "report/report_dataset.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using tisk_pomoc::TiskoveOkno;

// Enter in the field that has the focus: Výpočet, the editor's default button.
void Enter(QDialog& okno) {
    QTest::keyClick(okno.focusWidget(), Qt::Key_Return);
}

// Texts of the editor's five amount fields, in the order the cases list them.
QStringList Castky(QDialog& okno) {
    QStringList texty;
    for (const char* jmeno : {"Ed_PocetMJ", "Ed_CenaMJ", "Ed_CenaCelkem", "Ed_DPH_castka", "Ed_CenaVcetneDPH"})
        texty << Pole(okno, jmeno)->text();
    return texty;
}

QByteArray NastaveniSeSazbami() {
    // Adds VAT rates of 21 and 12 after the language line; this only works if that line is present
    // in the supplier settings.
    return tisk_pomoc::NastaveniDodavatele().replace("Jazyk=Czech\n",
                                                     "Jazyk=Czech\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
}

QJsonObject Polozka(const QString& cesta, int radek) {
    QFile f(cesta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << cesta.toStdString();
    // radek counts from 1, so item 1 is element 0 of "tabulka".
    return QJsonDocument::fromJson(f.readAll()).object()["tabulka"].toArray()[radek - 1].toObject();
}

// The rows as a user types them in the item editor of the main window, each calculated with
// Enter twice: the second Výpočet must give the same row as the first.
TEST(PresnostCastek, EditorDrziZadanaDesetinnaAzDoSouboruATisku) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        QStringList castky; // quantity, unit price, base, VAT, total as the editor shows them
        const char* vSouboru[2];
    };
    const Pripad pripady[] = {
        {"1,125", "100", {"1,125", "100,00", "112,50", "23,62", "136,12"}, {"1.125", "100.00"}},
        {"40", "36,456", {"40,00", "36,456", "1 458,24", "306,23", "1 764,47"}, {"40.00", "36.456"}},
        // Two decimals look and are saved as ever.
        {"2", "400,5", {"2,00", "400,50", "801,00", "168,21", "969,21"}, {"2.00", "400.50"}},
        {"0,5", "12,5000", {"0,50", "12,50", "6,25", "1,31", "7,56"}, {"0.50", "12.50"}},
    };
    TiskoveOkno o(NastaveniSeSazbami());
    {
        Odpovedi nova{Ano()};
        o.akce("Akce_NovaFaktura")->trigger();
    }
    o.h().show();
    auto* grid = o.w<QTableWidget>("Grid");
    for (int r = 1; r <= int(std::size(pripady)); ++r) {
        const Pripad& p = pripady[r - 1];
        // Each case fills its own row, r.
        grid->setCurrentCell(r - 1, 0, QItemSelectionModel::ClearAndSelect);
        Odpovedi editor{[&](QDialog& okno) {
            okno.show();
            Prepis(okno, "Ed_OznaceniDodavky", "Beton");
            // MenuItem1 is the supply type under which the cases' VAT comes out at 21 %.
            okno.findChild<QAction*>("MenuItem1")->trigger();
            Prepis(okno, "Ed_PocetMJ", p.pocet);
            Prepis(okno, "Ed_CenaMJ", p.cena);
            Enter(okno);
            EXPECT_EQ(Castky(okno), p.castky) << p.pocet << " × " << p.cena;
            Enter(okno);
            EXPECT_EQ(Castky(okno), p.castky) << p.pocet << " × " << p.cena << ", podruhé";
            // Changing only the description leaves the row as it is.
            Prepis(okno, "Ed_OznaceniDodavky", "Beton C25");
            Enter(okno);
            EXPECT_EQ(Castky(okno), p.castky) << p.pocet << " × " << p.cena << ", po změně popisu";
            okno.findChild<QPushButton*>("Tl_Ok")->click();
            okno.hide();
            return okno.result();
        }};
        o.akce("Akce_PolozkaEditace")->trigger();
        EXPECT_TRUE(editor.Hotovo());
        // The main grid shows quantity and price in columns 3 and 4 just as the editor did.
        EXPECT_EQ(o.h().BunkaPolozky(3, r), p.castky[0]);
        EXPECT_EQ(o.h().BunkaPolozky(4, r), p.castky[1]);
    }

    o.akce("Akce_UlozitFakturu")->trigger();
    const QString soubor = o.cesta("2024/2024001.json");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    for (const Pripad& p : pripady) {
        // The file must hold each number with the decimals that were typed and a decimal point,
        // for example "pocet": 1.125.
        EXPECT_TRUE(text.contains(QByteArray("\"pocet\": ") + p.vSouboru[0] + ",")) << p.vSouboru[0];
        EXPECT_TRUE(text.contains(QByteArray("\"cena_mj\": ") + p.vSouboru[1] + ",")) << p.vSouboru[1];
    }
    EXPECT_DOUBLE_EQ(Polozka(soubor, 1)["pocet"].toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(Polozka(soubor, 2)["cena_mj"].toDouble(), 36.456);

    // Opened again, the rows show what was typed; the print job's item table carries the same.
    TiskoveOkno znovu(NastaveniSeSazbami());
    znovu.h().NactiFakturu(soubor);
    znovu.Otevri();
    for (int r = 1; r <= int(std::size(pripady)); ++r) {
        EXPECT_EQ(znovu.h().BunkaPolozky(3, r), pripady[r - 1].castky[0]);
        EXPECT_EQ(znovu.h().BunkaPolozky(4, r), pripady[r - 1].castky[1]);
        // Column 5 is the base, which is also checked after reopening.
        EXPECT_EQ(znovu.h().BunkaPolozky(5, r), pripady[r - 1].castky[2]);
    }
    QStringList vytisteno;
    tisk_pomoc::Zaznamnik uloha([&](QDialog& okno) {
        // When the preview opens, the PocetMJ, CenaMJ and Zaklad texts of each row are read from
        // the report's dataset.
        if (okno.objectName() == "ReportPreview")
            if (const ReportDataset* d = modul_fr->frxReport1.dataset())
                for (int i = 0; i < int(std::size(pripady)); ++i)
                    vytisteno << d->value(i, d->fieldIndex("PocetMJ")).toString()
                              << d->value(i, d->fieldIndex("CenaMJ")).toString()
                              << d->value(i, d->fieldIndex("Zaklad")).toString();
        return int(QDialog::Accepted);
    });
    znovu.akce("Akce_Tisk_Faktura")->trigger();
    QStringList ocekavano;
    // The expected texts are the first three of each case: quantity, unit price and base.
    for (const Pripad& p : pripady) ocekavano << p.castky.mid(0, 3);
    EXPECT_EQ(vytisteno, ocekavano);
}

// The item editor over one row, shown, as the main window opens it.
struct Editor {
    Teditace_polozky d{nullptr};
    explicit Editor(const RadekPolozky& radek = {}) {
        // The row is loaded before the rates are set and the window is shown.
        d.NactiRadek(radek);
        d.NastavSazby(21, 12);
        d.show();
    }
    ~Editor() { d.hide(); }
};

// The limit for quantity and unit price allows four decimals; the limit for amounts at 828 allows
// two.
const QString RozsahPoctu =
    QStringLiteral("je mimo rozsah: přípustné jsou hodnoty od -999 999 999 999,9999 do 999 999 999 999,9999.");
const QString RozsahCastky =
    QStringLiteral("přípustné jsou částky od -999 999 999 999,99 do 999 999 999 999,99.");

// A fifth decimal, and a quantity, a price or a result of 10^12 and more, are refused by a
// message that names the field; the focus goes to the field and nothing changes.
TEST(PresnostCastek, PataDesetinnaAVelkeCastkySeOdmitnou) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        const char* plneni; // the menu item of the supply type
        QString zprava;     // empty when the row is calculated
        const char* fokus;
        QStringList castky; // when calculated
    };
    const Pripad pripady[] = {
        {"1,12345", "100", "MenuItem1", "Kolonka „Počet MJ“ může mít nejvýše 4 desetinná místa.", "Ed_PocetMJ", {}},
        {"2", "36,45678", "MenuItem1", "Kolonka „Cena MJ“ může mít nejvýše 4 desetinná místa.", "Ed_CenaMJ", {}},
        {"1 000 000 000 000", "1", "MenuItem3", "Kolonka „Počet MJ“ " + RozsahPoctu, "Ed_PocetMJ", {}},
        {"-1000000000000,5", "1", "MenuItem3", "Kolonka „Počet MJ“ " + RozsahPoctu, "Ed_PocetMJ", {}},
        {"1", "1 000 000 000 000", "MenuItem3", "Kolonka „Cena MJ“ " + RozsahPoctu, "Ed_CenaMJ", {}},
        {"2", "500 000 000 000", "MenuItem3",
         "Kolonka „Cena celkem“ by vyšla mimo rozsah (1 000 000 000 000,00): " + RozsahCastky, "Ed_CenaMJ", {}},
        {"1", "999 999 999 999,99", "MenuItem1",
         "Kolonka „Cena včetně DPH“ by vyšla mimo rozsah (1 209 999 999 999,99): " + RozsahCastky, "Ed_CenaMJ", {}},
        // The largest amount is taken, and trailing zeros are no decimals.
        {"1", "999 999 999 999,99", "MenuItem3", {}, nullptr,
         {"1,00", "999 999 999 999,99", "999 999 999 999,99", "0,00", "999 999 999 999,99"}},
        {"1", "999999999999,9999", "MenuItem3",
         "Kolonka „Cena celkem“ by vyšla mimo rozsah (1 000 000 000 000,00): " + RozsahCastky, "Ed_CenaMJ", {}},
        {"-1", "999 999 999 999,99", "MenuItem3", {}, nullptr,
         {"-1,00", "999 999 999 999,99", "-999 999 999 999,99", "0,00", "-999 999 999 999,99"}},
        {"1,10000", "2,5", "MenuItem2", {}, nullptr, {"1,10", "2,50", "2,75", "0,33", "3,08"}},
    };
    for (const Pripad& p : pripady) {
        Editor e;
        e.d.findChild<QAction*>(p.plneni)->trigger();
        Prepis(e.d, "Ed_PocetMJ", p.pocet);
        Prepis(e.d, "Ed_CenaMJ", p.cena);
        if (p.zprava.isEmpty()) {
            // An Odpovedi with no steps: a calculated row must not open any dialog.
            Odpovedi zadne;
            Enter(e.d);
            EXPECT_EQ(Castky(e.d), p.castky) << p.pocet << " × " << p.cena;
            continue;
        }
        Odpovedi okna{Zprava(p.zprava)};
        Enter(e.d);
        EXPECT_TRUE(okna.Hotovo()) << p.pocet << " × " << p.cena;
        EXPECT_EQ(e.d.focusWidget(), Pole(e.d, p.fokus)) << p.pocet << " × " << p.cena;
        // A refused row keeps the typed texts and leaves the three results empty.
        EXPECT_EQ(Castky(e.d), QStringList({p.pocet, p.cena, "", "", ""})) << p.pocet << " × " << p.cena;
    }
}

// Výpočet shora: a unit price of up to four decimals that gives the base back, or a message.
TEST(PresnostCastek, VypocetShoraSCenouNaCtyriMista) {
    struct Pripad {
        const char* pocet;
        const char* zadano; // typed into the prompt
        QString zprava;
        QStringList castky;
    };
    const Pripad pripady[] = {
        {"3", "121", {}, {"3", "33,3333", "100,00", "21,00", "121,00"}},
        {"1", "999 999 999 999,99", {}, {"1", "826 446 280 991,73", "826 446 280 991,73", "173 553 719 008,26",
                                          "999 999 999 999,99"}},
        {"1", "1 000 000 000 000", "Konečná částka je mimo rozsah: " + RozsahCastky, {}},
        {"300", "121",
         "Cenu MJ nelze z konečné částky spočítat přesně: 300,00 × 0,3333 dává základ 99,99, ne 100,00. "
         "Upravte počet MJ nebo konečnou částku, nebo zadejte cenu MJ a použijte Výpočet.",
         {}},
    };
    for (const Pripad& p : pripady) {
        // The quantity is the third field and the rate 21; the row is only loaded, not
        // recalculated, so the quantity keeps its text "3".
        Editor e(Radek({"Práce", "hod", p.pocet, "", "", "zdanit_zakl", "21", "", ""}));
        Odpovedi okna{[&](QDialog& okno) {
            okno.show();
            // The spin box's inner line edit; selecting all first makes the typed text replace its
            // content.
            QLineEdit* text = okno.findChild<QDoubleSpinBox*>("Ed_Cislo")->findChild<QLineEdit*>();
            text->selectAll();
            QTest::keyClicks(text, p.zadano);
            QTest::keyClick(text, Qt::Key_Return);
            return okno.result();
        }};
        // The message step runs after the prompt step.
        if (!p.zprava.isEmpty()) okna.Pridej(Zprava(p.zprava));
        e.d.findChild<QPushButton*>("Tl_VypocetShora")->click();
        EXPECT_TRUE(okna.Hotovo()) << p.zadano;
        EXPECT_EQ(Castky(e.d), p.zprava.isEmpty() ? p.castky : QStringList({p.pocet, "", "", "", ""}))
            << p.zadano;
    }
}

TEST(FormatujPocet, VsechnaDesetinnaAsponDve) {
    struct Pripad {
        double hodnota;
        const char* text;
    };
    // At least two decimals are shown, all the decimals given up to four, and a space separates
    // the thousands.
    for (const Pripad& p : {Pripad{1.125, "1,125"},
                            {36.456, "36,456"},
                            {2.5, "2,50"},
                            {0, "0,00"},
                            {-0.5, "-0,50"},
                            {1000, "1 000,00"},
                            {0.0001, "0,0001"},
                            {1234567.8912, "1 234 567,8912"},
                            {12345678901.1234, "12 345 678 901,1234"}})
        EXPECT_EQ(FormatujPocet(p.hodnota).toStdString(), p.text) << p.hodnota;
}

// Invoice files with amounts beyond what the editor takes still open and save as they were.
TEST(PresnostCastek, VelkeCastkySouboruZustanou) {
    Okno o("[Nastaveni]\nAktualniRok=2026\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    {
        Odpovedi nova{Ano()};
        o.akce("Akce_NovaFaktura")->trigger();
    }
    // 99 999 999 999 999,99 is beyond the editor's range; it is set straight into the cells, so
    // the editor never checks it.
    const RadekPolozky velky = Radek({"Přehrada", "ks", "1,00", "99 999 999 999 999,99", "99 999 999 999 999,99",
                                      "osvoboz", "0", "0,00", "99 999 999 999 999,99"});
    for (int s = 1; s <= PocetSloupcuPolozek; ++s) o.h().NastavBunkuPolozky(s, 1, velky[s - 1]);
    // Five decimals, which the editor refuses, placed in row 2's price.
    o.h().NastavBunkuPolozky(4, 2, "0,12345");
    // The invoice is marked as changed so that the save writes the file.
    o.h().OznacZmenu();
    o.akce("Akce_UlozitFakturu")->trigger();
    const QString soubor = o.slozka.path() + "/2026/2026001.json";
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray prvni = f.readAll();
    f.close();
    EXPECT_TRUE(prvni.contains("\"cena_mj\": 99999999999999.99,"));
    EXPECT_TRUE(prvni.contains("\"cena_mj\": 0.12345,"));

    Okno znovu("[Nastaveni]\nAktualniRok=2026\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n");
    znovu.h().NactiFakturu(soubor);
    znovu.Otevri();
    for (int s = 1; s <= PocetSloupcuPolozek; ++s) EXPECT_EQ(znovu.h().BunkaPolozky(s, 1), velky[s - 1]) << s;
    EXPECT_EQ(znovu.h().BunkaPolozky(4, 2), "0,12345");
    znovu.h().OznacZmenu();
    znovu.h().UlozFakturu(soubor);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Saving again after reopening must give the same bytes.
    EXPECT_EQ(f.readAll(), prvni);
}

// Twenty-five amounts just below 10^12 sum to the cent; a sum of doubles rounded to cents loses
// one here.
TEST(SpoctiRekapitulaci, VelkeCastkySectePresne) {
    const char* castky[] = {
        "963 627 929 774,56", "943 692 692 294,85", "931 645 077 637,51", "914 398 624 307,15", "952 809 819 378,39",
        "987 081 544 107,85", "960 424 827 050,95", "978 972 828 336,96", "912 884 050 404,40", "990 027 585 410,72",
        "929 008 987 486,48", "960 205 010 772,47", "974 195 086 007,06", "913 643 745 980,96", "998 172 840 782,38",
        "959 842 369 786,36", "961 619 693 733,27", "987 385 162 792,45", "912 088 451 971,62", "916 485 801 085,42",
        "947 499 962 365,02", "911 453 138 127,62", "954 490 314 166,30", "978 418 454 552,69", "961 060 203 691,82",
    };
    std::array<RadekPolozky, PocetRadkuPolozek> polozky;
    // One exempt row per amount with zero VAT, so base and total are both that amount.
    for (int r = 0; r < PocetRadkuPolozek; ++r)
        polozky[r] = Radek({"x", "ks", "1,00", castky[r], castky[r], "osvoboz", "0", "0,00", castky[r]});
    const Rekapitulace rek = SpoctiRekapitulaci(polozky, false);
    EXPECT_EQ(rek.Bunka(3, 2), "23 801 134 202 005,26");
    EXPECT_EQ(rek.Bunka(4, 2), "23 801 134 202 005,26");
    EXPECT_EQ(rek.Bunka(4, 4), "23 801 134 202 005,26");
    EXPECT_EQ(rek.celkem_k_uhrade, "23 801 134 202 005,26");
}

// An amount text out of range stops the conversion with the file and the line; a text that is no
// number at all still reads as 0.
TEST(PresnostCastek, KonverzeCislaMimoRozsah) {
    const QString dlouhe = "1" + QString(400, u'0');
    struct Pripad {
        int radek; // 1-based line of the old file
        QString text;
        const char* vZprave; // nullptr: converted
    };
    const Pripad pripady[] = {
        {19, "1|Beton|m3|" + dlouhe + "|100|21", "na řádku 19 (položka 1) je mimo rozsah"},
        {19, "1|Beton|m3|2|1e69|21", "„1e69“ na řádku 19 (položka 1) je mimo rozsah"},
        {19, "1|Beton|m3|1E400|2|21", "„1E400“ na řádku 19 (položka 1) je mimo rozsah"},
        {46, dlouhe, "na řádku 46 je mimo rozsah"},
        {46, "1e69", "„1e69“ na řádku 46 je mimo rozsah: největší částka je 999 999 999 999,99."},
        {46, "1 000 000 000 000,00", "„1 000 000 000 000,00“ na řádku 46 je mimo rozsah"},
        {46, "-1000000000000", "na řádku 46 je mimo rozsah"},
        {46, "999 999 999 999,99", nullptr},
        {46, "abc", nullptr},
        {46, "1e-400", nullptr},
    };
    for (const Pripad& p : pripady) {
        QTemporaryDir program;
        QStringList radky = TypickeRadky();
        radky[p.radek - 1] = p.text;
        ASSERT_TRUE(QDir(program.path()).mkpath("2010"));
        const QString stary = program.filePath("2010/2010001.fkt");
        QFile f(stary);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StarySoubor(radky));
        f.close();
        // A case with no message must convert and return true.
        if (!p.vZprave) {
            EXPECT_TRUE(Konverze::KonverzeSouboru(stary)) << p.text.toStdString();
            continue;
        }
        try {
            Konverze::KonverzeSouboru(stary);
            ADD_FAILURE() << p.text.toStdString() << ": bez chyby";
        } catch (const Chyba& e) {
            EXPECT_TRUE(e.Zprava().contains(QDir::toNativeSeparators(stary))) << e.what();
            EXPECT_TRUE(e.Zprava().contains(QString::fromUtf8(p.vZprave))) << e.what();
        }
        // A conversion that fails leaves no JSON invoice behind.
        EXPECT_FALSE(QFile::exists(program.filePath("2010/2010001.json"))) << p.text.toStdString();
    }
}

// The run from the menu: the file with the number out of range gets no invoice, the run stops.
TEST(PresnostCastek, KonverzeZNabidkyZastaviNaCisluMimoRozsah) {
    for (const QString& castka : {"1" + QString(400, u'0'), QStringLiteral("1e69")}) {
        Okno o;
        QDir(o.slozka.path()).mkpath("2010");
        QStringList vadne = TypickeRadky();
        vadne[45] = castka;
        QFile f(o.slozka.filePath("2010/2010001.fkt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StarySoubor(vadne));
        f.close();
        // Answers the two prompts the menu run shows before converting.
        Odpovedi ano({Ok(), Ano()});
        try {
            // The error is thrown out of the menu handler to the caller.
            o.h().Akce_KonverzeDatovychSouboruExecute();
            ADD_FAILURE() << "bez chyby";
        } catch (const Chyba& e) {
            EXPECT_TRUE(e.Zprava().contains("2010001.fkt")) << e.what();
            EXPECT_TRUE(e.Zprava().contains("na řádku 46")) << e.what();
        }
        EXPECT_FALSE(QFile::exists(o.slozka.filePath("2010/2010001.json")));
    }
}

} // namespace
