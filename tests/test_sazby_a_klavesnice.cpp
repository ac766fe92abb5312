// The invoice's own VAT rates changed by the user, the way out of the error dialog, and the
// keyboard in the item editor and the main window's menus.
#include "tests/hlavni_pomoc.h"
#include "tests/klavesnice_pomoc.h"
#include "tests/kolecko_pomoc.h"
#include "tests/odpovedi_pomoc.h"
#include "tests/vzorove_faktury.h"

#include "archive/prehled_f.h"
#include "dialogs/chyby.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "invoice/sazby_faktury.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

const QByteArray Sazby21a12 = "[Nastaveni]\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n";

// Each case puts one row at index 4 of an otherwise empty item array and changes only the base
// rate (type 0) to 20 with the reduced rate at 12. The empty return means success. The second
// check shows which rows are recomputed from their base and which are left exactly as they were.
TEST(PrepocitejRadkyTypu, JenRadkyZmeneneSazbyZeZakladu) {
    struct Pripad {
        const char* popis;
        RadekPolozky pred;
        RadekPolozky po;
    };
    // The base rate goes from 21 to 20; the reduced one stays 12.
    for (const Pripad& p : {
             // 1 000,00 at 20 % gives VAT 200,00 and a total of 1 200,00. The base, quantity and
             // unit price columns are never touched; only the rate, VAT and total columns are
             // rewritten.
             Pripad{"základ zůstane, DPH a celkem z něj",
                    Radek({"Kurz", "den", "3,00", "333,33", "1 000,00", "zdanit_zakl", "21", "210,00",
                           "1 210,00"}),
                    Radek({"Kurz", "den", "3,00", "333,33", "1 000,00", "zdanit_zakl", "20", "200,00",
                           "1 200,00"})},
             {"zaokrouhlení jako Výpočet",
              Radek({"", "", "", "", "0,25", "zdanit_zakl", "21", "0,05", "0,30"}),
              Radek({"", "", "", "", "0,25", "zdanit_zakl", "20", "0,05", "0,30"})},
             {"záporný základ",
              Radek({"Sleva", "", "", "", "-100,00", "zdanit_zakl", "21", "-21,00", "-121,00"}),
              Radek({"Sleva", "", "", "", "-100,00", "zdanit_zakl", "20", "-20,00", "-120,00"})},
             {"kód s mezerami, jak jej čte rekapitulace",
              Radek({"", "", "", "", "10,00", " zdanit_zakl ", "21", "2,10", "12,10"}),
              Radek({"", "", "", "", "10,00", " zdanit_zakl ", "20", "2,00", "12,00"})},
             {"bez základu jen sazba", Radek({"Text", "", "", "", "", "zdanit_zakl", "21", "", ""}),
              Radek({"Text", "", "", "", "", "zdanit_zakl", "20", "", ""})},
             {"základ, který není číslo, nechá řádek",
              Radek({"", "", "", "", "1.000,00", "zdanit_zakl", "21", "210,00", "1 210,00"}),
              Radek({"", "", "", "", "1.000,00", "zdanit_zakl", "21", "210,00", "1 210,00"})},
             {"jiný typ plnění", Radek({"", "", "", "", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}),
              Radek({"", "", "", "", "500,00", "zdanit_sniz", "12", "60,00", "560,00"})},
             {"osvobozené plnění", Radek({"", "", "", "", "500,00", "osvoboz", "0", "", "500,00"}),
              Radek({"", "", "", "", "500,00", "osvoboz", "0", "", "500,00"})},
             {"kód za pevnou mezerou rekapitulace nepočítá, řádek zůstane",
              Radek({"", "", "", "", "10,00", "\u00a0zdanit_zakl", "21", "2,10", "12,10"}),
              Radek({"", "", "", "", "10,00", "\u00a0zdanit_zakl", "21", "2,10", "12,10"})},
             {"prázdný řádek", RadekPolozky{}, RadekPolozky{}},
         }) {
        // The array has PocetRadkuPolozek rows. Every index except 4 stays default-constructed,
        // and so do both sides of the last case.
        std::array<RadekPolozky, PocetRadkuPolozek> polozky{};
        polozky[4] = p.pred;
        EXPECT_EQ(PrepocitejRadkyTypu(polozky, 0, 20, 12), "") << p.popis;
        EXPECT_EQ(polozky[4], p.po) << p.popis;
    }
}

// Type 1 selects the reduced-rate rows. The row at index 0 of the base type keeps 21 % even though
// 21 is passed as the new base rate. Index 1 goes 1 000,00 × 10 % = 100,00, total 1 100,00.
TEST(PrepocitejRadkyTypu, SnizenaSazba) {
    std::array<RadekPolozky, PocetRadkuPolozek> polozky{};
    polozky[0] = Radek({"", "", "", "", "1 000,00", "zdanit_zakl", "21", "210,00", "1 210,00"});
    polozky[1] = Radek({"", "", "", "", "1 000,00", "zdanit_sniz", "12", "120,00", "1 120,00"});
    EXPECT_EQ(PrepocitejRadkyTypu(polozky, 1, 21, 10), "");
    EXPECT_EQ(polozky[0], Radek({"", "", "", "", "1 000,00", "zdanit_zakl", "21", "210,00", "1 210,00"}));
    EXPECT_EQ(polozky[1], Radek({"", "", "", "", "1 000,00", "zdanit_sniz", "10", "100,00", "1 100,00"}));
}

// PrepocitejVlozenyRadek gets one pasted row, its 1-based row number for the message (3), and the
// invoice's base and reduced rates. The row is rewritten in place to those rates.
TEST(PrepocitejVlozenyRadek, SazbouFakturyZeZakladu) {
    // Rows copied from invoices of other rates, pasted into one of 21 and 12 %.
    struct Pripad {
        const char* popis;
        RadekPolozky vlozeny;
        RadekPolozky radek;
    };
    for (const Pripad& p : {
             // Base 1 000,00 moves from 20 % to 21 %: VAT 210,00, total 1 210,00. The description,
             // unit, quantity and price are kept.
             Pripad{"základní sazba jiné faktury",
                    Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "20", "200,00",
                           "1 200,00"}),
                    Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "21", "210,00",
                           "1 210,00"})},
             {"snížená sazba jiné faktury",
              Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "15", "75,00", "575,00"}),
              Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"})},
             {"osvobozené plnění se sazbou",
              Radek({"Pojištění", "", "", "", "100,00", "osvoboz", "5", "5,00", "105,00"}),
              Radek({"Pojištění", "", "", "", "100,00", "osvoboz", "0", "0,00", "100,00"})},
             {"sazba faktury", Konzultace, Konzultace},
             {"bez základu jen sazba", Radek({"Text", "", "", "", "", "zdanit_sniz", "10", "", ""}),
              Radek({"Text", "", "", "", "", "zdanit_sniz", "12", "", ""})},
             {"bez typu plnění zůstane", Radek({"Poznámka", "", "", "", "", "", "20", "5,00", ""}),
              Radek({"Poznámka", "", "", "", "", "", "20", "5,00", ""})},
         }) {
        RadekPolozky radek = p.vlozeny;
        EXPECT_EQ(PrepocitejVlozenyRadek(radek, 3, 21, 12), "") << p.popis;
        EXPECT_EQ(radek, p.radek) << p.popis;
    }
    // 100,125 is not a whole number of haléře, so the row cannot be recomputed. The call returns a
    // message naming row 3 and that base.
    RadekPolozky radek = Radek({"Stroj", "", "", "", "100,125", "zdanit_zakl", "20", "20,03", "120,16"});
    const RadekPolozky pred = radek;
    EXPECT_EQ(PrepocitejVlozenyRadek(radek, 3, 21, 12),
              "Položku nelze vložit: položku na řádku 3 se základem „100,125“ s novou sazbou program "
              "nespočítá. Přípustné jsou základy od -999 999 999 999,99 do 999 999 999 999,99 v celých "
              "haléřích. Řádek zůstává, jak byl.");
    // On refusal the row must be left exactly as it was before the call, not half rewritten.
    EXPECT_EQ(radek, pred);
}

