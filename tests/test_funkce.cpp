/*
 * Tests the invoice helpers that read amounts and whole numbers from user text, round values,
 * convert stored dates, write numbers in Czech words, strip diacritics, split text and format
 * amounts. Most tests walk a table of input and expected output. Each table test streams the input
 * into the failure message, so a failing row names itself. The tests share no state, and only
 * RokDnes depends on the clock. The date tests also check that bad input throws Chyba with the
 * input in its message.
 */
#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The table sets how lenient the reading is. Plain and no-break spaces are ignored as group
// separators. A dot is dropped rather than read as a decimal mark, so "12.50" gives 1250. Trailing
// text such as " Kč" is skipped. A misplaced minus, a doubled minus or a second comma gives 0
// instead of an error.
TEST(TextNaCislo, CteCastkyShovivave) {
    struct Pripad {
        const char* vstup;
        double ocekavano;
    };
    // A lone "-" or "," reads as 0, but a bare comma at either end still keeps the digits on the
    // other side: ",5" is 0.5 and "7," is 7.
    for (const Pripad& p : {Pripad{"", 0},
                            {"0", 0},
                            {"1 234,50", 1234.5},
                            {"1\u00a0234,50", 1234.5},
                            {"12.50", 1250},
                            {"-5,25", -5.25},
                            {"5-", 0},
                            {"1,2,3", 0},
                            {"abc", 0},
                            {"1 234,50 Kč", 1234.5},
                            {"-", 0},
                            {",", 0},
                            {",5", 0.5},
                            {"7,", 7},
                            {"--5", 0},
                            {"0,135", 0.135}})
        EXPECT_DOUBLE_EQ(TextNaCislo(p.vstup), p.ocekavano) << p.vstup;
}

// A number too large for a double does not convert, so it reads as 0 and not as infinity.
TEST(TextNaCislo, PrilisVelkeCisloDaNulu) {
    // Four hundred nines exceed the largest double (about 1.8e308). Every variant must fall back
    // to 0: signed, with cents, or wrapped in spaces and a currency.
    const QString devitky(400, u'9');
    for (const QString& vstup : {devitky, "-" + devitky, devitky + ",50", "1 " + devitky + " Kč"})
        EXPECT_EQ(TextNaCislo(vstup), 0) << vstup.left(20).toStdString();
}

// The integer reader is as lenient, but its result is 32-bit. The comma is dropped, so "12,50"
// gives 1250. Anything outside the int32 range gives 0, including 2147483648, one past the
// maximum, while both exact limits are kept.
TEST(TextNaCeleCislo, CteCelaCislaShovivave) {
    struct Pripad {
        const char* vstup;
        int32_t ocekavano;
    };
    for (const Pripad& p : {Pripad{"", 0},
                            {"0", 0},
                            {"12,50", 1250},
                            {"x", 0},
                            {"-7", -7},
                            {"99999999999", 0},
                            {"2147483647", 2147483647},
                            {"-2147483648", INT32_MIN},
                            {"2147483648", 0},
                            {"5-", 0},
                            {"1 000", 1000},
                            {"99999999999999999999999", 0}})
        EXPECT_EQ(TextNaCeleCislo(p.vstup), p.ocekavano) << p.vstup;
}

// JsouJenCislice accepts only ASCII 0 to 9. JeCiselnyText also allows minus and comma in any
// order, so "-,-" passes, but a space or a dot fails. Both accept the empty string.
TEST(TestyCislic, HlidajiKazdyBajt) {
    EXPECT_TRUE(JsouJenCislice(""));
    EXPECT_TRUE(JsouJenCislice("2024"));
    EXPECT_FALSE(JsouJenCislice("2024a"));
    EXPECT_FALSE(JsouJenCislice("２０２４")); // full-width digits are not digits
    EXPECT_TRUE(JeCiselnyText(""));
    EXPECT_TRUE(JeCiselnyText("-,-"));
    EXPECT_TRUE(JeCiselnyText("1234,50"));
    EXPECT_FALSE(JeCiselnyText("1 000,00"));
    EXPECT_FALSE(JeCiselnyText("1.5"));
}

