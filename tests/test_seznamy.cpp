/*
 * Checks the shared list helpers: listing the invoice files of a period folder, the counter text,
 * when a filter is on and what it matches, and reading JSON members as text, number or date. Each
 * failed read raises Chyba with the file and the quoted member name.
 */
#include "archiv_pomoc.h"
#include "archive/seznamy.h"
#include "invoice/chyba.h"

#include <gtest/gtest.h>

namespace {

// Only files ending in .json, in any case, count; hidden files, other extensions and a folder
// named like a file are skipped. Sorting ignores case, so "A.JSON" falls between "2024003.Json"
// and "b.json"; a missing folder or an empty path gives an empty list.
TEST(SouboryFaktur, JsonFilesSortedIgnoringCaseWithoutFoldersAndHidden) {
    ProgramovaSlozka p;
    for (const char* nazev : {"2024002.json", "2024001.json", "b.json", "A.JSON", ".skryta.json",
                              "x.json.bak", "y.txt", "2024003.Json"})
        p.ZapisBajty("2024", nazev, "{}");
    QDir(p.Cesta() + "2024").mkdir("slozka.json");
    EXPECT_EQ(SouboryFaktur(p.Cesta() + "2024/"),
              QStringList({"2024001.json", "2024002.json", "2024003.Json", "A.JSON", "b.json"}));
    EXPECT_TRUE(SouboryFaktur(p.Cesta() + "2099/").isEmpty());
    EXPECT_TRUE(SouboryFaktur("").isEmpty());
}

TEST(TextPocitadla, PoziceZCelku) {
    EXPECT_EQ(TextPocitadla(3, 3), "3 z 3");
    EXPECT_EQ(TextPocitadla(0, 0), "0 z 0");
    // Position 0 stands for no current row while the total is still shown.
    EXPECT_EQ(TextPocitadla(0, 17), "0 z 17");
}

TEST(FiltrJeZapnuty, MezeryAridiciZnakyNejsouFiltr) {
    struct Pripad {
        const char* text;
        bool zapnuty;
    };
    for (const Pripad& p :
         {Pripad{"", false}, {"   ", false}, {" \t\r\n", false}, {" a ", true}, {"novák", true}})
        EXPECT_EQ(FiltrJeZapnuty(QString::fromUtf8(p.text)), p.zapnuty) << p.text;
}

// Case folds only for A–Z, so "NOVAK" matches "novak" but "NOVÁK" misses "novák". Spaces count, so
// " novak" fails at the start of "Novak s.r.o."; an empty filter matches nothing.
TEST(ProchaziFiltrem, SkladaJenAzZ) {
    struct Pripad {
        const char* text;
        const char* filtr;
        bool prochazi;
    };
    for (const Pripad& p : {Pripad{"NOVAK a syn", "novak", true},
                            {"Jan Novak", "novak", true},
                            {"NOVÁK", "novák", false},
                            {"Novák", "novák", true},
                            {"Novak s.r.o.", " novak", false},
                            {"Jan Novak", " novak", true},
                            {"Jan Novak", "", false},
                            {"Vrtačka", "VRT", true},
                            {"vrtačka", "Č", false},
                            {"vrtačka", "č", true}})
        EXPECT_EQ(ProchaziFiltrem(QString::fromUtf8(p.text), QString::fromUtf8(p.filtr)), p.prochazi)
            << p.text << " / " << p.filtr;
}

// Integers print without decimals and 12.5 with a decimal comma; null, an array and a missing key
// throw.
TEST(TextClenu, TextCisloNeboLogickaHodnota) {
    const QJsonObject o{{"s", "abc"}, {"n", 2024001},          {"f", 12.5},
                        {"b", true},  {"z", QJsonValue::Null}, {"a", QJsonArray{}}};
    EXPECT_EQ(TextClenu(o, "s", "f.json"), "abc");
    EXPECT_EQ(TextClenu(o, "n", "f.json"), "2024001");
    EXPECT_EQ(TextClenu(o, "f", "f.json"), "12,5");
    EXPECT_EQ(TextClenu(o, "b", "f.json"), "true");
    for (const char* klic : {"z", "a", "chybi"}) {
        try {
            TextClenu(o, klic, "/tmp/2024/f.json");
            ADD_FAILURE() << klic;
        } catch (const Chyba& e) {
            EXPECT_TRUE(e.Zprava().contains("/tmp/2024/f.json")) << e.what();
            EXPECT_TRUE(e.Zprava().contains(QString("„%1“").arg(klic))) << e.what();
        }
    }
}

// Null reads as 0, and text may use a comma or a point; any other text, a boolean or a missing key
// throws.
TEST(CisloClenu, CisloCiselnyTextNeboNull) {
    const QJsonObject o{
        {"n", 1500}, {"z", QJsonValue::Null}, {"t", "1500,50"}, {"u", "1500.50"}, {"x", "abc"}, {"b", true}};
    EXPECT_DOUBLE_EQ(CisloClenu(o, "n", "f"), 1500);
    EXPECT_DOUBLE_EQ(CisloClenu(o, "z", "f"), 0);
    EXPECT_DOUBLE_EQ(CisloClenu(o, "t", "f"), 1500.5);
    EXPECT_DOUBLE_EQ(CisloClenu(o, "u", "f"), 1500.5);
    EXPECT_THROW(CisloClenu(o, "x", "f"), Chyba);
    EXPECT_THROW(CisloClenu(o, "b", "f"), Chyba);
    EXPECT_THROW(CisloClenu(o, "chybi", "f"), Chyba);
}

TEST(DatumClenu, PrazdneNullNeboCeskeDatum) {
    const QJsonObject o{
        {"d", "2024-03-05"}, {"p", ""}, {"z", QJsonValue::Null}, {"kratke", "abc"}, {"spatne", "2024-02-30"}};
    // An ISO date becomes day, month and year without leading zeros. Empty, null or missing gives
    // "", "abc" gives "1. 1. 2000", and an impossible date throws with the file, the member and
    // the value.
    EXPECT_EQ(DatumClenu(o, "d", "f"), "5. 3. 2024");
    EXPECT_EQ(DatumClenu(o, "p", "f"), "");
    EXPECT_EQ(DatumClenu(o, "z", "f"), "");
    EXPECT_EQ(DatumClenu(o, "chybi", "f"), "");
    EXPECT_EQ(DatumClenu(o, "kratke", "f"), "1. 1. 2000");
    try {
        DatumClenu(o, "spatne", "/tmp/2024/f.json");
        ADD_FAILURE();
    } catch (const Chyba& e) {
        EXPECT_TRUE(e.Zprava().contains("/tmp/2024/f.json")) << e.what();
        EXPECT_TRUE(e.Zprava().contains("„spatne“")) << e.what();
        EXPECT_TRUE(e.Zprava().contains("2024-02-30")) << e.what();
    }
}

} // namespace
