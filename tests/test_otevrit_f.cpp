/*
 * Tests Totevrit, the dialog listing one year's invoice files to open, and otevrit_f::NactiZaznam,
 * which reads one invoice file into a grid record. ProgramovaSlozka writes invoice JSON into
 * period folders. The dialog scans the folder for the given year in its constructor, filling the
 * grid, the position counter and the preselected file, and it exposes the chosen name in soubor.
 * The tests cover row order and formatting, layout, required members, broken files, empty periods
 * and the ways of closing.
 */
#include "archiv_pomoc.h"
#include "archive/otevrit_cteni.h"
#include "archive/otevrit_f.h"
#include "invoice/chyba.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Files are written out of order yet appear as 2024001 to 2024003. The last row starts current,
// and the counter reads position "z" total. Clicking row 0 moves both the counter and soubor to
// the first file.
TEST(Totevrit, ListsTheFilesInListingOrderAndOpensOnTheLast) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024002.json", Faktura("2024002", "Beta s.r.o."));
    p.Zapis("2024", "2024003.json", Faktura("2024003", "Gama a.s."));
    p.Zapis("2024", "2024001.json", Faktura("2024001", "Alfa"));
    Totevrit d(nullptr, p.Cesta(), 2024);
    EXPECT_EQ(d.windowTitle(), "Otevřít fakturu - rok 2024");
    EXPECT_EQ(d.objectName(), "otevrit");
    EXPECT_EQ(TitulkyMrizky(d), QStringList({"Poř.", "Soubor", "Číslo", "Datum vyst.", "Odběratel",
                                             "Celkem k úhradě", "Datum splat.", "Datum úhrady", "Měna"}));
    EXPECT_EQ(RadkyMrizky(d),
              QStringList({"1.|2024001.json|2024001|5. 3. 2024|Alfa|12 100,00|19. 3. 2024||CZK",
                           "2.|2024002.json|2024002|5. 3. 2024|Beta s.r.o.|12 100,00|19. 3. 2024||CZK",
                           "3.|2024003.json|2024003|5. 3. 2024|Gama a.s.|12 100,00|19. 3. 2024||CZK"}));
    EXPECT_EQ(Pocitadlo(d), "3 z 3");
    EXPECT_EQ(d.soubor, "2024003.json");
    EXPECT_TRUE(OkPovoleno(d));
    KlikniNaRadek(d, 0);
    EXPECT_EQ(Pocitadlo(d), "1 z 3");
    EXPECT_EQ(d.soubor, "2024001.json");
}

TEST(Totevrit, DatesNumbersAndTitlesShowWhole) {
    ProgramovaSlozka p;
    p.Zapis("2026", "2026001.json", SirokaFaktura());
    Totevrit d(nullptr, p.Cesta(), 2026);
    OverCitelneSloupce(d, {"Odběratel"});
}

TEST(Totevrit, TheWindowAndItsGrid) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    Totevrit d(nullptr, p.Cesta(), 2024);
    // Checks the fixed window size and the grid's object name, and the dialog stays above other
    // windows.
    OverPevneOkno(d, QSize(820, 532), "DBGrid1");
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(PoradiTabulatoru(d), QStringList({"DBGrid1", "Tl_Ok", "Tl_Storno"}));
    EXPECT_EQ(SloupceMrizky(d),
              QStringList({"Poř.|40|c|c", "Soubor|80|c|c", "Číslo|60|c|c", "Datum vyst.|90|c|c",
                           "Odběratel|150|c|l", "Celkem k úhradě|100|c|r", "Datum splat.|100|c|c",
                           "Datum úhrady|90|c|c", "Měna|45|c|c"}));
}

// A null or missing total shows as 0, and a missing or null date shows blank. An over-long number
// is shown cut to seven characters. -1234567.891 shows rounded to two places, with spaces between
// thousands and a decimal comma.
TEST(Totevrit, ReaderRulesForMissingNullAndEmptyMembers) {
    ProgramovaSlozka p;
    QJsonObject a = Faktura("2024001");
    a["celkem_k_uhrade"] = QJsonValue::Null;
    a["datum_uhrady"] = "2024-04-01";
    a.remove("datum_splatnosti");
    QJsonObject b = Faktura("20240020815"); // typed longer than the column holds
    b.remove("celkem_k_uhrade");
    b["datum_vystaveni"] = QJsonValue::Null;
    b.remove("datum_uhrady");
    QJsonObject c = Faktura("2024003");
    c["celkem_k_uhrade"] = -1234567.891;
    p.Zapis("2024", "2024001.json", a);
    p.Zapis("2024", "2024002.json", b);
    p.Zapis("2024", "2024003-dobropis-k-fakture.json", c);
    Totevrit d(nullptr, p.Cesta(), 2024);
    EXPECT_EQ(RadkyMrizky(d), QStringList({"1.|2024001.json|2024001|5. 3. 2024|Jan Novák|0||1. 4. 2024|CZK",
                                           "2.|2024002.json|2024002||Jan Novák|0|19. 3. 2024||CZK",
                                           "3.|2024003-dobropis-k-fakture.json|2024003|5. 3. 2024|Jan Novák|"
                                           "-1 234 567,89|19. 3. 2024||CZK"}));
    // The file name is handed back whole, so the chosen invoice can be opened.
    EXPECT_EQ(d.soubor, "2024003-dobropis-k-fakture.json");
}

