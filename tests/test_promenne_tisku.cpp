/*
 * Tests how an invoice's named print variables are built. Each test takes the fixture supplier,
 * settings and invoice snapshot from the helpers below and first derives the payment data with
 * PlatbaKTisku. It then passes that payment to PromenneTisku, so the two calls must come in that
 * order. Values are read back by parsing each variable's expression into its literal text. The
 * tests pin the order and count of the variables, apostrophe quoting, date format, errors for
 * empty dates and unsupported language codes, the IBAN and QR payment string, the amount in words
 * and the rounding difference.
 */
#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "printing/promenne_tisku.h"
#include "report/report_expression.h"

#include <gtest/gtest.h>

namespace {

// Every supplier field is filled with a distinct value, so each Dodav variable in the full-list
// test can be told apart; Ucet and SmerKod are joined with a slash into DodavUcet, giving
// "19-2000145399/0800".
TDodavatel Dodavatel() {
    TDodavatel d;
    d.Nazev = "Střechy Novák s.r.o.";
    d.Jmeno = "Ing. Jiří Novák";
    d.Ulice = "Žitná 1234/56";
    d.Mesto = "120 00 Praha 2";
    d.ICO = "27074358";
    d.DIC = "CZ27074358";
    d.Registrace = "Zapsáno v OR vedeném Městským soudem v Praze, oddíl C, vložka 98765";
    d.Banka = "Česká spořitelna, a.s.";
    d.Ucet = "19-2000145399";
    d.SmerKod = "0800";
    d.BIC = "GIBACZPX";
    d.Tel = "+420 224 123 456";
    d.Mobil = "+420 602 123 456";
    d.Email = "fakturace@strechy-novak.cz";
    d.WWW = "www.strechy-novak.cz";
    d.Osoba = "Marie Dvořáková";
    return d;
}

// Starts from VychoziNastaveni and overrides only Jazyk; PlatbaKTisku throws Chyba for codes it
// does not accept, which NepodporovanyJazykJeChyba relies on.
TNastaveni Nastaveni(const QString& jazyk = "Czech") {
    TNastaveni n = VychoziNastaveni();
    n.Jazyk = jazyk;
    return n;
}

// Recap rows 0 to 2 feed the _kod0.._kod2 variables and row 3 feeds the _sa ones; columns 2, 3 and
// 4 are base, VAT and total, so zaklad_kod0 is "68 000,00". Because the row 3 total equals
// celkem_k_uhrade, Zaokrouhleni is empty in the full-list test. The customer name contains an
// apostrophe, so every test that prints it also exercises quoting.
SnimekFaktury Faktura() {
    SnimekFaktury f;
    f.cislo = "2026001";
    f.variabilni_symbol = "2026001";
    f.objednavka = "OBJ-17/2026";
    f.datum_vystaveni = QDate(2026, 1, 5);
    f.datum_zdan_plneni = QDate(2026, 1, 6);
    f.datum_splatnosti = QDate(2026, 1, 19);
    f.forma_uhrady = "PP";
    f.mena = "CZK";
    f.sazba_dph_zakl = 21;
    f.sazba_dph_sniz = 12;
    f.odberatel = "Café O'Brien, s.r.o.";
    f.provozovna = "Provozovna Vinohrady";
    f.ulice = "Korunní 2569/108";
    f.psc = "101 00";
    f.mesto = "Praha 10";
    f.stat = "Česká republika";
    f.ico = "12345678";
    f.dic = "CZ12345678";
    f.prijemce = "Pan Šťastný";
    f.misto_vyskladneni = "Sklad Hostivař";
    f.polozky[0] = {"Oprava střechy", "m2", "120",       "450,00",   "54 000,00",
                    "zdanit_zakl",    "21", "11 340,00", "65 340,00"};
    f.rekapitulace[0] = {"Zdanitelné plnění - zákl. sazba", "21", "68 000,00", "14 280,00", "82 280,00"};
    f.rekapitulace[1] = {"Zdanitelné plnění - sníž. sazba", "12", "700,00", "84,00", "784,00"};
    f.rekapitulace[2] = {"Osvobozené plnění od DPH", "0", "200,00", "0,00", "200,00"};
    f.rekapitulace[3] = {"Souhrn", "", "68 900,00", "14 364,00", "83 264,00"};
    f.predmet = "Oprava střechy";
    f.text = "Děkujeme za objednávku.";
    f.celkem_k_uhrade = "83 264,00";
    return f;
}

// Settings reach only PlatbaKTisku here; PromenneTisku gets the payment that is already derived.
// With the defaults this is an ordinary invoice whose title and kind are both "Faktura".
QList<PromennaTisku> Promenne(const SnimekFaktury& f, const TNastaveni& n = Nastaveni(),
                              const TDodavatel& d = Dodavatel(), const QString& nadpis = "Faktura",
                              const QString& druh = "Faktura") {
    return PromenneTisku(f, d, PlatbaKTisku(f, n, d), nadpis, druh);
}

// The text a string expression stands for.
QString Hodnota(const QString& vyraz) {
    // Each variable's value must parse as a single Literal, so comparing its text checks that
    // quoting round-trips: for example "'O''Brien'" parses back to O'Brien.
    const ExpressionPtr e = ParseExpression(vyraz);
    EXPECT_EQ(e->kind, Expression::Kind::Literal) << vyraz.toStdString();
    return e->literal.text;
}

// Linear search in which the first variable with the name wins. A missing name records a nonfatal
// failure and returns an empty string, so the calling test still runs to its end.
QString Hodnota(const QList<PromennaTisku>& promenne, const char* nazev) {
    for (const auto& [n, v] : promenne)
        if (n == QLatin1String(nazev)) return Hodnota(v);
    ADD_FAILURE() << "chybí proměnná " << nazev;
    return {};
}

TEST(PromenneTisku, VsechnyPromenneVPoradiSHodnotami) {
    struct Pripad {
        const char* nazev;
        const char* hodnota;
    };
    // Entries follow the order PromenneTisku emits them, and the test compares them by index.
    // Dates have no leading zeros, sazba_dph_kod1 and sazba_dph_kod2 come from the invoice's
    // rates, and CastkaSlovy is the amount to pay in words.
    const Pripad ocekavano[] = {
        {"Nadpis", "Proforma faktura"},
        {"Nazev", "Proforma"},
        {"DodavNazev", "Střechy Novák s.r.o."},
        {"DodavJmeno", "Ing. Jiří Novák"},
        {"DodavUlice", "Žitná 1234/56"},
        {"DodavMesto", "120 00 Praha 2"},
        {"DodavICO", "27074358"},
        {"DodavDIC", "CZ27074358"},
        {"DodavRegistrace", "Zapsáno v OR vedeném Městským soudem v Praze, oddíl C, vložka 98765"},
        {"DodavBanka", "Česká spořitelna, a.s."},
        {"DodavUcet", "19-2000145399/0800"},
        {"DodavIBAN", "CZ65 0800 0000 1920 0014 5399"},
        {"DodavBIC", "GIBACZPX"},
        {"DodavTel", "+420 224 123 456"},
        {"DodavMobil", "+420 602 123 456"},
        {"DodavEmail", "fakturace@strechy-novak.cz"},
        {"DodavWWW", "www.strechy-novak.cz"},
        {"DodavOsoba", "Marie Dvořáková"},
        {"OdberatelOdberatel", "Café O'Brien, s.r.o."},
        {"OdberatelProvozovna", "Provozovna Vinohrady"},
        {"OdberatelUliceCislo", "Korunní 2569/108"},
        {"OdberatelPSC", "101 00"},
        {"OdberatelMesto", "Praha 10"},
        {"OdberatelStat", "Česká republika"},
        {"OdberatelICO", "12345678"},
        {"OdberatelDIC", "CZ12345678"},
        {"CisloDokladu", "2026001"},
        {"VariabilniSymbol", "2026001"},
        {"Objednavka", "OBJ-17/2026"},
        {"Prijemce", "Pan Šťastný"},
        {"MistoVyskladneni", "Sklad Hostivař"},
        {"Predmet", "Oprava střechy"},
        {"Text", "Děkujeme za objednávku."},
        {"FormaUhrady", "PP"},
        {"DatumVystaveni", "5. 1. 2026"},
        {"DatumZdanPlneni", "6. 1. 2026"},
        {"DatumSplatnosti", "19. 1. 2026"},
        {"Mena", "CZK"},
        {"sazba_dph_kod1", "21"},
        {"sazba_dph_kod2", "12"},
        {"zaklad_kod0", "68 000,00"},
        {"zaklad_kod1", "700,00"},
        {"zaklad_kod2", "200,00"},
        {"zaklad_sa", "68 900,00"},
        {"dph_kod0", "14 280,00"},
        {"dph_kod1", "84,00"},
        {"dph_kod2", "0,00"},
        {"dph_sa", "14 364,00"},
        {"celkem_kod0", "82 280,00"},
        {"celkem_kod1", "784,00"},
        {"celkem_kod2", "200,00"},
        {"celkem_sa", "83 264,00"},
        {"Uhrnem", "83 264,00"},
        {"CastkaSlovy", "osmdesáttřitisícedvěstěšedesátčtyři"},
        {"QRCode", "SPD*1.0*ACC:CZ6508000000192000145399*AM:83264.00*CC:CZK*X-VS:2026001*MSG:OPRAVA STRECHY"},
        {"DodavCisloUctu", "19-2000145399"},
        {"Zaokrouhleni", ""},
    };
    // The title and kind passed here come back as Nadpis and Nazev, the first two entries.
    const QList<PromennaTisku> promenne =
        Promenne(Faktura(), Nastaveni(), Dodavatel(), "Proforma faktura", "Proforma");
    // The 55 the templates have always had, then the account number and the rounding.
    ASSERT_EQ(promenne.size(), 57);
    // The preceding ASSERT stops the test before this loop could index past the 57 expected
    // entries.
    for (int i = 0; i < promenne.size(); ++i) {
        EXPECT_EQ(promenne[i].first.toStdString(), ocekavano[i].nazev) << i;
        // Compares the whole expression string rather than the parsed value, so the exact quoted
        // form is pinned as well.
        EXPECT_EQ(promenne[i].second, StringExpression(QString::fromUtf8(ocekavano[i].hodnota)))
            << ocekavano[i].nazev;
    }
}

// Each apostrophe is doubled and the whole value is wrapped in single quotes. Two apostrophes
// therefore become six characters (an outer pair plus two doubled ones), and an empty name becomes
// "''".
TEST(PromenneTisku, ApostrofyZdvojeneAHodnotaBezeZmeny) {
    struct Pripad {
        const char* odberatel;
        const char* vyraz;
    };
    for (const Pripad& p : {Pripad{"O'Brien", "'O''Brien'"},
                            {"''", "''''''"},
                            {"", "''"},
                            {"Bez apostrofu", "'Bez apostrofu'"}}) {
        SnimekFaktury f = Faktura();
        f.odberatel = QString::fromUtf8(p.odberatel);
        const QList<PromennaTisku> promenne = Promenne(f);
        // Index 18 is where the customer name sits in the fixed order of the full-list test.
        EXPECT_EQ(promenne[18].first, "OdberatelOdberatel");
        EXPECT_EQ(promenne[18].second.toStdString(), p.vyraz);
        EXPECT_EQ(Hodnota(promenne, "OdberatelOdberatel"), f.odberatel);
    }
}

// Title and kind are emitted exactly as passed. The last case pairs a misspelt title with an
// unrelated kind, and both still come back unchanged.
TEST(PromenneTisku, NadpisANazevPodleDokladu) {
    struct Pripad {
        const char* nadpis;
        const char* druh;
    };
    for (const Pripad& p : {Pripad{"Faktura", "Faktura"},
                            {"Proforma faktura", "Proforma"},
                            {"Dobropis", "Dobropis"},
                            {"Dodací list", "DodaciList"},
                            {"Příjmový doklad", "PrijmovyDoklad"},
                            {"Prijmový doklad", "Akce_NastaveniTisku"}}) {
        const QList<PromennaTisku> promenne =
            Promenne(Faktura(), Nastaveni(), Dodavatel(), QString::fromUtf8(p.nadpis), p.druh);
        EXPECT_EQ(Hodnota(promenne, "Nadpis").toStdString(), p.nadpis);
        EXPECT_EQ(Hodnota(promenne, "Nazev").toStdString(), p.druh);
    }
}

// All three date variables use day, month and year separated by ". " without leading zeros, so
// 2026-01-05 becomes "5. 1. 2026".
TEST(PromenneTisku, DatumBezNulNaZacatku) {
    struct Pripad {
        QDate datum;
        const char* text;
    };
    for (const Pripad& p : {Pripad{QDate(2026, 1, 5), "5. 1. 2026"},
                            {QDate(2026, 12, 31), "31. 12. 2026"},
                            {QDate(1999, 10, 1), "1. 10. 1999"}}) {
        SnimekFaktury f = Faktura();
        f.datum_vystaveni = f.datum_zdan_plneni = f.datum_splatnosti = p.datum;
        const QList<PromennaTisku> promenne = Promenne(f);
        for (const char* nazev : {"DatumVystaveni", "DatumZdanPlneni", "DatumSplatnosti"})
            EXPECT_EQ(Hodnota(promenne, nazev).toStdString(), p.text) << nazev;
    }
}

// A pointer-to-member clears one date at a time. PromenneTisku must throw a Chyba whose message
// names that date, and reaching ADD_FAILURE means nothing was thrown.
TEST(PromenneTisku, PrazdneDatumJeChybaSNazvemData) {
    struct Pripad {
        QDate SnimekFaktury::*datum;
        const char* vZprave;
    };
    for (const Pripad& p : {Pripad{&SnimekFaktury::datum_vystaveni, "datum vystavení"},
                            {&SnimekFaktury::datum_zdan_plneni, "datum uskutečnění zdanitelného plnění"},
                            {&SnimekFaktury::datum_splatnosti, "datum splatnosti"}}) {
        SnimekFaktury f = Faktura();
        f.*p.datum = QDate();
        try {
            Promenne(f);
            ADD_FAILURE() << p.vZprave;
        } catch (const Chyba& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(p.vZprave))) << e.what();
        }
    }
}

