/*
 * Drives the invoice overview window Tprehled through its actions, grid and status-bar panels,
 * each time over a program folder written for that test. It also checks the report that the
 * overview's print actions build from its table. Obdobi writes a three-invoice period. The tests
 * make grid cells current with VyberBunku, trigger actions by object name with Spust, and answer
 * the dialogs those actions open with steps built by Podminka and Zprava. Povoleno and Panely turn
 * the window's state into short strings to compare. The second group adds a Tmodul_fr report
 * module over the same folder and checks that every print job binds the module's dataset bridge to
 * the overview table and releases it afterwards.
 */
#include "archiv_pomoc.h"
#include "archive/prehled_f.h"
#include "hlavni_pomoc.h"
#include "odpovedi_pomoc.h"
#include "pdf_pomoc.h"
#include "printing/tisk_prehledu.h"
#include "tisk_pomoc.h"

#include <QAction>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A period 2024 of three invoices: two of Jan Novák paid 1000 and 500, one of Alfa unpaid.
struct Obdobi {
    ProgramovaSlozka p;
    Obdobi() {
        QJsonObject a = Faktura("2024001", "Jan Novák");
        a["uhrada_vych_mena"] = 1000;
        // Only this invoice has a payment date, so the other two rows show an empty "Datum
        // úhrady".
        a["datum_uhrady"] = "2024-03-20";
        QJsonObject b = Faktura("2024002", "Alfa");
        // The other two invoices keep the total that Faktura gives them, which the grid shows as
        // 12 100,00.
        b["celkem_k_uhrade"] = 605.5;
        // A null payment shows as 0,00 in the grid and adds nothing to the sum, which stays 1000 +
        // 500 = 1500.
        b["uhrada_vych_mena"] = QJsonValue::Null;
        QJsonObject c = Faktura("2024003", "Jan Novák");
        c["uhrada_vych_mena"] = 500;
        // The files are written out of number order, so the grid's row order (2024001, 2024002,
        // 2024003) does not come from the order of writing.
        p.Zapis("2024", "2024002.json", b);
        p.Zapis("2024", "2024003.json", c);
        p.Zapis("2024", "2024001.json", a);
    }
};

// What the filter's input box showed.
struct Vyzva {
    QString titulek;
    QString popisek;
    QString navrh;
};

