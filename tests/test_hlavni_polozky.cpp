/*
 * Tests the item commands of the invoice window: edit, copy, cut, paste, delete, delete all, and
 * moving a row up or down, run through their actions, toolbar buttons, menu and keys. Faktura
 * opens an invoice with rates of 21 and 12 % and fills rows from a list. MrizkaVOkne builds on it:
 * a shown window on the items tab with 25 numbered rows, plus helpers for clicks and keys. Rows
 * travel through the system clipboard as nine fields joined by '|'. Tests plant the text
 * nepřepočteno in a recapitulation cell to tell whether a command recalculated the totals.
 */
#include "tests/hlavni_pomoc.h"
#include "tests/odpovedi_pomoc.h"
#include "tests/vzorove_faktury.h"

#include "invoice/radek_schranky.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <set>

namespace {

// 3 × 50,00 gives a base of 150,00. At the reduced 12 % that is 18,00 VAT and 168,00 in total, so
// this row counts toward the reduced recapitulation row.
const RadekPolozky Hmozdinky =
    Radek({"Hmoždinky", "bal", "3,00", "50,00", "150,00", "zdanit_sniz", "12", "18,00", "168,00"});
// An exempt row: rate 0 and an empty VAT field, so its total equals its 1 000,00 base.
const RadekPolozky Kurz =
    Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "osvoboz", "0", "", "1 000,00"});

// An open invoice of 21 and 12 % with rows filled from the first one on.
struct Faktura : Okno {
    // The settings text fixes the basic rate at 21 and the reduced one at 12, which every expected
    // amount below relies on. With no rows given, the invoice stays empty.
    explicit Faktura(const std::vector<RadekPolozky>& radky = {})
        : Okno("[Nastaveni]\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n") {
        Otevri();
        // Entry i of radky goes to row i + 1, so rows fill from the first one with no gaps.
        for (size_t i = 0; i < radky.size(); ++i) Vypln(int(i) + 1, radky[i]);
        // Totals are recalculated and the change flag cleared, so each test starts with matching
        // totals and an unchanged invoice. The JeZmeneno checks depend on this.
        h().PrepocitejRekapitulaci();
        h().ZrusZmenu();
    }
    QTableWidget* grid() { return w<QTableWidget>("Grid"); }
    // Item row 1..25 current; 0 for none.
    void Vyber(int radek) { grid()->setCurrentCell(radek - 1, radek > 0 ? 0 : -1); }
    // currentRow() is -1 when no row is current, so this returns 0, matching Vyber(0).
    int Aktualni() { return grid()->currentRow() + 1; }
    // Triggers the named action directly, without going through the menu, the toolbar or a
    // shortcut.
    void Spust(const char* akce) { w<QAction>(akce)->trigger(); }
    // The base (column 2) of recapitulation rows 1 to 4 and the amount to pay.
    QStringList Soucty() {
        // Returns five strings: the bases of recapitulation rows 1 to 4, then the amount to pay.
        // For Konzultace alone that is 800,00, 0,00, 0,00, 800,00 and 968,00.
        QStringList s;
        for (int r = 1; r <= 4; ++r) s << h().BunkaRekapitulace(2, r);
        return s << ed("Ed_celkem_k_uhrade")->text();
    }
};

