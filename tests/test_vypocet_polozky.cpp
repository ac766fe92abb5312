/*
 * Tests the invoice-row calculations. VypoctiPolozku reads quantity and unit price written with a
 * decimal comma and space-separated thousands, applies the rate chosen by the supply-type code,
 * and returns either formatted fields or a message with the field to focus. VypoctiPolozkuShora
 * works back from a final amount to the unit price. KontrolaVypoctuShora, KontrolaUlozeni and
 * KontrolaCisel only report problems, and SazbaTypuPlneni and PopiskaTypuPlneni map a code or
 * index to the invoice's rate and label. UlozeniPocita decides whether saving a row needs
 * recalculation, and text that looks numeric but is no number throws Chyba.
 */
#include "invoice/chyba.h"
#include "invoice/vypocet_polozky.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One expected row as shown text, in the order OcekavejPole compares the result fields.
struct Pole {
    const char* pocet;
    const char* cenaMJ;
    const char* celkem;
    const char* sazba;
    const char* dph;
    const char* vcetneDPH;
};

// Success is checked first, and the result's message is printed on failure, so a refused input
// explains itself before any field mismatch.
void OcekavejPole(const VysledekEditace& v, const Pole& p, const std::string& popis) {
    EXPECT_TRUE(v.Probehl()) << popis << ": " << v.zprava.toStdString();
    EXPECT_EQ(v.PocetMJ.toStdString(), p.pocet) << popis;
    EXPECT_EQ(v.CenaMJ.toStdString(), p.cenaMJ) << popis;
    EXPECT_EQ(v.CenaCelkem.toStdString(), p.celkem) << popis;
    EXPECT_EQ(v.DPH_sazba.toStdString(), p.sazba) << popis;
    EXPECT_EQ(v.DPH_castka.toStdString(), p.dph) << popis;
    EXPECT_EQ(v.CenaVcetneDPH.toStdString(), p.vcetneDPH) << popis;
}

TEST(VypoctiPolozku, ZakladDPHACelkemZaokrouhleneNaHaleare) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        const char* kod;
        int zakl, sniz;
        Pole vysledek;
    };
    // Base and VAT are each rounded to cents, and the total adds the rounded parts: 1 500,00 at 21
    // % gives 315,00, so 1 815,00. zdanit_zakl and zdanit_sniz take the rates passed in, and
    // osvoboz uses 0. A negative quantity gives negative amounts, and ",5" and "10," read as 0,5
    // and 10.
    for (const Pripad& p : {
             Pripad{
                 "2", "400", "zdanit_zakl", 21, 12, {"2,00", "400,00", "800,00", "21", "168,00", "968,00"}},
             // Spaces between thousands are left out before reading.
             {"1 000",
              "1,5",
              "zdanit_zakl",
              21,
              12,
              {"1 000,00", "1,50", "1 500,00", "21", "315,00", "1 815,00"}},
             {"3", "33,33", "zdanit_sniz", 21, 12, {"3,00", "33,33", "99,99", "12", "12,00", "111,99"}},
             {"4", "250", "osvoboz", 21, 12, {"4,00", "250,00", "1 000,00", "0", "0,00", "1 000,00"}},
             // Half a cent goes down: the base of 0,135 and 0,005, the VAT of 12,50 and 0,50 at 21 %.
             // Quantity and unit price keep the decimals they were typed with.
             {"1", "0,135", "osvoboz", 21, 12, {"1,00", "0,135", "0,13", "0", "0,00", "0,13"}},
             {"0,5", "0,01", "zdanit_zakl", 21, 12, {"0,50", "0,01", "0,00", "21", "0,00", "0,00"}},
             {"1", "12,5", "zdanit_zakl", 21, 12, {"1,00", "12,50", "12,50", "21", "2,62", "15,12"}},
             {"1", "0,5", "zdanit_zakl", 21, 12, {"1,00", "0,50", "0,50", "21", "0,10", "0,60"}},
             {"1", "2,675", "zdanit_sniz", 21, 12, {"1,00", "2,675", "2,67", "12", "0,32", "2,99"}},
             {"-2", "400", "zdanit_zakl", 21, 12, {"-2,00", "400,00", "-800,00", "21", "-168,00", "-968,00"}},
             {",5", "10,", "zdanit_zakl", 0, 0, {"0,50", "10,00", "5,00", "0", "0,00", "5,00"}},
             // The invoice's own rate applies, and the rate field states it.
             {"2", "400", "zdanit_zakl", 20, 12, {"2,00", "400,00", "800,00", "20", "160,00", "960,00"}},
         })
        OcekavejPole(VypoctiPolozku(p.pocet, p.cena, p.kod, p.zakl, p.sniz), p.vysledek,
                     std::string(p.pocet) + " × " + p.cena + " " + p.kod);
}