// Answers the input box: confirms it with `text`, or cancels it when there is none.
Odpovedi::Krok Podminka(Vyzva& vyzva, std::optional<QString> text) {
    // vyzva is captured by reference, so the Vyzva must outlive the Odpovedi that runs this step;
    // text is captured by value.
    return [&vyzva, text](QDialog& okno) {
        auto* box = qobject_cast<QInputDialog*>(&okno);
        EXPECT_TRUE(box) << okno.objectName().toStdString();
        // A dialog that is not an input box is rejected once the failure is recorded.
        if (!box) return int(QDialog::Rejected);
        EXPECT_EQ(box->objectName(), "PodminkaFiltru");
        // The box is recorded before its text is replaced, so navrh holds the value the window
        // proposed rather than the answer.
        vyzva = {box->windowTitle(), box->labelText(), box->textValue()};
        // With no text the box is left as it is and Rejected is returned, which is the cancel path
        // the tests use.
        if (!text) return int(QDialog::Rejected);
        box->setTextValue(*text);
        // done(Accepted) closes the box the way OK does, so the window reads the text that was
        // just set.
        box->done(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
}

// Answers a message box with OK and keeps its name and text.
Odpovedi::Krok Zprava(QString& zprava) {
    return [&zprava](QDialog& okno) {
        auto* box = qobject_cast<QMessageBox*>(&okno);
        EXPECT_TRUE(box) << okno.objectName().toStdString();
        if (!box) return int(QDialog::Rejected);
        // The box's object name becomes part of the kept text, which is why expected messages read
        // "Zprava: …" or "Informace: …".
        zprava = box->objectName() + ": " + box->text();
        box->button(QMessageBox::Ok)->click();
        return int(QMessageBox::Ok);
    };
}

QAction* Akce(const Tprehled& d, const char* jmeno) {
    auto* akce = d.findChild<QAction*>(jmeno);
    // Returns null after recording a failure when no action has that name.
    EXPECT_TRUE(akce) << jmeno;
    return akce;
}

// The enabled state of the moving and filter actions, as "1" and "0" in the order
// NaZacatek, Vzad, Vpred, NaKonec, Filtr, FiltrZrusit.
QString Povoleno(const Tprehled& d) {
    QString stav;
    // For example, "110010" is what the last of three rows shows with no filter: both backward
    // moves on, both forward moves off, Filtr on, FiltrZrusit off.
    for (const char* jmeno :
         {"Akce_NaZacatek", "Akce_Vzad", "Akce_Vpred", "Akce_NaKonec", "Akce_Filtr", "Akce_FiltrZrusit"})
        stav += Akce(d, jmeno)->isEnabled() ? '1' : '0';
    return stav;
}

QStringList Panely(const Tprehled& d) {
    // Panel 0 is the "n z m" counter, panel 1 the paid sum and panel 2 the filter condition.
    return {d.TextPanelu(0), d.TextPanelu(1), d.TextPanelu(2)};
}

// Makes a cell of the grid current as a click would (rows counted among those shown).
void VyberBunku(const Tprehled& d, int radek, int sloupec) {
    auto* mrizka = d.findChild<QTableView*>("DBGrid1");
    // The current index is changed through the selection model, so the window gets the same
    // current-change signals a click sends; the Moving test shows the record counter following it.
    mrizka->selectionModel()->setCurrentIndex(mrizka->model()->index(radek, sloupec),
                                              QItemSelectionModel::ClearAndSelect);
}

void Spust(Tprehled& d, const char* akce) {
    // trigger() runs the handler at once, so any dialog the action opens must be answered by an
    // Odpovedi that is alive at the time of the call.
    Akce(d, akce)->trigger();
}

TEST(Tprehled, DatesAndTitlesShowWhole) {
    ProgramovaSlozka p;
    p.Zapis("2026", "2026001.json", SirokaFaktura());
    Tprehled d(nullptr, p.Cesta(), 2026, "CZK");
    OverCitelneSloupce(d, {"Odběratel"});
}

TEST(Tprehled, TheWindowItsColumnsAndActions) {
    Obdobi o;
    Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
    EXPECT_EQ(d.objectName(), "prehled");
    EXPECT_EQ(d.windowTitle(), "Přehled faktur za rok 2024");
    // The layout's size is the least; the font may widen the columns and the window with them.
    EXPECT_GE(d.minimumWidth(), 790);
    EXPECT_EQ(d.minimumHeight(), 630);
    // The window opens at its least size, whatever that size comes to.
    EXPECT_EQ(d.size(), d.minimumSize());
    EXPECT_TRUE(d.isModal());
    EXPECT_EQ(TitulkyMrizky(d), QStringList({"Poř.", "Číslo", "Datum vystav.", "Odběratel", "Celkem", "Měna",
                                             "Datum splat.", "Datum úhrady", "Uhrazeno"}));
    auto* mrizka = d.findChild<QTableView*>("DBGrid1");
    QList<int> sirky;
    // The widths come from the model's column list, not from the header, so they are the design
    // values even when the font widens the view.
    for (const GridColumn& sloupec : qobject_cast<const MemTableModel*>(mrizka->model())->columns())
        sirky << sloupec.width;
    EXPECT_EQ(sirky, QList<int>({45, 80, 80, 165, 90, 40, 80, 80, 90}));
    // A single cell is selected and columns stay where they are.
    EXPECT_EQ(mrizka->selectionBehavior(), QAbstractItemView::SelectItems);
    EXPECT_FALSE(mrizka->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(mrizka->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(mrizka->editTriggers(), QAbstractItemView::NoEditTriggers);

    struct Pripad {
        const char* akce;
        const char* text;
        const char* napoveda;
        QKeySequence zkratka;
        const char* tlacitko;
    };
    const QList<Pripad> akce = {
        {"Akce_Konec", "Konec", "Ukončení formuláře", QKeySequence(Qt::Key_Escape), "TB_Konec"},
        {"Akce_NaZacatek", "Na začátek", "Přechod na první záznam", {}, "TB_NaZacatek"},
        {"Akce_Vzad", "Vzad", "Přechod na předchozí záznam", {}, "TB_Vzad"},
        {"Akce_Vpred", "Vpřed", "Přechod na následující záznam", {}, "TB_Vpred"},
        {"Akce_NaKonec", "Na konec", "Přechod na poslední záznam", {}, "TB_NaKonec"},
        {"Akce_Filtr", "Filtr", "Aktivovat filtr", {}, "TB_Filtr"},
        {"Akce_FiltrZrusit", "Filtr zrušit", "Zrušit filtr", {}, "TB_FiltrZrusit"},
        {"Akce_Tisk", "Tisk", "Náhled na sestavu a tisk", QKeySequence(Qt::CTRL | Qt::Key_P), "TB_Tisk"},
        {"Akce_TiskNavrh", "Návrh tisku", "Nastavení tisku", {}, "TB_TiskNastaveni"},
    };
    // The index i is also each action's ImageIndex, so the nine actions take images 0 to 8 in this
    // order, which matches the nine entries of ImageList1.
    for (int i = 0; i < akce.size(); ++i) {
        const Pripad& p = akce[i];
        QAction* a = Akce(d, p.akce);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(p.text)) << p.akce;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(p.napoveda)) << p.akce;
        EXPECT_EQ(a->shortcut(), p.zkratka) << p.akce;
        EXPECT_FALSE(a->icon().isNull()) << p.akce;
        EXPECT_EQ(a->property("ImageIndex").toInt(), i) << p.akce;
        auto* b = d.findChild<QToolButton*>(p.tlacitko);
        ASSERT_TRUE(b) << p.tlacitko;
        EXPECT_EQ(b->defaultAction(), a) << p.tlacitko;
    }
    EXPECT_EQ(d.ImageList1().size(), 9);
    // The buttons in their groups, a separator between groups.
    QStringList lista;
    // Separators are recorded as "-" and other items by the name of their widget; an item with no
    // widget is skipped.
    for (QAction* a : d.findChild<QToolBar*>("ToolBar1")->actions()) {
        if (a->isSeparator())
            lista << "-";
        else if (auto* w = d.findChild<QToolBar*>("ToolBar1")->widgetForAction(a))
            lista << w->objectName();
    }
    EXPECT_EQ(lista, QStringList({"TB_Konec", "-", "TB_NaZacatek", "TB_Vzad", "TB_Vpred", "TB_NaKonec", "-",
                                  "TB_Filtr", "TB_FiltrZrusit", "-", "TB_Tisk", "TB_TiskNastaveni"}));
    EXPECT_TRUE(d.findChild<QStatusBar*>("StatusBar1"));
}

TEST(Tprehled, RowsInListingOrderTheLastCurrentAndThePanels) {
    Obdobi o;
    Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
    // Money is shown with a space between thousands and a decimal comma; the unpaid Alfa row has
    // an empty payment date and 0,00.
    EXPECT_EQ(RadkyMrizky(d),
              QStringList({"1.|2024001|5. 3. 2024|Jan Novák|12 100,00|CZK|19. 3. 2024|20. 3. 2024|1 000,00",
                           "2.|2024002|5. 3. 2024|Alfa|605,50|CZK|19. 3. 2024||0,00",
                           "3.|2024003|5. 3. 2024|Jan Novák|12 100,00|CZK|19. 3. 2024||500,00"}));
    // After opening, the last record is current.
    EXPECT_EQ(d.MDataset1.recNo(), 3);
    EXPECT_EQ(d.MDataset1.value("soubor").toString(), "2024003.json");
    // The sum is 1000 + 500 = 1500, and the null payment counts as nothing; with no filter the
    // label reads "Celkem:" and the filter panel reads "---".
    EXPECT_EQ(Panely(d), QStringList({"3 z 3", "Celkem: 1500 CZK", "Filtr: ---"}));
    EXPECT_EQ(Povoleno(d), "110010");
    EXPECT_DOUBLE_EQ(d.SoucetUhrazeno(), 1500);
    // The sum leaves the current row where it was.
    EXPECT_EQ(d.MDataset1.recNo(), 3);
    EXPECT_TRUE(d.PodminkaF().FiltrPole.isEmpty());
}

// The sum panel is as wide as the window's design gives it, and wider when the sum needs it.
TEST(Tprehled, TheSumIsShownWhole) {
    struct Pripad {
        double uhrazeno;
        bool filtr;
        const char* text;
        bool navrh; // the panel keeps the width of the design
    };
    // Only the short sum fits the 180 of the design; the other two widen the panel. The third case
    // sets a filter so that the longer label "Celkem uhraz.:" is used. Sums are printed without a
    // thousands separator, so 123456789.25 becomes "123456789,25".
    for (const Pripad& pr : {Pripad{1500, false, "Celkem: 1500 CZK", true},
                             {123456789.25, false, "Celkem: 123456789,25 CZK", false},
                             {987654321012.75, true, "Celkem uhraz.: 987654321012,75 CZK", false}}) {
        ProgramovaSlozka p;
        QJsonObject f = Faktura("2024001");
        f["uhrada_vych_mena"] = pr.uhrazeno;
        p.Zapis("2024", "2024001.json", f);
        Tprehled d(nullptr, p.Cesta(), 2024, "CZK");
        if (pr.filtr) {
            Vyzva vyzva;
            // Filtering the "Číslo" column on "2024" keeps the one invoice and only switches the
            // label.
            Odpovedi odpovedi({Podminka(vyzva, "2024")});
            VyberBunku(d, 0, 1);
            Spust(d, "Akce_Filtr");
        }
        // The window is shown and the status bar's layout activated, so the panel has its real
        // width before it is measured.
        d.show();
        d.findChild<QStatusBar*>("StatusBar1")->layout()->activate();
        const auto* panel = d.findChild<QLabel*>("Panel1");
        EXPECT_EQ(panel->text(), QString::fromUtf8(pr.text));
        // The label's inner width must take the whole advance of its text, so that no part of the
        // sum is cut off.
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
            << pr.text;
        EXPECT_GE(panel->width(), 180) << pr.text;
        if (pr.navrh) {
            EXPECT_EQ(panel->width(), 180);
        }
        // Hidden before d is destroyed at the end of each pass.
        d.hide();
    }
}

TEST(Tprehled, Moving) {
    Obdobi o;
    Tprehled d(nullptr, o.p.Cesta(), 2024, "EUR");
    struct Krok {
        const char* akce;
        const char* pocitadlo;
        const char* povoleno;
    };
    // At the first record both backward moves are off ("001110"), in the middle all four moves are
    // on, and at the last both forward moves are off; Filtr stays on and FiltrZrusit off.
    for (const Krok& k : {Krok{"Akce_NaZacatek", "1 z 3", "001110"},
                          {"Akce_Vpred", "2 z 3", "111110"},
                          {"Akce_Vpred", "3 z 3", "110010"},
                          {"Akce_Vzad", "2 z 3", "111110"},
                          {"Akce_Vzad", "1 z 3", "001110"},
                          {"Akce_NaKonec", "3 z 3", "110010"}}) {
        Spust(d, k.akce);
        EXPECT_EQ(d.TextPanelu(0), k.pocitadlo) << k.akce;
        EXPECT_EQ(Povoleno(d), k.povoleno) << k.akce;
    }
    // The grid's own moves count as well.
    VyberBunku(d, 0, 3);
    EXPECT_EQ(d.TextPanelu(0), "1 z 3");
    EXPECT_EQ(Povoleno(d), "001110");
}

TEST(Tprehled, AFilterOnTheCustomer) {
    Obdobi o;
    Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
    // Row 1 is Alfa, so the box proposes "Alfa", and the typed "Novák" keeps both "Jan Novák" rows
    // because it is found inside their names.
    VyberBunku(d, 1, 3); // Alfa, column "Odběratel"
    Vyzva vyzva;
    {
        Odpovedi odpovedi({SCelymTitulkem(Podminka(vyzva, "Novák"))});
        Spust(d, "Akce_Filtr");
    }
    EXPECT_EQ(vyzva.titulek, "Podmínka filtru");
    EXPECT_EQ(vyzva.popisek, "Aktuální pole: Odběratel");
    EXPECT_EQ(vyzva.navrh, "Alfa");
    // The condition holds the data field's name, "odberatel", not the column title.
    EXPECT_EQ(d.PodminkaF().FiltrPole, "odberatel");
    EXPECT_EQ(d.PodminkaF().FiltrHodnota, "Novák");
    EXPECT_EQ(RadkyMrizky(d),
              QStringList({"1.|2024001|5. 3. 2024|Jan Novák|12 100,00|CZK|19. 3. 2024|20. 3. 2024|1 000,00",
                           "3.|2024003|5. 3. 2024|Jan Novák|12 100,00|CZK|19. 3. 2024||500,00"}));
    // The current row did not pass: the first row that passes took its place.
    EXPECT_EQ(Panely(d), QStringList({"1 z 3", "Celkem uhraz.: 1500 CZK", "Filtr: odberatel / Novák"}));
    // While filtering, "001101" means both backward moves are off at the first passing row, both
    // forward moves are on, Filtr is off and FiltrZrusit is on.
    EXPECT_EQ(Povoleno(d), "001101");
    // Vpred skips record 2, which does not pass, and lands on record 3.
    Spust(d, "Akce_Vpred");
    EXPECT_EQ(d.TextPanelu(0), "3 z 3");

    Spust(d, "Akce_FiltrZrusit");
    EXPECT_EQ(RadkyMrizky(d).size(), 3);
    // Cancelling keeps the current record at 3, and the sum label keeps its "Celkem uhraz.:"
    // wording.
    EXPECT_EQ(Panely(d), QStringList({"3 z 3", "Celkem uhraz.: 1500 CZK", "Filtr: ---"}));
    EXPECT_EQ(Povoleno(d), "110010");
    EXPECT_TRUE(d.PodminkaF().FiltrPole.isEmpty());
    EXPECT_TRUE(d.PodminkaF().FiltrHodnota.isEmpty());
    // The column stays chosen through setting and cancelling the filter.
    {
        Odpovedi odpovedi({Podminka(vyzva, std::nullopt)});
        Spust(d, "Akce_Filtr");
    }
    EXPECT_EQ(vyzva.popisek, "Aktuální pole: Odběratel");
    // The proposal is the value of the same column in the current record, record 3.
    EXPECT_EQ(vyzva.navrh, "Jan Novák");
}

TEST(Tprehled, TheSumFollowsTheFilter) {
    Obdobi o;
    Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
    VyberBunku(d, 0, 8); // "Uhrazeno" of the first row
    Vyzva vyzva;
    {
        Odpovedi odpovedi({Podminka(vyzva, "0")});
        Spust(d, "Akce_Filtr");
    }
    // The proposed value is the number in the general format, not the grid's "1 000,00".
    EXPECT_EQ(vyzva.navrh, "1000");
    EXPECT_EQ(vyzva.popisek, "Aktuální pole: Uhrazeno");
    // "1000", "0" and "500" all hold a zero.
    EXPECT_EQ(Panely(d), QStringList({"1 z 3", "Celkem uhraz.: 1500 CZK", "Filtr: uhrada_vych_mena / 0"}));
    Spust(d, "Akce_FiltrZrusit");
    VyberBunku(d, 2, 8);
    {
        Odpovedi odpovedi({Podminka(vyzva, "5")});
        Spust(d, "Akce_Filtr");
    }
    // The filter "5" is found only in "500", not in "1000" or in the null payment's "0", so one
    // record passes and the sum is 500.
    EXPECT_EQ(vyzva.navrh, "500");
    EXPECT_EQ(Panely(d), QStringList({"3 z 3", "Celkem uhraz.: 500 CZK", "Filtr: uhrada_vych_mena / 5"}));
    // At the only passing record, "110001" means the backward moves are on, the forward moves are
    // off, Filtr is off and FiltrZrusit is on.
    EXPECT_EQ(Povoleno(d), "110001");
}

TEST(Tprehled, FilterInputsThatSetNoFilter) {
    Obdobi o;
    Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
    // Taken before any case runs: each case must leave the panels as they were when the window
    // opened.
    const QStringList panely = Panely(d);
    struct Pripad {
        int sloupec;
        std::optional<QString> text;
        const char* zprava; // empty: no message
        const char* popisek;
        const char* navrh;
    };
    for (const Pripad& p : {
             // In order: cancel; empty text, refused before any matching; "nov", which does not
             // match "Novák" because matching is case-sensitive; the grid's "12 100" against the
             // stored 12100; and "4.", which no row holds.
             Pripad{3, std::nullopt, "", "Aktuální pole: Odběratel", "Jan Novák"},
             {3, QString(""), "Informace: Zadali jste neplatnou hodnotu", "Aktuální pole: Odběratel",
              "Jan Novák"},
             {3, QString("nov"), "Zprava: Podmínce nevyhovuje ani jeden ZÁZNAM. Filtr je zrušen.",
              "Aktuální pole: Odběratel", "Jan Novák"},
             // Only the display holds the thousands separator.
             {4, QString("12 100"), "Zprava: Podmínce nevyhovuje ani jeden ZÁZNAM. Filtr je zrušen.",
              "Aktuální pole: Celkem", "12100"},
             {0, QString("4."), "Zprava: Podmínce nevyhovuje ani jeden ZÁZNAM. Filtr je zrušen.",
              "Aktuální pole: Poř.", "3."},
         }) {
        VyberBunku(d, 2, p.sloupec);
        Vyzva vyzva;
        QString zprava;
        {
            QList<Odpovedi::Krok> odpovedi = {Podminka(vyzva, p.text)};
            // A message step is added only for the cases that expect one, so in the cancel case an
            // unexpected message box has no answer step.
            if (*p.zprava) odpovedi << Zprava(zprava);
            Odpovedi skript(odpovedi);
            Spust(d, "Akce_Filtr");
        }
        EXPECT_EQ(vyzva.popisek, QString::fromUtf8(p.popisek));
        EXPECT_EQ(vyzva.navrh, QString::fromUtf8(p.navrh));
        EXPECT_EQ(zprava, QString::fromUtf8(p.zprava));
        EXPECT_EQ(Panely(d), panely) << p.popisek;
        EXPECT_EQ(RadkyMrizky(d).size(), 3);
        EXPECT_FALSE(d.MDataset1.isFiltered());
        EXPECT_EQ(Povoleno(d), "110010");
    }
}

TEST(Tprehled, TheFirstColumnWhenNoneIsSelectedAndTheTextAsTyped) {
    ProgramovaSlozka p;
    for (int i = 1; i <= 26; ++i)
        p.Zapis("2024", QString("2024%1.json").arg(i, 3, 10, QLatin1Char('0')),
                Faktura(QString("2024%1").arg(i, 3, 10, QLatin1Char('0')),
                        i == 7 ? "Novák a syn" : "Alfa s.r.o."));
    Tprehled d(nullptr, p.Cesta(), 2024, "CZK");
    // With the selection cleared there is no current column, so the box falls back to column 0,
    // "Poř.", and proposes the current last record's "26.".
    d.findChild<QTableView*>("DBGrid1")->selectionModel()->clear();
    Vyzva vyzva;
    {
        Odpovedi odpovedi({Podminka(vyzva, "5.")});
        Spust(d, "Akce_Filtr");
    }
    EXPECT_EQ(vyzva.popisek, "Aktuální pole: Poř.");
    EXPECT_EQ(vyzva.navrh, "26.");
    QStringList id;
    for (const QString& radek : RadkyMrizky(d)) id << radek.section('|', 0, 0);
    // "5." is found inside "5.", "15." and "25.", so the match is on part of the text.
    EXPECT_EQ(id, QStringList({"5.", "15.", "25."}));
    EXPECT_EQ(d.TextPanelu(2), "Filtr: id / 5.");
    Spust(d, "Akce_FiltrZrusit");
    // A space is a condition like any other: the customers with a space in their name.
    VyberBunku(d, 0, 3);
    {
        Odpovedi odpovedi({Podminka(vyzva, " a ")});
        Spust(d, "Akce_Filtr");
    }
    EXPECT_EQ(RadkyMrizky(d).size(), 1);
    // The panel shows the condition as typed, spaces included.
    EXPECT_EQ(d.TextPanelu(2), "Filtr: odberatel /  a ");
}

TEST(Tprehled, MovingUnderAFilterFollowsThePositionInTheWholeTable) {
    ProgramovaSlozka p;
    for (int i = 1; i <= 20; ++i)
        p.Zapis("2024", QString("2024%1.json").arg(i, 3, 10, QLatin1Char('0')),
                Faktura(QString("2024%1").arg(i, 3, 10, QLatin1Char('0')),
                        i == 3 || i == 7 || i == 9 ? "Novák" : "Alfa"));
    Tprehled d(nullptr, p.Cesta(), 2024, "CZK");
    // View row 2 is record 3, the first Novák invoice, so it stays current when the filter is set.
    VyberBunku(d, 2, 3);
    Vyzva vyzva;
    {
        Odpovedi odpovedi({Podminka(vyzva, "Novák")});
        Spust(d, "Akce_Filtr");
    }
    EXPECT_EQ(d.TextPanelu(0), "3 z 20");
    Spust(d, "Akce_NaKonec");
    // Na konec goes to record 9, the last passing one, and the counter still counts records of the
    // whole table.
    EXPECT_EQ(d.TextPanelu(0), "9 z 20");
    // The enabled state follows the position in the whole table: record 9 of 20 is not the last,
    // so Vpred stays on, yet pressing it at 413 leaves the record at 9.
    EXPECT_EQ(Povoleno(d), "111101");
    Spust(d, "Akce_Vpred");
    EXPECT_EQ(d.TextPanelu(0), "9 z 20");
    Spust(d, "Akce_NaZacatek");
    EXPECT_EQ(d.TextPanelu(0), "3 z 20");
    // Record 3 is not the first of the table, so the backward moves stay on even though Vzad does
    // not move at 418.
    EXPECT_EQ(Povoleno(d), "111101");
    Spust(d, "Akce_Vzad");
    EXPECT_EQ(d.TextPanelu(0), "3 z 20");
}

TEST(Tprehled, ABrokenFileInTheMiddle) {
    ProgramovaSlozka p;
    QJsonObject a = Faktura("2024001");
    a["uhrada_vych_mena"] = 1000;
    p.Zapis("2024", "2024001.json", a);
    // This file ends in the middle of the JSON object.
    p.ZapisBajty("2024", "2024002.json", "{\"cislo\": \"2024002\",");
    p.Zapis("2024", "2024003.json", Faktura("2024003"));
    ChybovaHlaseni chyby;
    Tprehled d(nullptr, p.Cesta(), 2024, "CZK");
    ASSERT_EQ(chyby.texty.size(), 1);
    EXPECT_TRUE(chyby.texty[0].contains("2024002.json")) << chyby.texty[0].toStdString();
    // Reading stops at the broken file: 2024003 after it is not listed either.
    EXPECT_EQ(RadkyMrizky(d).size(), 1);
    // The sum of a list cut short is not shown.
    EXPECT_EQ(Panely(d), QStringList({"1 z 1", "", ""}));
    // Only Filtr stays on; there is no move left to make on a single row.
    EXPECT_EQ(Povoleno(d), "000010");
    EXPECT_EQ(d.windowTitle(), "Přehled faktur za rok 2024");
}

TEST(Tprehled, AnEmptyOrMissingPeriod) {
    ProgramovaSlozka p;
    // 2024 is created as an empty folder and 2025 does not exist; the loop expects both to look
    // the same.
    p.Obdobi("2024");
    for (int rok : {2024, 2025}) {
        Tprehled d(nullptr, p.Cesta(), rok, "CZK");
        EXPECT_EQ(Panely(d), QStringList({"0 z 0", "Celkem: 0 CZK", "Filtr: ---"})) << rok;
        EXPECT_EQ(Povoleno(d), "000010") << rok;
        Vyzva vyzva;
        QString zprava;
        {
            Odpovedi odpovedi({Podminka(vyzva, "x"), Zprava(zprava)});
            Spust(d, "Akce_Filtr");
        }
        // An empty table still offers the first column, with an empty proposal.
        EXPECT_EQ(vyzva.popisek, "Aktuální pole: Poř.");
        EXPECT_EQ(vyzva.navrh, "");
        EXPECT_EQ(zprava, "Zprava: Podmínce nevyhovuje ani jeden ZÁZNAM. Filtr je zrušen.");
        {
            Odpovedi odpovedi({Podminka(vyzva, ""), Zprava(zprava)});
            Spust(d, "Akce_Filtr");
        }
        // Empty text gets the invalid-value message even when there are no rows at all.
        EXPECT_EQ(zprava, "Informace: Zadali jste neplatnou hodnotu");
        EXPECT_EQ(Panely(d), QStringList({"0 z 0", "Celkem: 0 CZK", "Filtr: ---"})) << rok;
    }
}

TEST(Tprehled, ClosingClosesTheTableAndADoubleClickDoesNot) {
    Obdobi o;
    {
        Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
        // -1 marks that no result was set, so the check at 471 shows that the double-click did not
        // close the window.
        d.setResult(-1);
        DvojklikNaMrizku(d);
        EXPECT_EQ(d.result(), -1);
        EXPECT_TRUE(d.MDataset1.isActive());
        Spust(d, "Akce_Konec");
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.MDataset1.isActive());
        // The rows stay with the window until it is released.
        EXPECT_EQ(d.MDataset1.recordCount(), 3);
    }
    {
        Tprehled d(nullptr, o.p.Cesta(), 2024, "CZK");
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The Escape key closes the window in the same way as Akce_Konec.
        QApplication::sendEvent(&d, &esc);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.MDataset1.isActive());
    }
}