// All tests share the one system clipboard, so each test sets its content before any command that
// reads it.
void DoSchranky(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

// Reads back the clipboard's plain text, to compare with the expected row.
QString Schranka() {
    return QGuiApplication::clipboard()->text();
}

TEST(HlavniPolozky, PrvniRadekJeNaZacatkuAktualni) {
    // A freshly opened invoice already has row 1 current, so commands work without a click first.
    Faktura f;
    EXPECT_EQ(f.Aktualni(), 1);
}

TEST(HlavniPolozky, KopieDaRadekDoSchrankyANicNemeni) {
    Faktura f({Kurz, Konzultace});
    // The planted text shows whether copying recalculated the recapitulation. It must still be
    // there afterwards.
    f.h().NastavBunkuRekapitulace(2, 1, "nepřepočteno");
    // Old content in the clipboard proves that the copy overwrote it.
    DoSchranky("staré");
    f.Vyber(2);
    f.Spust("Akce_PolozkaKopirovat");
    // Row 2 goes out as its nine columns joined by '|'. 2 × 400,00 = 800,00 at 21 % gives 168,00
    // VAT and 968,00 in total.
    EXPECT_EQ(Schranka(), "Konzultace|hod|2,00|400,00|800,00|zdanit_zakl|21|168,00|968,00");
    EXPECT_FALSE(f.h().JeZmeneno());
    EXPECT_EQ(f.h().BunkaRekapitulace(2, 1), "nepřepočteno");
    // Row 7 was never filled.
    f.Vyber(7);
    f.Spust("Akce_PolozkaKopirovat");
    // Nine empty fields still give eight separators, so an empty row is copied too.
    EXPECT_EQ(Schranka(), "||||||||") << "prázdný řádek";
}

TEST(HlavniPolozky, ZkopirovanyRadekVlozenyJindeSeZapocteDvakrat) {
    Faktura f({Konzultace});
    f.Vyber(1);
    f.Spust("Akce_PolozkaKopirovat");
    f.Vyber(5);
    // Pasting into row 5 keeps row 1, so the 800,00 base counts twice: 1 600,00 at 21 % is 336,00
    // VAT and 1 936,00 to pay. The paste recalculates the totals and marks the invoice changed.
    f.Spust("Akce_PolozkaVlozit");
    EXPECT_EQ(f.Radek(5), Konzultace);
    EXPECT_EQ(f.Soucty(), QStringList({"1 600,00", "0,00", "0,00", "1 600,00", "1 936,00"}));
    EXPECT_TRUE(f.h().JeZmeneno());
}

TEST(HlavniPolozky, VlozeniPodleObsahuSchranky) {
    struct Pripad {
        const char* popis;
        std::function<void()> schranka;
        RadekPolozky radek; // row 1 after pasting over Konzultace
        const char* zprava; // nullptr: pasted, recalculated and marked
    };
    // Text with no separators replaces only the description, keeping the rest of Konzultace.
    RadekPolozky slovo = Konzultace;
    slovo[0] = "Hmoždinky";
    const char* spatnyFormat = "Obsah textu ve schránce neodpovídá požadovanému formátu.";
    const char* zadnyText = "Ve schránce není žádný text, který by šlo vložit.";
    // The first element is spelled Pripad so that the braced list deduces as
    // std::initializer_list<Pripad>.
    for (const Pripad& p : {
             // Only exactly nine fields on one line are accepted. Eight fields, ten fields, or two
             // lines of nine all get the format warning and leave the row as it was.
             Pripad{"slovo z jiného programu", [] { DoSchranky("Hmoždinky"); }, slovo, nullptr},
             {"jiný řádek", [] { DoSchranky(RadekSchranky(Hmozdinky)); }, Hmozdinky, nullptr},
             {"prázdný řádek", [] { DoSchranky("||||||||"); }, RadekPolozky{}, nullptr},
             {"osm polí", [] { DoSchranky("a|b|c|d|e|f|g|h"); }, Konzultace, spatnyFormat},
             {"deset polí", [] { DoSchranky(RadekSchranky(Hmozdinky) + "|"); }, Konzultace, spatnyFormat},
             {"dva řádky", [] { DoSchranky(RadekSchranky(Hmozdinky) + "\n" + RadekSchranky(Kurz)); },
              Konzultace, spatnyFormat},
             {"prázdný text", [] { DoSchranky(""); }, Konzultace, zadnyText},
             {"obrázek",
              [] {
                  // QClipboard::setMimeData takes ownership of the data. An image alone offers no
                  // text, and the test expects the same warning as for an empty clipboard.
                  auto* data = new QMimeData;
                  data->setImageData(QImage(4, 4, QImage::Format_RGB32));
                  QGuiApplication::clipboard()->setMimeData(data);
              },
              Konzultace, zadnyText},
             {"prázdná schránka", [] { QGuiApplication::clipboard()->clear(); }, Konzultace, zadnyText},
         }) {
        Faktura f({Konzultace});
        // The planted text is expected to stay only when the paste is refused; a successful paste
        // recalculates.
        f.h().NastavBunkuRekapitulace(2, 1, "nepřepočteno");
        p.schranka();
        // With no message added, Odpovedi fails on any window, so accepted pastes must open none.
        // Refused pastes must open the given warning.
        Odpovedi okna;
        if (p.zprava) okna.Pridej(Zprava(QString::fromUtf8(p.zprava)));
        f.Vyber(1);
        f.Spust("Akce_PolozkaVlozit");
        EXPECT_EQ(f.Radek(1), p.radek) << p.popis;
        // The invoice is expected to be marked changed exactly when the paste went through.
        EXPECT_EQ(f.h().JeZmeneno(), !p.zprava) << p.popis;
        EXPECT_EQ(f.h().BunkaRekapitulace(2, 1) == "nepřepočteno", p.zprava != nullptr) << p.popis;
    }
}

TEST(HlavniPolozky, VlozenyRadekMaSazbuFaktury) {
    // Rows copied from invoices of other rates, pasted under Konzultace of this invoice of 21 and
    // 12 %: each is taxed at this invoice's rate for its type, from its base, and the
    // recapitulation follows. A row that cannot be is refused as a whole.
    struct Pripad {
        const char* popis;
        const char* schranka;
        RadekPolozky radek; // row 2 afterwards
        // The recapitulation rows 1, 2 and 4 expected after the paste, each as rate, base, VAT and
        // total. The summary row carries an empty rate.
        QStringList zakladni, snizena, souhrn;
        const char* zprava; // nullptr: pasted
    };
    // Kurz rebased at 21 %: a base of 1 000,00 gives 210,00 VAT and 1 210,00 in total.
    const RadekPolozky kurz =
        Radek({"Kurz", "den", "1,00", "1 000,00", "1 000,00", "zdanit_zakl", "21", "210,00", "1 210,00"});
    // Reduced case: 500,00 at 12 % is 60,00 VAT, so the summary is 1 300,00, 228,00 and 1 528,00.
    // Exempt case: the 5 % and its 5,00 VAT are dropped, leaving 100,00 and a summary of 900,00,
    // 168,00 and 1 068,00. The last base exceeds 999 999 999 999,99 and is refused.
    for (const Pripad& p : {
             // The row comes in at 20 % and is stored at 21 %. The basic row becomes 800,00 + 1
             // 000,00 = 1 800,00 base, 168,00 + 210,00 = 378,00 VAT, and 2 178,00 in total.
             Pripad{"základní sazba 20 %",
                    "Kurz|den|1,00|1 000,00|1 000,00|zdanit_zakl|20|200,00|1 200,00",
                    kurz,
                    {"21", "1 800,00", "378,00", "2 178,00"},
                    {"12", "0,00", "0,00", "0,00"},
                    {"", "1 800,00", "378,00", "2 178,00"},
                    nullptr},
             {"snížená sazba 15 %",
              "Kniha|ks|2,00|250,00|500,00|zdanit_sniz|15|75,00|575,00",
              Radek({"Kniha", "ks", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}),
              {"21", "800,00", "168,00", "968,00"},
              {"12", "500,00", "60,00", "560,00"},
              {"", "1 300,00", "228,00", "1 528,00"},
              nullptr},
             {"osvobozené se sazbou 5 %",
              "Pojištění||||100,00|osvoboz|5|5,00|105,00",
              Radek({"Pojištění", "", "", "", "100,00", "osvoboz", "0", "0,00", "100,00"}),
              {"21", "800,00", "168,00", "968,00"},
              {"12", "0,00", "0,00", "0,00"},
              {"", "900,00", "168,00", "1 068,00"},
              nullptr},
             {"základ, který program nespočítá",
              "Stroj|ks|1,00||1 000 000 000 000,00|zdanit_zakl|20|200 000 000 000,00|1 200 000 000 000,00",
              RadekPolozky{},
              {},
              {},
              {},
              "Položku nelze vložit: položku na řádku 2 se základem „1 000 000 000 000,00“ s novou sazbou "
              "program nespočítá. Přípustné jsou základy od -999 999 999 999,99 do 999 999 999 999,99 v "
              "celých haléřích. Řádek zůstává, jak byl."},
         }) {
        Faktura f({Konzultace});
        // The basic recapitulation row before pasting, to check that a refused paste leaves it as
        // it was.
        const QStringList pred = f.Rekapitulace(1);
        DoSchranky(QString::fromUtf8(p.schranka));
        Odpovedi okna;
        if (p.zprava) okna.Pridej(Zprava(QString::fromUtf8(p.zprava)));
        f.Vyber(2);
        f.Spust("Akce_PolozkaVlozit");
        // Pasting into row 2 must not touch the row above it.
        EXPECT_EQ(f.Radek(1), Konzultace) << p.popis;
        EXPECT_EQ(f.Radek(2), p.radek) << p.popis;
        EXPECT_EQ(f.h().JeZmeneno(), !p.zprava) << p.popis;
        if (p.zprava) {
            // A refused case has no expected recapitulation, so the remaining checks are skipped.
            EXPECT_EQ(f.Rekapitulace(1), pred) << p.popis;
            continue;
        }
        EXPECT_EQ(f.Rekapitulace(1), p.zakladni) << p.popis;
        EXPECT_EQ(f.Rekapitulace(2), p.snizena) << p.popis;
        EXPECT_EQ(f.Rekapitulace(4), p.souhrn) << p.popis;
        // The amount to pay is checked against the total of the summary row.
        EXPECT_EQ(f.ed("Ed_celkem_k_uhrade")->text(), p.souhrn[3]) << p.popis;
    }
}

TEST(HlavniPolozky, VyjmutyPriJineSazbeSeVraciSeSazbouFaktury) {
    // Cut while the invoice was at 20 %, pasted back after the rate went to 21 %: the row comes
    // back at 21 %, never with the VAT of 20 %.
    Faktura f({Konzultace});
    // The spin box for the basic rate. One Down key press lowers it from 21 to 20, and the ASSERT
    // stops the test if the key had no effect.
    QSpinBox* zakl = f.w<QSpinBox>("Ed_SazbaDPHZakl");
    zakl->setFocus();
    QTest::keyClick(zakl, Qt::Key_Down);
    ASSERT_EQ(zakl->value(), 20);
    f.Vyber(1);
    // Cut at 20 %: a base of 800,00 gives 160,00 VAT and 960,00 in total, the amounts the
    // clipboard must carry.
    f.Spust("Akce_PolozkaVyjmout");
    EXPECT_EQ(Schranka(), "Konzultace|hod|2,00|400,00|800,00|zdanit_zakl|20|160,00|960,00");
    QTest::keyClick(zakl, Qt::Key_Up);
    ASSERT_EQ(zakl->value(), 21);
    f.Vyber(3);
    // The 160,00 in the clipboard is not kept. Rebased at 21 %, the row reads 168,00 and 968,00
    // again, the same as Konzultace.
    f.Spust("Akce_PolozkaVlozit");
    EXPECT_EQ(f.Radek(3), Konzultace);
    EXPECT_EQ(f.Rekapitulace(1), QStringList({"21", "800,00", "168,00", "968,00"}));
    EXPECT_EQ(f.ed("Ed_celkem_k_uhrade")->text(), "968,00");
}

TEST(HlavniPolozky, VyjmutiDaRadekDoSchrankyAVyprazdniHo) {
    Faktura f({Konzultace, Hmozdinky});
    f.Vyber(1);
    f.Spust("Akce_PolozkaVyjmout");
    EXPECT_EQ(Schranka(), RadekSchranky(Konzultace));
    EXPECT_EQ(f.Radek(1), RadekPolozky{});
    EXPECT_EQ(f.Radek(2), Hmozdinky);
    // With row 1 emptied, only Hmozdinky remains: 150,00 at the reduced rate and 168,00 to pay.
    EXPECT_EQ(f.Soucty(), QStringList({"0,00", "150,00", "0,00", "150,00", "168,00"}));
    EXPECT_TRUE(f.h().JeZmeneno());
}

TEST(HlavniPolozky, SmazaniNechaDalsiRadkyNaMiste) {
    // Deleting row 3 (Kurz) empties it without shifting rows 4 and 5 up.
    Faktura f({Konzultace, Hmozdinky, Kurz, Konzultace, Hmozdinky});
    f.Vyber(3);
    f.Spust("Akce_PolozkaSmazat");
    EXPECT_EQ(f.Radek(3), RadekPolozky{});
    EXPECT_EQ(f.Radek(4), Konzultace);
    EXPECT_EQ(f.Radek(5), Hmozdinky);
    // Two Konzultace rows make 1 600,00 at 21 % and two Hmozdinky rows make 300,00 at 12 %. With
    // Kurz gone the third base is 0,00, and 1 936,00 + 336,00 = 2 272,00 to pay.
    EXPECT_EQ(f.Soucty(), QStringList({"1 600,00", "300,00", "0,00", "1 900,00", "2 272,00"}));
    EXPECT_TRUE(f.h().JeZmeneno());
}

TEST(HlavniPolozky, SmazaniVsehoVyprazdniAOznaci) {
    // Runs once with filled rows and once with none. Either way row 25 holds Kurz, so the last row
    // is covered.
    for (const auto& radky :
         {std::vector<RadekPolozky>{Konzultace, Hmozdinky}, std::vector<RadekPolozky>{}}) {
        Faktura f(radky);
        f.Vypln(25, Kurz);
        // Planted so the expected zeros in Soucty prove that deleting everything recalculates the
        // totals.
        f.h().NastavBunkuRekapitulace(2, 3, "nepřepočteno");
        f.Vyber(2);
        f.Spust("Akce_PolozkaSmazatVse");
        for (int r = 1; r <= PocetRadkuPolozek; ++r) EXPECT_EQ(f.Radek(r), RadekPolozky{}) << r;
        EXPECT_EQ(f.Soucty(), QStringList({"0,00", "0,00", "0,00", "0,00", "0,00"}));
        // The invoice is marked changed in both runs, even when only row 25 was filled.
        EXPECT_TRUE(f.h().JeZmeneno());
    }
}

TEST(HlavniPolozky, PresunVymeniRadkyAJenOznaci) {
    struct Pripad {
        const char* akce;
        int odkud;
        int kam; // the current row afterwards; odkud when nothing moves
    };
    // The last two cases start at the edges, where the move does nothing and the current row stays
    // put.
    for (const Pripad& p : {Pripad{"Akce_PolozkaDolu", 2, 3},
                            {"Akce_PolozkaNahoru", 2, 1},
                            {"Akce_PolozkaDolu", 24, 25},
                            {"Akce_PolozkaNahoru", 25, 24},
                            {"Akce_PolozkaDolu", 25, 25},
                            {"Akce_PolozkaNahoru", 1, 1}}) {
        Faktura f;
        // Each row gets its own description and the unit ks. Swaps show up by description, and the
        // unit shows that whole rows move.
        for (int r = 1; r <= PocetRadkuPolozek; ++r) f.Vypln(r, Radek({QString("Položka %1").arg(r), "ks"}));
        f.h().NastavBunkuRekapitulace(2, 1, "nepřepočteno");
        f.Vyber(p.odkud);
        f.Spust(p.akce);
        const std::string popis = std::string(p.akce) + " " + std::to_string(p.odkud);
        EXPECT_EQ(f.Aktualni(), p.kam) << popis;
        // The two rows swap descriptions. When nothing moves, both checks read the same row.
        EXPECT_EQ(f.Radek(p.kam)[0], QString("Položka %1").arg(p.odkud)) << popis;
        EXPECT_EQ(f.Radek(p.odkud)[0], QString("Položka %1").arg(p.kam)) << popis;
        EXPECT_EQ(f.Radek(p.kam)[1], "ks") << "všechny sloupce se vymění";
        // The change mark follows only an actual move.
        EXPECT_EQ(f.h().JeZmeneno(), p.kam != p.odkud) << popis;
        // Moving does not recalculate: the planted text stays in every case.
        EXPECT_EQ(f.h().BunkaRekapitulace(2, 1), "nepřepočteno") << popis;
    }
}

std::set<int> VybraneRadky(QTableWidget* grid) {
    // selectedRanges() is zero-based. Each covered row is added one-based, and the set merges
    // overlapping ranges.
    std::set<int> radky;
    for (const QTableWidgetSelectionRange& rozsah : grid->selectedRanges())
        for (int r = rozsah.topRow(); r <= rozsah.bottomRow(); ++r) radky.insert(r + 1);
    return radky;
}

// The keys held for the shortcut, or by a user clicking the menu or the toolbar, must not turn
// the moves into a selection of every row passed: only the moved item is selected.
TEST(HlavniPolozky, VyberJdeJenSPresunutouPolozkou) {
    struct Pripad {
        const char* popis;
        std::function<void(Faktura&)> presun;
        int kam;
    };
    // Wraps a command in a press and release of Ctrl on the grid, as when a user keeps Ctrl held
    // while using the menu or the toolbar.
    const auto sCtrl = [](std::function<void(Faktura&)> prikaz) {
        return [=](Faktura& f) {
            QTest::keyPress(f.grid(), Qt::Key_Control, Qt::ControlModifier);
            prikaz(f);
            QTest::keyRelease(f.grid(), Qt::Key_Control, Qt::ControlModifier);
        };
    };
    for (const Pripad& p : {
             // Starting from row 3, two moves down end on row 5 and two moves up end on row 1.
             Pripad{"Ctrl+Down",
                    [](Faktura& f) { QTest::keyClick(f.grid(), Qt::Key_Down, Qt::ControlModifier); }, 5},
             {"Ctrl+Up", [](Faktura& f) { QTest::keyClick(f.grid(), Qt::Key_Up, Qt::ControlModifier); }, 1},
             {"nabídka s Ctrl", sCtrl([](Faktura& f) { f.Spust("Akce_PolozkaDolu"); }), 5},
             {"lišta s Ctrl", sCtrl([](Faktura& f) {
                  QTest::mouseClick(f.w<QToolButton>("TB_PolozkaNahoru"), Qt::LeftButton,
                                    Qt::ControlModifier);
              }),
              1},
         }) {
        Faktura f({Kurz, Konzultace, Hmozdinky});
        // The grid is on the second tab. That tab must be current, and the window shown and
        // active, before clicks and keys reach the grid.
        f.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        f.h().show();
        QApplication::setActiveWindow(&f.h());
        f.grid()->setFocus();
        // Model row 2 is item row 3 (Hmozdinky), clicked at the center of its first cell.
        QTest::mouseClick(f.grid()->viewport(), Qt::LeftButton, {},
                          f.grid()->visualRect(f.grid()->model()->index(2, 0)).center());
        ASSERT_EQ(f.Aktualni(), 3) << p.popis;
        // Moving twice shows that the second move does not widen the selection left by the first.
        p.presun(f);
        p.presun(f);
        EXPECT_EQ(f.Aktualni(), p.kam) << p.popis;
        EXPECT_EQ(f.Radek(p.kam)[0], "Hmoždinky") << p.popis;
        // Only the moved item stays selected.
        EXPECT_EQ(VybraneRadky(f.grid()), std::set<int>{p.kam}) << p.popis;
    }
}

TEST(HlavniPolozky, BezVybranehoRadkuJenInformace) {
    struct Pripad {
        const char* akce;
        const char* zprava; // nullptr: nothing at all
    };
    // Five commands that need a row answer with an information window, and paste words its message
    // differently. The two moves do nothing and show no window.
    for (const Pripad& p : {Pripad{"Akce_PolozkaKopirovat", "Není vybrán řádek s položkou!"},
                            {"Akce_PolozkaVyjmout", "Není vybrán řádek s položkou!"},
                            {"Akce_PolozkaSmazat", "Není vybrán řádek s položkou!"},
                            {"Akce_PolozkaVlozit", "Není označený řádek v tabulce!"},
                            {"Akce_PolozkaEditace", "Není vybrán řádek s položkou!"},
                            {"Akce_PolozkaDolu", nullptr},
                            {"Akce_PolozkaNahoru", nullptr}}) {
        Faktura f({Konzultace, Hmozdinky});
        DoSchranky("schránka");
        // Vyber(0) sets the current cell to (-1, -1), leaving no row current.
        f.Vyber(0);
        Odpovedi okna;
        if (p.zprava) okna.Pridej(Informace(QString::fromUtf8(p.zprava)));
        f.Spust(p.akce);
        EXPECT_EQ(f.Radek(1), Konzultace) << p.akce;
        EXPECT_EQ(f.Radek(2), Hmozdinky) << p.akce;
        // The clipboard is left alone, even by copy and cut.
        EXPECT_EQ(Schranka(), "schránka") << p.akce;
        EXPECT_FALSE(f.h().JeZmeneno()) << p.akce;
    }
}

// Fixes the order of the flags returned by Povoleni. Akce_PolozkaSmazatVse is not in this list and
// is checked separately.
const char* const SedmAkci[] = {"Akce_PolozkaEditace", "Akce_PolozkaKopirovat", "Akce_PolozkaVyjmout",
                                "Akce_PolozkaVlozit",  "Akce_PolozkaSmazat",    "Akce_PolozkaDolu",
                                "Akce_PolozkaNahoru"};

// One enabled flag per entry of SedmAkci, in the same order.
std::vector<bool> Povoleni(Okno& o) {
    std::vector<bool> povoleno;
    for (const char* akce : SedmAkci) povoleno.push_back(o.akce(akce)->isEnabled());
    return povoleno;
}

TEST(HlavniPolozky, NabidkaPolozkyPovoliAkcePodleKarty) {
    const std::vector<bool> vse(7, true), nic(7, false);
    Faktura f;
    auto* karty = f.w<QTabWidget>("PageControl1");
    auto* menu = f.w<QMenu>("HMenu_Polozky");
    EXPECT_EQ(karty->currentIndex(), 0);
    // Emitting aboutToShow stands in for opening the menu. On the first tab it disables all seven
    // actions, while delete-all stays enabled.
    emit menu->aboutToShow();
    EXPECT_EQ(Povoleni(f), nic) << "karta Vstupní údaje";
    EXPECT_TRUE(f.akce("Akce_PolozkaSmazatVse")->isEnabled()) << "smazání všech položek nabídka nemá";
    EXPECT_FALSE(f.w<QToolButton>("TB_PolozkaSmazat")->isEnabled());

    // The toolbar of the tab "Položky" works as soon as the tab is shown.
    karty->setCurrentIndex(1);
    // Switching to the items tab enables the seven actions, even before the menu is opened.
    EXPECT_EQ(Povoleni(f), vse);
    EXPECT_TRUE(f.w<QToolButton>("TB_PolozkaEditace")->isEnabled());
    emit menu->aboutToShow();
    EXPECT_EQ(Povoleni(f), vse);
    karty->setCurrentIndex(0);
    // Switching back to the first tab disables them again.
    EXPECT_EQ(Povoleni(f), nic);

    // Without an invoice there is no item to work on, whichever tab was last selected.
    karty->setCurrentIndex(1);
    // Clearing the open file name and resetting the actions leaves no invoice. After that, even
    // delete-all is disabled.
    f.h().NastavOtevrenySoubor("");
    f.h().NastavAkce();
    emit menu->aboutToShow();
    EXPECT_EQ(Povoleni(f), nic);
    EXPECT_FALSE(f.akce("Akce_PolozkaSmazatVse")->isEnabled());
}

// The tab "Položky" of a shown invoice whose 25 rows read "Položka 1" to "Položka 25", worked by
// the keys and the mouse; row 3 clicked.
struct MrizkaVOkne : Faktura {
    // Built on an empty Faktura. After filling, the change flag is cleared again, so tests see
    // only their own changes.
    MrizkaVOkne() {
        for (int r = 1; r <= PocetRadkuPolozek; ++r) Vypln(r, ::Radek({QString("Položka %1").arg(r), "ks"}));
        h().ZrusZmenu();
        w<QTabWidget>("PageControl1")->setCurrentIndex(1);
        h().show();
        // Shown and made active so that mouse and key events reach the grid.
        QApplication::setActiveWindow(&h());
        grid()->setFocus();
        // Clicking row 3 makes it current and the only selected row. Each test asserts this before
        // it starts.
        Klikni(3);
    }
    void Klikni(int radek, Qt::KeyboardModifiers modifikatory = {}) {
        // Aims at the center of the cell in model column 1 of the given row.
        const QRect bunka = grid()->visualRect(grid()->model()->index(radek - 1, 1));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifikatory, bunka.center());
    }
    // A click on the number of the row in the grid's first column.
    void KlikniNaCislo(int radek, Qt::KeyboardModifiers modifikatory = {}) {
        QHeaderView* cisla = grid()->verticalHeader();
        // The point is the horizontal middle of the header and the vertical middle of the row's
        // section, both in viewport coordinates.
        const QPoint misto(cisla->width() / 2,
                           cisla->sectionViewportPosition(radek - 1) + cisla->sectionSize(radek - 1) / 2);
        QTest::mouseClick(cisla->viewport(), Qt::LeftButton, modifikatory, misto);
    }
    void Klavesa(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = {}) {
        // Sends the key to whichever widget has focus, so keys follow focus moves such as Tab.
        QTest::keyClick(QApplication::focusWidget(), klavesa, modifikatory);
    }
    void Tlacitko(const char* jmeno) { QTest::mouseClick(w<QToolButton>(jmeno), Qt::LeftButton); }
    // The description the item editor showed.
    QString vEditoru;
    // The rows whose description is gone.
    std::set<int> Prazdne() {
        // A row counts as empty when its description cell, column 1, is empty.
        std::set<int> radky;
        for (int r = 1; r <= PocetRadkuPolozek; ++r)
            if (h().BunkaPolozky(1, r).isEmpty()) radky.insert(r);
        return radky;
    }
};