TEST(PrepocitejVlozenyRadek, RadekVypoctuShoraZustaneARadekMusiSedet) {
    // Pasted into an invoice of 21 and 12 %. A row of Výpočet shora (10,00 at 21 %: the VAT 1,74
    // from the top, which 8,26 × 21 % would make 1,73) stays whole at the invoice's own rate; at
    // another rate it follows from its base as any row does. A row whose quantity and unit price
    // do not give its base is not pasted.
    struct Pripad {
        const char* popis;
        RadekPolozky vlozeny;
        RadekPolozky radek; // the row afterwards
        const char* zprava; // empty: pasted
    };
    // The VAT here was taken from the gross 10,00 (10 × 21/121 = 1,7355, rounded to 1,74).
    // Recomputing from the base 8,26 × 21 % = 1,7346 would give 1,73, so at the invoice's own rate
    // the row is kept whole.
    const RadekPolozky shora =
        Radek({"Stroj", "ks", "1,00", "8,26", "8,26", "zdanit_zakl", "21", "1,74", "10,00"});
    // 3 × 8 500,00 = 25 500,00 ≠ 8 500,00, so this row is inconsistent and must be refused.
    const RadekPolozky mesice =
        Radek({"Stroj", "měs", "3,00", "8 500,00", "8 500,00", "zdanit_zakl", "21", "1 785,00", "10 285,00"});
    for (const Pripad& p : {
             Pripad{"výpočet shora při sazbě faktury", shora, shora, ""},
             {"výpočet shora bez počtu a ceny",
              Radek({"Záloha", "", "", "", "8,26", "zdanit_zakl", "21", "1,74", "10,00"}),
              Radek({"Záloha", "", "", "", "8,26", "zdanit_zakl", "21", "1,74", "10,00"}), ""},
             {"výpočet shora při jiné sazbě",
              Radek({"Stroj", "ks", "1,00", "9,57", "9,57", "zdanit_zakl", "15", "1,43", "11,00"}),
              Radek({"Stroj", "ks", "1,00", "9,57", "9,57", "zdanit_zakl", "21", "2,01", "11,58"}), ""},
             {"základ zaokrouhlený nahoru",
              Radek({"Lišta", "m", "1,5", "3,33", "5,00", "zdanit_zakl", "21", "1,05", "6,05"}),
              Radek({"Lišta", "m", "1,5", "3,33", "5,00", "zdanit_zakl", "21", "1,05", "6,05"}), ""},
             {"základ, který počet a cena nedávají", mesice, mesice,
              "Položku nelze vložit: položku na řádku 3 s počtem MJ „3,00“ a cenou MJ „8 500,00“ program "
              "nepřevezme: počet MJ krát cena MJ dává základ 25 500,00, ale položka má základ „8 500,00“. "
              "Řádek zůstává, jak byl."},
             {"počet a cena bez základu", Radek({"Stroj", "ks", "3", "100", "", "zdanit_zakl", "21", "", ""}),
              Radek({"Stroj", "ks", "3", "100", "", "zdanit_zakl", "21", "", ""}),
              "Položku nelze vložit: položku na řádku 3 s počtem MJ „3“ a cenou MJ „100“ program "
              "nepřevezme: počet MJ krát cena MJ dává základ 300,00, ale položka základ nemá. Řádek "
              "zůstává, jak byl."},
             {"počet s tečkou",
              Radek({"Stroj", "ks", "2.5", "100,00", "250,00", "zdanit_zakl", "21", "52,50", "302,50"}),
              Radek({"Stroj", "ks", "2.5", "100,00", "250,00", "zdanit_zakl", "21", "52,50", "302,50"}),
              "Položku nelze vložit: položku na řádku 3 s počtem MJ „2.5“ a cenou MJ „100,00“ program "
              "nepřevezme: Kolonka \"Počet MJ\" obsahuje neplatný znak. Desetinná místa se oddělují "
              "čárkou, ne tečkou (např. 2,5). Řádek zůstává, jak byl."},
         }) {
        RadekPolozky radek = p.vlozeny;
        // Converted with toStdString so that a mismatch prints both messages readably next to the
        // const char* expectation.
        EXPECT_EQ(PrepocitejVlozenyRadek(radek, 3, 21, 12).toStdString(), p.zprava) << p.popis;
        EXPECT_EQ(radek, p.radek) << p.popis;
    }
}

// PrepocitejOdvozeneRadky applies both new rates to the whole array at once. Unlike
// PrepocitejRadkyTypu it is not limited to one supply type.
TEST(PrepocitejOdvozeneRadky, KazdyRadekSazbamiNoveFaktury) {
    // An invoice of 20 and 10 % derived at 21 and 12 %: every supply type follows, or, for a row
    // that cannot, nothing does.
    std::array<RadekPolozky, PocetRadkuPolozek> polozky{};
    polozky[0] = Radek({"Kurz", "", "", "", "1 787,50", "zdanit_zakl", "20", "357,50", "2 145,00"});
    polozky[1] = Radek({"Kniha", "", "", "", "500,00", "zdanit_sniz", "10", "50,00", "550,00"});
    polozky[2] = Radek({"Pojištění", "", "", "", "100,00", "osvoboz", "", "", "100,00"});
    std::array<RadekPolozky, PocetRadkuPolozek> odvozene = polozky;
    EXPECT_EQ(PrepocitejOdvozeneRadky(odvozene, 21, 12), "");
    // 1 787,50 × 21 % = 375,375, which rounds half up to 375,38; the total is 2 162,88.
    EXPECT_EQ(odvozene[0],
              Radek({"Kurz", "", "", "", "1 787,50", "zdanit_zakl", "21", "375,38", "2 162,88"}));
    EXPECT_EQ(odvozene[1], Radek({"Kniha", "", "", "", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}));
    // The exempt row with an empty rate gains the explicit rate "0" and VAT "0,00".
    EXPECT_EQ(odvozene[2], Radek({"Pojištění", "", "", "", "100,00", "osvoboz", "0", "0,00", "100,00"}));
    // Empty rows stay empty; they are not filled with zeros.
    EXPECT_EQ(odvozene[3], RadekPolozky{});

    // A 10^12 base at index 4 is one over the accepted maximum of 999 999 999 999,99. The message
    // counts rows from 1, so it names řádek 5.
    polozky[4] = Radek({"Stroj", "", "", "", "1 000 000 000 000,00", "osvoboz", "", "", ""});
    odvozene = polozky;
    EXPECT_EQ(PrepocitejOdvozeneRadky(odvozene, 21, 12),
              "Fakturu nelze odvodit: položku na řádku 5 se základem „1 000 000 000 000,00“ s novou sazbou "
              "program nespočítá. Přípustné jsou základy od -999 999 999 999,99 do 999 999 999 999,99 v "
              "celých haléřích. Nová faktura nebyla založena; položku ve vybrané faktuře upravte, nebo ji "
              "odstraňte.");
    // One bad row leaves the whole array untouched, including rows 0 to 2 that could have been
    // recomputed.
    EXPECT_EQ(odvozene, polozky);
}