// A negative mista counts decimal places, so -2 rounds to hundredths. The whole-unit rows show
// ties going to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, 1210.5 gives 1210 and
// 1211.5 gives 1212. The cent rows fix the results for values written on a half in decimal, in
// both signs.
TEST(Zaokrouhli, PulkyKSudeSMeritkemNadSetinou) {
    struct Pripad {
        double hodnota;
        int8_t mista;
        double ocekavano;
    };
    for (const Pripad& p : {Pripad{0.135, -2, 0.13},
                            {2.675, -2, 2.67},
                            {1.005, -2, 1.00},
                            {2.5, 0, 2},
                            {3.5, 0, 4},
                            {-2.5, 0, -2},
                            {1210.5, 0, 1210},
                            {1211.5, 0, 1212},
                            {0.125, -2, 0.12},
                            {-0.135, -2, -0.13},
                            {1234.5678, -2, 1234.57}})
        EXPECT_NEAR(Zaokrouhli(p.hodnota, p.mista), p.ocekavano, 1e-9) << p.hodnota;
    // The scale is the double product 0.1 * 0.1, so the result is n times that product.
    EXPECT_EQ(Zaokrouhli(0.135, -2), 13 * (0.1 * 0.1));
    // The exact bits are checked too. Callers get 0.13000000000000003, not the nearest double to
    // 0.13, and FormatujCastku below is tested to print that value as "0,13".
    EXPECT_EQ(Zaokrouhli(0.135, -2), 0.13000000000000003);
}

// Beyond the range of a 64-bit count of cents a value has no cents to round; it must keep its
// size and sign.
TEST(Zaokrouhli, VelkaHodnotaZustane) {
    // The tolerance is relative to the value, 1e-12 of it. At 1e17 the gap between neighbouring
    // doubles is already 16, far above a cent, so only size and sign can be checked.
    struct Pripad {
        double hodnota;
        int8_t mista;
    };
    for (const Pripad& p :
         {Pripad{1e17, -2}, {-1e17, -2}, {9.3e18, 0}, {-9.3e18, 0}, {1e300, 0}, {-1e300, -2}})
        EXPECT_NEAR(Zaokrouhli(p.hodnota, p.mista), p.hodnota, std::abs(p.hodnota) * 1e-12) << p.hodnota;
    // Non-finite input passes through: NaN stays NaN and infinity stays infinity.
    EXPECT_TRUE(std::isnan(Zaokrouhli(std::nan(""), -2)));
    EXPECT_EQ(Zaokrouhli(std::numeric_limits<double>::infinity(), 0),
              std::numeric_limits<double>::infinity());
}

// Stored dates are read leniently. The empty string and a short year such as "24-1-1" both give 1
// January 2000. Single-digit months and days are accepted, and text after the day is ignored, as
// in "2024-02-29-x".
TEST(ISONaDatum, CteUlozenaData) {
    struct Pripad {
        const char* vstup;
        QDate ocekavano;
    };
    for (const Pripad& p : {Pripad{"", QDate(2000, 1, 1)},
                            {"24-1-1", QDate(2000, 1, 1)},
                            {"2024-1-1", QDate(2024, 1, 1)},
                            {"2024-3-5", QDate(2024, 3, 5)},
                            {"2024-12-31", QDate(2024, 12, 31)},
                            {"2024-02-29-x", QDate(2024, 2, 29)}})
        EXPECT_EQ(ISONaDatum(p.vstup), p.ocekavano) << p.vstup;
}

// Each input must throw: impossible days, a time suffix, missing dashes, year zero and letters.
// Reaching ADD_FAILURE means nothing was thrown. The caught message must contain the input.
TEST(ISONaDatum, NeplatneDatumHlasiChybu) {
    for (const char* vstup :
         {"2024-02-30", "2024-03-05T10", "20240305", "2024-13-01", "0000-01-01", "abcd-ef-gh", "2024--05"}) {
        try {
            ISONaDatum(vstup);
            ADD_FAILURE() << vstup;
        } catch (const Chyba& e) {
            EXPECT_TRUE(e.Zprava().contains(vstup)) << e.Zprava().toStdString();
        }
    }
}