// The settings hold different rates so that a value taken from them rather than from the invoice
// would fail the test.
TEST(PromenneTisku, SazbyZFakturyNeZNastaveni) {
    SnimekFaktury f = Faktura();
    f.sazba_dph_zakl = 20;
    f.sazba_dph_sniz = 10;
    TNastaveni n = Nastaveni();
    n.SazbaDPHZakl = 21;
    n.SazbaDPHSniz = 12;
    const QList<PromennaTisku> promenne = Promenne(f, n);
    EXPECT_EQ(Hodnota(promenne, "sazba_dph_kod1"), "20");
    EXPECT_EQ(Hodnota(promenne, "sazba_dph_kod2"), "10");
}

// The integer part is truncated toward zero, so "1 234,56" becomes 1234 and "-0,99" becomes "nula"
// with no minus. Empty or unparseable text also gives "nula". 9 999 999 is still spelled out,
// while 12 345 678 comes back as digits. 3 000 000 000 lies above the 32-bit signed range and
// still comes back as its exact digits with its sign.
TEST(CastkaKUhradeSlovy, CelaCastUtnutaKNule) {
    struct Pripad {
        const char* castka;
        const char* slovy;
    };
    for (const Pripad& p : {Pripad{"1 234,56", "jedentisícdvěstětřicetčtyři"},
                            {"-1 234,56", "mínusjedentisícdvěstětřicetčtyři"},
                            {"0,99", "nula"},
                            {"-0,99", "nula"},
                            {"", "nula"},
                            {"abc", "nula"},
                            {"9 999 999,99", "devětmilionůdevětsetdevadesátdevěttisícdevětsetdevadesátdevět"},
                            {"12 345 678,00", "12345678"},
                            {"3 000 000 000,00", "3000000000"},
                            {"-3 000 000 000,00", "-3000000000"}})
        EXPECT_EQ(CastkaKUhradeSlovy(QString::fromUtf8(p.castka)).toStdString(), p.slovy) << p.castka;
}