TEST(PrepocitejRadkyTypu, ZakladMimoVypocetSazbuOdmitne) {
    // Files written elsewhere may hold bases that Výpočet does not give back as they stand: the
    // rows would keep VAT of the old rate under the new one. Nothing changes, and the message
    // names the row and its base.
    for (const char* zaklad :
         {"1 000 000 000 000,00", "-1 000 000 000 000,00", "5 000 000 000 000 000,00", "100,125", "1,2,3"}) {
        std::array<RadekPolozky, PocetRadkuPolozek> polozky{};
        polozky[0] = Radek({"Kurz", "", "", "", "1 000,00", "zdanit_zakl", "21", "210,00", "1 210,00"});
        // The bad row sits at index 3 between two valid rows of the same type, so the check proves
        // nothing changes anywhere. The message still names 1-based řádek 4.
        polozky[3] = Radek({"Stroj", "", "", "", zaklad, "zdanit_zakl", "21", "", ""});
        polozky[5] = Radek({"Text", "", "", "", "", "zdanit_zakl", "21", "", ""});
        const auto pred = polozky;
        const QString zprava = PrepocitejRadkyTypu(polozky, 0, 20, 12);
        EXPECT_EQ(polozky, pred) << zaklad;
        EXPECT_EQ(zprava, "Sazbu DPH nelze změnit: položku na řádku 4 se základem „" +
                              QString::fromUtf8(zaklad) +
                              "“ s novou sazbou program nespočítá. Přípustné jsou základy od "
                              "-999 999 999 999,99 do 999 999 999 999,99 v celých haléřích. Sazba zůstává "
                              "původní; položku upravte, nebo ji odstraňte.");
    }
    // A base that Výpočet takes, whose total at the new rate it refuses, names that total.
    std::array<RadekPolozky, PocetRadkuPolozek> polozky{};
    // The base itself is within range, but 999 999 999 999,99 × 10 % rounds to 100 000 000 000,00.
    // That pushes the total to 1 099 999 999 999,99, over the limit, so the refusal quotes that
    // total.
    polozky[0] = Radek({"", "", "", "", "999 999 999 999,99", "zdanit_zakl", "0", "", "999 999 999 999,99"});
    const auto pred = polozky;
    EXPECT_EQ(
        PrepocitejRadkyTypu(polozky, 0, 10, 12),
        "Sazbu DPH nelze změnit: položku na řádku 1 se základem „999 999 999 999,99“ s novou sazbou program "
        "nespočítá. Kolonka „Cena včetně DPH“ by vyšla mimo rozsah (1 099 999 999 999,99): přípustné jsou "
        "částky od -999 999 999 999,99 do 999 999 999 999,99. Sazba zůstává původní; položku upravte, nebo "
        "ji odstraňte.");
    EXPECT_EQ(polozky, pred);
    // Without a base, the VAT or the total of a row would stay counted at the old rate.
    for (const RadekPolozky& radek : {Radek({"", "", "", "", "", "zdanit_zakl", "21", "21,00", ""}),
                                      Radek({"", "", "", "", " ", "zdanit_zakl", "21", "", "121,00"})}) {
        polozky = {};
        polozky[2] = radek;
        EXPECT_EQ(
            PrepocitejRadkyTypu(polozky, 0, 20, 12),
            "Sazbu DPH nelze změnit: položku na řádku 3 s částkou DPH nebo cenou včetně DPH, ale bez "
            "základu, s novou sazbou program nespočítá. Sazba zůstává původní; položku upravte, nebo ji "
            "odstraňte.");
        EXPECT_EQ(polozky[2], radek);
    }
    // A large base whose total fits is recomputed.
    polozky = {};
    // 799 999 999 999,99 × 25 % = 199 999 999 999,9975, which rounds to 200 000 000 000,00. The
    // total lands exactly on the upper limit 999 999 999 999,99, so the limit is inclusive.
    polozky[0] = Radek({"", "", "", "", "799 999 999 999,99", "zdanit_zakl", "21", "", ""});
    EXPECT_EQ(PrepocitejRadkyTypu(polozky, 0, 25, 12), "");
    EXPECT_EQ(polozky[0], Radek({"", "", "", "", "799 999 999 999,99", "zdanit_zakl", "25",
                                 "200 000 000 000,00", "999 999 999 999,99"}));
}

// A new invoice of the settings' rates 21 and 12 with a row of each supply type, saved.
struct FakturaSRadky : Okno {
    // The settings text sets base 21 and reduced 12. Ano answers the question that
    // Akce_NovaFaktura asks, and the Odpovedi scope ends right after the trigger. Rows are filled
    // 1-based through Vypln, the recapitulation is recomputed before saving, and the save must
    // clear the changed mark.
    FakturaSRadky()
        : Okno(Sazby21a12) {
        {
            Odpovedi odpovedi({Ano()});
            akce("Akce_NovaFaktura")->trigger();
        }
        const RadekPolozky radky[] = {
            ::Radek(
                {"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "21", "210,00", "1 210,00"}),
            ::Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}),
            ::Radek({"Pojištění", "", "1,00", "100,00", "100,00", "osvoboz", "0", "", "100,00"}),
        };
        // The nine row columns are: description, unit, quantity, unit price, base, type code,
        // rate, VAT and total with VAT.
        for (int r = 0; r < 3; ++r) Vypln(r + 1, radky[r]);
        h().PrepocitejRekapitulaci();
        akce("Akce_UlozitFakturu")->trigger();
        EXPECT_FALSE(h().JeZmeneno());
    }
    QSpinBox* sazba(const char* jmeno) { return w<QSpinBox>(jmeno); }
    // Reads the JSON of the invoice currently open from disk. If the file cannot be opened the
    // test fails there and an empty object is returned.
    QJsonObject Soubor() {
        QFile f(h().CestaOtevreneFaktury());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(f.readAll()).object();
    }
};

// One Down step takes the base rate from 21 to 20. The change must mark the invoice, enable
// saving, and recompute the base row and the recapitulation at once.
TEST(SazbaFaktury, ZmenaUzivatelemOznaciAPrepocitaRadkyARekapitulaci) {
    FakturaSRadky o;
    QSpinBox* zakl = o.sazba("Ed_SazbaDPHZakl");
    zakl->setFocus();
    QTest::keyClick(zakl, Qt::Key_Down);
    EXPECT_EQ(zakl->value(), 20);
    EXPECT_TRUE(o.h().JeZmeneno());
    EXPECT_TRUE(o.akce("Akce_UlozitFakturu")->isEnabled());
    EXPECT_EQ(o.Radek(1), Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "20", "200,00",
                                 "1 200,00"}));
    EXPECT_EQ(o.Radek(2),
              Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}));
    EXPECT_EQ(o.Rekapitulace(1), QStringList({"20", "1 000,00", "200,00", "1 200,00"}));
    EXPECT_EQ(o.Rekapitulace(2), QStringList({"12", "500,00", "60,00", "560,00"}));
    EXPECT_EQ(o.Rekapitulace(4), QStringList({"", "1 600,00", "260,00", "1 860,00"}));
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "1 860,00");

    // What is saved states the rate the rows were computed at.
    o.akce("Akce_UlozitFakturu")->trigger();
    const QJsonObject soubor = o.Soubor();
    // In the file, the invoice rate and the row's dph_sazba must agree, both 20.
    EXPECT_EQ(soubor["sazba_dph_zakl"].toInt(), 20);
    const QJsonObject radek = soubor["tabulka"].toArray()[0].toObject();
    EXPECT_EQ(radek["dph_sazba"].toDouble(), 20);
    EXPECT_EQ(radek["dph_castka"].toDouble(), 200);
    EXPECT_EQ(radek["cena_vc_dph"].toDouble(), 1200);
    const QJsonObject rekapitulace = soubor["rekapitulace"].toArray()[0].toObject();
    EXPECT_EQ(rekapitulace["dph_sazba"].toDouble(), 20);
    EXPECT_EQ(rekapitulace["dph_castka"].toDouble(), 200);
    EXPECT_EQ(soubor["celkem_k_uhrade"].toDouble(), 1860);
}

