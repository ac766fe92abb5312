/*
 * Drives the item-picking dialog Tseznam_polozek and the reader seznam_polozek_f::NactiPolozky
 * against invoice JSON written into a ProgramovaSlozka folder, one subfolder per period. Each
 * dialog test writes invoices, builds the dialog for a list of periods, then reads the grid rows,
 * the counter and the OK state through helpers, or clicks and types as a user would. The public
 * fields polozka, mj and cena_mj carry the chosen item back; they are checked before any touch,
 * after row clicks and after confirming.
 */
#include "archiv_pomoc.h"
#include "archive/seznam_polozek_cteni.h"
#include "archive/seznam_polozek_f.h"
#include "invoice/chyba.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Builds an invoice with Faktura and replaces its "tabulka" member, the row array that
// NactiPolozky reads, with the given rows.
QJsonObject SPolozkami(const QString& cislo, const QJsonArray& polozky) {
    QJsonObject f = Faktura(cislo);
    f["tabulka"] = polozky;
    return f;
}

// Setting the text from code is enough to refilter the grid, as the checks after each call show;
// no key events are needed.
void NastavFiltr(const QWidget& d, const QString& text) {
    d.findChild<QLineEdit*>("Ed_Filtr")->setText(text);
}

// RadkyMrizky joins each row's cells with '|', so section 1 is the description, e.g.
// "2|Montáž|hod|1234,5" gives "Montáž".
QStringList Popisy(const QWidget& d) {
    QStringList popisy;
    for (const QString& radek : RadkyMrizky(d)) popisy << radek.section('|', 1, 1);
    return popisy;
}

// Items are deduplicated on the exact description across all invoices of the period, keeping the
// first row's unit and price: the second "Vrtačka" (kus, 120) is dropped, while "vrtačka" and
// "Vrtačka " differ by case or a trailing space and stay.
TEST(Tseznam_polozek, DistinctItemsWithTheirFirstOccurrence) {
    ProgramovaSlozka p;
    // The blank middle row, with an empty description and a null price, does not become an item.
    p.Zapis("2024", "2024001.json",
            SPolozkami("2024001", {Polozka("Vrtačka", "ks", 100), Polozka("", "", QJsonValue::Null),
                                   Polozka("Montáž", "hod", 1234.5)}));
    p.Zapis("2024", "2024002.json",
            SPolozkami("2024002", {Polozka("Vrtačka", "kus", 120), Polozka("vrtačka", "ks", 90),
                                   Polozka("Vrtačka ", "ks", 95), Polozka("Doprava", "km", QJsonValue::Null),
                                   Polozka("Cement", "kilogramů", 12.75)}));
    // A description longer than any column: taken whole, as the invoice holds it.
    const QString dlouhy = QString("Stavební práce dle smlouvy o dílo, ").repeated(8).trimmed();
    p.Zapis("2024", "2024003.json", SPolozkami("2024003", {Polozka(dlouhy, "ks", 1)}));
    Tseznam_polozek d(nullptr, p.Cesta(), {"2024"});
    d.setWindowTitle("Seznam položek");
    EXPECT_EQ(TitulkyMrizky(d), QStringList({"Poř.", "Ozdačení dodávky", "MJ", "Cena MJ"}));
    // Rows are numbered from 1 in order of first appearance, file by file; prices use a decimal
    // comma without thousands spaces (1234.5 shows as "1234,5"), and the null price of "Doprava"
    // shows as 0.
    EXPECT_EQ(RadkyMrizky(d), QStringList({"1|Vrtačka|ks|100", "2|Montáž|hod|1234,5", "3|vrtačka|ks|90",
                                           "4|Vrtačka |ks|95", "5|Doprava|km|0", "6|Cement|kilogramů|12,75",
                                           "7|" + dlouhy + "|ks|1"}));
    // The counter reads the current row's number "z" the item count; the last row is current,
    // hence 7 of 7.
    EXPECT_EQ(Pocitadlo(d), "7 z 7");
    EXPECT_TRUE(OkPovoleno(d));
    // The last collected item is current before any touch, its description whole.
    EXPECT_EQ(d.polozka, dlouhy);
    EXPECT_EQ(d.mj, "ks");
    EXPECT_DOUBLE_EQ(d.cena_mj, 1);
    // Row indices are zero-based: index 5 is item 6, Cement, and the fields follow the click
    // before any confirmation.
    KlikniNaRadek(d, 5);
    EXPECT_EQ(d.mj, "kilogramů");
    KlikniNaRadek(d, 0);
    // After the first row is selected, OK accepts and hands back its first-occurrence values, not
    // those of the dropped duplicate.
    d.findChild<QPushButton*>("Tl_Ok")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.polozka, "Vrtačka");
    EXPECT_EQ(d.mj, "ks");
    EXPECT_DOUBLE_EQ(d.cena_mj, 100);
}