// The output is day, month and year separated by ". ", with no leading zeros. Empty input gives
// the 2000 default, and an impossible date throws Chyba, as ISONaDatum does.
TEST(ISONaCeskeDatum, BezUvodnichNul) {
    EXPECT_EQ(ISONaCeskeDatum("2024-12-31"), "31. 12. 2024");
    EXPECT_EQ(ISONaCeskeDatum("2024-03-05"), "5. 3. 2024");
    EXPECT_EQ(ISONaCeskeDatum(""), "1. 1. 2000");
    EXPECT_THROW(ISONaCeskeDatum("2024-02-30"), Chyba);
}

// Words are joined without spaces, and the form follows the count: 2000 is "dvatisíce" but 5000 is
// "pěttisíc", and millions go "milion", "miliony", "milionů". Positives are spelled up to 9999999,
// and 10000000 comes back as digits. Negatives are spelled only up to a size of 999999, so
// -1000000 is already digits.
TEST(CisloSlovy, CeskaSlovaBezMezer) {
    struct Pripad {
        int32_t cislo;
        const char* ocekavano;
    };
    for (const Pripad& p : {Pripad{0, "nula"},
                            {1, "jedna"},
                            {2, "dvě"},
                            {10, "deset"},
                            {11, "jedenáct"},
                            {19, "devatenáct"},
                            {20, "dvacet"},
                            {21, "dvacetjedna"},
                            {100, "jednosto"},
                            {110, "jednostodeset"},
                            {200, "dvěstě"},
                            {1000, "jedentisíc"},
                            {2000, "dvatisíce"},
                            {5000, "pěttisíc"},
                            {10000, "desettisíc"},
                            {12345, "dvanácttisíctřistačtyřicetpět"},
                            {20000, "dvacettisíc"},
                            {22000, "dvacetdvatisíce"},
                            {100000, "jednostotisíc"},
                            {1000000, "jedenmilion"},
                            {1000001, "jedenmilionjedna"},
                            {1005000, "jedenmilionpěttisíc"},
                            {1010000, "jedenmiliondesettisíc"},
                            {2500000, "dvamilionypětsettisíc"},
                            {9999999, "devětmilionůdevětsetdevadesátdevěttisícdevětsetdevadesátdevět"},
                            {10000000, "10000000"},
                            {-5, "mínuspět"},
                            {-1210, "mínusjedentisícdvěstědeset"},
                            {-999999, "mínusdevětsetdevadesátdevěttisícdevětsetdevadesátdevět"},
                            {-1000000, "-1000000"},
                            {INT32_MIN, "-2147483648"}})
        EXPECT_EQ(CisloSlovy(p.cislo), QString::fromUtf8(p.ocekavano)) << p.cislo;
}

// Only the letters in the listed set are mapped to plain ones; "ľ" lies outside it and comes back
// unchanged.
TEST(OdstranDiakritiku, NahradiCtyricetPismen) {
    EXPECT_EQ(OdstranDiakritiku("Žluťoučký kůň"), "Zlutoucky kun");
    EXPECT_EQ(OdstranDiakritiku("ľ"), "ľ");
    EXPECT_EQ(OdstranDiakritiku("ÁÄČÇĎÉĚËÍŇÓÖŘŠŤÚŮÜÝŽáäčçďéěëíňóöřšťúůüýž"),
              "AACCDEEEINOORSTUUUYZaaccdeeeinoorstuuuyz");
}

// The preset "stary obsah" shows that RozdelText replaces the list's contents rather than
// appending. Empty pieces and surrounding spaces are kept: "|" gives two empty strings, and " a |
// b " keeps its spaces.
TEST(RozdelText, PonechaPrazdneKusy) {
    struct Pripad {
        const char* vstup;
        QStringList ocekavano;
    };
    for (const Pripad& p :
         {Pripad{"", {""}}, {"|", {"", ""}}, {"a||b|", {"a", "", "b", ""}}, {" a | b ", {" a ", " b "}}}) {
        QStringList seznam{"stary obsah"};
        RozdelText(p.vstup, seznam);
        EXPECT_EQ(seznam, p.ocekavano) << p.vstup;
    }
}

// RokDnes must equal the year of the local current date.
TEST(RokDnes, JeLetosniRok) {
    EXPECT_EQ(RokDnes(), QDate::currentDate().year());
}