TEST(SazbaFaktury, NactenaSazbaNicNezmeni) {
    // The program sets the rates when it reads an invoice: the rows stay as stored, unmarked.
    FakturaSRadky o;
    // The snapshot is taken only to learn the invoice number, which is needed to build the file
    // path after closing.
    const SnimekFaktury ulozena = o.h().SnimekEditoru();
    o.akce("Akce_ZavritFakturu")->trigger();
    // The path is the folder, then the current year from the settings, then the number with .json.
    QFile f(o.slozka.path() + "/" + QString::number(o.h().Nastaveni().AktualniRok) + "/" + ulozena.cislo +
            ".json");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    // This edits the rate directly in the saved text. It relies on the saver writing the key and
    // value with exactly this spacing; if it does not, nothing is replaced and the check at 326
    // fails.
    text.replace("\"sazba_dph_zakl\": 21", "\"sazba_dph_zakl\": 15");
    f.seek(0);
    f.write(text);
    f.close();
    {
        // Potvrd answers the dialog that Akce_OtevritFakturu shows to pick the file.
        Odpovedi otevrit{Potvrd()};
        o.akce("Akce_OtevritFakturu")->trigger();
    }
    EXPECT_EQ(o.sazba("Ed_SazbaDPHZakl")->value(), 15);
    EXPECT_FALSE(o.h().JeZmeneno());
    // The rows keep the 21 % they were stored with, although the invoice now says 15. Setting a
    // rate on load must not recompute anything.
    EXPECT_EQ(o.Radek(1), Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "21", "210,00",
                                 "1 210,00"}));
}

TEST(SazbaFaktury, ZakladMimoVypocetVratiSazbu) {
    // An invoice saved with a base of 10^12 at the base rate: the user's change of that rate is
    // refused with the message, the field shows the old rate again, and nothing is marked
    // changed; the reduced rate still changes.
    FakturaSRadky o;
    // Row 4 gets a base of 10^12 with a matching VAT and total. It is saved like that, so the file
    // holds a base that the rate change later has to refuse.
    const RadekPolozky velky = Radek({"Stroj", "ks", "1,00", "", "1 000 000 000 000,00", "zdanit_zakl", "21",
                                      "210 000 000 000,00", "1 210 000 000 000,00"});
    o.Vypln(4, velky);
    o.h().PrepocitejRekapitulaci();
    o.akce("Akce_UlozitFakturu")->trigger();
    ASSERT_FALSE(o.h().JeZmeneno());
    const QJsonObject ulozeny = o.Soubor();
    const QStringList rekapitulace = o.Rekapitulace(1);

    QSpinBox* zakl = o.sazba("Ed_SazbaDPHZakl");
    zakl->setFocus();
    // Both directions are refused with the same message, and after each one the field must show 21
    // again, in both its value and its text.
    for (const Qt::Key klavesa : {Qt::Key_Down, Qt::Key_Up}) {
        Odpovedi okna{
            Zprava("Sazbu DPH nelze změnit: položku na řádku 4 se základem „1 000 000 000 000,00“ s "
                   "novou sazbou program nespočítá. Přípustné jsou základy od -999 999 999 999,99 do "
                   "999 999 999 999,99 v celých haléřích. Sazba zůstává původní; položku upravte, "
                   "nebo ji odstraňte.")};
        QTest::keyClick(zakl, klavesa);
        EXPECT_EQ(zakl->value(), 21);
        EXPECT_EQ(zakl->text(), "21");
    }
    {
        // Typed over: refused as it is confirmed.
        zakl->selectAll();
        // Typed digits alone do not trigger the check; Return confirms them.
        QTest::keyClicks(zakl, "20");
        Odpovedi okna{Zprava(QString())};
        QTest::keyClick(zakl, Qt::Key_Return);
        EXPECT_EQ(zakl->value(), 21);
        EXPECT_EQ(zakl->text(), "21");
    }
    // The refusals leave the invoice unmarked, and row 1, which could have been recomputed, stays
    // at 21 %.
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_EQ(o.Radek(1), Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "21", "210,00",
                                 "1 210,00"}));
    EXPECT_EQ(o.Rekapitulace(1), rekapitulace);

    QSpinBox* sniz = o.sazba("Ed_SazbaDPHSniz");
    sniz->setFocus();
    // The reduced rate has no row out of range, so 12 → 11 goes through and marks the invoice.
    QTest::keyClick(sniz, Qt::Key_Down);
    EXPECT_EQ(sniz->value(), 11);
    EXPECT_TRUE(o.h().JeZmeneno());
    o.akce("Akce_UlozitFakturu")->trigger();
    const QJsonObject soubor = o.Soubor();
    EXPECT_EQ(soubor["sazba_dph_zakl"].toInt(), 21);
    EXPECT_EQ(soubor["sazba_dph_sniz"].toInt(), 11);
    // In the file, the large row at index 3 and the base-rate recapitulation line are
    // byte-identical to the earlier save.
    EXPECT_EQ(soubor["tabulka"].toArray()[3], ulozeny["tabulka"].toArray()[3]);
    EXPECT_EQ(soubor["rekapitulace"].toArray()[0], ulozeny["rekapitulace"].toArray()[0]);
}

// "Ukončit program" in the error dialog.
Odpovedi::Krok UkoncitProgram() {
    // The step checks the dialog's object name, then presses its Abort button and hands back the
    // resulting code. A dialog that is not a QMessageBox is rejected, so the step never
    // dereferences a null box.
    return [](QDialog& okno) {
        auto* box = qobject_cast<QMessageBox*>(&okno);
        EXPECT_EQ(okno.objectName(), "ChybovyDialog");
        if (!box) return int(QDialog::Rejected);
        box->button(QMessageBox::Abort)->click();
        return box->result();
    };
}

// The question of every way out with an unsaved invoice, answered with `odpoved`.
Odpovedi::Krok OtazkaNaUlozeni(Odpovedi::Krok odpoved) {
    // Checks the name, the title and, for message boxes, the question text. It then lets the
    // wrapped step answer, so one helper covers Ano, Ne and Zrušit.
    return [odpoved](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "Dotaz");
        EXPECT_EQ(okno.windowTitle(), "Pozor");
        if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
            EXPECT_EQ(box->text(), "Faktura byla změněna. Chcete změny uložit?");
        }
        return odpoved(okno);
    };
}