TEST(Tseznam_polozek, TheWindowAndItsGrid) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", SPolozkami("2024001", {Polozka("Vrtačka", "ks", 100)}));
    Tseznam_polozek d(nullptr, p.Cesta(), {"2024"});
    EXPECT_EQ(d.objectName(), "seznam_polozek");
    OverPevneOkno(d, QSize(597, 532), "CBox_Rok");
    EXPECT_FALSE(d.findChild<QComboBox*>("CBox_Rok")->isEditable());
    EXPECT_EQ(PoradiTabulatoru(d), QStringList({"CBox_Rok", "DBGrid1", "Ed_Filtr", "Tl_Ok", "Tl_Storno"}));
    EXPECT_EQ(SloupceMrizky(d),
              QStringList({"Poř.|40|c|c", "Ozdačení dodávky|360|l|l", "MJ|60|c|c", "Cena MJ|80|c|r"}));
}

// Periods are listed newest first and the newest is loaded at start; picking another period
// reloads the grid and empties the filter.
TEST(Tseznam_polozek, PeriodsNewestFirstAndTheFilterCleared) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", SPolozkami("2024001", {Polozka("Stará vrtačka", "ks", 10)}));
    p.Zapis("2025", "2025001.json", SPolozkami("2025001", {Polozka("Hmoždinky", "bal", 20)}));
    p.Zapis("2026", "2026001.json",
            SPolozkami("2026001", {Polozka("Nová vrtačka", "ks", 30), Polozka("Šrouby", "bal", 5)}));
    Tseznam_polozek d(nullptr, p.Cesta(), {"2024", "2025", "2026"});
    auto* kombo = d.findChild<QComboBox*>("CBox_Rok");
    ASSERT_EQ(kombo->count(), 3);
    EXPECT_EQ(kombo->itemText(0), "2026");
    EXPECT_EQ(kombo->itemText(2), "2024");
    EXPECT_EQ(Popisy(d), QStringList({"Nová vrtačka", "Šrouby"}));
    NastavFiltr(d, "VRT");
    EXPECT_EQ(Popisy(d), QStringList({"Nová vrtačka"}));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it to stand in for picking 2024.
    kombo->setCurrentIndex(2);
    emit kombo->activated(2);
    EXPECT_EQ(d.findChild<QLineEdit*>("Ed_Filtr")->text(), "");
    EXPECT_EQ(Popisy(d), QStringList({"Stará vrtačka"}));
    EXPECT_EQ(Pocitadlo(d), "1 z 1");
}

// The filter matches anywhere in the description and folds case only for A–Z: "VRT" finds both
// drills, "č" matches their lowercase č, but "Č" finds only ČERPADLO. A leading space is kept, so
// " vrt" needs a space before it. The counter shows the first visible row's number, e.g. 2 for
// "Stará vrtačka"; a blank filter shows all rows.
TEST(Tseznam_polozek, TheDescriptionFilter) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json",
            SPolozkami("2024001", {Polozka("Vrtačka", "ks", 1), Polozka("Stará vrtačka", "ks", 2),
                                   Polozka("Šroubovák", "ks", 3), Polozka("ČERPADLO", "ks", 4)}));
    Tseznam_polozek d(nullptr, p.Cesta(), {"2024"});
    struct Pripad {
        const char* filtr;
        QStringList popisy;
        const char* pocitadlo;
    };
    const QStringList vse = {"Vrtačka", "Stará vrtačka", "Šroubovák", "ČERPADLO"};
    for (const Pripad& pr : {Pripad{"vrt", {"Vrtačka", "Stará vrtačka"}, "1 z 4"},
                             {"VRT", {"Vrtačka", "Stará vrtačka"}, "1 z 4"},
                             {" vrt", {"Stará vrtačka"}, "2 z 4"},
                             {"č", {"Vrtačka", "Stará vrtačka"}, "1 z 4"},
                             {"Č", {"ČERPADLO"}, "4 z 4"},
                             {"  ", vse, "1 z 4"}}) {
        NastavFiltr(d, QString::fromUtf8(pr.filtr));
        EXPECT_EQ(Popisy(d), pr.popisy) << pr.filtr;
        EXPECT_EQ(Pocitadlo(d), pr.pocitadlo) << pr.filtr;
        EXPECT_TRUE(OkPovoleno(d)) << pr.filtr;
    }
    // A filter that hides every row leaves OK enabled; confirming hands back nothing.
    NastavFiltr(d, "kladivo");
    // The total stays 4 while no row is current, so the position reads 0.
    EXPECT_EQ(Pocitadlo(d), "0 z 4");
    EXPECT_TRUE(OkPovoleno(d));
    DvojklikNaMrizku(d);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.polozka, "");
    EXPECT_EQ(d.mj, "");
    EXPECT_DOUBLE_EQ(d.cena_mj, 0);
}

