/*
 * Checks the VAT recapitulation summed from the fixed array of invoice item rows.
 * SpoctiRekapitulaci adds the base, VAT and total cells of each row into one of three
 * recapitulation rows chosen by the row's type code, with row 4 holding their sum. It also gives
 * the amount to pay, rounded to whole units when asked. Each case lists its rows, the twelve
 * expected cells and the amount, and Over compares them all. The last tests check the fixed list
 * of type codes and the lookup of a code's description.
 */
#include "invoice/rekapitulace.h"
#include "invoice/typy_plneni.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// An item row with its base (cell 5), type (cell 6), VAT (cell 8) and total (cell 9).
RadekPolozky Radek(const QString& kod, const QString& zaklad, const QString& dph, const QString& celkem) {
    RadekPolozky r;
    r[0] = QStringLiteral("Položka");
    r[1] = QStringLiteral("ks");
    r[2] = QStringLiteral("1");
    r[3] = zaklad;
    r[4] = zaklad;
    r[5] = kod;
    r[6] = QStringLiteral("21");
    r[7] = dph;
    r[8] = celkem;
    return r;
}

// Pads the given rows to the full item array with empty rows. At most PocetRadkuPolozek rows may
// be given, since std::array indexing is unchecked.
std::array<RadekPolozky, PocetRadkuPolozek> Polozky(const std::vector<RadekPolozky>& radky) {
    std::array<RadekPolozky, PocetRadkuPolozek> polozky;
    for (size_t i = 0; i < radky.size(); ++i) polozky[i] = radky[i];
    return polozky;
}

using Radky = std::array<std::array<const char*, 3>, 4>;
constexpr std::array<const char*, 3> Nuly = {"0,00", "0,00", "0,00"};

struct Pripad {
    const char* popis;
    std::vector<RadekPolozky> radky;
    bool zaokrouhlovat;
    Radky rekapitulace; // columns 2..4 of rows 1..4
    const char* kUhrade;
};

// Compares twelve cells, rows 1..4 by columns 2..4, and then the amount to pay. Each failure names
// the case and the cell.
void Over(const Pripad& p) {
    const Rekapitulace r = SpoctiRekapitulaci(Polozky(p.radky), p.zaokrouhlovat);
    for (int radek = 1; radek <= 4; ++radek)
        for (int sloupec = 2; sloupec <= 4; ++sloupec)
            EXPECT_EQ(r.Bunka(radek, sloupec), p.rekapitulace[radek - 1][sloupec - 2])
                << p.popis << ": řádek " << radek << ", sloupec " << sloupec;
    EXPECT_EQ(r.celkem_k_uhrade, p.kUhrade) << p.popis;
}

TEST(SpoctiRekapitulaci, ScitaPodleTypuPlneni) {
    // For exempt supply the VAT column stays 0,00 even when the rows carry 21,00 and 10,50, while
    // their totals are added as written. With all three types, row 4 is 1 000 + 100 + 10 = 1 110
    // base, 210 + 12 + 0 = 222 VAT and 1 210 + 112 + 10 = 1 332 total. A code is trimmed of
    // surrounding whitespace before it is matched.
    const Pripad pripady[] = {
        {"bez položek", {}, false, {Nuly, Nuly, Nuly, Nuly}, "0,00"},
        {"bez položek se zaokrouhlením", {}, true, {Nuly, Nuly, Nuly, Nuly}, "0,00"},
        {"jeden řádek základní sazby",
         {Radek("zdanit_zakl", "1 000,00", "210,00", "1 210,00")},
         false,
         {{{"1 000,00", "210,00", "1 210,00"}, Nuly, Nuly, {"1 000,00", "210,00", "1 210,00"}}},
         "1 210,00"},
        {"snížená sazba",
         {Radek("zdanit_sniz", "100,00", "12,00", "112,00"), Radek("zdanit_sniz", "50,00", "6,00", "56,00")},
         false,
         {{Nuly, {"150,00", "18,00", "168,00"}, Nuly, {"150,00", "18,00", "168,00"}}},
         "168,00"},
        {"osvobozené plnění bez DPH",
         {Radek("osvoboz", "100,00", "21,00", "100,00"), Radek("osvoboz", "50,00", "10,50", "50,00")},
         false,
         {{Nuly, Nuly, {"150,00", "0,00", "150,00"}, {"150,00", "0,00", "150,00"}}},
         "150,00"},
        {"všechny tři typy",
         {Radek("zdanit_zakl", "1 000,00", "210,00", "1 210,00"),
          Radek("zdanit_sniz", "100,00", "12,00", "112,00"), Radek("osvoboz", "10,00", "", "10,00")},
         false,
         {{{"1 000,00", "210,00", "1 210,00"},
           {"100,00", "12,00", "112,00"},
           {"10,00", "0,00", "10,00"},
           {"1 110,00", "222,00", "1 332,00"}}},
         "1 332,00"},
        {"kód s mezerami kolem se ořízne",
         {Radek(" zdanit_zakl\t", "10,00", "2,10", "12,10")},
         false,
         {{{"10,00", "2,10", "12,10"}, Nuly, Nuly, {"10,00", "2,10", "12,10"}}},
         "12,10"},
    };
    for (const Pripad& p : pripady) Over(p);
}