TEST(UkoncitProgram, PtaSeJakoKonec) {
    struct Pripad {
        const char* odpoved;
        Odpovedi::Krok krok;
        bool oknoZustane;
        const char* ulozenyPredmet;
    };
    // Zrušit keeps the window and leaves the file as first saved with an empty subject. Ne closes
    // without saving. Ano saves "Změněno" and closes.
    for (const Pripad& p :
         {Pripad{"Zrušit", Zrusit(), true, ""}, {"Ne", Ne(), false, ""}, {"Ano", Ano(), false, "Změněno"}}) {
        FakturaSRadky o;
        o.h().show();
        o.ed("Ed_predmet")->setText("Změněno");
        ASSERT_TRUE(o.h().JeZmeneno());
        {
            // The steps are consumed in order: first the error dialog raised by the thrown Chyba,
            // then the save question it leads to.
            Odpovedi okna{UkoncitProgram(), OtazkaNaUlozeni(p.krok)};
            SpustObsluhu([] { throw Chyba("Soubor nelze přečíst."); });
            // The window is closed once the failed handler has been left.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(o.h().isVisible(), p.oknoZustane) << p.odpoved;
        EXPECT_EQ(o.Soubor()["predmet"].toString(), QString::fromUtf8(p.ulozenyPredmet)) << p.odpoved;
    }
}

// The main window shown with a change not saved, the cursor on the first empty item row.
void ZmenenaSKurzoremNaPrazdnemRadku(FakturaSRadky& o) {
    // The main window must be shown, because the visibility checks and the closing depend on it.
    // Grid row 4 is the row whose contents Radek(5) reports.
    o.h().show();
    o.ed("Ed_predmet")->setText("Změněno");
    o.w<QTableWidget>("Grid")->setCurrentCell(4, 0);
}

// In the item editor: a count that does not read as a number, a supply type, and the computation
// that fails on the count.
void VypocetSChybou(QDialog& editor) {
    // "1,2,3" does not read as a number, so the computation triggered by Tl_Vypocet fails on the
    // count. MenuItem1 picks the base-rate supply type first.
    editor.findChild<QLineEdit*>("Ed_PocetMJ")->setText("1,2,3");
    editor.findChild<QLineEdit*>("Ed_CenaMJ")->setText("10");
    editor.findChild<QAction*>("MenuItem1")->trigger();
    editor.findChild<QPushButton*>("Tl_Vypocet")->click();
}

TEST(UkoncitProgram, BezZmenKonciHned) {
    FakturaSRadky o;
    o.h().show();
    {
        Odpovedi okna{UkoncitProgram()};
        SpustObsluhu([] { throw Chyba("Soubor nelze přečíst."); });
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(o.h().isVisible());
}

TEST(UkoncitProgram, ZDialoguNadOknem) {
    // An error in the item editor: the main window asks while the editor still holds the row
    // being typed. "Zrušit" leaves the editor open with it; "Ne" closes the editor as by Storno
    // and ends the program without asking again.
    struct Pripad {
        const char* odpoved;
        Odpovedi::Krok krok;
        bool editorZustane;
    };
    for (const Pripad& p : {Pripad{"Zrušit", Zrusit(), true}, {"Ne", Ne(), false}}) {
        FakturaSRadky o;
        ZmenenaSKurzoremNaPrazdnemRadku(o);
        bool editorOtevren = false;
        QString pocet;
        {
            // The editor is shown modal but not exec'd, so this step drives it itself and returns
            // its result. Visibility and the count are sampled after the error has been handled by
            // the later steps.
            Odpovedi okna{[&](QDialog& editor) {
                              editor.setWindowModality(Qt::ApplicationModal);
                              editor.show();
                              VypocetSChybou(editor);
                              QCoreApplication::processEvents();
                              editorOtevren = editor.isVisible();
                              pocet = editor.findChild<QLineEdit*>("Ed_PocetMJ")->text();
                              return editor.result();
                          },
                          UkoncitProgram(), OtazkaNaUlozeni(p.krok)};
            o.akce("Akce_PolozkaEditace")->trigger();
        }
        EXPECT_EQ(editorOtevren, p.editorZustane) << p.odpoved;
        // In both answers the typed count survives until the editor closes, so the failed
        // computation never cleared it.
        EXPECT_EQ(pocet, "1,2,3") << p.odpoved;
        // The main window's visibility follows the same answer as the editor's: Zrušit keeps both,
        // Ne ends both.
        EXPECT_EQ(o.h().isVisible(), p.editorZustane) << p.odpoved;
        // Nothing from the unfinished editor reaches the item table.
        EXPECT_EQ(o.h().BunkaPolozky(1, 5), "") << p.odpoved;
    }
}

// Grid row 4 corresponds to Radek(5). Each pass first empties that row through Vypln so that every
// case starts from the same blank row.
TEST(KlavesniceEditacePolozky, PlneniKlavesamiARadekUlozen) {
    FakturaSRadky o;
    Aktivuj(o.h());
    o.w<QTableWidget>("Grid")->setCurrentCell(4, 0);
    struct Pripad {
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
        const char* polozka;
        RadekPolozky radek;
    };
    // Each key that opens the menu; the arrows go to the type and Enter chooses it.
    for (const Pripad& p : {
             // 2 × 400 = 800. At 21 % that gives 168,00 and 968,00; at 12 % it gives 96,00 and
             // 896,00; the exempt type gives 0,00 with the total 800,00.
             Pripad{Qt::Key_Space, Qt::NoModifier, "MenuItem1",
                    Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_zakl", "21", "168,00",
                           "968,00"})},
             {Qt::Key_Return, Qt::NoModifier, "MenuItem2",
              Radek(
                  {"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_sniz", "12", "96,00", "896,00"})},
             {Qt::Key_F4, Qt::NoModifier, "MenuItem3",
              Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "osvoboz", "0", "0,00", "800,00"})},
             {Qt::Key_Down, Qt::AltModifier, "MenuItem1",
              Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_zakl", "21", "168,00",
                     "968,00"})},
         }) {
        o.Vypln(5, RadekPolozky{});
        Odpovedi okna{[&](QDialog& editor) {
            editor.setWindowModality(Qt::ApplicationModal);
            Aktivuj(editor);
            EXPECT_EQ(Fokus(), "Ed_OznaceniDodavky");
            Napis("Konzultace");
            Klavesa(Qt::Key_Tab);
            EXPECT_EQ(Fokus(), "Ed_PopiskaPlneni");
            Klavesa(p.klavesa, p.modifikatory);
            auto* nabidka = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_TRUE(nabidka && nabidka->objectName() == "PopupMenu1") << p.klavesa;
            // With no popup open, the step bails out rejected instead of dereferencing a null
            // menu.
            if (!nabidka) return int(QDialog::Rejected);
            // Down is pressed until the wanted item is active, at most four times, so a wrong menu
            // cannot loop forever. Enter must then close the popup and leave focus on the type
            // field.
            for (int i = 0;
                 i < 4 && !(nabidka->activeAction() && nabidka->activeAction()->objectName() == p.polozka);
                 ++i)
                Klavesa(Qt::Key_Down);
            Klavesa(Qt::Key_Return);
            EXPECT_FALSE(QApplication::activePopupWidget());
            EXPECT_EQ(Fokus(), "Ed_PopiskaPlneni");
            Klavesa(Qt::Key_Tab);
            Napis("hod");
            Klavesa(Qt::Key_Tab);
            Napis("2");
            Klavesa(Qt::Key_Tab);
            Napis("400");
            Klavesa(Qt::Key_Return); // Výpočet, the default button
            // Tab is pressed up to 20 times to reach Tl_Ok, so the test does not depend on the
            // exact tab order. Space then presses it and must close the editor.
            for (int i = 0; i < 20 && Fokus() != "Tl_Ok"; ++i) Klavesa(Qt::Key_Tab);
            Klavesa(Qt::Key_Space);
            EXPECT_FALSE(editor.isVisible());
            return editor.result();
        }};
        o.akce("Akce_PolozkaEditace")->trigger();
        EXPECT_EQ(o.Radek(5), p.radek) << p.klavesa;
    }
}

TEST(KlavesniceEditacePolozky, NabidkaZacinaNaZvolenemTypu) {
    FakturaSRadky o;
    Aktivuj(o.h());
    // The row of the reduced rate is chosen, so the menu must open with MenuItem2 already active
    // rather than the first item.
    o.w<QTableWidget>("Grid")->setCurrentCell(1, 0); // the row of the reduced rate
    Odpovedi okna{[&](QDialog& editor) {
        editor.setWindowModality(Qt::ApplicationModal);
        Aktivuj(editor);
        Klavesa(Qt::Key_Tab);
        Klavesa(Qt::Key_F4);
        auto* nabidka = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(nabidka && nabidka->activeAction() &&
                    nabidka->activeAction()->objectName() == "MenuItem2");
        Klavesa(Qt::Key_Escape);
        EXPECT_FALSE(QApplication::activePopupWidget());
        // Esc closed only the menu; Storno closes the editor.
        EXPECT_TRUE(editor.isVisible());
        // Closing by reject returns Rejected, so nothing is written to the row.
        editor.reject();
        return editor.result();
    }};
    o.akce("Akce_PolozkaEditace")->trigger();
}