// Whatever moves the current row of the grid moves the highlight with it, and Shift+Del empties
// the row the user sees highlighted, no other.
TEST(HlavniPolozky, ZvyraznenyRadekJdeSAktualnim) {
    struct Pripad {
        const char* popis;
        std::function<void(MrizkaVOkne&)> pohyb;
        int radek; // the row highlighted afterwards; 0: some row other than 3
    };
    using M = MrizkaVOkne;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    for (const Pripad& p : {
             // Ctrl+Home and Ctrl+End reach rows 1 and 25, with or without Shift. Home and End
             // stay on row 3. The page-down keys only have to leave row 3.
             Pripad{"Ctrl+Home", [=](M& m) { m.Klavesa(Qt::Key_Home, ctrl); }, 1},
             {"Ctrl+End", [=](M& m) { m.Klavesa(Qt::Key_End, ctrl); }, 25},
             {"Shift+Ctrl+Home", [=](M& m) { m.Klavesa(Qt::Key_Home, ctrl | shift); }, 1},
             {"Shift+Ctrl+End", [=](M& m) { m.Klavesa(Qt::Key_End, ctrl | shift); }, 25},
             {"Home", [](M& m) { m.Klavesa(Qt::Key_Home); }, 3},
             {"End", [](M& m) { m.Klavesa(Qt::Key_End); }, 3},
             {"Down", [](M& m) { m.Klavesa(Qt::Key_Down); }, 4},
             {"Up", [](M& m) { m.Klavesa(Qt::Key_Up); }, 2},
             {"Shift+Down", [=](M& m) { m.Klavesa(Qt::Key_Down, shift); }, 4},
             {"Shift+Up dvakrát",
              [=](M& m) {
                  // Shift+Up twice from row 3 reaches row 1, and still only that row may be
                  // selected.
                  m.Klavesa(Qt::Key_Up, shift);
                  m.Klavesa(Qt::Key_Up, shift);
              },
              1},
             {"PgDn", [](M& m) { m.Klavesa(Qt::Key_PageDown); }, 0},
             {"Shift+PgDn", [=](M& m) { m.Klavesa(Qt::Key_PageDown, shift); }, 0},
             {"Ctrl+PgDn", [=](M& m) { m.Klavesa(Qt::Key_PageDown, ctrl); }, 0},
             {"PgUp", [](M& m) { m.Klavesa(Qt::Key_PageUp); }, 1},
             {"Ctrl+Space", [=](M& m) { m.Klavesa(Qt::Key_Space, ctrl); }, 3},
             {"Ctrl+A", [=](M& m) { m.Klavesa(Qt::Key_A, ctrl); }, 3},
             {"Tab a Shift+Tab",
              [=](M& m) {
                  // Tab and then Shift+Tab lead back to row 3.
                  m.Klavesa(Qt::Key_Tab);
                  m.Klavesa(Qt::Key_Backtab, shift);
              },
              3},
             {"klik", [](M& m) { m.Klikni(7); }, 7},
             {"klik s Ctrl", [=](M& m) { m.Klikni(7, ctrl); }, 7},
             {"klik s Ctrl na zvýrazněný", [=](M& m) { m.Klikni(3, ctrl); }, 3},
             {"klik se Shift", [=](M& m) { m.Klikni(6, shift); }, 6},
             {"klik na číslo řádku", [](M& m) { m.KlikniNaCislo(8); }, 8},
             {"klik s Ctrl na číslo řádku", [=](M& m) { m.KlikniNaCislo(8, ctrl); }, 8},
             {"klik s Ctrl na číslo zvýrazněného", [=](M& m) { m.KlikniNaCislo(3, ctrl); }, 3},
             {"klik se Shift na číslo řádku", [=](M& m) { m.KlikniNaCislo(10, shift); }, 10},
             {"klik do rohu",
              [](M& m) { QTest::mouseClick(m.w<QAbstractButton>("Grid_Roh"), Qt::LeftButton); }, 3},
         }) {
        // Each case starts from a fresh window with row 3 selected. Ctrl-clicking row 3 or its
        // number must keep it selected, and a click in the corner must not select every row.
        MrizkaVOkne m;
        ASSERT_EQ(VybraneRadky(m.grid()), std::set<int>{3}) << p.popis;
        p.pohyb(m);
        const int radek = m.Aktualni();
        if (p.radek)
            EXPECT_EQ(radek, p.radek) << p.popis;
        else
            EXPECT_NE(radek, 3) << p.popis;
        // Whatever the move, exactly the current row is selected.
        EXPECT_EQ(VybraneRadky(m.grid()), std::set<int>{radek}) << p.popis;
        // Focus must still be on the grid, or the Shift+Del below would go to another widget.
        ASSERT_EQ(QApplication::focusWidget(), m.grid()) << p.popis;
        m.Klavesa(Qt::Key_Delete, shift);
        // Shift+Del empties the highlighted row and no other.
        EXPECT_EQ(m.Prazdne(), std::set<int>{radek}) << p.popis;
    }
}