// CastkaSlovy is derived from the same celkem_k_uhrade string that Uhrnem prints: -1 234,56 is
// truncated to -1234 and then spelled by CisloSlovy.
TEST(PromenneTisku, CastkaSlovyZCastkyKUhrade) {
    SnimekFaktury f = Faktura();
    f.celkem_k_uhrade = "-1 234,56";
    const QList<PromennaTisku> promenne = Promenne(f);
    EXPECT_EQ(Hodnota(promenne, "Uhrnem"), "-1 234,56");
    EXPECT_EQ(Hodnota(promenne, "CastkaSlovy"), CisloSlovy(-1234));
}

// The Slovak code changes only the IBAN's country prefix; the domestic account stays as typed.
// DodavIBAN is grouped in fours, while the QR ACC field carries the same IBAN ungrouped and the
// amount with a decimal point.
TEST(PromenneTisku, SlovenskyIBANSkupinyPoCtyrech) {
    TDodavatel d = Dodavatel();
    d.SmerKod = "0900";
    const QList<PromennaTisku> promenne = Promenne(Faktura(), Nastaveni("Slovak"), d);
    EXPECT_EQ(Hodnota(promenne, "DodavUcet"), "19-2000145399/0900");
    EXPECT_EQ(Hodnota(promenne, "DodavIBAN"), "SK85 0900 0000 1920 0014 5399");
    EXPECT_TRUE(Hodnota(promenne, "QRCode").startsWith("SPD*1.0*ACC:SK8509000000192000145399*AM:83264.00*"));
}