TEST(KlavesniceHlavnihoOkna, AltSPismenemOtevreNabidkuANicNenapise) {
    FakturaSRadky o;
    Aktivuj(o.h());
    QLineEdit* odberatel = o.ed("Ed_odberatel");
    odberatel->setFocus();
    struct Pripad {
        Qt::Key klavesa;
        const char* nabidka;
    };
    // Each underlined letter opens its menu by object name. X and 8 belong to no menu, so nothing
    // opens. In every case the focused field must not receive the letter and the invoice must stay
    // unmarked.
    for (const Pripad& p : {Pripad{Qt::Key_S, "HMenu_Soubor"},
                            {Qt::Key_P, "HMenu_Polozky"},
                            {Qt::Key_T, "HMenu_Sestavy"},
                            {Qt::Key_N, "HMenu_Nastroje"},
                            {Qt::Key_V, "HMenu_Help"},
                            {Qt::Key_X, ""},
                            {Qt::Key_8, ""}}) {
        QTest::keyClick(odberatel, p.klavesa, Qt::AltModifier);
        QWidget* otevrena = QApplication::activePopupWidget();
        EXPECT_EQ(otevrena ? otevrena->objectName() : QString(), p.nabidka) << p.klavesa;
        // The open popup is closed before the next key, so each case starts with no menu open.
        if (otevrena) otevrena->close();
        EXPECT_EQ(odberatel->text(), "") << p.klavesa;
        EXPECT_FALSE(o.h().JeZmeneno()) << p.klavesa;
    }
}