// Every command on a row acts on the highlighted one, after Ctrl+Home and Ctrl+End as after a
// click.
TEST(HlavniPolozky, PrikazyPracujiSeZvyraznenymRadkem) {
    using M = MrizkaVOkne;
    struct Pripad {
        const char* popis;
        std::function<void(M&)> prikaz;
        std::function<void(M&, int)> overeni; // given the highlighted row
        bool meni;                            // the command changes the invoice
    };
    // The description MrizkaVOkne filled into row r.
    const auto popis = [](int r) { return QString("Položka %1").arg(r); };
    // Only row r is empty; every other row keeps its description.
    const auto jenPrazdny = [](M& m, int r) { EXPECT_EQ(m.Prazdne(), std::set<int>{r}); };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    for (const Pripad& p : {
             Pripad{"Shift+Del", [=](M&m) { m.Klavesa(Qt::Key_Delete, shift); }, jenPrazdny, true},
             {"Smazat na liště", [](M&m) { m.Tlacitko("TB_PolozkaSmazat"); }, jenPrazdny, true},
             {"Vyjmout na liště", [](M&m) { m.Tlacitko("TB_PolozkaVyjmout"); },
              [=](M&m, int r) {
                  jenPrazdny(m, r);
                  // Cut puts row r into the clipboard, starting with its description and its unit.
                  EXPECT_TRUE(Schranka().startsWith(popis(r) + "|ks|"));
              },
              true},
             {"Zkopírovat na liště", [](M&m) { m.Tlacitko("TB_PolozkaKopirovat"); },
              [=](M&m, int r) {
                  EXPECT_EQ(m.Prazdne(), std::set<int>{});
                  EXPECT_TRUE(Schranka().startsWith(popis(r) + "|ks|"));
              },
              false},
             {"Vložit na liště",
              [](M&m) {
                  // A single word replaces only the description of the highlighted row.
                  DoSchranky("Vloženo");
                  m.Tlacitko("TB_PolozkaVlozit");
              },
              [](M&m, int r) {
                  // Only row r holds the pasted word.
                  for (int i = 1; i <= PocetRadkuPolozek; ++i)
                      EXPECT_EQ(m.h().BunkaPolozky(1, i) == "Vloženo", i == r) << i;
              },
              true},
             {"Shift+Ins",
              [](M&m) {
                  // Shift+Ins opens the item editor. The handler records the description the
                  // editor shows and then rejects the dialog, so nothing changes.
                  Odpovedi editor{[&m](QDialog& okno) {
                      m.vEditoru = Pole(okno, "Ed_OznaceniDodavky")->text();
                      okno.reject();
                      return okno.result();
                  }};
                  m.Klavesa(Qt::Key_Insert, Qt::ShiftModifier);
              },
              [=](M&m, int r) { EXPECT_EQ(m.vEditoru, popis(r)); }, false},
             {"přesun Ctrl+Down a dvakrát Ctrl+Up",
              [=](M&m) {
                  m.Klavesa(Qt::Key_Down, ctrl);
                  m.Klavesa(Qt::Key_Up, ctrl);
                  m.Klavesa(Qt::Key_Up, ctrl);
              },
              [=](M&m, int r) {
                  // From row 1 the item goes down, back up and no further; from row 25 up twice.
                  const int kam = r == 1 ? 1 : r - 2;
                  // For r = 25 the item ends in row 23, and that row alone is selected.
                  EXPECT_EQ(m.h().BunkaPolozky(1, kam), popis(r));
                  EXPECT_EQ(VybraneRadky(m.grid()), std::set<int>{kam});
              },
              true},
         }) {
        // Each command runs twice: after Ctrl+Home on row 1, and after Ctrl+End on row 25.
        for (const Qt::Key klavesa : {Qt::Key_Home, Qt::Key_End}) {
            SCOPED_TRACE(std::string(p.popis) + (klavesa == Qt::Key_Home ? " po Ctrl+Home" : " po Ctrl+End"));
            M m;
            m.Klavesa(klavesa, ctrl);
            const int r = klavesa == Qt::Key_Home ? 1 : PocetRadkuPolozek;
            ASSERT_EQ(VybraneRadky(m.grid()), std::set<int>{r});
            p.prikaz(m);
            p.overeni(m, r);
            // Only the commands flagged meni may mark the invoice changed.
            EXPECT_EQ(m.h().JeZmeneno(), p.meni);
        }
    }
}