// The inputs are an account with one digit changed, an empty account and non-digits. Each gives
// ibanSpravny false and the fixed warning text. Even so, the composed IBAN and the slash-joined
// account are still printed, and the last variable stays an empty literal.
TEST(PromenneTisku, ChybnyIBANTiskneBezQRSUpozornenim) {
    struct Pripad {
        const char* ucet;
        const char* kod;
    };
    for (const Pripad& p : {Pripad{"19-2000145398", "0800"}, {"", ""}, {"12ab", "0800"}}) {
        TDodavatel d = Dodavatel();
        d.Ucet = p.ucet;
        d.SmerKod = p.kod;
        const PlatbaFaktury platba = PlatbaKTisku(Faktura(), Nastaveni(), d);
        EXPECT_FALSE(platba.ibanSpravny) << p.ucet;
        EXPECT_EQ(UpozorneniKPlatbe(platba), "Sestavený IBAN pravděpodobně není správný!");
        const QList<PromennaTisku> promenne = PromenneTisku(Faktura(), d, platba, "Faktura", "Faktura");
        EXPECT_EQ(promenne.last().second, "''") << p.ucet;
        EXPECT_EQ(Hodnota(promenne, "DodavIBAN"), SeskupIBAN(platba.iban));
        EXPECT_EQ(Hodnota(promenne, "DodavUcet"), QString(p.ucet) + "/" + p.kod);
    }
}