const char* const DesetinnaTecka =
    "Kolonka \"Počet MJ\" obsahuje neplatný znak. Desetinná místa se oddělují čárkou, ne tečkou (např. 2,5).";

TEST(VypoctiPolozku, ZastaviSeZpravouAPolem) {
    struct Pripad {
        QString pocet, cena, kod;
        const char* zprava;
        PoleEditace fokus;
    };
    const char* bezPlneni = "Není vybrané plnění (sazba DPH).";
    // An unknown code is checked before the amounts, so "souhrn", a code in another case, or empty
    // text gives the missing-supply message with nothing to focus. A decimal point gets the longer
    // hint about commas. A non-breaking space between thousands is an invalid character, unlike a
    // plain space.
    for (const Pripad& p : {
             Pripad{"", "", "", bezPlneni, PoleEditace::Zadne},
             // Codes that count in no sum are no supply type.
             {"2", "400", "souhrn", bezPlneni, PoleEditace::Zadne},
             {"2", "400", "ZDANIT_ZAKL", bezPlneni, PoleEditace::Zadne},
             {"", "400", "zdanit_zakl", "Není vyplněna kolonka \"Počet MJ\".", PoleEditace::PocetMJ},
             {"2", "", "zdanit_zakl", "Není vyplněna kolonka \"Cena MJ\".", PoleEditace::CenaMJ},
             {"2.5", "400", "zdanit_zakl", DesetinnaTecka, PoleEditace::PocetMJ},
             {QString("2") + QChar(0xA0) + "000", "400", "osvoboz",
              "Kolonka \"Počet MJ\" obsahuje neplatný znak.", PoleEditace::PocetMJ},
             {"2", "400 Kč", "zdanit_sniz", "Kolonka \"Cena MJ\" obsahuje neplatný znak.",
              PoleEditace::CenaMJ},
             {"x", "y", "zdanit_sniz", "Kolonka \"Počet MJ\" obsahuje neplatný znak.", PoleEditace::PocetMJ},
         }) {
        const VysledekEditace v = VypoctiPolozku(p.pocet, p.cena, p.kod, 21, 12);
        EXPECT_EQ(v.zprava.toStdString(), p.zprava) << p.pocet.toStdString() << " " << p.cena.toStdString();
        EXPECT_EQ(v.fokus, p.fokus) << p.zprava;
        // When the calculation stops, no amounts are filled in.
        EXPECT_TRUE(v.CenaCelkem.isEmpty() && v.DPH_castka.isEmpty()) << p.zprava;
    }
}

TEST(VypoctiPolozku, TextZCisliciACarekKteryNeniCislemJeChyba) {
    // Text made of digits, commas, minus signs or spaces that still is no number throws Chyba
    // instead of returning a message. The exception names the field and quotes the input.
    for (const char* pocet : {"1,2,3", "-", "5-", "--1", ",", "   "})
        EXPECT_THROW(VypoctiPolozku(pocet, "400", "zdanit_zakl", 21, 12), Chyba) << pocet;
    EXPECT_THROW(VypoctiPolozku("2", "1,,5", "zdanit_zakl", 21, 12), Chyba);
    try {
        VypoctiPolozku("2", "4-00", "zdanit_zakl", 21, 12);
        ADD_FAILURE() << "bez chyby";
    } catch (const Chyba& chyba) {
        EXPECT_EQ(chyba.Zprava(), "Kolonka „Cena MJ“ neobsahuje platné číslo: „4-00“.");
    }
}

