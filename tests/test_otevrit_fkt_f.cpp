/*
 * Tests the dialog that lists one archive period's invoices. The tests build a temporary program
 * folder with ProgramovaSlozka and write invoice files into per-period subfolders. They then
 * construct Totevrit_fkt with that folder and a period list and inspect its child widgets by
 * object name. Each test reads the grid rows, the counter, the OK button state and `soubor`, which
 * holds the file of the current row. One test compares this dialog's NactiZaznam with the
 * per-period reader otevrit_f::NactiZaznam on missing date members.
 */
#include "archiv_pomoc.h"
#include "archive/otevrit_cteni.h"
#include "archive/otevrit_fkt_f.h"
#include "invoice/chyba.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Returns the period combo box's items in display order. It dereferences the CBox_Rok child
// without a check, so every dialog passed in must have one.
QStringList PolozkyKomba(const QWidget& d) {
    const auto* kombo = d.findChild<QComboBox*>("CBox_Rok");
    QStringList polozky;
    for (int i = 0; i < kombo->count(); ++i) polozky << kombo->itemText(i);
    return polozky;
}

// Qt emits activated only on user interaction, not on setCurrentIndex. The signal is emitted by
// hand so the dialog reloads the period as it would after a real choice.
void VyberRok(const QWidget& d, int index) {
    auto* kombo = d.findChild<QComboBox*>("CBox_Rok");
    kombo->setCurrentIndex(index);
    emit kombo->activated(index);
}

// The tests read the grid right after this call with no confirm step, so the dialog applies the
// filter on the text change itself.
void NastavFiltr(const QWidget& d, const QString& text) {
    d.findChild<QLineEdit*>("Ed_Filtr")->setText(text);
}

// The customer column of the rows the grid shows.
QStringList Odberatele(const QWidget& d) {
    QStringList jmena;
    // Rows come from the helper as cells joined by '|', in the column order shown in the expected
    // row of the first test. Index 4 is the customer, after order, file, number and issue date.
    for (const QString& radek : RadkyMrizky(d)) jmena << radek.section('|', 4, 4);
    return jmena;
}

// Periods are passed oldest first but listed newest first. The newest period opens with its last
// row current, so `soubor` is 2025002.json.
TEST(Totevrit_fkt, PeriodsNewestFirstAndTheLastListedOpens) {
    ProgramovaSlozka p;
    p.Zapis("2023", "2023001.json", Faktura("2023001"));
    p.Zapis("2025", "2025001.json", Faktura("2025001"));
    p.Zapis("2025", "2025002.json", Faktura("2025002"));
    // Creates an empty 2024 folder. Choosing it later gives "0 z 0", disables OK and empties
    // `soubor`.
    p.Obdobi("2024");
    Totevrit_fkt d(nullptr, p.Cesta(), {"2023", "2024", "2025"});
    EXPECT_EQ(d.windowTitle(), "Vybrat fakturu z archivu");
    EXPECT_EQ(PolozkyKomba(d), QStringList({"2025", "2024", "2023"}));
    EXPECT_EQ(d.CBox_RokText(), "2025");
    EXPECT_EQ(RadkyMrizky(d).size(), 2);
    // The counter reads "current z total"; here the current row is the second of two.
    EXPECT_EQ(Pocitadlo(d), "2 z 2");
    EXPECT_EQ(d.soubor, "2025002.json");
    EXPECT_TRUE(OkPovoleno(d));

    // Index 1 is 2024 because the combo box lists periods newest first.
    VyberRok(d, 1);
    EXPECT_EQ(d.CBox_RokText(), "2024");
    EXPECT_EQ(Pocitadlo(d), "0 z 0");
    EXPECT_FALSE(OkPovoleno(d));
    EXPECT_EQ(d.soubor, "");

    VyberRok(d, 2);
    // The amount shows a space as thousands separator and a decimal comma. The empty cell is the
    // missing payment date.
    EXPECT_EQ(RadkyMrizky(d),
              QStringList({"1.|2023001.json|2023001|5. 3. 2024|Jan Novák|12 100,00|19. 3. 2024||CZK"}));
    EXPECT_EQ(d.soubor, "2023001.json");
}

TEST(Totevrit_fkt, DatesNumbersAndTitlesShowWhole) {
    ProgramovaSlozka p;
    p.Zapis("2026", "2026001.json", SirokaFaktura());
    Totevrit_fkt d(nullptr, p.Cesta(), {"2026"});
    // SirokaFaktura supplies wide values that must stay readable in the grid's columns.
    OverCitelneSloupce(d, {"Odběratel"});
}