TEST(KlavesniceOken, AltSPismenemNenapiseDoPoleZadnehoOkna) {
    // A dialog of its own: Alt with a letter types into no field, its button's letter still
    // presses it, and Ctrl+Alt (AltGr on some desktops) still types.
    QDialog okno;
    auto* rozvrzeni = new QVBoxLayout(&okno);
    auto* pole = new QLineEdit(&okno);
    auto* cislo = new QSpinBox(&okno);
    auto* text = new QPlainTextEdit(&okno);
    // The & makes U the button's mnemonic, and its clicked signal accepts the dialog.
    auto* tlacitko = new QPushButton("&Uložit", &okno);
    for (QWidget* prvek : std::initializer_list<QWidget*>{pole, cislo, text, tlacitko})
        rozvrzeni->addWidget(prvek);
    QObject::connect(tlacitko, &QPushButton::clicked, &okno, &QDialog::accept);
    Aktivuj(okno);
    const auto obsah = [&] { return QStringList{pole->text(), cislo->text(), text->toPlainText()}; };
    for (QWidget* prvek : std::initializer_list<QWidget*>{pole, cislo, text}) {
        prvek->setFocus();
        // Q, Z and 8 with Alt have no mnemonic in this dialog. None of them may reach the focused
        // widget, which is checked for a line edit, a spin box and a plain text edit.
        for (const Qt::Key klavesa : {Qt::Key_Q, Qt::Key_Z, Qt::Key_8})
            QTest::keyClick(prvek, klavesa, Qt::AltModifier);
        EXPECT_EQ(obsah(), QStringList({"", "0", ""})) << prvek->metaObject()->className();
    }
    pole->setFocus();
    // Ctrl+Alt is passed through as a character, so "@" is typed. Ordinary typing afterwards still
    // works.
    QTest::keyClick(pole, '@', Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClicks(pole, "a1");
    EXPECT_EQ(pole->text(), "@a1");
    // Alt+U presses the &Uložit button. Its click animates before accept, hence the wait rather
    // than an immediate check.
    QTest::keyClick(pole, Qt::Key_U, Qt::AltModifier);
    // A button pressed by its letter shows itself pressed for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return okno.result() == QDialog::Accepted; }));
    EXPECT_EQ(pole->text(), "@a1");
}

TEST(KlavesniceOken, AltSPismenemNenapiseDoEditacePolozky) {
    FakturaSRadky o;
    Aktivuj(o.h());
    o.w<QTableWidget>("Grid")->setCurrentCell(4, 0);
    QString oznaceni, pocet;
    Odpovedi okna{[&](QDialog& editor) {
        editor.setWindowModality(Qt::ApplicationModal);
        Aktivuj(editor);
        Napis("Mouka");
        // Alt with letters that are not mnemonics of the editor must leave the typed "Mouka"
        // unchanged. The same holds for the count field at 643.
        for (const Qt::Key klavesa : {Qt::Key_Q, Qt::Key_V, Qt::Key_X}) Klavesa(klavesa, Qt::AltModifier);
        oznaceni = editor.findChild<QLineEdit*>("Ed_OznaceniDodavky")->text();
        editor.findChild<QLineEdit*>("Ed_PocetMJ")->setFocus();
        Napis("2");
        Klavesa(Qt::Key_Z, Qt::AltModifier);
        pocet = editor.findChild<QLineEdit*>("Ed_PocetMJ")->text();
        // The count is emptied before reject, so the editor closes with an empty count rather than
        // the typed one.
        editor.findChild<QLineEdit*>("Ed_PocetMJ")->clear();
        editor.reject();
        return editor.result();
    }};
    o.akce("Akce_PolozkaEditace")->trigger();
    EXPECT_EQ(oznaceni, "Mouka");
    EXPECT_EQ(pocet, "2");
}

TEST(KlavesniceHlavnihoOkna, F10OtevreNabidky) {
    FakturaSRadky o;
    Aktivuj(o.h());
    o.ed("Ed_cislo")->setFocus();
    // F10 opens the first menu of the menu bar, HMenu_Soubor, even though focus is in a line edit.
    Klavesa(Qt::Key_F10);
    QWidget* otevrena = QApplication::activePopupWidget();
    ASSERT_TRUE(otevrena);
    EXPECT_EQ(otevrena->objectName(), "HMenu_Soubor");
    // The arrows go on along the menu bar.
    Klavesa(Qt::Key_Right);
    otevrena = QApplication::activePopupWidget();
    ASSERT_TRUE(otevrena);
    EXPECT_EQ(otevrena->objectName(), "HMenu_Polozky");
    // The first Escape closes the popup and the second leaves the menu bar. The fields and the
    // changed mark stay untouched.
    Klavesa(Qt::Key_Escape);
    Klavesa(Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_FALSE(o.h().JeZmeneno());
}

TEST(PodminkaFiltru, TitulekCely) {
    // The overview's filter box: its caption must fit whole beside the title bar's buttons, and
    // the box must not be made narrower than that.
    QTemporaryDir slozka;
    // An overview window is built on a temporary folder, with the trailing slash included in the
    // path. Its filter action must show the dialog exactly once.
    Tprehled prehled(nullptr, slozka.path() + "/", 2026, "CZK");
    int ukazano = 0;
    {
        Odpovedi okna{[&](QDialog& okno) {
            ++ukazano;
            EXPECT_EQ(okno.windowTitle(), "Podmínka filtru");
            okno.show();
            QCoreApplication::processEvents();
            // The shown width and the minimum width must both be at least the width that
            // SirkaTitulku gives for the caption.
            EXPECT_GE(okno.width(), SirkaTitulku(okno.windowTitle()));
            EXPECT_GE(okno.minimumWidth(), SirkaTitulku(okno.windowTitle()));
            okno.reject();
            return okno.result();
        }};
        prehled.findChild<QAction*>("Akce_Filtr")->trigger();
    }
    EXPECT_EQ(ukazano, 1);
}

TEST(UkoncitProgram, SmyckaProgramuSkonci) {
    // In the running program the closed main window ends the message loop, also from inside the
    // item editor's own loop, where the error came.
    FakturaSRadky o;
    ZmenenaSKurzoremNaPrazdnemRadku(o);
    bool editorSkoncil = false;
    Odpovedi okna{[&](QDialog& editor) {
                      // The failing computation is queued with a zero timer, so it runs inside
                      // editor.exec()'s own loop, not before the loop starts.
                      QTimer::singleShot(0, &editor, [&editor] { VypocetSChybou(editor); });
                      const int vysledek = editor.exec();
                      editorSkoncil = true;
                      return vysledek;
                  },
                  UkoncitProgram(), OtazkaNaUlozeni(Ne())};
    // The editing action is also queued, so it runs only after QApplication::exec has started.
    QTimer::singleShot(0, o.akce("Akce_PolozkaEditace"), &QAction::trigger);
    bool vyprselo = false;
    // This is a watchdog: if the loop does not end within 5000 ms, exec returns 1 and vyprselo is
    // set, which fails the test rather than hanging it.
    QTimer::singleShot(5000, qApp, [&vyprselo] {
        vyprselo = true;
        QCoreApplication::exit(1);
    });
    // Closing the main window from inside the nested editor loop must still end the outer loop
    // normally with 0. The editor's exec must return too, which editorSkoncil records.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(vyprselo);
    EXPECT_TRUE(editorSkoncil);
    EXPECT_FALSE(o.h().isVisible());
    // Ne was answered, so the subject stays as first saved, empty.
    EXPECT_EQ(o.Soubor()["predmet"].toString(), "");
}

TEST(SazbaFaktury, PsanaSazbaPlatiAzPotvrzena) {
    // "10" typed over the reduced rate of 12 % counts when confirmed, never its first digit on the
    // way; a menu opened meanwhile confirms nothing.
    struct Pripad {
        const char* potvrzeni;
        std::function<void()> potvrd;
        const char* sazba;
        const char* dph;
        const char* celkem;
    };
    for (const Pripad& p : {
             // After typing "10", Enter and Tab confirm 10. Up confirms and then steps once, so
             // 11: 500 × 11 % = 55,00, total 555,00. At 10 % it is 50,00 and 550,00.
             Pripad{"Enter", [] { Klavesa(Qt::Key_Return); }, "10", "50,00", "550,00"},
             {"Tab", [] { Klavesa(Qt::Key_Tab); }, "10", "50,00", "550,00"},
             {"šipka nahoru", [] { Klavesa(Qt::Key_Up); }, "11", "55,00", "555,00"},
             {"nabídka a pak Enter",
              [] {
                  // Opening and closing the menu must return focus to the field with the typed
                  // text still unconfirmed, its value still 12. Only the Return afterwards applies
                  // 10.
                  Klavesa(Qt::Key_F10);
                  EXPECT_TRUE(QApplication::activePopupWidget());
                  Klavesa(Qt::Key_Escape);
                  Klavesa(Qt::Key_Escape);
                  EXPECT_EQ(Fokus(), "Ed_SazbaDPHSniz");
                  EXPECT_EQ(QApplication::focusWidget()->property("value").toInt(), 12);
                  Klavesa(Qt::Key_Return);
              },
              "10", "50,00", "550,00"},
         }) {
        FakturaSRadky o;
        Aktivuj(o.h());
        QSpinBox* sniz = o.sazba("Ed_SazbaDPHSniz");
        sniz->setFocus();
        sniz->selectAll();
        const RadekPolozky kniha = o.Radek(2);
        // After each digit, including the first "1", the value, row 2 and the changed mark must
        // stay as before. The intermediate 1 % is never applied.
        for (const char* cislice : {"1", "0"}) {
            Napis(cislice);
            EXPECT_EQ(sniz->value(), 12) << p.potvrzeni;
            EXPECT_EQ(o.Radek(2), kniha) << p.potvrzeni;
            EXPECT_FALSE(o.h().JeZmeneno()) << p.potvrzeni;
        }
        EXPECT_EQ(sniz->text(), "10");
        p.potvrd();
        EXPECT_EQ(sniz->text(), p.sazba) << p.potvrzeni;
        EXPECT_TRUE(o.h().JeZmeneno()) << p.potvrzeni;
        EXPECT_EQ(o.Radek(2),
                  Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", p.sazba, p.dph, p.celkem}))
            << p.potvrzeni;
        EXPECT_EQ(o.Rekapitulace(2), QStringList({p.sazba, "500,00", p.dph, p.celkem})) << p.potvrzeni;
        // The window is hidden before the next pass, so a new FakturaSRadky starts without the
        // previous one shown.
        o.h().hide();
    }
}

TEST(SazbaFaktury, SazbaMimoRozsahSeOhlasiANicNezmeni) {
    struct Pripad {
        const char* pole;
        Qt::Key potvrzeni;
        const char* zprava;
    };
    for (const Pripad& p : {
             // Both rates accept 0 to 50 %. The message states the typed 60 and the rate kept.
             // Return, Tab and Up all reach the same check, Up included, although it would also
             // step.
             Pripad{"Ed_SazbaDPHZakl", Qt::Key_Return,
                    "Základní sazba DPH 60 % je mimo rozsah: přípustné jsou sazby od 0 do 50 %. Sazba "
                    "zůstává 21 %."},
             {"Ed_SazbaDPHZakl", Qt::Key_Tab,
              "Základní sazba DPH 60 % je mimo rozsah: přípustné jsou sazby od 0 do 50 %. Sazba zůstává 21 "
              "%."},
             {"Ed_SazbaDPHSniz", Qt::Key_Up,
              "Snížená sazba DPH 60 % je mimo rozsah: přípustné jsou sazby od 0 do 50 %. Sazba zůstává 12 "
              "%."},
         }) {
        FakturaSRadky o;
        Aktivuj(o.h());
        const SnimekFaktury pred = o.h().SnimekEditoru();
        QSpinBox* sazba = o.sazba(p.pole);
        const QString puvodni = sazba->text();
        sazba->setFocus();
        sazba->selectAll();
        {
            // Kept as typed, and nothing recomputed at its "6".
            Odpovedi zadna;
            Napis("60");
            EXPECT_EQ(sazba->text(), "60") << p.potvrzeni;
            EXPECT_EQ(o.h().SnimekEditoru().polozky, pred.polozky) << p.potvrzeni;
        }
        {
            Odpovedi okna{Zprava(QString::fromUtf8(p.zprava))};
            Klavesa(p.potvrzeni);
        }
        // After the message the field shows the original text again. The snapshot's rates, rows
        // and recapitulation all equal the ones before typing.
        EXPECT_EQ(sazba->text(), puvodni) << p.potvrzeni;
        const SnimekFaktury po = o.h().SnimekEditoru();
        EXPECT_EQ(po.sazba_dph_zakl, pred.sazba_dph_zakl) << p.potvrzeni;
        EXPECT_EQ(po.sazba_dph_sniz, pred.sazba_dph_sniz) << p.potvrzeni;
        EXPECT_EQ(po.polozky, pred.polozky) << p.potvrzeni;
        EXPECT_EQ(po.rekapitulace, pred.rekapitulace) << p.potvrzeni;
        EXPECT_FALSE(o.h().JeZmeneno()) << p.potvrzeni;
        o.h().hide();
    }
}

TEST(SazbaFaktury, SkryteOknoPsanouSazbuNepotvrdi) {
    // The window hidden (minimised) while a rate is being typed: the rate stays the one the rows
    // were computed at, and the field shows it again.
    FakturaSRadky o;
    Aktivuj(o.h());
    QSpinBox* zakl = o.sazba("Ed_SazbaDPHZakl");
    zakl->setFocus();
    zakl->selectAll();
    Napis("2");
    // Hiding the window while "2" is typed but unconfirmed must discard it, not apply 2 %.
    o.h().hide();
    EXPECT_EQ(zakl->value(), 21);
    EXPECT_EQ(zakl->text(), "21");
    EXPECT_EQ(o.h().SnimekEditoru().sazba_dph_zakl, 21);
    EXPECT_EQ(o.Radek(1)[6], "21");
    EXPECT_FALSE(o.h().JeZmeneno());
}

TEST(SazbaFaktury, KoleckoMeniSazbuJenVPoliSKlavesnici) {
    // The wheel turned over the rate on its way down the form changes nothing; once the user
    // has clicked into the rate it steps it like an arrow.
    FakturaSRadky o;
    Aktivuj(o.h());
    QSpinBox* zakl = o.sazba("Ed_SazbaDPHZakl");
    o.ed("Ed_predmet")->setFocus();
    const RadekPolozky kurz = o.Radek(1);
    // The wheel is turned over the rate while focus is elsewhere. It must neither step the value
    // nor take focus to the rate field.
    kolecko_pomoc::Otoc(zakl, 1);
    EXPECT_EQ(zakl->value(), 21);
    EXPECT_EQ(Fokus(), "Ed_predmet");
    EXPECT_EQ(o.Radek(1), kurz);
    EXPECT_FALSE(o.h().JeZmeneno());

    // The click goes to the spin box's inner line edit. After that the field has focus, and a
    // wheel step of +1 gives 22: 1 000 × 22 % = 220,00, total 1 220,00.
    QTest::mouseClick(zakl->findChild<QLineEdit*>(), Qt::LeftButton);
    EXPECT_EQ(Fokus(), "Ed_SazbaDPHZakl");
    kolecko_pomoc::Otoc(zakl, 1);
    EXPECT_EQ(zakl->value(), 22);
    EXPECT_EQ(o.Radek(1), Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "22", "220,00",
                                 "1 220,00"}));
    EXPECT_TRUE(o.h().JeZmeneno());
}

TEST(SazbaFaktury, PsanaSazbaPlatiPredUlozenimAZavrenim) {
    // "10" typed over the reduced rate of 12 %, and then, without Enter or Tab, the invoice saved
    // or closed: the saved invoice states 10 % and its rows are taxed at 10 %, as the field shows.
    // Ctrl+S saves it and closing asks although nothing else was changed.
    struct Pripad {
        const char* prikaz;
        std::function<void(FakturaSRadky&)> spust;
        bool otevrena; // the invoice is still open afterwards
    };
    // Only in the Zavřít fakturu case is the invoice closed afterwards. After Ctrl+S, and after a
    // window close answered with Ano, the invoice is still open.
    for (const Pripad& p : {
             Pripad{"Ctrl+S", [](FakturaSRadky&) { Klavesa(Qt::Key_S, Qt::ControlModifier); }, true},
             {"Ctrl+S po změně předmětu",
              [](FakturaSRadky& o) {
                  o.ed("Ed_predmet")->setText("Změněno");
                  Klavesa(Qt::Key_S, Qt::ControlModifier);
              },
              true},
             {"Zavřít fakturu",
              [](FakturaSRadky& o) {
                  // Closing must ask even though only the unconfirmed rate differs, and Ano saves
                  // it first.
                  Odpovedi okna{OtazkaNaUlozeni(Ano())};
                  o.akce("Akce_ZavritFakturu")->trigger();
              },
              false},
             {"zavření okna",
              [](FakturaSRadky& o) {
                  Odpovedi okna{OtazkaNaUlozeni(Ano())};
                  EXPECT_TRUE(o.h().close());
              },
              true},
         }) {
        FakturaSRadky o;
        Aktivuj(o.h());
        const QString cesta = o.h().CestaOtevreneFaktury();
        QSpinBox* sniz = o.sazba("Ed_SazbaDPHSniz");
        sniz->setFocus();
        sniz->selectAll();
        Napis("10");
        // Typing alone leaves the invoice unmarked; the save or close path itself must apply the
        // typed rate.
        ASSERT_FALSE(o.h().JeZmeneno()) << p.prikaz;
        ASSERT_EQ(Fokus(), "Ed_SazbaDPHSniz");
        p.spust(o);
        EXPECT_FALSE(o.h().JeZmeneno()) << p.prikaz;
        EXPECT_EQ(o.h().Soubor().isEmpty(), !p.otevrena) << p.prikaz;
        QFile f(cesta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.prikaz;
        const QJsonObject soubor = QJsonDocument::fromJson(f.readAll()).object();
        EXPECT_EQ(soubor["sazba_dph_sniz"].toInt(), 10) << p.prikaz;
        const QJsonObject kniha = soubor["tabulka"].toArray()[1].toObject();
        EXPECT_EQ(kniha["dph_sazba"].toDouble(), 10) << p.prikaz;
        EXPECT_EQ(kniha["dph_castka"].toDouble(), 50) << p.prikaz;
        EXPECT_EQ(soubor["rekapitulace"].toArray()[1].toObject()["dph_castka"].toDouble(), 50) << p.prikaz;
        // 1 210 + 550 + 100 = 1 860, with the reduced row now 500 × 10 % = 50,00, total 550,00.
        EXPECT_EQ(soubor["celkem_k_uhrade"].toDouble(), 1860) << p.prikaz;
        o.h().hide();
    }
}

TEST(SazbaFaktury, PsanaSazbaPlatiPriPrechoduNaPolozky) {
    // "10" typed over the reduced rate, and the tab "Položky" chosen at once: the field is left,
    // and the rows shown there are taxed at 10 %, as the field says when the user comes back.
    struct Pripad {
        const char* prechod;
        std::function<void(FakturaSRadky&)> prejdi;
    };
    for (const Pripad& p : {
             Pripad{"klik na kartu",
                    [](FakturaSRadky& o) {
                        QTabBar* karty = o.w<QTabWidget>("PageControl1")->tabBar();
                        // A click on the centre of tab 1 switches to the Položky page and takes
                        // focus away from the rate field.
                        QTest::mouseClick(karty, Qt::LeftButton, Qt::NoModifier, karty->tabRect(1).center());
                    }},
             {"Ctrl+Tab", [](FakturaSRadky&) { Klavesa(Qt::Key_Tab, Qt::ControlModifier); }},
         }) {
        FakturaSRadky o;
        Aktivuj(o.h());
        QSpinBox* sniz = o.sazba("Ed_SazbaDPHSniz");
        sniz->setFocus();
        sniz->selectAll();
        Napis("10");
        p.prejdi(o);
        ASSERT_EQ(o.w<QTabWidget>("PageControl1")->currentIndex(), 1) << p.prechod;
        EXPECT_EQ(o.Radek(2),
                  Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "10", "50,00", "550,00"}))
            << p.prechod;
        EXPECT_EQ(o.Rekapitulace(2), QStringList({"10", "500,00", "50,00", "550,00"})) << p.prechod;
        EXPECT_TRUE(o.h().JeZmeneno()) << p.prechod;
        o.w<QTabWidget>("PageControl1")->setCurrentIndex(0);
        // On the return to page 0, the field holds the applied 10 as both its text and its value.
        EXPECT_EQ(sniz->text(), "10") << p.prechod;
        EXPECT_EQ(sniz->value(), 10) << p.prechod;
        o.h().hide();
    }
}