// Removing or nulling each listed member must throw a Chyba naming both the member and the file.
// Only removal is tried for datum_vystaveni, since a null issue date is accepted and shown blank
// in the test above.
TEST(Totevrit, MembersThatMustBeThere) {
    struct Pripad {
        const char* clen;
        bool odstranit; // else null
    };
    for (const Pripad& pr : {Pripad{"cislo", true},
                             {"cislo", false},
                             {"odberatel", true},
                             {"odberatel", false},
                             {"mena", true},
                             {"mena", false},
                             {"datum_vystaveni", true}}) {
        ProgramovaSlozka p;
        QJsonObject f = Faktura("2024001");
        if (pr.odstranit)
            f.remove(pr.clen);
        else
            f[pr.clen] = QJsonValue::Null;
        p.Zapis("2024", "2024001.json", f);
        otevrit_f::TZaznam z;
        try {
            otevrit_f::NactiZaznam(p.Cesta() + "2024/2024001.json", z);
            ADD_FAILURE() << pr.clen;
        } catch (const Chyba& e) {
            EXPECT_TRUE(e.Zprava().contains(QString("„%1“").arg(pr.clen))) << e.what();
            EXPECT_TRUE(e.Zprava().contains("2024001.json")) << e.what();
        }
    }
    ProgramovaSlozka p;
    QJsonObject f = Faktura("2024001");
    // A total given as text is also refused.
    f["celkem_k_uhrade"] = "nic";
    p.Zapis("2024", "2024001.json", f);
    otevrit_f::TZaznam z;
    EXPECT_THROW(otevrit_f::NactiZaznam(p.Cesta() + "2024/2024001.json", z), Chyba);
}

// The truncated second file produces one error naming it, and the scan stops there, so the valid
// third file is not listed either. ChybovaHlaseni is created before the dialog so it collects the
// errors raised in the constructor.
TEST(Totevrit, ABrokenFileStopsTheScanAndTheWindowOpensWithTheRowsBefore) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    p.ZapisBajty("2024", "2024002.json", "{\"cislo\": \"2024002\",");
    p.Zapis("2024", "2024003.json", Faktura("2024003"));
    ChybovaHlaseni chyby;
    Totevrit d(nullptr, p.Cesta(), 2024);
    ASSERT_EQ(chyby.texty.size(), 1);
    EXPECT_TRUE(chyby.texty[0].contains("2024002.json")) << chyby.texty[0].toStdString();
    EXPECT_EQ(RadkyMrizky(d).size(), 1);
    EXPECT_EQ(Pocitadlo(d), "1 z 1");
    EXPECT_EQ(d.soubor, "2024001.json");
    EXPECT_TRUE(OkPovoleno(d));
}

TEST(Totevrit, AFileWithAByteOrderMarkIsRefused) {
    ProgramovaSlozka p;
    // A UTF-8 byte order mark before otherwise valid JSON makes the file an error, and no rows
    // load.
    p.ZapisBajty("2024", "2024001.json", "\xEF\xBB\xBF" + QJsonDocument(Faktura("2024001")).toJson());
    ChybovaHlaseni chyby;
    Totevrit d(nullptr, p.Cesta(), 2024);
    ASSERT_EQ(chyby.texty.size(), 1);
    EXPECT_TRUE(chyby.texty[0].contains("2024001.json"));
    EXPECT_EQ(Pocitadlo(d), "0 z 0");
    // The failed scan skips the step that sets OK, which keeps the layout's state; confirming
    // hands back no file, and the caller opens nothing.
    EXPECT_TRUE(OkPovoleno(d));
    EXPECT_EQ(d.soubor, "");
}

// An existing but empty period folder (2024) and a missing one (2025) behave the same: no rows, OK
// disabled and no file.
TEST(Totevrit, AnEmptyOrMissingPeriod) {
    ProgramovaSlozka p;
    p.Obdobi("2024");
    for (int rok : {2024, 2025}) {
        Totevrit d(nullptr, p.Cesta(), rok);
        EXPECT_EQ(Pocitadlo(d), "0 z 0");
        EXPECT_FALSE(OkPovoleno(d));
        EXPECT_EQ(d.soubor, "");
    }
}

TEST(Totevrit, OkDoubleClickEscAndClosing) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    p.Zapis("2024", "2024002.json", Faktura("2024002"));
    {
        Totevrit d(nullptr, p.Cesta(), 2024);
        KlikniNaRadek(d, 0);
        DvojklikNaMrizku(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.soubor, "2024001.json");
        EXPECT_FALSE(d.MDataset1.isActive()); // closing closed the table, the result stays
    }
    {
        Totevrit d(nullptr, p.Cesta(), 2024);
        d.findChild<QPushButton*>("Tl_Ok")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.soubor, "2024002.json");
    }
    {
        Totevrit d(nullptr, p.Cesta(), 2024);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.MDataset1.isActive());
    }
    {
        // Enter does not confirm: OK is not the default button.
        Totevrit d(nullptr, p.Cesta(), 2024);
        // -1 is not a value the dialog sets, so any result change caused by Enter would show.
        d.setResult(-1);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&d, &enter);
        EXPECT_EQ(d.result(), -1);
    }
    {
        // A double-click on an empty list confirms with nothing chosen.
        ProgramovaSlozka prazdna;
        // A folder with no period at all gives an empty list.
        Totevrit d(nullptr, prazdna.Cesta(), 2024);
        DvojklikNaMrizku(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.soubor, "");
    }
}

} // namespace