TEST(SpoctiRekapitulaci, NeznamyKodSeNepocita) {
    // Only the two taxable codes and the exempt code count. The summary code, an unknown code, the
    // same code in other letter case and an empty code add nothing, with or without rounding.
    const Pripad pripady[] = {
        {"souhrn", {Radek("souhrn", "100,00", "21,00", "121,00")}, false, {Nuly, Nuly, Nuly, Nuly}, "0,00"},
        {"neznámý kód",
         {Radek("sluzba", "100,00", "21,00", "121,00")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
        {"kód jinou velikostí písmen",
         {Radek("ZDANIT_ZAKL", "100,00", "21,00", "121,00")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
        {"bez kódu", {Radek("", "100,00", "21,00", "121,00")}, true, {Nuly, Nuly, Nuly, Nuly}, "0,00"},
    };
    for (const Pripad& p : pripady) Over(p);
}

TEST(SpoctiRekapitulaci, CteJenCiselneBunky) {
    // A number may separate thousands with a plain space and must use a decimal comma. A dot, a
    // no-break space, a currency or a second comma leave the cell at zero, and a negative amount
    // subtracts. The amount to pay follows the total column, so a row with only a base gives 0,00.
    const Pripad pripady[] = {
        {"tečka v částce",
         {Radek("zdanit_zakl", "1.234,50", "", "")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
        {"mezera mezi tisíci",
         {Radek("zdanit_zakl", "1 234,50", "", "")},
         false,
         {{{"1 234,50", "0,00", "0,00"}, Nuly, Nuly, {"1 234,50", "0,00", "0,00"}}},
         "0,00"},
        {"záporná částka odečítá",
         {Radek("zdanit_zakl", "1 000,00", "210,00", "1 210,00"),
          Radek("zdanit_zakl", "-100,00", "-21,00", "-121,00")},
         false,
         {{{"900,00", "189,00", "1 089,00"}, Nuly, Nuly, {"900,00", "189,00", "1 089,00"}}},
         "1 089,00"},
        {"pevná mezera uvnitř",
         {Radek("zdanit_zakl", "1\u00a0234,50", "", "")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
        {"pevná mezera na konci",
         {Radek("zdanit_zakl", "1234,50\u00a0", "", "")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
        {"projde testem, ale nepřevede se",
         {Radek("zdanit_zakl", "1,2,3", "", "")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
        {"měna v buňce",
         {Radek("zdanit_zakl", "100,00 Kč", "", "")},
         false,
         {Nuly, Nuly, Nuly, Nuly},
         "0,00"},
    };
    for (const Pripad& p : pripady) Over(p);
}

TEST(SpoctiRekapitulaci, ZaokrouhlujeAzVysledek) {
    // Sums stay unrounded and are rounded only for display: three rows of 0,006 show 0,01 each,
    // yet row 4 shows 0,018 as 0,02, and 0,135 shows as 0,13. With rounding on, the amount to pay
    // goes to whole units with halves to the even one, so 1 210,50 becomes 1 210 and 1 211,50
    // becomes 1 212, while the cells keep their hundredths.
    const Pripad pripady[] = {
        {"souhrn ze nezaokrouhlených součtů",
         {Radek("zdanit_zakl", "0,006", "", ""), Radek("zdanit_sniz", "0,006", "", ""),
          Radek("osvoboz", "0,006", "", "")},
         false,
         {{{"0,01", "0,00", "0,00"},
           {"0,01", "0,00", "0,00"},
           {"0,01", "0,00", "0,00"},
           {"0,02", "0,00", "0,00"}}},
         "0,00"},
        {"půl haléře dolů",
         {Radek("zdanit_zakl", "0,135", "", "0,135")},
         false,
         {{{"0,13", "0,00", "0,13"}, Nuly, Nuly, {"0,13", "0,00", "0,13"}}},
         "0,13"},
        {"k úhradě na celé dolů k sudé",
         {Radek("zdanit_zakl", "1 000,50", "210,00", "1 210,50")},
         true,
         {{{"1 000,50", "210,00", "1 210,50"}, Nuly, Nuly, {"1 000,50", "210,00", "1 210,50"}}},
         "1 210,00"},
        {"k úhradě na celé nahoru k sudé",
         {Radek("zdanit_zakl", "1 001,50", "210,00", "1 211,50")},
         true,
         {{{"1 001,50", "210,00", "1 211,50"}, Nuly, Nuly, {"1 001,50", "210,00", "1 211,50"}}},
         "1 212,00"},
        {"k úhradě bez zaokrouhlení",
         {Radek("zdanit_zakl", "1 001,50", "210,00", "1 211,50")},
         false,
         {{{"1 001,50", "210,00", "1 211,50"}, Nuly, Nuly, {"1 001,50", "210,00", "1 211,50"}}},
         "1 211,50"},
    };
    for (const Pripad& p : pripady) Over(p);
}

TEST(SpoctiRekapitulaci, PrazdneRadkyPreskakuje) {
    auto polozky = Polozky({});
    // Only cells 5 to 9 decide whether a row is empty.
    polozky[0][0] = QStringLiteral("Jen popis");
    polozky[0][3] = QStringLiteral("100,00");
    // Whitespace alone, here a space and a tab, still makes the row empty.
    polozky[1] = RadekPolozky{"", "", "", "", " ", "\t", "", "", ""};
    // A row at index 24, after empty and skipped rows, is still added.
    polozky[24] = Radek("zdanit_zakl", "5,00", "1,05", "6,05");
    const Rekapitulace r = SpoctiRekapitulaci(polozky, false);
    EXPECT_EQ(r.Bunka(1, 2), "5,00");
    EXPECT_EQ(r.Bunka(4, 4), "6,05");
    EXPECT_EQ(r.celkem_k_uhrade, "6,05");
}

TEST(TypyPlneni, MajiPevneKodyAPopisy) {
    struct Pripad {
        const char* kod;
        const char* popis;
    };
    const Pripad pripady[] = {
        {"zdanit_zakl", "Zdanitelné plnění, základní sazba"},
        {"zdanit_sniz", "Zdanitelné plnění, snížená sazba"},
        {"osvoboz", "Osvobozené plnění od DPH dle zákona § 51"},
        {"souhrn", "Sohrn - poslední součtový řádek"},
    };
    // Types are compared by position, so their order in TypyPlneni is part of what is checked.
    for (size_t i = 0; i < TypyPlneni.size(); ++i) {
        EXPECT_EQ(TypyPlneni[i].Kod, pripady[i].kod) << i;
        EXPECT_EQ(TypyPlneni[i].Popis, QString::fromUtf8(pripady[i].popis)) << i;
    }
}

// The lookup matches the code exactly, with no trimming, no case folding and no prefix match. Any
// code not in the list gives an empty description.
TEST(PopisTypuPlneni, HledaPresnyKod) {
    struct Pripad {
        const char* kod;
        const char* popis;
    };
    for (const Pripad& p : {Pripad{"osvoboz", "Osvobozené plnění od DPH dle zákona § 51"},
                            {"souhrn", "Sohrn - poslední součtový řádek"},
                            {"zdanit_sniz", "Zdanitelné plnění, snížená sazba"},
                            {"", ""},
                            {"ZDANIT_ZAKL", ""},
                            {" osvoboz", ""},
                            {"osvobozene", ""}})
        EXPECT_EQ(PopisTypuPlneni(p.kod), QString::fromUtf8(p.popis)) << p.kod;
}

} // namespace