TEST(SazbaFaktury, PsanaSazbaMimoRozsahZastaviUlozeni) {
    // "60" typed over the base rate and Ctrl+S at once: the message, the old rate in the field,
    // and nothing saved or marked; closing the window stops at the same message.
    FakturaSRadky o;
    Aktivuj(o.h());
    o.ed("Ed_predmet")->setText("Změněno");
    const QJsonObject pred = o.Soubor();
    QSpinBox* zakl = o.sazba("Ed_SazbaDPHZakl");
    const QString zprava =
        "Základní sazba DPH 60 % je mimo rozsah: přípustné jsou sazby od 0 do 50 %. Sazba zůstává 21 %.";
    // The first pass saves with Ctrl+S, the second closes the window. In both, the typed 60 is
    // refused with the message, and the field returns to 21.
    for (const bool zavrit : {false, true}) {
        zakl->setFocus();
        zakl->selectAll();
        Napis("60");
        Odpovedi okna{Zprava(zprava)};
        // close() returns false because the refusal stops closing. The window stays visible and
        // the invoice stays marked, because of the edited subject.
        if (zavrit)
            EXPECT_FALSE(o.h().close());
        else
            Klavesa(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(zakl->text(), "21") << zavrit;
        EXPECT_TRUE(o.h().JeZmeneno()) << zavrit;
        // The file on disk equals the one read before the edit, so nothing was saved on either
        // path.
        EXPECT_EQ(o.Soubor(), pred) << zavrit;
        EXPECT_TRUE(o.h().isVisible()) << zavrit;
    }
}

} // namespace