// The unmodified fixture supplier yields a valid IBAN, and UpozorneniKPlatbe returns an empty
// string for it.
TEST(PromenneTisku, SpravnyIBANBezUpozorneni) {
    const PlatbaFaktury platba = PlatbaKTisku(Faktura(), Nastaveni(), Dodavatel());
    EXPECT_TRUE(platba.ibanSpravny);
    EXPECT_EQ(UpozorneniKPlatbe(platba), "");
}

// Codes are matched case-sensitively, so "czech" is rejected while "Czech" is accepted. The
// message appends the code verbatim, so an empty code leaves it ending after the colon and space.
TEST(PromenneTisku, NepodporovanyJazykJeChyba) {
    for (const char* jazyk : {"czech", "English", ""}) {
        try {
            PlatbaKTisku(Faktura(), Nastaveni(jazyk), Dodavatel());
            ADD_FAILURE() << jazyk;
        } catch (const Chyba& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString("Nepodporovaný kód země: ") + jazyk);
        }
    }
}

// The result is the amount to pay minus the total, always signed and with a decimal comma. For
// example 2 519 202,00 − 2 519 201,72 gives +0,28, and −1 235,00 − (−1 234,56) gives −0,44. A zero
// difference gives an empty string. An empty or non-numeric side also gives an empty string, as
// does "1000" without a decimal comma.
TEST(ZaokrouhleniKTisku, RozdilCastkyKUhradeProtiSouctuSeZnamenkem) {
    struct Pripad {
        const char* celkem;
        const char* kUhrade;
        const char* zaokrouhleni;
    };
    for (const Pripad& p : {Pripad{"2 519 201,72", "2 519 202,00", "+0,28"},
                            {"83 264,40", "83 264,00", "-0,40"},
                            {"0,50", "0,00", "-0,50"},
                            {"-1 234,56", "-1 235,00", "-0,44"},
                            {"1 000 000,01", "1 000 001,01", "+1,00"},
                            {"83 264,00", "83 264,00", ""},
                            {"1 000,00", "1000", ""},
                            {"", "100,00", ""},
                            {"100,00", "", ""},
                            {"sto", "100,00", ""}})
        EXPECT_EQ(ZaokrouhleniKTisku(p.celkem, p.kUhrade).toStdString(), p.zaokrouhleni)
            << p.celkem << " / " << p.kUhrade;
}