TEST(Tprehled, TheMainWindowShowsTheOverviewOfTheCurrentPeriod) {
    Okno o("[Nastaveni]\nAktualniRok=2024\nVychoziMena=EUR\n");
    QJsonObject f = Faktura("2024001");
    f["uhrada_vych_mena"] = 1234.5;
    QFile soubor(o.h().Slozka() + "2024/2024001.json");
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
    soubor.write(QJsonDocument(f).toJson());
    soubor.close();
    QStringList videno;
    QPointer<QDialog> okno;
    {
        // The step checks that the overview's parent is the main window and records its title and
        // panels before rejecting it.
        Odpovedi odpovedi({[&](QDialog& d) {
            auto* prehled = qobject_cast<Tprehled*>(&d);
            EXPECT_TRUE(prehled);
            if (!prehled) return int(QDialog::Rejected);
            okno = &d;
            EXPECT_EQ(d.parentWidget(), &o.h());
            videno << d.windowTitle() << Panely(*prehled);
            d.reject();
            return int(QDialog::Rejected);
        }});
        o.akce("Akce_PrehledFaktur")->trigger();
    }
    EXPECT_EQ(videno,
              QStringList({"Přehled faktur za rok 2024", "1 z 1", "Celkem: 1234,5 EUR", "Filtr: ---"}));
    // The window is released when the handler ends.
    EXPECT_TRUE(okno.isNull());
}

} // namespace