// On the tab "Vstupní údaje" the grid is out of sight: the keys of the row commands, pressed in a
// field there, leave every row as it was; back on the tab "Položky" they act again.
TEST(HlavniPolozky, KlavesyRadkuNaKarteVstupnichUdajuNicNemeni) {
    using M = MrizkaVOkne;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    struct Pripad {
        const char* pole;
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
    };
    for (const Pripad& p : {Pripad{"Ed_cislo", Qt::Key_Down, ctrl},
                            {"Ed_odberatel", Qt::Key_Up, ctrl},
                            {"ChBox_ZaokrouhlovatCenuKUhrade", Qt::Key_Delete, shift},
                            {"ChBox_ZaokrouhlovatCenuKUhrade", Qt::Key_Insert, shift},
                            {"ChBox_ZaokrouhlovatCenuKUhrade", Qt::Key_Down, ctrl}}) {
        SCOPED_TRACE(p.pole);
        M m;
        // The rows as the descriptions in their order, empty rows included.
        const auto popisy = [&m] {
            QStringList p;
            for (int r = 1; r <= PocetRadkuPolozek; ++r) p << m.h().BunkaPolozky(1, r);
            // The descriptions are joined with '|' into one string, so before and after compare in
            // a single check.
            return p.join(u'|').toStdString();
        };
        const std::string pred = popisy();
        // As an invoice just opened is shown: on its first tab, every item command enabled.
        m.w<QTabWidget>("PageControl1")->setCurrentIndex(0);
        m.h().NastavAkce();
        ASSERT_TRUE(m.akce("Akce_PolozkaDolu")->isEnabled());
        QWidget* pole = m.w<QWidget>(p.pole);
        // Focus goes to a field on the first tab, so the row keys are pressed there rather than on
        // the grid.
        pole->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), pole);
        // No editor may open: Odpovedi fails the test on any window.
        Odpovedi zadneOkno;
        QTest::keyClick(pole, p.klavesa, p.modifikatory);
        // Every row keeps its description and place, and the invoice stays unchanged.
        EXPECT_EQ(popisy(), pred);
        EXPECT_FALSE(m.h().JeZmeneno());
    }
    // A fresh window is switched to the first tab and back again; after that the keys act on the
    // grid once more.
    M m;
    m.w<QTabWidget>("PageControl1")->setCurrentIndex(0);
    m.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    m.grid()->setFocus();
    // Ctrl+Down moves Položka 3 into row 4 and takes the selection with it, so Shift+Del then
    // empties row 4.
    m.Klavesa(Qt::Key_Down, ctrl);
    EXPECT_EQ(m.h().BunkaPolozky(1, 4), "Položka 3");
    m.Klavesa(Qt::Key_Delete, shift);
    EXPECT_EQ(m.Prazdne(), std::set<int>{4});
}

} // namespace