// Digits beyond the range of a double, or a price whose total overflows it, stop the calculation
// with a message naming the field instead of a quantity of 0 or a row of "INF".
TEST(VypoctiPolozku, CisloMimoRozsahJeChyba) {
    // "1" with 400 zeros is beyond the range of a double. "1" with 200 zeros fits, but the product
    // 10^200 × 10^200 overflows, so the third case is refused and still names Počet MJ.
    const QString obrovske = "1" + QString(400, u'0');
    const QString velke = "1" + QString(200, u'0');
    struct Pripad {
        QString pocet, cena;
        const char* vZprave;
        PoleEditace fokus;
    };
    for (const Pripad& p : {Pripad{obrovske, "400", "„Počet MJ“ je mimo rozsah", PoleEditace::PocetMJ},
                            {"2", obrovske + ",50", "„Cena MJ“ je mimo rozsah", PoleEditace::CenaMJ},
                            {velke, velke, "„Počet MJ“ je mimo rozsah", PoleEditace::PocetMJ}}) {
        const VysledekEditace v = VypoctiPolozku(p.pocet, p.cena, "zdanit_zakl", 21, 12);
        EXPECT_TRUE(v.zprava.contains(QString::fromUtf8(p.vZprave))) << v.zprava.toStdString();
        EXPECT_EQ(v.fokus, p.fokus) << p.vZprave;
    }
}

TEST(VypoctiPolozkuShora, ZKonecneCastkyZpetKZakladu) {
    struct Pripad {
        const char* pocet;
        const char* kod;
        int zakl;
        double castka;
        Pole vysledek;
    };
    for (const Pripad& p : {
             // 1210 at 21 % splits into a base of 1 000,00 and VAT of 210,00, so 2 units cost
             // 500,00 each. The unit price is the rounded base divided by the quantity: -50 at 21
             // % gives a base of -41,32, and -41,32 / 3 = -13,7733. zdanit_sniz uses the fixed
             // reduced rate of 12. The quantity is shown as typed, "2" and not "2,00".
             Pripad{"2", "zdanit_zakl", 21, 1210, {"2", "500,00", "1 000,00", "21", "210,00", "1 210,00"}},
             // 100 / 1,15 = 86,9565…: base and VAT rounded on their own.
             {"1", "zdanit_zakl", 15, 100, {"1", "86,96", "86,96", "15", "13,04", "100,00"}},
             // The unit price keeps four decimals: 3 × 33,3333 gives the base back.
             {"3", "osvoboz", 21, 100, {"3", "33,3333", "100,00", "0", "0,00", "100,00"}},
             {"2", "zdanit_zakl", 20, 1200, {"2", "500,00", "1 000,00", "20", "200,00", "1 200,00"}},
             {"2", "zdanit_sniz", 21, 1120, {"2", "500,00", "1 000,00", "12", "120,00", "1 120,00"}},
             // The quantity is read leniently and stays as typed.
             {"1 000", "osvoboz", 21, 2500, {"1 000", "2,50", "2 500,00", "0", "0,00", "2 500,00"}},
             {"3", "zdanit_zakl", 21, -50, {"3", "-13,7733", "-41,32", "21", "-8,68", "-50,00"}},
         })
        OcekavejPole(VypoctiPolozkuShora(p.pocet, p.kod, p.zakl, 12, p.castka), p.vysledek,
                     std::string(p.pocet) + " " + p.kod);
}

TEST(VypoctiPolozkuShora, KontrolyPredZadanimCastky) {
    struct Pripad {
        const char* pocet;
        const char* kod;
        const char* zprava;
        PoleEditace fokus;
    };
    for (const Pripad& p : {
             // A missing quantity is reported before a missing supply type. The full calculation
             // gives the same message for each case, and an accepted row returns no message.
             Pripad{"", "zdanit_zakl", "Pro výpočet zhora musí být uvedena kolonka \"Počet MJ\"!",
                    PoleEditace::PocetMJ},
             {"", "", "Pro výpočet zhora musí být uvedena kolonka \"Počet MJ\"!", PoleEditace::PocetMJ},
             // Without a supply type the row would count in no sum of the invoice.
             {"2", "", "Není vybrán typ plnění (sazba DPH)!", PoleEditace::Zadne},
             {"2", "souhrn", "Není vybrán typ plnění (sazba DPH)!", PoleEditace::Zadne},
             {"2", "osvoboz", "", PoleEditace::Zadne},
         }) {
        const VysledekEditace v = KontrolaVypoctuShora(p.pocet, p.kod);
        EXPECT_EQ(v.zprava.toStdString(), p.zprava) << p.pocet << " " << p.kod;
        EXPECT_EQ(v.fokus, p.fokus) << p.pocet << " " << p.kod;
        EXPECT_EQ(VypoctiPolozkuShora(p.pocet, p.kod, 21, 12, 100).zprava.toStdString(), p.zprava);
    }
}