namespace {

// The overview with the report module of its program folder and the shipped templates.
struct TiskPrehledu {
    // o comes first, so the folder exists before templates are copied into it; modul is last and
    // is destroyed first.
    Obdobi o;
    tisk_pomoc::BezLokalizace uklid;
    std::unique_ptr<Tmodul_fr> modul;
    explicit TiskPrehledu(bool sPredlohami = true) {
        // Copying the templates can be turned off; the two localization files are copied in both
        // cases.
        if (sPredlohami) tisk_pomoc::KopirujVse(o.p.Cesta());
        for (const char* texty : {"Lokalizace/Czech.xml", "Lokalizace/Slovak.xml"})
            tisk_pomoc::Kopiruj(o.p.Cesta(), texty);
        // The module is built only once its files are in place.
        modul = std::make_unique<Tmodul_fr>(o.p.Cesta());
    }
};

TEST(TiskPrehledu, PromenneNadpisuAMeny) {
    const auto promenne = PromennePrehledu(2026, "K'č");
    ASSERT_EQ(promenne.size(), 2);
    EXPECT_EQ(promenne[0],
              std::make_pair(QString("Nadpis"), QString("'Přehled odeslaných faktur - rok 2026'")));
    // Both values are put in single quotes, and a quote inside is doubled: K'č becomes 'K''č'.
    EXPECT_EQ(promenne[1], std::make_pair(QString("VychoziMena"), QString("'K''č'")));
}

// The list goes to the report as the overview holds it, filter and all; each job binds the
// bridge again and frees it at its end.
TEST(TiskPrehledu, SestavaDostaneFiltrovanouTabulku) {
    TiskPrehledu t;
    Tprehled d(nullptr, t.o.p.Cesta(), 2024, "K'č");
    // Row 1 of column "Odběratel", so the proposal is Alfa, and the answer "Novák" leaves the two
    // Jan Novák invoices.
    VyberBunku(d, 1, 3);
    {
        Vyzva vyzva;
        Odpovedi odpovedi({Podminka(vyzva, "Novák")});
        Spust(d, "Akce_Filtr");
    }
    const QString pdf = t.o.p.Cesta() + "prehled.pdf";
    // Two runs show that the second job binds the bridge again after the first released it.
    for (int pokus = 0; pokus < 2; ++pokus) {
        Odpovedi odpovedi({[&](QDialog& okno) {
            EXPECT_EQ(okno.objectName(), "ReportPreview");
            EXPECT_EQ(okno.windowTitle(), "Náhled - Přehled faktur 2024");
            // While the preview is open, the bridge points at the overview's table, which holds
            // only the two rows that pass the filter.
            EXPECT_EQ(t.modul->frxDBDataset1.dataSet(), &d.MDataset1);
            EXPECT_EQ(t.modul->frxReport1.dataset()->rowCount(), 2);
            t.modul->frxReport1.exportPdf(pdf);
            return int(QDialog::Rejected);
        }});
        Spust(d, "Akce_Tisk");
        EXPECT_EQ(t.modul->frxDBDataset1.dataSet(), nullptr);
    }
    const QString text = TextPdf(pdf);
    EXPECT_TRUE(text.contains("Přehled odeslaných faktur - rok 2024")) << text.toStdString();
    EXPECT_TRUE(text.contains("2024001")) << text.toStdString();
    EXPECT_TRUE(text.contains("2024003")) << text.toStdString();
    EXPECT_FALSE(text.contains("Alfa")) << text.toStdString();
    // The currency appears in the PDF as given, without the quoting the report variable gets.
    EXPECT_TRUE(text.contains("K'č")) << text.toStdString();
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {pdf}));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Přehled faktur 2024\n"))) << info.toStdString();
}

