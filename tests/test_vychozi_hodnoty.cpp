/*
 * Tests the conversion between the settings TNastaveni and their text form TextyNastaveni, and the
 * check of a single text field. TextyZNastaveni writes numbers as text and maps an unknown payment
 * form to -1. PrevezmiNastaveni reads the texts back over a copy of the given settings, keeping
 * fields the texts do not carry, and throws Chyba naming the field and the text when a number is
 * not an integer. ChybaKolonky returns an empty string for an acceptable field.
 */
#include "dialogs/vychozi_hodnoty.h"
#include "invoice/chyba.h"

#include <gtest/gtest.h>

namespace {

// The base settings include a year and a language, which the text form does not carry, so the
// tests can check that both survive a round trip.
TNastaveni Nastaveni() {
    TNastaveni n;
    n.AktualniRok = 2025;
    n.VychoziMena = "CZK";
    n.FormaUhrady = 1;
    n.DobaSplatnosti = 14;
    n.SazbaDPHZakl = 21;
    n.SazbaDPHSniz = 12;
    n.ZaokrouhlovatCenuKUhrade = true;
    n.Jazyk = "Slovak";
    return n;
}

TEST(TextyZNastaveni, CislaJakoTextNeznamaFormaUhradyNevybrana) {
    const TextyNastaveni t = TextyZNastaveni(Nastaveni());
    EXPECT_EQ(t.VychoziMena, "CZK");
    EXPECT_EQ(t.FormaUhrady, 1);
    EXPECT_EQ(t.DobaSplatnosti, "14");
    EXPECT_EQ(t.SazbaDPHZakl, "21");
    EXPECT_EQ(t.SazbaDPHSniz, "12");
    EXPECT_TRUE(t.ZaokrouhlovatCenuKUhrade);

    // Payment forms outside the accepted values, including negative ones, 2 and 5, all become -1.
    for (int forma : {-1, 2, 5, -7}) {
        TNastaveni n = Nastaveni();
        n.FormaUhrady = forma;
        EXPECT_EQ(TextyZNastaveni(n).FormaUhrady, -1) << forma;
    }
    TNastaveni zaporne = Nastaveni();
    zaporne.DobaSplatnosti = -3;
    EXPECT_EQ(TextyZNastaveni(zaporne).DobaSplatnosti, "-3");
}

TEST(ChybaKolonky, PrazdnaNeboNeceleCisloBrani) {
    struct Pripad {
        const char* text;
        bool celeCislo;
        const char* zprava;
    };
    // Empty text is always an error. Otherwise an integer is needed only when celeCislo is set: a
    // sign or leading zeros are fine, but a leading space, a decimal comma, a letter or eleven
    // digits are refused.
    for (const Pripad& p : {
             Pripad{"", false, "Musí být vyplněná kolonka \"Označení měny\"!"},
             {"", true, "Musí být vyplněná kolonka \"Označení měny\"!"},
             {"eu", false, ""},
             {" ", false, ""},
             {"0", true, ""},
             {"00", true, ""},
             {"30", true, ""},
             {"-5", true, ""},
             {" 5", true, "Kolonka \"Označení měny\" musí obsahovat celé číslo!"},
             {"1,5", true, "Kolonka \"Označení měny\" musí obsahovat celé číslo!"},
             {"x", true, "Kolonka \"Označení měny\" musí obsahovat celé číslo!"},
             {"99999999999", true, "Kolonka \"Označení měny\" musí obsahovat celé číslo!"},
         })
        EXPECT_EQ(ChybaKolonky(p.text, "Označení měny", p.celeCislo).toStdString(), p.zprava)
            << "„" << p.text << "“";
}

TEST(PrevezmiNastaveni, BereHodnotyJakNapsaneObdobiAJazykNechava) {
    TextyNastaveni t;
    t.VychoziMena = " eu";
    t.FormaUhrady = -1;
    // "07" and "00" read as 7 and 0. The currency keeps its leading space, and the year and
    // language come from the base settings.
    t.DobaSplatnosti = "07";
    t.SazbaDPHZakl = "0";
    t.SazbaDPHSniz = "00";
    t.ZaokrouhlovatCenuKUhrade = false;
    const TNastaveni n = PrevezmiNastaveni(Nastaveni(), t);
    EXPECT_EQ(n.AktualniRok, 2025);
    EXPECT_EQ(n.Jazyk, "Slovak");
    EXPECT_EQ(n.VychoziMena, " eu");
    EXPECT_EQ(n.FormaUhrady, -1);
    EXPECT_EQ(n.DobaSplatnosti, 7);
    EXPECT_EQ(n.SazbaDPHZakl, 0);
    EXPECT_EQ(n.SazbaDPHSniz, 0);
    EXPECT_FALSE(n.ZaokrouhlovatCenuKUhrade);
}

TEST(PrevezmiNastaveni, NeceleCisloJeChyba) {
    // A bad reduced VAT rate, whether empty or with extra characters, makes the whole conversion
    // throw. The error for a bad due period names the field and quotes the text.
    for (const char* spatne : {"", "1x", "1,5", "5-"}) {
        TextyNastaveni t = TextyZNastaveni(Nastaveni());
        t.SazbaDPHSniz = spatne;
        EXPECT_THROW(PrevezmiNastaveni(Nastaveni(), t), Chyba) << spatne;
    }
    TextyNastaveni t = TextyZNastaveni(Nastaveni());
    t.DobaSplatnosti = "dva";
    try {
        PrevezmiNastaveni(Nastaveni(), t);
        ADD_FAILURE() << "chybí chyba";
    } catch (const Chyba& e) {
        EXPECT_TRUE(e.Zprava().contains("Doba splatnosti")) << e.what();
        EXPECT_TRUE(e.Zprava().contains("dva")) << e.what();
    }
}

} // namespace