TEST(VypoctiPolozkuShora, NulovyPocetJeChyba) {
    // A zero quantity, which the base would be divided by, throws in any spelling, and so does a
    // lone minus sign.
    for (const char* pocet : {"0", "0,00", "-"})
        EXPECT_THROW(VypoctiPolozkuShora(pocet, "zdanit_zakl", 21, 12, 1210), Chyba) << pocet;
    // A quantity that is no number is refused as Výpočet refuses it, before the amount is asked.
    EXPECT_EQ(KontrolaVypoctuShora("abc", "zdanit_zakl").zprava, "Kolonka \"Počet MJ\" obsahuje neplatný znak.");
}

TEST(SazbaTypuPlneni, SazbyFakturyPodleTypu) {
    struct Pripad {
        const char* kod;
        int sazba;
    };
    // Only the exact lower-case codes give a rate. A trailing space, "souhrn" or empty text gives
    // -1.
    for (const Pripad& p : {Pripad{"zdanit_zakl", 21},
                            {"zdanit_sniz", 12},
                            {"osvoboz", 0},
                            {"souhrn", -1},
                            {"", -1},
                            {"zdanit_zakl ", -1}})
        EXPECT_EQ(SazbaTypuPlneni(p.kod, 21, 12), p.sazba) << p.kod;
}

TEST(PopiskaTypuPlneni, PopisSeSazbouFaktury) {
    struct Pripad {
        int t, zakl, sniz;
        const char* popiska;
    };
    // Index 0 is the base rate, 1 the reduced rate and 2 exempt at 0 %. The percentages in the
    // label come from the arguments.
    for (const Pripad& p : {Pripad{0, 21, 12, "Zdanitelné plnění, základní sazba (21 %)"},
                            {1, 21, 12, "Zdanitelné plnění, snížená sazba (12 %)"},
                            {2, 21, 12, "Osvobozené plnění od DPH dle zákona § 51 (0 %)"},
                            {0, 20, 10, "Zdanitelné plnění, základní sazba (20 %)"},
                            {1, 20, 10, "Zdanitelné plnění, snížená sazba (10 %)"}})
        EXPECT_EQ(PopiskaTypuPlneni(p.t, p.zakl, p.sniz).toStdString(), p.popiska);
}

TEST(KontrolaUlozeni, PocetACenaJenSpolu) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        const char* zprava;
        PoleEditace fokus;
    };
    // Quantity and price must be filled in together, and text of only spaces counts as a filled
    // quantity. Both empty passes.
    for (const Pripad& p : {
             Pripad{"2", "", "Je zadaný počet jednotek, ale není zadaná cena. Zadejte cenu.",
                    PoleEditace::CenaMJ},
             {" ", "", "Je zadaný počet jednotek, ale není zadaná cena. Zadejte cenu.", PoleEditace::CenaMJ},
             {"", "400", "Je zadaná cena, schází zadat počet jednotek.", PoleEditace::PocetMJ},
             {"", "", "", PoleEditace::Zadne},
             {"2", "400", "", PoleEditace::Zadne},
         }) {
        const VysledekEditace v = KontrolaUlozeni(p.pocet, p.cena);
        EXPECT_EQ(v.zprava.toStdString(), p.zprava) << "'" << p.pocet << "' '" << p.cena << "'";
        EXPECT_EQ(v.fokus, p.fokus) << p.zprava;
    }
}