TEST(TiskPrehledu, BezPredlohyJenZprava) {
    TiskPrehledu t(false);
    Tprehled d(nullptr, t.o.p.Cesta(), 2026, "CZK");
    // Without templates the only dialog is the message that names the missing PrehledFaktur.fr3,
    // and the bridge is still left empty.
    Odpovedi odpovedi({Hlaseni("Zprava", "Nebyl nalezen soubor předlohy \"PrehledFaktur.fr3\".")});
    Spust(d, "Akce_Tisk");
    EXPECT_EQ(t.modul->frxDBDataset1.dataSet(), nullptr);
}

TEST(TiskPrehledu, PrazdneObdobiDaPrazdnouTabulku) {
    TiskPrehledu t;
    // No 2031 folder is written, so the overview and the report get no rows.
    Tprehled d(nullptr, t.o.p.Cesta(), 2031, "CZK");
    Odpovedi odpovedi({[&](QDialog& okno) {
        EXPECT_EQ(t.modul->frxReport1.dataset()->rowCount(), 0);
        return okno.result();
    }});
    Spust(d, "Akce_Tisk");
}

TEST(TiskPrehledu, NavrhOtevreNavrharSeSestavou) {
    TiskPrehledu t;
    Tprehled d(nullptr, t.o.p.Cesta(), 2024, "CZK");
    Odpovedi odpovedi({[&](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "ReportDesigner");
        EXPECT_EQ(t.modul->frxReport1.dataset()->rowCount(), 3);
        EXPECT_EQ(t.modul->frxReport1.variable("Nadpis"), "'Přehled odeslaných faktur - rok 2024'");
        return int(QDialog::Rejected);
    }});
    Spust(d, "Akce_TiskNavrh");
    EXPECT_EQ(t.modul->frxDBDataset1.dataSet(), nullptr);
}

// Closing the overview frees the bridge whatever it holds.
TEST(TiskPrehledu, ZavreniUvolniMustek) {
    TiskPrehledu t;
    {
        Tprehled d(nullptr, t.o.p.Cesta(), 2024, "CZK");
        // The bridge is bound by hand, without a print job, to show that closing the window
        // releases it.
        t.modul->frxDBDataset1.setDataSet(&d.MDataset1);
        d.close();
    }
    EXPECT_EQ(t.modul->frxDBDataset1.dataSet(), nullptr);
}

} // namespace