// With rounding on, celkem_sa keeps the unrounded recap total, Uhrnem prints the rounded amount to
// pay, and Zaokrouhleni is their difference.
TEST(PromenneTisku, ZaokrouhleniZaokrouhleneFaktury) {
    SnimekFaktury f = Faktura();
    f.zaokrouhlovat = true;
    f.rekapitulace[3][4] = "2 519 201,72";
    f.celkem_k_uhrade = "2 519 202,00";
    const QList<PromennaTisku> promenne = Promenne(f);
    EXPECT_EQ(Hodnota(promenne, "Zaokrouhleni"), "+0,28");
    EXPECT_EQ(Hodnota(promenne, "celkem_sa"), "2 519 201,72");
    EXPECT_EQ(Hodnota(promenne, "Uhrnem"), "2 519 202,00");
}

// With an empty account, DodavUcet is just the slash and DodavIBAN is still composed and grouped
// from zeros. DodavCisloUctu and QRCode are both empty.
TEST(PromenneTisku, PrazdnyUcetMaHodnotyJakoDosudABezCislaUctu) {
    TDodavatel d = Dodavatel();
    d.Ucet = "";
    d.SmerKod = "";
    const QList<PromennaTisku> promenne = Promenne(Faktura(), Nastaveni(), d);
    EXPECT_EQ(Hodnota(promenne, "DodavUcet"), "/");
    EXPECT_EQ(Hodnota(promenne, "DodavIBAN"), "CZ79 0000 0000 0000 0000");
    EXPECT_EQ(Hodnota(promenne, "DodavCisloUctu"), "");
    EXPECT_EQ(Hodnota(promenne, "QRCode"), "");
}

} // namespace