// No periods, a period without invoices and a period whose only row is blank all yield no items;
// unlike an all-hiding filter, this leaves OK disabled.
TEST(Tseznam_polozek, AnEmptyPeriodOrNone) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", SPolozkami("2024001", {Polozka("", "", QJsonValue::Null)}));
    p.Obdobi("2025");
    for (const QStringList& obdobi : {QStringList(), QStringList({"2025"}), QStringList({"2024"})}) {
        Tseznam_polozek d(nullptr, p.Cesta(), obdobi);
        EXPECT_EQ(Pocitadlo(d), "0 z 0");
        EXPECT_FALSE(OkPovoleno(d));
        EXPECT_EQ(d.polozka, "");
    }
}

// One bad row empties the whole period, so the valid 2024001 and 2024003 are not listed either.
// The row count includes the blank first row, so the row lacking "mj" is reported as row 2.
TEST(Tseznam_polozek, ABrokenFileLeavesThePeriodEmpty) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", SPolozkami("2024001", {Polozka("Vrtačka", "ks", 100)}));
    QJsonObject bezMj{{"polozka", "Kladivo"}, {"cena_mj", 50}};
    p.Zapis("2024", "2024002.json", SPolozkami("2024002", {Polozka("", "", QJsonValue::Null), bezMj}));
    p.Zapis("2024", "2024003.json", SPolozkami("2024003", {Polozka("Pila", "ks", 300)}));
    // Created before the dialog so it can receive the error reported while the dialog loads;
    // exactly one message is expected.
    ChybovaHlaseni chyby;
    Tseznam_polozek d(nullptr, p.Cesta(), {"2024"});
    ASSERT_EQ(chyby.texty.size(), 1);
    EXPECT_TRUE(chyby.texty[0].contains("2024002.json")) << chyby.texty[0].toStdString();
    EXPECT_TRUE(chyby.texty[0].contains("„mj“ v 2. řádku položek")) << chyby.texty[0].toStdString();
    EXPECT_EQ(Pocitadlo(d), "0 z 0");
    EXPECT_FALSE(OkPovoleno(d));
}

// Null and numeric-text prices pass ("12,5" included), and so does an empty table. Non-numeric
// text, a missing price (even on a blank row), a null description, a table that is not an array
// and a row that is not an object all throw Chyba.
TEST(NactiPolozky, WhatAnItemRowMustHold) {
    struct Pripad {
        const char* popis;
        QJsonValue tabulka;
        bool chyba;
    };
    for (const Pripad& pr : {
             Pripad{"no rows", QJsonArray{}, false},
             {"price null", QJsonArray{Polozka("a", "ks", QJsonValue::Null)}, false},
             {"price as text", QJsonArray{Polozka("a", "ks", "12,5")}, false},
             {"price not a number", QJsonArray{Polozka("a", "ks", "abc")}, true},
             {"description null",
              QJsonArray{Polozka("a", "ks", 1),
                         QJsonObject{{"polozka", QJsonValue::Null}, {"mj", ""}, {"cena_mj", 1}}},
              true},
             {"no price", QJsonArray{QJsonObject{{"polozka", "a"}, {"mj", "ks"}}}, true},
             {"blank row without price", QJsonArray{QJsonObject{{"polozka", ""}, {"mj", ""}}}, true},
             {"rows not an array", QJsonObject{}, true},
             {"row not an object", QJsonArray{1}, true},
         }) {
        ProgramovaSlozka p;
        QJsonObject f = Faktura("2024001");
        f["tabulka"] = pr.tabulka;
        p.Zapis("2024", "2024001.json", f);
        seznam_polozek_f::Tpole pole;
        if (pr.chyba) {
            EXPECT_THROW(seznam_polozek_f::NactiPolozky(p.Cesta() + "2024/2024001.json", pole), Chyba)
                << pr.popis;
        } else {
            EXPECT_NO_THROW(seznam_polozek_f::NactiPolozky(p.Cesta() + "2024/2024001.json", pole))
                << pr.popis;
        }
    }
    // A missing "tabulka" member throws as well, unlike an empty array.
    ProgramovaSlozka p;
    QJsonObject f = Faktura("2024001");
    f.remove("tabulka");
    p.Zapis("2024", "2024001.json", f);
    seznam_polozek_f::Tpole pole;
    EXPECT_THROW(seznam_polozek_f::NactiPolozky(p.Cesta() + "2024/2024001.json", pole), Chyba);
}

} // namespace