TEST(Totevrit_fkt, TheWindowAndItsGrid) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    Totevrit_fkt d(nullptr, p.Cesta(), {"2024"});
    EXPECT_EQ(d.objectName(), "otevrit_fkt");
    OverPevneOkno(d, QSize(820, 532), "CBox_Rok");
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(d.findChild<QComboBox*>("CBox_Rok")->isEditable());
    EXPECT_EQ(d.findChild<QLabel*>("La_Rok")->text(), "Rok");
    EXPECT_EQ(d.findChild<QLabel*>("La_Filtr")->text(), "Filtr");
    EXPECT_EQ(PoradiTabulatoru(d), QStringList({"CBox_Rok", "DBGrid1", "Ed_Filtr", "Tl_Ok", "Tl_Storno"}));
    EXPECT_EQ(SloupceMrizky(d),
              QStringList({"Poř.|40|c|c", "Soubor|80|c|c", "Číslo|60|c|c", "Datum vyst.|90|c|c",
                           "Odběratel|150|c|l", "Celkem k úhradě|100|c|r", "Datum splat.|100|c|c",
                           "Datum úhrady|90|c|c", "Měna|45|c|c"}));
}

// With no periods at all the combo box stays empty, nothing is read and OK stays disabled.
TEST(Totevrit_fkt, NoPeriodAtAll) {
    ProgramovaSlozka p;
    Totevrit_fkt d(nullptr, p.Cesta(), {});
    EXPECT_TRUE(PolozkyKomba(d).isEmpty());
    EXPECT_EQ(Pocitadlo(d), "0 z 0");
    EXPECT_FALSE(OkPovoleno(d));
}

TEST(Totevrit_fkt, AllThreeDatesMustBePresent) {
    for (const char* clen : {"datum_vystaveni", "datum_splatnosti", "datum_uhrady"}) {
        ProgramovaSlozka p;
        QJsonObject f = Faktura("2024001");
        f.remove(clen);
        p.Zapis("2024", "2024001.json", f);
        otevrit_fkt_f::TZaznam z;
        // Every date member is required by this dialog's reader. The streamed member name marks
        // which iteration failed.
        EXPECT_THROW(otevrit_fkt_f::NactiZaznam(p.Cesta() + "2024/2024001.json", z), Chyba) << clen;
        // The list of one period takes a missing due or payment date as empty.
        if (QString(clen) != "datum_vystaveni") {
            EXPECT_NO_THROW(otevrit_f::NactiZaznam(p.Cesta() + "2024/2024001.json", z));
        }
    }
    ProgramovaSlozka p;
    QJsonObject f = Faktura("2024001");
    // A null member and an empty string both read as empty text, whereas a removed date member
    // throws.
    f["datum_splatnosti"] = QJsonValue::Null;
    f["datum_uhrady"] = "";
    p.Zapis("2024", "2024001.json", f);
    otevrit_fkt_f::TZaznam z;
    otevrit_fkt_f::NactiZaznam(p.Cesta() + "2024/2024001.json", z);
    EXPECT_EQ(z.datum_splatnosti, "");
    EXPECT_EQ(z.datum_uhrady, "");
}

// Only ASCII letters are folded. "novak" and "NOVAK" match NOVAK and Novak but not NOVÁK, and
// "novák" matches nothing because á is not folded to Á. The counter's total stays 5 while rows are
// hidden, and its first number is the row's place in the whole period: NOVÁK is row 3. " novak"
// matches only the name with a space before Novak. A filter of three spaces shows every row
// although no name contains three spaces.
TEST(Totevrit_fkt, TheCustomerFilterFoldsOnlyAtoZ) {
    ProgramovaSlozka p;
    const QStringList jmena = {"NOVAK a syn", "Jan Novak", "NOVÁK", "Novak s.r.o.", "Alfa"};
    for (int i = 0; i < jmena.size(); ++i)
        p.Zapis("2024", QString("202400%1.json").arg(i + 1),
                Faktura(QString("202400%1").arg(i + 1), jmena[i]));
    Totevrit_fkt d(nullptr, p.Cesta(), {"2024"});
    struct Pripad {
        const char* filtr;
        QStringList radky;
        const char* pocitadlo;
        const char* soubor;
    };
    for (const Pripad& pr : {
             Pripad{"novak", {"NOVAK a syn", "Jan Novak", "Novak s.r.o."}, "1 z 5", "2024001.json"},
             {"NOVAK", {"NOVAK a syn", "Jan Novak", "Novak s.r.o."}, "1 z 5", "2024001.json"},
             {"novák", {}, "0 z 5", ""},
             {"NOVÁK", {"NOVÁK"}, "3 z 5", "2024003.json"},
             {" novak", {"Jan Novak"}, "2 z 5", "2024002.json"},
             {"   ", jmena, "1 z 5", "2024001.json"},
             {"", jmena, "1 z 5", "2024001.json"},
         }) {
        // fromUtf8 is needed because the filter literals hold Czech letters.
        NastavFiltr(d, QString::fromUtf8(pr.filtr));
        EXPECT_EQ(Odberatele(d), pr.radky) << pr.filtr;
        EXPECT_EQ(Pocitadlo(d), pr.pocitadlo) << pr.filtr;
        EXPECT_EQ(d.soubor, pr.soubor) << pr.filtr;
        // The table still holds the period's rows, so OK stays enabled.
        EXPECT_TRUE(OkPovoleno(d)) << pr.filtr;
    }
}

