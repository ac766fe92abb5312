/*
 * Tests the payment helpers in isolation: building a Czech or Slovak IBAN from an account and bank
 * code, validating any IBAN, grouping it for print, and assembling the QR payment string or the
 * reason it cannot be built. Most tests loop over a table of cases and print the input on failure,
 * so one broken case does not hide the others. The last tests join these pieces through
 * SestavPlatbuFaktury, whose result feeds both the check text and the warning.
 */
#include "invoice/chyba.h"
#include "printing/iban.h"

#include <gtest/gtest.h>

namespace {

// Every accepted form comes out as 24 characters: country, check digits, four-digit bank code,
// then the account padded to a six-digit prefix and a ten-digit number. For 19-2000145399 at 0800
// that is 0800, 000019, 2000145399. Spaces around the parts and the dash are dropped, and sixteen
// digits with no dash are read as prefix plus number.
TEST(SestavIBAN, SestaviCeskyISlovenskyIBAN) {
    struct Pripad {
        const char* ucet;
        const char* kod;
        const char* jazyk;
        const char* iban;
    };
    for (const Pripad& p : {
             Pripad{"19-2000145399", "0800", "Czech", "CZ6508000000192000145399"},
             {"192000145399", "0800", "Czech", "CZ6508000000192000145399"},
             {"0000192000145399", "0800", "Czech", "CZ6508000000192000145399"},
             {" 19 - 2000145399 ", " 0800", "Czech", "CZ6508000000192000145399"},
             {"123", "0100", "Czech", "CZ7801000000000000000123"},
             {"1011038930", "5500", "Czech", "CZ9455000000001011038930"},
             // The prefix stays apart from the number: 19-123 is not 19123.
             {"19-123", "0100", "Czech", "CZ6401000000190000000123"},
             {"19123", "0100", "Czech", "CZ1401000000000000019123"},
             // A Slovak account has a prefix and a number like a Czech one: 24 characters.
             {"123", "0900", "Slovak", "SK5809000000000000000123"},
             {"19-8742637541", "1200", "Slovak", "SK3112000000198742637541"},
             {"0000198742637541", "1200", "Slovak", "SK3112000000198742637541"},
         }) {
        const QString iban = SestavIBAN(p.ucet, p.kod, p.jazyk);
        EXPECT_EQ(iban.toStdString(), p.iban) << p.ucet << "/" << p.kod << " " << p.jazyk;
        // Each built IBAN must also pass the validator, so the builder and the validator agree on
        // the check digits.
        EXPECT_TRUE(JeIBANSpravny(iban)) << p.iban;
    }
}

// An account that does not fit the domestic form gets check digits 00 and is otherwise written as
// typed, left-padded with zeros to sixteen characters. A longer one, like the seventeen digits
// here, is not cut. The cases cover a letter, a prefix over six digits, a number over ten, two
// dashes, an empty number and a letter in the bank code.
TEST(SestavIBAN, UcetKteryNeniUctemNedostaneKontrolniCislice) {
    struct Pripad {
        const char* ucet;
        const char* kod;
        const char* iban;
    };
    for (const Pripad& p : {
             Pripad{"12A", "0100", "CZ000100000000000000012A"},
             {"1234567-123", "0100", "CZ000100000001234567-123"},
             {"19-12345678901", "0100", "CZ0001000019-12345678901"},
             {"1-2-3", "0100", "CZ000100000000000001-2-3"},
             {"12345678901234567", "0100", "CZ00010012345678901234567"},
             {"19-", "0100", "CZ000100000000000000019-"},
             {"123", "08O0", "CZ0008O00000000000000123"},
         }) {
        const QString iban = SestavIBAN(p.ucet, p.kod, "Czech");
        EXPECT_EQ(iban.toStdString(), p.iban) << p.ucet << "/" << p.kod;
        // 00 is never issued as check digits, so each of these results must fail validation.
        EXPECT_FALSE(JeIBANSpravny(iban)) << p.iban;
    }
}

// The country is chosen by an exact, case-sensitive match on Czech or Slovak. A different case, an
// empty string or a trailing space each throw Chyba, whose message ends with the rejected text.
TEST(SestavIBAN, NeznamyJazykJeChyba) {
    for (const char* jazyk : {"czech", "SLOVAK", "", "English", "Czech "}) {
        try {
            SestavIBAN("123", "0100", jazyk);
            ADD_FAILURE() << "žádná chyba pro „" << jazyk << "“";
        } catch (const Chyba& chyba) {
            EXPECT_EQ(chyba.Zprava().toStdString(), std::string("Nepodporovaný kód země: ") + jazyk);
        }
    }
}

// Validation accepts only the compact upper-case form, at the exact length for its country.
// Grouped, lower-case or dashed forms fail, and so does a form one character too short or too
// long. British and German IBANs pass, so other countries are checked as well. For the two
// domestic countries a correct remainder is not enough: the account inside must also be valid.
TEST(JeIBANSpravny, PrijmeJenPlatnyIBAN) {
    struct Pripad {
        const char* iban;
        bool spravny;
    };
    for (const Pripad& p : {
             Pripad{"CZ6508000000192000145399", true},
             {"CZ7801000000000000000123", true},
             {"SK3112000000198742637541", true},
             {"GB82WEST12345698765432", true},
             {"DE89370400440532013000", true},
             {"CZ6608000000192000145399", false}, // check digits
             {"CZ6508000000192000145398", false}, // a digit of the number
             {"CZ65 0800 0000 1920 0014 5399", false},
             {"cz6508000000192000145399", false},
             {"GB82west12345698765432", false},
             {"CZ65O80000001920001453990", false},
             {"CZ650800000019200014539", false},
             {"CZ65080000001920001453990", false},
             // The remainder allows these check digits too; ISO 13616 never issues them.
             {"CZ0101000000000000001994", false},
             {"CZ9901000000000000002073", false},
             {"CZ9801000000000000001994", true},
             {"CZ0201000000000000002073", true},
             // Right remainder, but no domestic account: all zeros, a failed modulo-11 check,
             // an 18-character Slovak form.
             {"CZ790000000000000000", false},
             {"CZ0401000000000000000000", false},
             {"CZ5101000000000000000124", false},
             {"SK2909000000000123", false},
             {"GB82-WEST1234569876543", false},
             {"", false},
             {"CZ", false},
             {"CZ65", false},
         })
        EXPECT_EQ(JeIBANSpravny(p.iban), p.spravny) << p.iban;
}

// Groups are four characters with one space between them and none at the end. The last group may
// be shorter, and an empty or four-character input gets no space.
TEST(SeskupIBAN, PiseSkupinyPoCtyrech) {
    struct Pripad {
        const char* iban;
        const char* seskupeny;
    };
    for (const Pripad& p : {
             Pripad{"CZ7801000000000000000123", "CZ78 0100 0000 0000 0000 0123"},
             {"SK2909000000000123", "SK29 0900 0000 0001 23"},
             {"GB82WEST12345698765432", "GB82 WEST 1234 5698 7654 32"},
             {"", ""},
             {"ABCD", "ABCD"},
             {"ABCDE", "ABCD E"},
         })
        EXPECT_EQ(SeskupIBAN(p.iban).toStdString(), p.seskupeny) << p.iban;
}

constexpr const char* Iban = "CZ7801000000000000000123";

// Fields keep a fixed order: account, amount and currency, then the variable symbol and the
// message only when present. The amount drops spaces, including no-break spaces, turns a decimal
// comma into a point and removes leading zeros. Its decimals stay as typed: 1 234,5 gives 1234.5,
// and 12.50 stays 12.50. The currency is upper-cased, with Kč read as CZK. Spaces inside the
// variable symbol are removed, and a symbol of only spaces is left out.
TEST(SestavQRPlatbu, SestaviRetezecPlatby) {
    struct Pripad {
        const char* mena;
        const char* castka;
        const char* vs;
        const char* zprava;
        const char* qr;
    };
    const QString padesatPet(55, u'A');
    for (const Pripad& p : {
             Pripad{"CZK", "1 234,50", "123", "Oprava střechy",
                    "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.50*CC:CZK*X-VS:123*MSG:OPRAVA STRECHY"},
             {"CZK", "1 234,50", "123", "",
              "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.50*CC:CZK*X-VS:123"},
             // Without a variable symbol its field is left out, not written empty.
             {"CZK", "1 234,50", "", "", "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.50*CC:CZK"},
             {"CZK", "1 234,50", "  ", "Oprava",
              "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.50*CC:CZK*MSG:OPRAVA"},
             {"EUR", "1 234 567,89", "2026001", "",
              "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234567.89*CC:EUR*X-VS:2026001"},
             // Amounts as a person may type them.
             {"CZK", "1\u00a0234,5", "1", "", "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.5*CC:CZK*X-VS:1"},
             {"CZK", "12.50", "1", "", "SPD*1.0*ACC:CZ7801000000000000000123*AM:12.50*CC:CZK*X-VS:1"},
             {"CZK", "0,50", "1", "", "SPD*1.0*ACC:CZ7801000000000000000123*AM:0.50*CC:CZK*X-VS:1"},
             {"CZK", "007", "1", "", "SPD*1.0*ACC:CZ7801000000000000000123*AM:7*CC:CZK*X-VS:1"},
             {"CZK", "1234567890", "1", "",
              "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234567890*CC:CZK*X-VS:1"},
             // Currency and variable symbol with what a bank would not take.
             {"czk", "1,00", " 2026 001 ", "",
              "SPD*1.0*ACC:CZ7801000000000000000123*AM:1.00*CC:CZK*X-VS:2026001"},
             {"Kč", "1,00", "1", "", "SPD*1.0*ACC:CZ7801000000000000000123*AM:1.00*CC:CZK*X-VS:1"},
             {"CZK", "1,00", "1234567890", "",
              "SPD*1.0*ACC:CZ7801000000000000000123*AM:1.00*CC:CZK*X-VS:1234567890"},
         }) {
        EXPECT_EQ(SestavQRPlatbu(Iban, p.mena, p.castka, p.vs, p.zprava).toStdString(), p.qr)
            << p.castka << " " << p.zprava;
        // None of these inputs has a reason against the payment, so the reason is an empty string
        // for each.
        EXPECT_EQ(DuvodBezQRPlatby(p.mena, p.castka, p.vs).toStdString(), "") << p.castka;
    }
}

// After mapping, the message is cut to 55 bytes of UTF-8, never inside a character or an escape.
// The alphabet case has 70 letters, so 52 letters plus ABC fill the limit. Fifty-four x and a
// two-byte letter would make 56 bytes, so the letter goes, while fifty-three x leave room for it.
// Likewise a star, escaped to three bytes, fits after fifty-two x but not after fifty-three.
TEST(SestavQRPlatbu, ZpravaBezDiakritikyVelkymiPismenyNejvys55Bajtu) {
    struct Pripad {
        QString predmet;
        QString zprava;
    };
    const QString abeceda = "abcdefghijklmnopqrstuvwxyz";
    const QString ABECEDA = abeceda.toUpper();
    for (const Pripad& p : {
             Pripad{"Oprava střechy", "OPRAVA STRECHY"},
             {"Žluťoučký kůň", "ZLUTOUCKY KUN"},
             // Letters outside the table stay as they are, in lower case.
             {QString::fromUtf8("Čistenie ľadu a môstika"), QString::fromUtf8("CISTENIE ľADU A MôSTIKA")},
             {abeceda + abeceda + "abcdefghijklmnopqr", ABECEDA + ABECEDA + "ABC"},
             // The cut does not split a character of two bytes...
             {QString(54, u'x') + QString::fromUtf8("ľ"), QString(54, u'X')},
             {QString(53, u'x') + QString::fromUtf8("ľ"), QString(53, u'X') + QString::fromUtf8("ľ")},
             // ... nor an escape; "*" would end the field and "%" start an escape.
             {"Sleva 20 % na *vse*", "SLEVA 20 %25 NA %2AVSE%2A"},
             {QString(53, u'x') + "*", QString(53, u'X')},
             {QString(52, u'x') + "*", QString(52, u'X') + "%2A"},
             // A line break would end the string.
             {"Oprava\nstřechy\t", "OPRAVA STRECHY "},
         }) {
        const QString qr = SestavQRPlatbu(Iban, "CZK", "1,00", "1", p.predmet);
        EXPECT_EQ(
            qr.toStdString(),
            ("SPD*1.0*ACC:CZ7801000000000000000123*AM:1.00*CC:CZK*X-VS:1*MSG:" + p.zprava).toStdString())
            << p.predmet.toStdString();
        // Checks the byte limit directly on what follows the MSG tag, apart from the expected
        // text.
        EXPECT_LE(qr.section("*MSG:", 1).toUtf8().size(), 55) << p.predmet.toStdString();
    }
}

// Each invalid amount, currency or variable symbol gives a reason that names the field and quotes
// the rejected text, and the payment string is then empty, not partial. Thousands are accepted
// only as spaces with a decimal comma. The amount must be positive, the currency three letters and
// the variable symbol at most ten digits.
TEST(SestavQRPlatbu, BezPlatnychUdajuNeniRetezec) {
    struct Pripad {
        const char* mena;
        const char* castka;
        const char* vs;
        const char* duvod;
    };
    for (const Pripad& p : {
             Pripad{"CZK", "", "1", "QR platbu nelze sestavit: částka k úhradě není vyplněná."},
             {"CZK", "0,00", "1", "QR platbu nelze sestavit: částka k úhradě „0,00“ není kladná."},
             {"CZK", "-1 234,50", "1", "QR platbu nelze sestavit: částka k úhradě „-1 234,50“ není kladná."},
             // A point between thousands would reach the bank as a decimal point.
             {"CZK", "1.234,50", "1",
              "QR platbu nelze sestavit: částka k úhradě „1.234,50“ není zapsaná jako 1 234,50."},
             {"CZK", "1.234", "1",
              "QR platbu nelze sestavit: částka k úhradě „1.234“ není zapsaná jako 1 234,50."},
             {"CZK", "1 234,50 Kč", "1",
              "QR platbu nelze sestavit: částka k úhradě „1 234,50 Kč“ není zapsaná jako 1 234,50."},
             {"CZK", "12,", "1",
              "QR platbu nelze sestavit: částka k úhradě „12,“ není zapsaná jako 1 234,50."},
             {"CZK", ",50", "1",
              "QR platbu nelze sestavit: částka k úhradě „,50“ není zapsaná jako 1 234,50."},
             {"CZK", "12 345 678,90", "1",
              "QR platbu nelze sestavit: částka k úhradě „12 345 678,90“ je pro QR platbu příliš vysoká."},
             {"", "1,00", "1",
              "QR platbu nelze sestavit: měna „“ není třípísmenný kód měny (například CZK nebo EUR)."},
             {"€", "1,00", "1",
              "QR platbu nelze sestavit: měna „€“ není třípísmenný kód měny (například CZK nebo EUR)."},
             {"EURO", "1,00", "1",
              "QR platbu nelze sestavit: měna „EURO“ není třípísmenný kód měny (například CZK nebo EUR)."},
             {"CZK", "1,00", "12*3",
              "QR platbu nelze sestavit: variabilní symbol „12*3“ není nejvýše desetimístné číslo."},
             {"CZK", "1,00", "2026/001",
              "QR platbu nelze sestavit: variabilní symbol „2026/001“ není nejvýše desetimístné číslo."},
             {"CZK", "1,00", "12345678901",
              "QR platbu nelze sestavit: variabilní symbol „12345678901“ není nejvýše desetimístné číslo."},
         }) {
        EXPECT_EQ(DuvodBezQRPlatby(p.mena, p.castka, p.vs).toStdString(), p.duvod) << p.castka;
        // SestavQRPlatbu must refuse in exactly the cases where DuvodBezQRPlatby gives a reason,
        // which keeps the two in step.
        EXPECT_EQ(SestavQRPlatbu(Iban, p.mena, p.castka, p.vs, "Oprava").toStdString(), "") << p.castka;
    }
}

// An IBAN that fails validation gives an empty string even when the other fields are fine. This
// includes the grouped form and one with a correct remainder but no valid domestic account.
TEST(SestavQRPlatbu, BezSpravnehoIBANNeniRetezec) {
    for (const char* iban : {"", "CZ790000000000000000", "CZ6608000000192000145399", "SK2909000000000123",
                             "CZ65 0800 0000 1920 0014 5399"})
        EXPECT_EQ(SestavQRPlatbu(iban, "CZK", "1 234,50", "123", "Oprava").toStdString(), "") << iban;
}

// The check text always lists the IBAN, its verdict and a QR section. When the payment cannot be
// built, that line is left empty and the reason is added after it. The warning depends only on the
// IBAN, so a negative amount with a valid IBAN gives none. With no account and no bank code the
// builder still returns a 20-character IBAN, which fails. Account 124 at 0100 fails the domestic
// check.
TEST(KontrolaPlatby, UkazeIBANVerdiktARetezec) {
    struct Pripad {
        const char* ucet;
        const char* kod;
        const char* castka;
        const char* text;
        const char* upozorneni;
    };
    for (const Pripad& p : {
             Pripad{"123", "0100", "1 234,50",
                    "IBAN:\nCZ7801000000000000000123\nIBAN je správný\n\nQR code:\n"
                    "SPD*1.0*ACC:CZ7801000000000000000123*AM:1234.50*CC:CZK*X-VS:123*MSG:OPRAVA STRECHY\n",
                    ""},
             {"", "", "1 234,50", "IBAN:\nCZ790000000000000000\nIBAN je chybný!\n\nQR code:\n\n",
              "Sestavený IBAN pravděpodobně není správný!"},
             {"124", "0100", "1 234,50", "IBAN:\nCZ5101000000000000000124\nIBAN je chybný!\n\nQR code:\n\n",
              "Sestavený IBAN pravděpodobně není správný!"},
             {"123", "0100", "-1 234,50",
              "IBAN:\nCZ7801000000000000000123\nIBAN je správný\n\nQR code:\n\n"
              "QR platbu nelze sestavit: částka k úhradě „-1 234,50“ není kladná.\n",
              ""},
         }) {
        const PlatbaFaktury platba =
            SestavPlatbuFaktury(p.ucet, p.kod, "Czech", "CZK", p.castka, "123", "Oprava střechy");
        EXPECT_EQ(TextKontrolyPlatby(platba).toStdString(), p.text) << p.ucet << " " << p.castka;
        EXPECT_EQ(UpozorneniKPlatbe(platba).toStdString(), p.upozorneni) << p.ucet << " " << p.castka;
    }
}

TEST(KontrolaPlatby, NeznamyJazykJeChyba) {
    // An unknown language throws Chyba here as well, as it does in SestavIBAN.
    EXPECT_THROW(SestavPlatbuFaktury("123", "0100", "Deutsch", "CZK", "1,00", "1", ""), Chyba);
}

} // namespace