TEST(KontrolaCisel, UkladaJenCislaKteraSouborUdrzi) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        const char* zprava;
        PoleEditace fokus;
    };
    // These cases use the same parsing as the calculation but only report. Invalid characters, a
    // decimal point or a number that cannot be read return a message and a field instead of
    // throwing, and empty fields pass.
    for (const Pripad& p : {
             Pripad{"abc", "12x5", "Kolonka \"Počet MJ\" obsahuje neplatný znak.", PoleEditace::PocetMJ},
             {"2", "12x5", "Kolonka \"Cena MJ\" obsahuje neplatný znak.", PoleEditace::CenaMJ},
             {"2.5", "400", DesetinnaTecka, PoleEditace::PocetMJ},
             {"2", "1 000.50",
              "Kolonka \"Cena MJ\" obsahuje neplatný znak. Desetinná místa se oddělují čárkou, ne tečkou "
              "(např. 2,5).",
              PoleEditace::CenaMJ},
             {"1,2,3", "400", "Kolonka „Počet MJ“ neobsahuje platné číslo: „1,2,3“.", PoleEditace::PocetMJ},
             {"   ", "400", "Kolonka „Počet MJ“ neobsahuje platné číslo: „   “.", PoleEditace::PocetMJ},
             {"2", "-", "Kolonka „Cena MJ“ neobsahuje platné číslo: „-“.", PoleEditace::CenaMJ},
             {"2,5", "1 000,50", "", PoleEditace::Zadne},
             {"-1", "0,5", "", PoleEditace::Zadne},
             {"", "", "", PoleEditace::Zadne},
         }) {
        const VysledekEditace v = KontrolaCisel(p.pocet, p.cena);
        EXPECT_EQ(v.zprava.toStdString(), p.zprava) << "'" << p.pocet << "' '" << p.cena << "'";
        EXPECT_EQ(v.fokus, p.fokus) << p.zprava;
    }
}

TEST(UlozeniPocita, JenPoZmeneVstupuVypoctu) {
    // The columns are description, unit, quantity, unit price, total, supply code, rate, VAT and
    // total with VAT, indexed 0 to 8.
    const RadekPolozky spocteny{"Stroj",       "ks", "1,00",     "8 500,00", "8 500,00",
                                "zdanit_zakl", "21", "1 785,00", "10 285,00"};
    // Amounts written elsewhere that do not multiply out: kept while nothing they follow from changes.
    const RadekPolozky cizi{"Stroj",       "ks", "3,00",     "8 500,00", "8 500,00",
                            "zdanit_zakl", "21", "1 785,00", "10 285,00"};
    const auto zmen = [](RadekPolozky r, int bunka, const char* text) {
        r[bunka] = QString::fromUtf8(text);
        return r;
    };
    struct Pripad {
        const char* popis;
        RadekPolozky radek;
        RadekPolozky poVypoctu;
        bool pocita;
    };
    // Recalculation is needed only when quantity, price, type or rate differ from what the last
    // calculation used. Description, unit and retyping the same text do not count, and neither
    // does an empty row. A different type counts on a row that has amounts, but not on a row that
    // has only a description.
    for (const Pripad& p : {
             Pripad{"beze změny", spocteny, spocteny, false},
             {"cizí částky beze změny", cizi, cizi, false},
             {"jiný popis a MJ", zmen(zmen(spocteny, 0, "Lis"), 1, "kus"), spocteny, false},
             {"jiný počet", zmen(spocteny, 2, "3"), spocteny, true},
             {"jiná cena", zmen(spocteny, 3, "9 000"), spocteny, true},
             {"jiný typ", zmen(spocteny, 5, "zdanit_sniz"), spocteny, true},
             {"jiná sazba", zmen(spocteny, 6, "20"), spocteny, true},
             {"počet přepsaný na stejný text", zmen(zmen(spocteny, 2, "3"), 2, "1,00"), spocteny, false},
             {"jen popis s typem", RadekPolozky{"Poznámka", "", "", "", "", "osvoboz", "0", "", ""},
              RadekPolozky{"Poznámka", "", "", "", "", "", "0", "", ""}, false},
             {"prázdný řádek", RadekPolozky{}, spocteny, false},
             {"jen částky bez počtu a ceny, jiný typ",
              RadekPolozky{"Sleva", "", "", "", "-100,00", "zdanit_sniz", "12", "-21,00", "-121,00"},
              RadekPolozky{"Sleva", "", "", "", "-100,00", "zdanit_zakl", "21", "-21,00", "-121,00"}, true},
         })
        EXPECT_EQ(UlozeniPocita(p.radek, p.poVypoctu), p.pocita) << p.popis;
}

} // namespace