// OK accepts even when the filter leaves no visible row, so callers get Accepted with an empty
// `soubor` and must check for it.
TEST(Totevrit_fkt, ConfirmingWhileTheFilterHidesEverything) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001", "Alfa"));
    Totevrit_fkt d(nullptr, p.Cesta(), {"2024"});
    NastavFiltr(d, "beta");
    d.findChild<QPushButton*>("Tl_Ok")->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.soubor, "");
}

// Changing the period empties the filter text. The new period then shows all its rows with the
// last one current.
TEST(Totevrit_fkt, AnotherPeriodClearsTheFilter) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001", "Alfa"));
    p.Zapis("2024", "2024002.json", Faktura("2024002", "Beta"));
    p.Zapis("2025", "2025001.json", Faktura("2025001", "Alfa"));
    p.Zapis("2025", "2025002.json", Faktura("2025002", "Beta"));
    Totevrit_fkt d(nullptr, p.Cesta(), {"2024", "2025"});
    NastavFiltr(d, "alfa");
    EXPECT_EQ(Odberatele(d), QStringList({"Alfa"}));
    VyberRok(d, 1);
    EXPECT_EQ(d.findChild<QLineEdit*>("Ed_Filtr")->text(), "");
    EXPECT_EQ(Odberatele(d), QStringList({"Alfa", "Beta"}));
    EXPECT_EQ(Pocitadlo(d), "2 z 2");
    EXPECT_EQ(d.soubor, "2024002.json");
    EXPECT_EQ(d.CBox_RokText(), "2024");
}

// The dialog opens on 2025. Switching to 2024 reports one error naming the broken file and its
// missing member. Only 2024001, read before the broken file, is listed; 2024003 after it is not.
// The counter, `soubor` and OK follow that single row.
TEST(Totevrit_fkt, ABrokenFileWhenAnotherPeriodIsChosen) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    QJsonObject bez = Faktura("2024002");
    bez.remove("datum_splatnosti");
    p.Zapis("2024", "2024002.json", bez);
    p.Zapis("2024", "2024003.json", Faktura("2024003"));
    p.Zapis("2025", "2025001.json", Faktura("2025001"));
    Totevrit_fkt d(nullptr, p.Cesta(), {"2024", "2025"});
    EXPECT_EQ(Pocitadlo(d), "1 z 1");
    // The collector is created after the dialog is built, so only messages from the period switch
    // are counted.
    ChybovaHlaseni chyby;
    VyberRok(d, 1);
    ASSERT_EQ(chyby.texty.size(), 1);
    EXPECT_TRUE(chyby.texty[0].contains("2024002.json")) << chyby.texty[0].toStdString();
    EXPECT_TRUE(chyby.texty[0].contains("datum_splatnosti")) << chyby.texty[0].toStdString();
    EXPECT_EQ(RadkyMrizky(d).size(), 1);
    EXPECT_EQ(Pocitadlo(d), "1 z 1");
    EXPECT_EQ(d.soubor, "2024001.json");
    EXPECT_TRUE(OkPovoleno(d));
}

// Rejecting the dialog closes its in-memory table MDataset1.
TEST(Totevrit_fkt, ClosingReleasesTheTable) {
    ProgramovaSlozka p;
    p.Zapis("2024", "2024001.json", Faktura("2024001"));
    Totevrit_fkt d(nullptr, p.Cesta(), {"2024"});
    d.reject();
    EXPECT_FALSE(d.MDataset1.isActive());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

} // namespace
