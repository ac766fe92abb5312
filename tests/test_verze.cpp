/*
 * Tests the version helpers: the address builders, FormatujVerzi, the program's own version,
 * reading a version from a service reply, and the message that compares two versions. Each test
 * runs a table of cases through one function and checks the exact resulting text, so any change to
 * a message's wording fails here. A version that is not a valid calendar date makes the comparison
 * throw Chyba instead of returning a message.
 */
#include "dialogs/verze.h"
#include "invoice/chyba.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Each address is compared whole. The last case passes its own base with a port, and the path and
// query are appended to it unchanged.
TEST(AdresyVyrobce, LeziNaJednomServeru) {
    struct Pripad {
        QString adresa;
        const char* ocekavano;
    };
    for (const Pripad& p : {
             Pripad{AdresaWebuVyrobce(), "https://www.tarvolin.cz/"},
             {AdresaNapovedy(), "https://www.tarvolin.cz/help/tarvolin/index.php"},
             {AdresaDomovskeStranky(), "https://www.tarvolin.cz/tarvolin.html"},
             {AdresaSluzbyVerze(KodProduktu), "https://www.tarvolin.cz/produkty.php?typ=verze&kod=KV"},
             {AdresaSluzbyVerze("KV", "https://127.0.0.1:4443"),
              "https://127.0.0.1:4443/produkty.php?typ=verze&kod=KV"},
         })
        EXPECT_EQ(p.adresa.toStdString(), p.ocekavano);
}

TEST(FormatujVerzi, TriCislaBezNulNaZacatku) {
    struct Pripad {
        const char* text;
        const char* ocekavano;
    };
    // "2026.01.05" becomes "2026.1.5" because leading zeros are dropped, and a fourth part is cut
    // off. Fewer than three parts, a letter, an empty part or a minus sign each give an empty
    // string.
    for (const Pripad& p : {Pripad{"2026.12.12", "2026.12.12"},
                            {"2026.01.05", "2026.1.5"},
                            {"2026.1.27.0", "2026.1.27"},
                            {"2026.1", ""},
                            {"", ""},
                            {"2026.a.1", ""},
                            {"2026..1", ""},
                            {"2026.-1.1", ""}})
        EXPECT_EQ(FormatujVerzi(p.text).toStdString(), p.ocekavano) << p.text;
}

TEST(VerzeProgramu, JeDatemSestaveni) {
    const QString verze = VerzeProgramu();
    // The pattern needs a four-digit year that does not start with 0, and a month and day of one
    // or two digits without a leading zero.
    EXPECT_TRUE(QRegularExpression("^[1-9][0-9]{3}\\.[1-9][0-9]?\\.[1-9][0-9]?$").match(verze).hasMatch())
        << verze.toStdString();
    // The version is a date the check can compare.
    EXPECT_EQ(ZpravaKontrolyVerze(verze, verze), "Vaše verze " + verze + " je aktuální.");
}

TEST(VerzeZOdpovedi, BereJenVerziVeTvaruData) {
    struct Pripad {
        const char* telo;
        const char* ocekavano;
    };
    for (const Pripad& p : {
             // A version is accepted inside a JSON object with "produkt" and "verze" keys, or as
             // bare text. Surrounding whitespace is trimmed and "-" becomes ".". The value must
             // also be a real date, so 2026.2.30 or a two-part value gives an empty result.
             Pripad{R"({"produkt":"KV","verze":"2026.2.3"})", "2026.2.3"},
             {"2026.2.3", "2026.2.3"},
             // Valid JSON with blanks and a line end around the values.
             {"{\"produkt\": \"KV\", \"verze\": \"2026.2.3\"}\r\n", "2026.2.3"},
             {" 2026.2.3\n", "2026.2.3"},
             {R"({"produkt":"KV","verze":"2026-2-3"})", "2026.2.3"},
             {R"({"produkt":"KV","verze":"2026.12.31"})", "2026.12.31"},
             // Answers that hold no version never count as one.
             {"1.0", ""},
             {R"({"v":"2026.2.3"})", ""},
             {R"({"produkt":"KV","verze":"2026.2.30"})", ""},
             {R"({"produkt":"KV","verze":"2026.2"})", ""},
             {R"({"produkt":"KV","verze":"nová"})", ""},
             {R"({"a":"KV","b":"x","c":"2026.2.3"})", ""},
             {"<html><body>Stránka nenalezena</body></html>", ""},
             {"{\"produkt\":\"KV\",\"verze\":", ""},
             {"", ""},
         })
        EXPECT_EQ(VerzeZOdpovedi(QString::fromUtf8(p.telo)).toStdString(), p.ocekavano) << p.telo;
}

TEST(ZpravaKontrolyVerze, PorovnavaVerzeJakoData) {
    struct Pripad {
        const char* vlastni;
        const char* nejnovejsi;
        const char* zprava;
    };
    for (const Pripad& p : {
             // Versions are compared as dates, not as text. An equal or older newest version
             // (2025.12.31) gives the up-to-date message, and a later one names both versions. An
             // empty newest version gives the message that no version could be obtained.
             Pripad{"2026.1.27", "2026.2.3",
                    "Aktuální verze programu je 2026.1.27\n\rNa domovské stránce produktu je dostupná verze "
                    "2026.2.3"},
             {"2026.1.27", "2026.1.27", "Vaše verze 2026.1.27 je aktuální."},
             {"2026.1.27", "2025.12.31", "Vaše verze 2026.1.27 je aktuální."},
             {"2026.1.27", "2026.1.28",
              "Aktuální verze programu je 2026.1.27\n\rNa domovské stránce produktu je dostupná verze "
              "2026.1.28"},
             // A "-" from the service is shown as ".".
             {"2026.1.27", "2026-2-3",
              "Aktuální verze programu je 2026.1.27\n\rNa domovské stránce produktu je dostupná verze "
              "2026.2.3"},
             // Without an own version the program counts as made on 1 January 2000.
             {"", "2026.2.3",
              "Aktuální verze programu je \n\rNa domovské stránce produktu je dostupná verze 2026.2.3"},
             {"2026.1.27", "",
              "Nepodařilo se získat aktuální verzi. Možná nejste on-line nebo je program je blokovaný "
              "firewallem. Zkuste to později..."},
         })
        EXPECT_EQ(ZpravaKontrolyVerze(p.vlastni, p.nejnovejsi).toStdString(), p.zprava)
            << p.vlastni << " / " << p.nejnovejsi;
}

TEST(ZpravaKontrolyVerze, VerzeKteraNeniDatemJeChyba) {
    // A newest version that is not a date throws Chyba, whether it is 30 February, has a prefix
    // before the date or has no separators. An own version with month 13 throws as well.
    for (const char* nejnovejsi : {"2026.2.30", "v,2026.2.3", "20260203"})
        EXPECT_THROW(ZpravaKontrolyVerze("2026.1.27", nejnovejsi), Chyba) << nejnovejsi;
    EXPECT_THROW(ZpravaKontrolyVerze("2026.13.1", "2026.2.3"), Chyba);
}

} // namespace