TEST(FormatujCastku, VzorSMezerouACarkou) {
    struct Pripad {
        double hodnota;
        const char* ocekavano;
    };
    for (const Pripad& p : {Pripad{0, "0,00"},
                            {1234.5, "1 234,50"},
                            {-0.5, "-0,50"},
                            {12345.6, "12 345,60"},
                            {1500, "1 500,00"},
                            {1234567.891, "1 234 567,89"},
                            {-1234567.891, "-1 234 567,89"},
                            {0.13000000000000003, "0,13"},
                            {0.005, "0,01"},
                            {-0.004, "0,00"},
                            {999.995, "1 000,00"},
                            {100, "100,00"},
                            {0.1, "0,10"},
                            {1e-20, "0,00"},
                            {99999999999.99, "99 999 999 999,99"}})
        EXPECT_EQ(FormatujCastku(p.hodnota), p.ocekavano) << p.hodnota;
}

// TvarCastky returns the amount reformatted, or nothing. It accepts only digits with an optional
// leading minus, at most one comma followed by one or two digits, and single spaces between groups
// of three. Leading zeros and surrounding whitespace are dropped, and minus zero becomes "0,00".
// The 30-digit row comes back digit for digit, so the reformatting does not pass through a double.
TEST(TvarCastky, CastkaJakJiPiseUzivatel) {
    struct Pripad {
        const char* text;
        const char* tvar; // null: no amount
    };
    for (const Pripad& p : {Pripad{"1 234,50", "1 234,50"},
                            {"1234,5", "1 234,50"},
                            {"0001234", "1 234,00"},
                            {"0 001 234", "1 234,00"},
                            {"000,5", "0,50"},
                            {"-0001234,05", "-1 234,05"},
                            {"-0", "0,00"},
                            {"-0,00", "0,00"},
                            {"0", "0,00"},
                            {" \t12\r\n", "12,00"},
                            {"31022026", "31 022 026,00"},
                            {"23 801 134 202 005,26", "23 801 134 202 005,26"},
                            {"123456789012345678901234567890", "123 456 789 012 345 678 901 234 567 890,00"},
                            {"", nullptr},
                            {"   ", nullptr},
                            {"-", nullptr},
                            {"31.02.2026", nullptr},
                            {"1.5", nullptr},
                            {"1,234", nullptr},
                            {"1,2,3", nullptr},
                            {"5,", nullptr},
                            {",5", nullptr},
                            {"5-", nullptr},
                            {"--5", nullptr},
                            {"- 5", nullptr},
                            {"12 34", nullptr},
                            {"1234 567", nullptr},
                            {" 1  234", nullptr},
                            {"1 234 ,5", nullptr},
                            {"1\u00a0234", nullptr},
                            {"1e5", nullptr},
                            {"+5", nullptr},
                            {"١٢", nullptr},
                            {"12 Kč", nullptr}}) {
        const std::optional<QString> tvar = TvarCastky(QString::fromUtf8(p.text));
        EXPECT_EQ(tvar.has_value(), p.tvar != nullptr) << p.text;
        // A null expected shape means the text must be rejected. The value is compared only when
        // both sides exist, so a mismatch in presence is reported once, by the line above.
        if (tvar && p.tvar) {
            EXPECT_EQ(*tvar, QString::fromUtf8(p.tvar)) << p.text;
        }
    }
}

// FormatujObecne gives the shortest text: no trailing zeros and a comma as the decimal mark. 1e-5
// and 1e15 switch to scientific form with a capital E, while 0.0001 and 123456789012345 stay
// plain. 0.1 + 0.2 prints as "0,3", not with every digit.
TEST(FormatujObecne, NejkratsiTvar) {
    struct Pripad {
        double hodnota;
        const char* ocekavano;
    };
    for (const Pripad& p : {Pripad{0, "0"},
                            {0.5, "0,5"},
                            {10, "10"},
                            {-99999999, "-99999999"},
                            {1210.5, "1210,5"},
                            {1e-5, "1E-5"},
                            {0.0001, "0,0001"},
                            {1e15, "1E15"},
                            {0.1 + 0.2, "0,3"},
                            {123456789012345.0, "123456789012345"}})
        EXPECT_EQ(FormatujObecne(p.hodnota), p.ocekavano) << p.hodnota;
}

} // namespace
