#include "invoice/chyba.h"
#include "printing/iban.h"

#include <gtest/gtest.h>

namespace {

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
        EXPECT_TRUE(JeIBANSpravny(iban)) << p.iban;
    }
}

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
        EXPECT_FALSE(JeIBANSpravny(iban)) << p.iban;
    }
}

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

} // namespace
