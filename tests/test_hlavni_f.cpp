/*
 * Tests the main window THlavni, built fresh in most tests through the Okno helper from settings
 * text in INI form. The tests cover the start state, how settings reach the editor fields, which
 * actions are enabled for each document state, and when a change is marked. They also cover the
 * layout and limits of the item and recapitulation grids, the EditorFaktury interface with the
 * SnimekFaktury snapshot it fills, input limits, the table of actions, menus and toolbars, and
 * where keyboard focus goes. Enabled actions are compared as sets of object names built from the
 * three sets below. Dialogs that a step opens are answered by scripted steps given to Odpovedi or
 * Interakce::NastavScenar.
 */
#include "app/hlavni_f.h"
#include "app/nastaveni.h"
#include "app/vyber_data.h"
#include "dialogs/interakce.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "tests/hlavni_pomoc.h"
#include "tests/odpovedi_pomoc.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Collects the object names of the enabled actions in ActionList1. Using a set makes the
// comparison independent of the list's order, so a test can compare against a union of the sets
// below.
std::set<std::string> PovoleneAkce(THlavni& h) {
    std::set<std::string> povolene;
    for (QAction* a : h.ActionList1())
        if (a->isEnabled()) povolene.insert(a->objectName().toStdString());
    return povolene;
}

// Merges several name sets into one. Example: {BezFaktury, Vzdy} gives 6 + 9 = 15 names, because
// the two sets share no name.
std::set<std::string> Sjednoceni(std::initializer_list<std::set<std::string>> mnoziny) {
    std::set<std::string> v;
    for (const auto& m : mnoziny) v.insert(m.begin(), m.end());
    return v;
}

// The six actions that are enabled only while no invoice is open; with an invoice open they are
// all disabled.
const std::set<std::string> BezFaktury = {"Akce_NovaFaktura",          "Akce_NovaFakturaOdvozena",
                                          "Akce_OtevritFakturu",       "Akce_ZmenaObdobi",
                                          "Akce_ZalozeniNovehoObdobi", "Akce_KonverzeDatovychSouboru"};
// The nine actions that stay enabled in every state that PovoleniAkciPodleStavuDokumentu walks
// through.
const std::set<std::string> Vzdy = {"Akce_PrehledFaktur",
                                    "Akce_NastaveniDodavatele",
                                    "Akce_NastaveniProgramu",
                                    "Akce_ZobrazeniDatovehoSouboru",
                                    "Akce_Napoveda",
                                    "Akce_Domu",
                                    "Akce_KontrolaNoveVerze",
                                    "Akce_OProgramu",
                                    "Akce_Konec"};
// The 16 actions enabled while an invoice is open. Together with BezFaktury, Vzdy and
// Akce_UlozitFakturu they make up the 32 entries of TabulkaAkci. Akce_UlozitFakturu is in none of
// the three sets, because it is enabled only once a change has been marked.
const std::set<std::string> SFakturou = {
    "Akce_ZavritFakturu",   "Akce_Tisk_Faktura",        "Akce_Tisk_Proforma",  "Akce_Tisk_Dobropis",
    "Akce_Tisk_DodaciList", "Akce_Tisk_PrijmovyDoklad", "Akce_NastaveniTisku", "Akce_PolozkaDolu",
    "Akce_PolozkaNahoru",   "Akce_PolozkaVyjmout",      "Akce_PolozkaSmazat",  "Akce_PolozkaSmazatVse",
    "Akce_PolozkaVlozit",   "Akce_PolozkaKopirovat",    "Akce_PolozkaEditace", "Akce_VypisQRCode"};

// Start with an empty folder and no settings file. Defaults apply, the period folder is created,
// nothing is written, and the editor stays hidden until an invoice exists.
TEST(THlavni, PrvniStartVPrazdneSlozce) {
    Okno o;
    THlavni& h = o.h();
    const QString rok = QString::number(RokDnes());
    // The global Hlavni must point at the window just built, so code that reaches the main window
    // through it sees this instance.
    EXPECT_EQ(Hlavni, &h);
    EXPECT_EQ(h.windowTitle(), "Tarvolin");
    EXPECT_EQ(h.Slozka(), o.slozka.path() + "/");
    EXPECT_TRUE(QDir(o.slozka.path() + "/" + rok).exists()) << "složka období";
    // Reading the settings at start must not create the settings file; only an explicit save
    // writes it.
    EXPECT_FALSE(QFile::exists(o.slozka.path() + "/Tarvolin.ini")) << "při startu se nic nezapisuje";
    EXPECT_EQ(h.Nastaveni().AktualniRok, RokDnes());
    EXPECT_TRUE(o.w<QTabWidget>("PageControl1")->isHidden()) << "editor je bez faktury skrytý";
    EXPECT_EQ(o.w<QTabWidget>("PageControl1")->currentIndex(), 0);
    // With no invoice open, exactly the actions for no invoice plus the ones that are always
    // enabled may be enabled.
    EXPECT_EQ(PovoleneAkce(h), Sjednoceni({BezFaktury, Vzdy}));
    EXPECT_FALSE(o.w<QMenu>("HMenu_Tisk")->menuAction()->isEnabled());
    EXPECT_TRUE(h.Soubor().isEmpty());
    EXPECT_FALSE(h.JeZmeneno());

    // The payment-form box holds exactly the two entries PP and H, and PP is current when no
    // settings say otherwise.
    EXPECT_EQ(o.w<QComboBox>("CB_forma_uhrady")->currentText(), "PP");
    EXPECT_EQ(o.w<QComboBox>("CB_forma_uhrady")->count(), 2);
    EXPECT_EQ(o.w<QComboBox>("CB_forma_uhrady")->itemText(1), "H");
    EXPECT_EQ(o.ed("Ed_mena")->text(), "CZK");
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHZakl")->value(), 0);
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHSniz")->value(), 0);
    EXPECT_FALSE(o.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade")->isChecked());
    // Each empty date shows "---" and yields a null QDate, so an empty value and a real date never
    // look alike.
    for (const char* datum :
         {"Da_datum_vystaveni", "Da_datum_zdan_plneni", "Da_datum_splatnosti", "Da_datum_uhrady"}) {
        EXPECT_EQ(o.da(datum)->text(), "---") << datum;
        EXPECT_TRUE(o.da(datum)->Datum().isNull()) << datum;
    }
    // BunkaRekapitulace takes the column first (0-based) and then the row (1-based). Column 0
    // holds the four row labels, column 1 the rates, which are "0" here for lack of settings and
    // empty for the summary row. Columns 2 to 4 stay empty until something is computed.
    const QStringList popisy = {"Zdanitelné plnění - zákl. sazba", "Zdanitelné plnění - sníž. sazba",
                                "Osvobozené plnění od DPH", "Souhrn"};
    const QStringList sazby = {"0", "0", "0", ""};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(h.BunkaRekapitulace(0, r), popisy[r - 1]);
        EXPECT_EQ(h.BunkaRekapitulace(1, r), sazby[r - 1]) << r;
        for (int s = 2; s <= 4; ++s) EXPECT_EQ(h.BunkaRekapitulace(s, r), "");
    }
    // The year panel shows the period that the start chose, here the current year.
    auto* panel = o.w<QLabel>("Pa_AktualniRok");
    EXPECT_EQ(panel->text(), rok);
    EXPECT_EQ(panel->toolTip(), "Aktuální období");
    EXPECT_TRUE(panel->font().bold());
    EXPECT_EQ(panel->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(panel->width(), 45);
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), "");
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(o.w<QLabel>("Pa_zmena")->text(), "změna");
    EXPECT_FALSE(o.w<QLabel>("Pa_zmena")->autoFillBackground());
    EXPECT_EQ(o.w<QLabel>("La_uhrada_vych_mena")->text(), "Úhrada v CZK");
    // The layout's 1000 pixels, and the 40 that "Počet MJ" is wider than it was laid out for.
    EXPECT_EQ(h.minimumSize(), QSize(1040, 690));
    // The window opens at its minimum size, not larger.
    EXPECT_EQ(h.size(), QSize(1040, 690));
}

// VychoziMena=EUR shows that the last label is built from the settings and not fixed as CZK.
TEST(THlavni, PopiskyPoliZeStartu) {
    Okno o("[Nastaveni]\nVychoziMena=EUR\n");
    struct Pripad {
        const char* popisek;
        const char* text;
    };
    for (const Pripad& p : {Pripad{"La_cislo", "Číslo faktury"},
                            {"La_variabilni_symbol", "VS"},
                            {"La_objednavka", "Objednávka"},
                            {"La_forma_uhrady", "Forma úhrady"},
                            {"La_datum_vystaveni", "Datum vystavení"},
                            {"La_datum_zdan_plneni", "Datum uskuteč. zdan."},
                            {"La_datum_splatnosti", "Datum splatnosti"},
                            {"La_mena", "Měna"},
                            {"La_SazbaDPH", "Sazba DPH zákl./sníž."},
                            {"La_odberatel", "Název"},
                            {"La_provozovna", "Provozovna"},
                            {"La_ulice", "Ulice, číslo"},
                            {"La_psc_mesto", "PSČ, město"},
                            {"La_stat", "Stát"},
                            {"La_ico", "IČO"},
                            {"La_dic", "DIČ"},
                            {"La_prijemce", "Příjemce"},
                            {"La_misto_vyskladneni", "Místo vyskladnění"},
                            {"La_predmet", "Předmět faktury"},
                            {"La_text", "Komentář"},
                            {"La_celkem_k_uhrade", "Cena k úhradě"},
                            {"La_datum_uhrady", "Datum úhrady"},
                            {"La_uhrada_vych_mena", "Úhrada v EUR"}})
        EXPECT_EQ(o.w<QLabel>(p.popisek)->text(), QString::fromUtf8(p.text)) << p.popisek;
    struct Skupina {
        const char* jmeno;
        const char* titulek;
    };
    for (const Skupina& s : {Skupina{"GroupBox1", "Hlavička faktury"},
                             {"GroupBox2", "Odběratel"},
                             {"GroupBox3", "Ostatní náležitosti"},
                             {"GroupBox4", "Rekapitulace"},
                             {"GroupBox5", "Úhrada"}})
        EXPECT_EQ(o.w<QGroupBox>(s.jmeno)->title(), QString::fromUtf8(s.titulek)) << s.jmeno;
    auto* karty = o.w<QTabWidget>("PageControl1");
    EXPECT_EQ(karty->tabText(0), "Vstupní údaje");
    EXPECT_EQ(karty->widget(0)->objectName(), "TabSheet1");
    EXPECT_EQ(karty->tabText(1), "Položky");
    EXPECT_EQ(karty->widget(1)->objectName(), "TabSheet2");
    EXPECT_EQ(o.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade")->text(), "Zaokrouhl.");
    EXPECT_EQ(o.w<QToolButton>("SB_VybratVzorOdberatele")->toolTip(), "Vybrat odběratele z archivu");
    EXPECT_EQ(o.w<QToolButton>("SB_DatumUhrady")->toolTip(), "Zrušit nastavené datum úhrady (vyprázdnit)");
    // Panel1 is a thin strip no taller than 8 pixels.
    EXPECT_EQ(o.w<QWidget>("Panel1")->maximumHeight(), 8);
}

TEST(THlavni, NastaveniSeCteDoEditoru) {
    // The section name is written in lower case here, and every value below is still read from it.
    Okno o("[nastaveni]\nAktualniRok=2019\nVychoziMena=USD\nFormaUhrady=1\nSazbaDPHZakl=21\nSazbaDPHSniz=12\n"
           "ZaokrouhlovatCenuKUhrade=1\n[Dodavatel]\nNazev=Firma\n");
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2019);
    EXPECT_EQ(o.h().Dodavatel().Nazev, "Firma");
    // The period folder follows AktualniRok from the settings, not the current year.
    EXPECT_TRUE(QDir(o.slozka.path() + "/2019").exists());
    EXPECT_EQ(o.w<QLabel>("Pa_AktualniRok")->text(), "2019");
    EXPECT_EQ(o.ed("Ed_mena")->text(), "USD");
    // FormaUhrady=1 selects the second entry, H.
    EXPECT_EQ(o.w<QComboBox>("CB_forma_uhrady")->currentText(), "H");
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHZakl")->value(), 21);
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHSniz")->value(), 12);
    // The invoice's own rates start equal to the settings' rates.
    EXPECT_EQ(o.h().SazbaDPHZaklFaktury(), 21);
    EXPECT_EQ(o.h().SazbaDPHSnizFaktury(), 12);
    EXPECT_TRUE(o.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade")->isChecked());
    // Recapitulation rows 1 and 2 carry the base and reduced rates. Row 3 (exempt supplies) always
    // shows 0.
    EXPECT_EQ(o.h().BunkaRekapitulace(1, 1), "21");
    EXPECT_EQ(o.h().BunkaRekapitulace(1, 2), "12");
    EXPECT_EQ(o.h().BunkaRekapitulace(1, 3), "0");
}

// How the settings index picks the payment form. After start, only "0" (PP) and "1" (H) select an
// entry and any other value leaves the box empty. The case then types `predtim` and clears the
// invoice. Out-of-range indices 5, 2 and -7 keep the typed text, so ("5", "X") ends with "X",
// while "-1" ends with an empty box.
TEST(THlavni, FormaUhradyPodleIndexuNastaveni) {
    struct Pripad {
        const char* hodnota;
        const char* predtim; // typed into the box before the editor is cleared again
        const char* text;
    };
    for (const Pripad& p : {Pripad{"0", "X", "PP"},
                            {"1", "X", "H"},
                            {"1", "H", "H"},
                            {"-1", "X", ""},
                            {"5", "X", "X"},
                            {"2", "PP", "PP"},
                            {"-7", "H", "H"}}) {
        Okno o(QByteArray("[Nastaveni]\nFormaUhrady=") + p.hodnota + "\n");
        auto* box = o.w<QComboBox>("CB_forma_uhrady");
        const QString poStartu = box->currentText();
        const QByteArray index = p.hodnota;
        // The expected text right after start follows only from the index: "0" gives PP, "1" gives
        // H, and anything else gives an empty box.
        const QString ocekavanoPoStartu = index == "0" ? "PP" : index == "1" ? "H" : "";
        EXPECT_EQ(poStartu, ocekavanoPoStartu) << p.hodnota;
        box->setEditText(p.predtim);
        // Clearing the invoice applies the settings index again over what was typed.
        o.h().VycistiFakturu();
        EXPECT_EQ(box->currentText(), p.text) << p.hodnota << " po " << p.predtim;
    }
}

// Rates from the settings outside 0..50. The settings record keeps the number from the file, while
// the spin boxes and the recapitulation show it clamped: 60 becomes 50, -3 becomes 0, and 51
// becomes 50.
TEST(THlavni, SazbyMimoRozsahOmezeSpinEdit) {
    struct Pripad {
        const char* zakl;
        const char* sniz;
        int ocekZakl;
        int ocekSniz;
    };
    for (const Pripad& p :
         {Pripad{"60", "-3", 50, 0}, {"50", "0", 50, 0}, {"21", "15", 21, 15}, {"-1", "51", 0, 50}}) {
        Okno o(QByteArray("[Nastaveni]\nSazbaDPHZakl=") + p.zakl + "\nSazbaDPHSniz=" + p.sniz + "\n");
        EXPECT_EQ(o.h().Nastaveni().SazbaDPHZakl, QByteArray(p.zakl).toInt())
            << "záznam drží hodnotu ze souboru";
        EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHZakl")->value(), p.ocekZakl) << p.zakl;
        EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHSniz")->value(), p.ocekSniz) << p.sniz;
        EXPECT_EQ(o.h().BunkaRekapitulace(1, 1), QString::number(p.ocekZakl));
        EXPECT_EQ(o.h().BunkaRekapitulace(1, 2), QString::number(p.ocekSniz));
    }
}

// A file in place of the period's folder: the folder cannot be made, which nobody is told at
// start, and the year panel still shows the period.
TEST(THlavni, PanelObdobiIBezSlozkyObdobi) {
    // A plain file named 2024 takes the place of the period folder, so the folder for
    // AktualniRok=2024 cannot be created.
    QTemporaryDir slozka;
    QFile soubor(slozka.path() + "/2024");
    ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
    soubor.close();
    QFile nastaveni(slozka.path() + "/Tarvolin.ini");
    ASSERT_TRUE(nastaveni.open(QIODevice::WriteOnly));
    nastaveni.write("[Nastaveni]\nAktualniRok=2024\n");
    nastaveni.close();
    THlavni h(slozka.path());
    h.show();
    // The panel still shows 2024, and the file stays a file and is not replaced by a folder.
    EXPECT_EQ(h.findChild<QLabel*>("Pa_AktualniRok")->text(), "2024");
    EXPECT_TRUE(QFileInfo(slozka.path() + "/2024").isFile());
}

// A folder named Tarvolin.ini cannot be read as the settings file. Exactly one message naming it
// is shown, the start continues with default settings, and the folder is left as it was.
TEST(THlavni, NecitelnyNastaveniHlasiChybuAStartujeSVychozimi) {
    QTemporaryDir slozka;
    ASSERT_TRUE(QDir().mkpath(slozka.path() + "/Tarvolin.ini"));
    QStringList hlaseni;
    // The first step records each message box text and answers Ok. The last entry reports a
    // failure if it is ever called.
    Interakce::NastavScenar({[&](QDialog& okno) {
                                 if (auto* box = qobject_cast<QMessageBox*>(&okno)) hlaseni << box->text();
                                 return int(QMessageBox::Ok);
                             },
                             {},
                             [] { ADD_FAILURE() << "program se nemá ukončit"; }});
    THlavni h(slozka.path());
    ASSERT_EQ(hlaseni.size(), 1);
    EXPECT_TRUE(hlaseni[0].contains("Tarvolin.ini")) << hlaseni[0].toStdString();
    EXPECT_EQ(h.Nastaveni().VychoziMena, "CZK");
    EXPECT_EQ(h.Nastaveni().AktualniRok, RokDnes());
    EXPECT_TRUE(QFileInfo(slozka.path() + "/Tarvolin.ini").isDir());
}

// Without an open file, neither marking a change nor editing a field changes the change flag or
// enables saving.
TEST(THlavni, ZmenaBezOtevreneFakturyNicNemeni) {
    Okno o;
    o.h().OznacZmenu();
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
    EXPECT_FALSE(o.w<QLabel>("Pa_zmena")->autoFillBackground());
    o.ed("Ed_odberatel")->setText("Novák");
    EXPECT_FALSE(o.h().JeZmeneno()) << "změna pole bez otevřené faktury nic neznačí";
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
}

// The states are applied one after another to the same window, so each case also checks the move
// from the one before it. For example, "uložená" follows a changed state and must clear the
// change. NastavAkce is called after each state change before the enabled actions are read.
TEST(THlavni, PovoleniAkciPodleStavuDokumentu) {
    struct Pripad {
        const char* stav;
        bool otevrena;
        bool zmenena;
        std::set<std::string> povolene;
    };
    Okno o;
    THlavni& h = o.h();
    for (const Pripad& p :
         {Pripad{"otevřená", true, false, Sjednoceni({SFakturou, Vzdy})},
          {"otevřená a změněná", true, true, Sjednoceni({SFakturou, Vzdy, {"Akce_UlozitFakturu"}})},
          {"bez faktury", false, false, Sjednoceni({BezFaktury, Vzdy})},
          {"znovu změněná", true, true, Sjednoceni({SFakturou, Vzdy, {"Akce_UlozitFakturu"}})},
          {"uložená", true, false, Sjednoceni({SFakturou, Vzdy})}}) {
        // A file name means an invoice is open, and an empty name means none is open.
        h.NastavOtevrenySoubor(p.otevrena ? "2026001.json" : "");
        if (p.zmenena)
            h.OznacZmenu();
        else
            h.ZrusZmenu();
        h.NastavAkce();
        EXPECT_EQ(PovoleneAkce(h), p.povolene) << p.stav;
        EXPECT_EQ(o.w<QMenu>("HMenu_Tisk")->menuAction()->isEnabled(), p.otevrena) << p.stav;
        EXPECT_EQ(o.w<QTabWidget>("PageControl1")->isHidden(), !p.otevrena) << p.stav;
        EXPECT_EQ(h.JeZmeneno(), p.zmenena) << p.stav;
        auto* panel = o.w<QLabel>("Pa_zmena");
        EXPECT_EQ(panel->autoFillBackground(), p.zmenena) << p.stav;
        if (p.zmenena) {
            // A marked change colours the change panel red through its Window palette role.
            EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(Qt::red)) << p.stav;
        }
    }
}

// Soubor() returns only the file name, while La_Soubor shows the full path of folder, period
// folder and name.
TEST(THlavni, SouborovyPopisekUkazujeCestu) {
    Okno o("[Nastaveni]\nAktualniRok=2024\n");
    o.h().NastavOtevrenySoubor("2024003.json");
    EXPECT_EQ(o.h().Soubor(), "2024003.json");
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), o.slozka.path() + "/2024/2024003.json");
    o.h().OznacZmenu();
    // Clearing the invoice also drops the file name, the change flag, the label text and the
    // change panel.
    o.h().VycistiFakturu();
    EXPECT_EQ(o.h().Soubor(), "");
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_EQ(o.w<QLabel>("La_Soubor")->text(), "");
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
    EXPECT_FALSE(o.w<QLabel>("Pa_zmena")->autoFillBackground());
}

// Each way the user can edit the open invoice must mark a change: typing into each of the 18 line
// edits, choosing or typing a payment form, setting each of the four dates, ticking rounding, and
// the button that empties the payment date.
TEST(THlavni, ZmenaKaztehoPoleOznaciOtevrenouFakturu) {
    Okno o;
    struct Pripad {
        const char* jmeno;
        std::function<void(Okno&)> zmen;
    };
    std::vector<Pripad> pripady;
    for (const char* edit :
         {"Ed_cislo", "Ed_variabilni_symbol", "Ed_objednavka", "Ed_mena", "Ed_odberatel", "Ed_provozovna",
          "Ed_ulice", "Ed_psc", "Ed_mesto", "Ed_stat", "Ed_ico", "Ed_dic", "Ed_prijemce",
          "Ed_misto_vyskladneni", "Ed_predmet", "Ed_text", "Ed_celkem_k_uhrade", "Ed_uhrada_vych_mena"})
        pripady.push_back({edit, [edit](Okno& o) { o.ed(edit)->setText("1"); }});
    pripady.push_back(
        {"CB_forma_uhrady vybráním", [](Okno& o) { o.w<QComboBox>("CB_forma_uhrady")->setCurrentIndex(1); }});
    pripady.push_back(
        {"CB_forma_uhrady psaním", [](Okno& o) { o.w<QComboBox>("CB_forma_uhrady")->setEditText("Z"); }});
    for (const char* datum :
         {"Da_datum_vystaveni", "Da_datum_zdan_plneni", "Da_datum_splatnosti", "Da_datum_uhrady"})
        pripady.push_back({datum, [datum](Okno& o) { o.da(datum)->NastavDatum(QDate(2026, 3, 1)); }});
    pripady.push_back({"ChBox_ZaokrouhlovatCenuKUhrade",
                       [](Okno& o) { o.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade")->click(); }});
    pripady.push_back({"SB_DatumUhrady", [](Okno& o) { o.w<QToolButton>("SB_DatumUhrady")->click(); }});
    // The count of 26 keeps the list complete: 18 edits, 2 ways for the combo box, 4 dates, the
    // checkbox and the button.
    EXPECT_EQ(pripady.size(), 26u)
        << "23 polí se společnou událostí (forma úhrady dvakrát), zaokrouhlení, tlačítko data";
    for (const Pripad& p : pripady) {
        // Clearing and reopening before each case starts it with no change marked, so the previous
        // case's change cannot make it pass.
        o.h().VycistiFakturu();
        o.Otevri();
        ASSERT_FALSE(o.h().JeZmeneno());
        p.zmen(o);
        EXPECT_TRUE(o.h().JeZmeneno()) << p.jmeno;
        EXPECT_TRUE(o.akce("Akce_UlozitFakturu")->isEnabled()) << p.jmeno;
        EXPECT_TRUE(o.w<QLabel>("Pa_zmena")->autoFillBackground()) << p.jmeno;
    }
}

// The invoice's rate spin boxes do not mark a change when they are set.
TEST(THlavni, SazbyFakturyZmenuNeoznaci) {
    Okno o;
    o.Otevri();
    o.w<QSpinBox>("Ed_SazbaDPHZakl")->setValue(21);
    o.w<QSpinBox>("Ed_SazbaDPHSniz")->setValue(12);
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_FALSE(o.akce("Akce_UlozitFakturu")->isEnabled());
}

TEST(THlavni, TlacitkoVyprazdniDatumUhrady) {
    Okno o;
    o.Otevri();
    o.da("Da_datum_uhrady")->NastavDatum(QDate(2026, 5, 4));
    // The change flag is reset after the date is set, so the change found afterwards comes from
    // the button alone.
    o.h().ZrusZmenu();
    o.w<QToolButton>("SB_DatumUhrady")->click();
    EXPECT_TRUE(o.da("Da_datum_uhrady")->JePrazdne());
    EXPECT_EQ(o.da("Da_datum_uhrady")->text(), "---");
    EXPECT_TRUE(o.h().JeZmeneno());
}

// The file label is underlined while the mouse is over it and plain again when the mouse leaves.
// It never turns bold.
TEST(THlavni, PodtrzeniSouboruPodMysi) {
    Okno o;
    auto* popisek = o.w<QLabel>("La_Soubor");
    QEvent vstup(QEvent::Enter);
    QApplication::sendEvent(popisek, &vstup);
    EXPECT_TRUE(popisek->font().underline());
    QEvent odchod(QEvent::Leave);
    QApplication::sendEvent(popisek, &odchod);
    EXPECT_FALSE(popisek->font().underline());
    EXPECT_FALSE(popisek->font().bold());
}

// The item grid always has 25 rows and 9 columns, with rows numbered 1 to 25. Cells can be written
// through THlavni, are not editable in place, and are selected by whole rows.
TEST(THlavni, MrizkaPolozekMaPevnych25CislovanychRadku) {
    Okno o;
    auto* g = o.w<QTableWidget>("Grid");
    // NastavBunkuPolozky takes the column, then the row, both 1-based. Column 1 and row 3 is
    // therefore item(2, 0), and column 9 and row 25 is item(24, 8).
    o.h().NastavBunkuPolozky(1, 3, "Stůl");
    o.h().NastavBunkuPolozky(9, 25, "1 210,00");
    EXPECT_EQ(g->rowCount(), 25);
    EXPECT_EQ(g->columnCount(), 9);
    for (int r = 0; r < 25; ++r)
        EXPECT_EQ(g->model()->headerData(r, Qt::Vertical).toString(), QString::number(r + 1)) << r;
    EXPECT_EQ(g->verticalHeader()->width(), 35);
    EXPECT_TRUE(g->verticalHeader()->isVisibleTo(g));
    // The corner button above the row numbers must exist, carry the text "Č. ř." and render.
    auto* roh = g->findChild<QAbstractButton*>("Grid_Roh");
    ASSERT_TRUE(roh);
    EXPECT_EQ(roh->text(), "Č. ř.");
    EXPECT_FALSE(roh->grab().isNull());
    EXPECT_EQ(g->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(g->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(g->showGrid());
    struct Sloupec {
        const char* titulek;
        int sirka;
        Qt::Alignment zarovnani;
    };
    const Qt::Alignment vlevo = Qt::AlignLeft | Qt::AlignVCenter, vpravo = Qt::AlignRight | Qt::AlignVCenter;
    const std::vector<Sloupec> sloupce = {{"Označení dodávky", 268, vlevo},
                                          {"MJ", 50, Qt::AlignCenter},
                                          {"Počet MJ", 100, vpravo},
                                          {"Cena MJ", 100, vpravo},
                                          {"Základ", 110, vpravo},
                                          {"Plnění", 80, vlevo},
                                          {"DPH", 40, vpravo},
                                          {"DPH částka", 110, vpravo},
                                          {"Celkem vč. DPH", 120, vpravo}};
    // Every one of the 25 cells of a column must carry the column's alignment, not just the
    // header.
    for (int s = 0; s < 9; ++s) {
        EXPECT_EQ(g->horizontalHeaderItem(s)->text(), QString::fromUtf8(sloupce[s].titulek)) << s;
        EXPECT_EQ(g->columnWidth(s), sloupce[s].sirka) << s;
        EXPECT_EQ(g->horizontalHeader()->defaultAlignment(), Qt::AlignCenter);
        for (int r = 0; r < 25; ++r)
            EXPECT_EQ(Qt::Alignment(g->item(r, s)->textAlignment()), sloupce[s].zarovnani) << s << "," << r;
    }
    EXPECT_EQ(g->item(2, 0)->text(), "Stůl");
    EXPECT_EQ(g->item(24, 8)->text(), "1 210,00");
    EXPECT_EQ(o.h().BunkaPolozky(1, 3), "Stůl");
    EXPECT_EQ(o.h().BunkaPolozky(9, 25), "1 210,00");
    // Clearing empties the cells but keeps the fixed 25 rows.
    o.h().VycistiFakturu();
    EXPECT_EQ(o.h().BunkaPolozky(1, 3), "");
    EXPECT_EQ(g->rowCount(), 25);
}

// The text of a cell of the item grid that the cell does not show whole: what the tooltip shows
// when the mouse rests on the cell, empty when no tooltip carries the cell's text.
QString UriznutyText(QTableWidget* grid, int radek, int sloupec) {
    // Sends a tooltip request at the centre of the cell to the viewport, as a resting mouse would.
    QTableWidgetItem* bunka = grid->item(radek, sloupec);
    const QPoint misto = grid->visualItemRect(bunka).center();
    QHelpEvent udalost(QEvent::ToolTip, misto, grid->viewport()->mapToGlobal(misto));
    QApplication::sendEvent(grid->viewport(), &udalost);
    // Only a visible tooltip that shows exactly the cell's text counts; any other tooltip gives an
    // empty result.
    return QToolTip::isVisible() && QToolTip::text() == bunka->text() ? QToolTip::text() : QString();
}

// A quantity of up to four decimals shows whole wherever a unit price of as many digits does, in
// the window at its least size, where every column of the grid is seen.
TEST(THlavni, PocetMJSeUkazeCelyJakoCenaMJ) {
    // The grid is checked in the window at its minimum size on the Položky tab, the narrowest
    // layout the user can get.
    Okno o;
    o.Otevri();
    o.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    o.h().resize(o.h().minimumSize());
    o.h().show();
    QCoreApplication::processEvents();
    auto* g = o.w<QTableWidget>("Grid");
    // The sum of the column widths (978 pixels with the widths from
    // MrizkaPolozekMaPevnych25CislovanychRadku) must fit in the viewport, so no column is hidden
    // behind a scroll bar.
    int sirkaSloupcu = 0;
    for (int s = 0; s < g->columnCount(); ++s) sirkaSloupcu += g->columnWidth(s);
    EXPECT_GE(g->viewport()->width(), sirkaSloupcu) << "všechny sloupce jsou vidět";

    // The margin the style keeps on either side of a cell's text, as the grid measures it.
    const int okraj = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
    // Whether a text fits in the column, with the style margin on both sides added to its width.
    const auto vejdeSe = [&](const QString& text, int sloupec) {
        return g->fontMetrics().horizontalAdvance(text) + 2 * okraj <= g->columnWidth(sloupec);
    };
    // Builds quantities of 1 to 12 integer digits, each with two and with four decimals. A space
    // is put before every third added digit, so step 3 gives "9 999". That makes 24 texts, each of
    // which must fit in Počet MJ exactly when it fits in Cena MJ.
    QStringList texty;
    QString cele = "9";
    for (int cislic = 1; cislic <= 12; ++cislic) {
        for (const char* desetiny : {",99", ",9999"}) texty << cele + desetiny;
        cele = (cislic % 3 == 0 ? "9 " : "9") + cele;
    }
    for (const QString& text : texty) EXPECT_EQ(vejdeSe(text, 2), vejdeSe(text, 3)) << text.toStdString();
    // These quantities, with up to four decimals, must always fit in Počet MJ.
    const QStringList cele4 = {"1 234,00", "12 345,6789", "123 456,7890"};
    for (const QString& text : cele4) EXPECT_TRUE(vejdeSe(text, 2)) << text.toStdString();

    // As the grid shows them: whole, and the largest quantity cut with its tooltip.
    for (int r = 0; r < cele4.size(); ++r) o.h().NastavBunkuPolozky(3, r + 1, cele4[r]);
    o.h().NastavBunkuPolozky(3, 4, "999 999 999 999,9999");
    for (int r = 0; r < cele4.size(); ++r) EXPECT_EQ(UriznutyText(g, r, 2), "") << cele4[r].toStdString();
    EXPECT_EQ(UriznutyText(g, 3, 2), "999 999 999 999,9999");
    // The tooltip belongs to the whole application, so it is hidden before the window goes.
    QToolTip::hideText();
    o.h().hide();
}

// The grid is worked on by whole rows, so Tab does not walk its 225 cells: it goes on to the
// next control, and the current row stays.
TEST(THlavni, TabulatorOpustiMrizkuPolozek) {
    Okno o;
    o.Otevri();
    o.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    o.h().show();
    QApplication::setActiveWindow(&o.h());
    auto* g = o.w<QTableWidget>("Grid");
    // Row 3 is made current and the grid takes the focus before Tab is sent.
    g->setCurrentCell(2, 0);
    g->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), g);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(g, &tab);
    EXPECT_NE(QApplication::focusWidget(), g);
    // The current row must survive losing the focus.
    EXPECT_EQ(g->currentRow(), 2);
}

// The recapitulation grid has 4 rows and 5 columns. It takes no edits and no focus and has no
// scroll bars. Its first column may grow so that every row label shows whole.
TEST(THlavni, RekapitulaceJenProCteni) {
    Okno o;
    auto* r = o.w<QTableWidget>("GridRekapitulace");
    EXPECT_EQ(r->rowCount(), 4);
    EXPECT_EQ(r->columnCount(), 5);
    EXPECT_TRUE(r->verticalHeader()->isHidden());
    EXPECT_EQ(r->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(r->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(r->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(r->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    const QStringList titulky = {"Seskupení podle plnění", "Sazba", "Základ", "DPH", "Cena vč. DPH"};
    const std::vector<int> sirky = {172, 50, 120, 120, 122};
    const Qt::Alignment vpravo = Qt::AlignRight | Qt::AlignVCenter;
    const std::vector<Qt::Alignment> zarovnani = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter, vpravo,
                                                  vpravo, vpravo};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(r->horizontalHeaderItem(s)->text(), titulky[s]);
        if (s == 0) {
            EXPECT_GE(r->columnWidth(s), sirky[s]) << "popisy řádků musí být celé vidět";
        } else {
            EXPECT_EQ(r->columnWidth(s), sirky[s]) << s;
        }
        EXPECT_EQ(Qt::Alignment(r->item(0, s)->textAlignment()), zarovnani[s]) << s;
    }
    // Every label fits its column, so none is cut short.
    for (int radek = 0; radek < 4; ++radek)
        EXPECT_LE(r->fontMetrics().horizontalAdvance(r->item(radek, 0)->text()), r->columnWidth(0)) << radek;
    // Out-of-range positions throw Chyba: column 5 and row 0 for the recapitulation read, row 5
    // for the write, and column 0, row 26 and column 10 for the item grid.
    EXPECT_THROW(o.h().BunkaRekapitulace(5, 1), Chyba);
    EXPECT_THROW(o.h().BunkaRekapitulace(0, 0), Chyba);
    EXPECT_THROW(o.h().NastavBunkuRekapitulace(0, 5, "x"), Chyba);
    EXPECT_THROW(o.h().BunkaPolozky(0, 1), Chyba);
    EXPECT_THROW(o.h().BunkaPolozky(1, 26), Chyba);
    EXPECT_THROW(o.h().NastavBunkuPolozky(10, 1, "x"), Chyba);
}

// Each field is filled through EditorFaktury and read back from the snapshot. Unlike THlavni, the
// editor takes the row first: item cell (25, 9) lands in polozky[24][8], and recapitulation (1, 0)
// in rekapitulace[0][0], since that row is 1-based and the column 0-based.
TEST(THlavni, EditorASnimekSiRozumi) {
    Okno o;
    THlavni& h = o.h();
    EditorFaktury& e = h.Editor();
    e.NastavText(PoleFaktury::cislo, "2026007");
    e.NastavText(PoleFaktury::variabilni_symbol, "2026007");
    e.NastavText(PoleFaktury::objednavka, "OBJ-1");
    e.NastavDatum(PoleFaktury::datum_vystaveni, QDate(2026, 1, 2));
    e.NastavDatum(PoleFaktury::datum_zdan_plneni, QDate(2026, 1, 3));
    e.NastavDatum(PoleFaktury::datum_splatnosti, QDate(2026, 1, 16));
    e.NastavText(PoleFaktury::forma_uhrady, "hotově");
    e.NastavText(PoleFaktury::mena, "EUR");
    // 60 is above the spin box maximum of 50, so the snapshot reads 50.
    e.NastavSazbu(PoleFaktury::sazba_dph_zakl, 60);
    e.NastavSazbu(PoleFaktury::sazba_dph_sniz, 12);
    e.NastavZaokrouhleni(true);
    e.NastavText(PoleFaktury::odberatel, "Novák a syn");
    e.NastavText(PoleFaktury::provozovna, "Dílna");
    e.NastavText(PoleFaktury::ulice, "Dlouhá 1");
    e.NastavText(PoleFaktury::psc, "110 00");
    e.NastavText(PoleFaktury::mesto, "Praha");
    e.NastavText(PoleFaktury::stat, "ČR");
    // Typing into IČO stops at 8 digits (see VstupyOdberatelePodleOmezeni), but text set through
    // the editor keeps all 9.
    e.NastavText(PoleFaktury::ico, "123456789"); // stored text is kept whole, also past the limit
    e.NastavText(PoleFaktury::dic, "CZ1234567890");
    e.NastavText(PoleFaktury::prijemce, "Jan");
    e.NastavText(PoleFaktury::misto_vyskladneni, "Sklad");
    e.NastavBunkuPolozky(1, 1, "Židle");
    e.NastavBunkuPolozky(25, 9, "100,00");
    e.NastavBunkuRekapitulace(4, 4, "1 210,00");
    // This overwrites the label of recapitulation row 1. The label of row 2 is left as it was,
    // which rekapitulace[1][0] confirms.
    e.NastavBunkuRekapitulace(1, 0, "popis");
    e.NastavText(PoleFaktury::predmet, "Nábytek");
    e.NastavText(PoleFaktury::text, "C:\\Data");
    e.NastavText(PoleFaktury::celkem_k_uhrade, "1 210,00");
    e.NastavDatum(PoleFaktury::datum_uhrady, QDate(2026, 2, 1));
    e.NastavText(PoleFaktury::uhrada_vych_mena, "1 210,00");

    const SnimekFaktury s = h.SnimekEditoru();
    EXPECT_EQ(s.cislo, "2026007");
    EXPECT_EQ(s.variabilni_symbol, "2026007");
    EXPECT_EQ(s.objednavka, "OBJ-1");
    EXPECT_EQ(s.datum_vystaveni, QDate(2026, 1, 2));
    EXPECT_EQ(s.datum_zdan_plneni, QDate(2026, 1, 3));
    EXPECT_EQ(s.datum_splatnosti, QDate(2026, 1, 16));
    EXPECT_EQ(s.forma_uhrady, "hotově");
    EXPECT_EQ(s.mena, "EUR");
    EXPECT_EQ(s.sazba_dph_zakl, 50) << "spin edit omezí sazbu";
    EXPECT_EQ(s.sazba_dph_sniz, 12);
    EXPECT_TRUE(s.zaokrouhlovat);
    EXPECT_EQ(s.odberatel, "Novák a syn");
    EXPECT_EQ(s.provozovna, "Dílna");
    EXPECT_EQ(s.ulice, "Dlouhá 1");
    EXPECT_EQ(s.psc, "110 00");
    EXPECT_EQ(s.mesto, "Praha");
    EXPECT_EQ(s.stat, "ČR");
    EXPECT_EQ(s.ico, "123456789");
    EXPECT_EQ(s.dic, "CZ1234567890");
    EXPECT_EQ(s.prijemce, "Jan");
    EXPECT_EQ(s.misto_vyskladneni, "Sklad");
    EXPECT_EQ(s.polozky[0][0], "Židle");
    EXPECT_EQ(s.polozky[24][8], "100,00");
    EXPECT_EQ(s.polozky[1][0], "");
    EXPECT_EQ(s.rekapitulace[3][4], "1 210,00");
    EXPECT_EQ(s.rekapitulace[0][0], "popis");
    EXPECT_EQ(s.rekapitulace[1][0], "Zdanitelné plnění - sníž. sazba");
    EXPECT_EQ(s.predmet, "Nábytek");
    EXPECT_EQ(s.text, "C:\\Data");
    EXPECT_EQ(s.celkem_k_uhrade, "1 210,00");
    EXPECT_EQ(s.datum_uhrady, QDate(2026, 2, 1));
    EXPECT_EQ(s.uhrada_vych_mena, "1 210,00");
    EXPECT_FALSE(h.JeZmeneno()) << "plnění editoru bez otevřené faktury nic neznačí";

    // An empty QDate clears the payment date, and the snapshot gives it back as null.
    e.NastavDatum(PoleFaktury::datum_uhrady, QDate());
    e.NastavZaokrouhleni(false);
    const SnimekFaktury s2 = h.SnimekEditoru();
    EXPECT_TRUE(s2.datum_uhrady.isNull()) << "prázdný výběr dává prázdné datum";
    EXPECT_FALSE(s2.zaokrouhlovat);

    h.VycistiFakturu();
    const SnimekFaktury prazdny = h.SnimekEditoru();
    EXPECT_TRUE(prazdny.datum_vystaveni.isNull());
    EXPECT_TRUE(prazdny.datum_uhrady.isNull());
    EXPECT_EQ(prazdny.cislo, "");
    // With no settings, the index selects PP again after clearing.
    EXPECT_EQ(prazdny.forma_uhrady, "PP");
}

// Each setter accepts only fields of its own kind, and a cell outside the grids throws Chyba as
// well.
TEST(THlavni, EditorOdmitnePoleJinehoDruhu) {
    Okno o;
    EditorFaktury& e = o.h().Editor();
    EXPECT_THROW(e.NastavText(PoleFaktury::datum_vystaveni, "2026-01-01"), Chyba);
    EXPECT_THROW(e.NastavText(PoleFaktury::sazba_dph_zakl, "21"), Chyba);
    EXPECT_THROW(e.NastavDatum(PoleFaktury::cislo, QDate(2026, 1, 1)), Chyba);
    EXPECT_THROW(e.NastavSazbu(PoleFaktury::mena, 21), Chyba);
    EXPECT_THROW(e.NastavBunkuPolozky(26, 1, "x"), Chyba);
    EXPECT_THROW(e.NastavBunkuRekapitulace(1, 5, "x"), Chyba);
}

// Which editor calls mark a change on an open invoice. Text, payment form, date and a real switch
// of rounding do. Setting rounding to the off state it already has does not, and neither do rates
// or item cells.
TEST(THlavni, EditorNaOtevreneFaktureZnaciZmenu) {
    struct Pripad {
        const char* nazev;
        std::function<void(EditorFaktury&)> zmen;
        bool znaci;
    };
    for (const Pripad& p : {
             Pripad{"odběratel", [](EditorFaktury& e) { e.NastavText(PoleFaktury::odberatel, "X"); }, true},
             {"forma úhrady", [](EditorFaktury& e) { e.NastavText(PoleFaktury::forma_uhrady, "H"); }, true},
             {"datum", [](EditorFaktury& e) { e.NastavDatum(PoleFaktury::datum_uhrady, QDate(2026, 1, 1)); },
              true},
             {"zaokrouhlení", [](EditorFaktury& e) { e.NastavZaokrouhleni(true); }, true},
             {"stejné zaokrouhlení", [](EditorFaktury& e) { e.NastavZaokrouhleni(false); }, false},
             {"sazba", [](EditorFaktury& e) { e.NastavSazbu(PoleFaktury::sazba_dph_zakl, 21); }, false},
             {"buňka položky", [](EditorFaktury& e) { e.NastavBunkuPolozky(1, 1, "X"); }, false},
         }) {
        Okno o;
        o.Otevri();
        p.zmen(o.h().Editor());
        EXPECT_EQ(o.h().JeZmeneno(), p.znaci) << p.nazev;
    }
}

TEST(THlavni, VstupyOdberatelePodleOmezeni) {
    Okno o;
    // Sends each character as a key press, so the fields' input limits apply as they do to typing.
    auto napis = [](QLineEdit* edit, const QString& text) {
        for (QChar z : text) {
            QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
            QApplication::sendEvent(edit, &stisk);
        }
    };
    // Only digits are taken and at most 8 of them: "a" and the space are refused, and so is the
    // ninth digit.
    napis(o.ed("Ed_ico"), "12a345678 9");
    EXPECT_EQ(o.ed("Ed_ico")->text(), "12345678");
    // A DIČ holds at most 14 characters, so the 15th typed character is refused.
    napis(o.ed("Ed_dic"), "NL123456789B012");
    EXPECT_EQ(o.ed("Ed_dic")->text(), "NL123456789B01");
    // After "-1 500,5" the dot and the second comma are refused, and so is "x". Only "0" is added,
    // which gives "-1 500,50".
    napis(o.ed("Ed_uhrada_vych_mena"), "-1 500,5.0,x");
    EXPECT_EQ(o.ed("Ed_uhrada_vych_mena")->text(), "-1 500,50");
    // The first dot is taken as the decimal comma, while the second dot and the trailing minus are
    // refused, which gives "31,022026".
    napis(o.ed("Ed_celkem_k_uhrade"), "31.02.2026-");
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->text(), "31,022026");
    EXPECT_EQ(o.ed("Ed_mena")->alignment(), Qt::AlignCenter);
    EXPECT_EQ(o.ed("Ed_celkem_k_uhrade")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(o.ed("Ed_uhrada_vych_mena")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHZakl")->minimum(), 0);
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHZakl")->maximum(), 50);
    EXPECT_EQ(o.w<QSpinBox>("Ed_SazbaDPHSniz")->maximum(), 50);
    EXPECT_TRUE(o.w<QComboBox>("CB_forma_uhrady")->isEditable());
}

// A whole VAT number pasted into the customer's DIČ goes in whole, by Ctrl+V or Shift+Ins; a
// longer text is refused with a message naming the field and never cut, and the field keeps what
// it had.
TEST(THlavni, VlozeneDICCeleNeboVubec) {
    struct Pripad {
        const char* predtim;
        const char* schranka;
        const char* vysledek;
        const char* zprava; // null: no message
    };
    // Every case runs for both paste keys: Ctrl+V and Shift+Insert.
    for (const Qt::KeyboardModifiers modifikator : {Qt::ControlModifier, Qt::ShiftModifier}) {
        // The newline at the end of a clipboard text is dropped before the length is counted. With
        // "SK1" already in the field, 12 more characters would make 15, so only 11 fit and nothing
        // is pasted.
        for (const Pripad& p : {Pripad{"", "SK2021234567", "SK2021234567", nullptr},
                                {"", "CZ7501011234\n", "CZ7501011234", nullptr},
                                {"", "NL123456789B01", "NL123456789B01", nullptr},
                                {"", "NL 123456789 B01", "",
                                 "Text „NL 123456789 B01“ má 16 znaků, do kolonky „DIČ“ se vejde nejvýše 14. "
                                 "Nic nebylo vloženo."},
                                {"SK1", "CZ7501011234", "SK1",
                                 "Text „CZ7501011234“ má 12 znaků, do kolonky „DIČ“ se vejde nejvýše 14 a "
                                 "zbývá v ní místo pro 11. "
                                 "Nic nebylo vloženo."}}) {
            Okno o;
            o.Otevri();
            o.h().show();
            QApplication::setActiveWindow(&o.h());
            ASSERT_TRUE(QTest::qWaitForWindowActive(&o.h()));
            QLineEdit* dic = o.ed("Ed_dic");
            dic->setText(p.predtim);
            QTest::mouseClick(dic, Qt::LeftButton);
            // The cursor goes to the end of the text, so a paste would be appended after "SK1".
            dic->end(false);
            QGuiApplication::clipboard()->setText(p.schranka);
            Odpovedi okna;
            // The refusal message is expected only in the cases that refuse the paste.
            if (p.zprava) okna.Pridej(Zprava(QString::fromUtf8(p.zprava)));
            QTest::keyClick(dic, modifikator == Qt::ControlModifier ? Qt::Key_V : Qt::Key_Insert,
                            modifikator);
            EXPECT_EQ(dic->text(), p.vysledek) << p.schranka;
        }
    }
}

// A payment form typed over the entries stays a text of this invoice: Enter must not add it to
// the entries "PP" and "H", which the settings' index chooses from.
TEST(THlavni, NapsanaFormaUhradyNepribudeMeziPolozky) {
    // Index 2 selects no entry, so the box starts with no chosen form.
    Okno o("[Nastaveni]\nFormaUhrady=2\n");
    auto* box = o.w<QComboBox>("CB_forma_uhrady");
    box->setEditText(QString());
    // Each form replaces the whole edit text and is then confirmed with Enter, which must not add
    // it to the list.
    for (const QString& text : {QString("dobírka"), QString("zápočet")}) {
        box->lineEdit()->selectAll();
        for (const QChar znak : text) {
            QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(znak));
            QApplication::sendEvent(box->lineEdit(), &stisk);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box->lineEdit(), &enter);
        EXPECT_EQ(box->currentText(), text);
    }
    // The list still holds only PP and H, so the settings index keeps choosing from those two.
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "PP");
    EXPECT_EQ(box->itemText(1), "H");
    // The index 2 of the settings still selects nothing, so the typed text stays.
    o.h().VycistiFakturu();
    EXPECT_EQ(box->currentText(), "zápočet");
}

// The table lists every action in the order of ActionList1, with its text, shortcut, Tag, status
// tip and image index. The tooltip is checked only where the status tip is not empty. Index -1
// means no icon.
TEST(THlavni, TabulkaAkci) {
    struct Pripad {
        const char* akce;
        const char* titulek;
        const char* zkratka;
        int tag;
        const char* napoveda;
        int obrazek;
    };
    const std::vector<Pripad> tabulka = {
        {"Akce_NovaFaktura", "Nová faktura", "Ctrl+N", 0, "Nová faktura", 5},
        {"Akce_NovaFakturaOdvozena", "Nová faktura odvozená z archivu", "", 1,
         "Nová faktura odvozená z archivu", 22},
        {"Akce_OtevritFakturu", "Otevřít fakturu", "Ctrl+O", 0, "Otevřít fakturu", 6},
        {"Akce_UlozitFakturu", "Uložit fakturu", "Ctrl+S", 0, "Uložit fakturu", 7},
        {"Akce_ZavritFakturu", "Zavřít fakturu", "", 0, "Zavřít fakturu", 8},
        {"Akce_Tisk_Faktura", "Faktura", "Ctrl+P", 0, "Náhled a tisk faktury", 4},
        {"Akce_Tisk_Proforma", "Proforma faktura", "", 0, "Náhled a tisk proforma faktury", 4},
        {"Akce_Tisk_Dobropis", "Dobropis", "", 0, "Náhled a tisk dobropisu", 4},
        {"Akce_Tisk_DodaciList", "Dodací list", "", 0, "Nýhled a tisk dodacího listu", 4},
        {"Akce_Tisk_PrijmovyDoklad", "Příjmový doklad", "", 0, "Náhled a tisk příjmového dokladu", 4},
        {"Akce_Konec", "Konec programu", "", 0, "Ukončení programu", 0},
        {"Akce_PolozkaEditace", "Editace položky", "Shift+Ins", 0, "Editace položky", 15},
        {"Akce_PolozkaKopirovat", "Zkopírovat položku", "", 0, "Zkopírovat položku", 16},
        {"Akce_PolozkaVyjmout", "Vyjmout položku", "", 0, "Vyjmout položku", 19},
        {"Akce_PolozkaVlozit", "Vložit položku", "", 0, "Vložit položku", 17},
        {"Akce_PolozkaSmazat", "Smazat položku", "Shift+Del", 0, "Smazat položku", 18},
        {"Akce_PolozkaSmazatVse", "Smazat všechny položky", "", 0, "Smazat všechny položky", -1},
        {"Akce_PolozkaDolu", "Přesun položky dolů", "Ctrl+Down", 0, "Přesun položky dolů", 20},
        {"Akce_PolozkaNahoru", "Přesun položky nahoru", "Ctrl+Up", 0, "Přesun položky nahoru", 21},
        {"Akce_PrehledFaktur", "Přehled faktur", "", 0, "Přehled faktur", 9},
        {"Akce_ZmenaObdobi", "Změna období", "", 0, "Změna období", 10},
        {"Akce_ZalozeniNovehoObdobi", "Založení nového období", "", 0, "", 25},
        {"Akce_NastaveniDodavatele", "Nastavení údajů dodavatele", "", 0, "Nastavení údajů dodavatele", 15},
        {"Akce_NastaveniProgramu", "Nastavení programu", "", 0, "Nastavení programu", 11},
        {"Akce_NastaveniTisku", "Nastavení tisku", "Ctrl+Shift+P", 1, "Nastavení tisku", 13},
        {"Akce_KonverzeDatovychSouboru", "Konverze původních datových souborů (.fkt) na nové (.json)", "", 0,
         "Konverze původních datových souborů (.fkt) na nové (.json)", 12},
        {"Akce_ZobrazeniDatovehoSouboru", "Zobrazení datového souboru", "", 0, "Zobrazení datového souboru",
         14},
        {"Akce_VypisQRCode", "Výpis obsahu QRCode (kontrola)", "", 0, "", -1},
        {"Akce_Napoveda", "Nápověda (on-line)", "F1", 0, "Nápověda k programu", 3},
        {"Akce_Domu", "Domovská stránka", "", 0, "Domovská stránka", 1},
        {"Akce_KontrolaNoveVerze", "Kontrola nové verze programu", "", 0, "Kontrola nové verze programu", 2},
        {"Akce_OProgramu", "O programu", "", 0, "Informace o programu", 2},
    };
    Okno o;
    const QList<QAction*>& seznam = o.h().ActionList1();
    // The count must match first, or the index-based pairing below would compare the wrong
    // actions.
    ASSERT_EQ(seznam.size(), qsizetype(tabulka.size()));
    std::map<int, qint64> obrazkyPodleIndexu;
    for (size_t i = 0; i < tabulka.size(); ++i) {
        const Pripad& p = tabulka[i];
        QAction* a = seznam[qsizetype(i)];
        EXPECT_EQ(a->objectName(), p.akce);
        EXPECT_EQ(a->text(), QString::fromUtf8(p.titulek)) << p.akce;
        EXPECT_EQ(a->shortcut(), QKeySequence(p.zkratka)) << p.akce;
        EXPECT_EQ(a->property("Tag").toInt(), p.tag) << p.akce;
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(p.napoveda)) << p.akce;
        if (*p.napoveda) {
            EXPECT_EQ(a->toolTip(), QString::fromUtf8(p.napoveda)) << p.akce;
        }
        EXPECT_EQ(a->property("ImageIndex").toInt(), p.obrazek) << p.akce;
        EXPECT_EQ(a->icon().isNull(), p.obrazek < 0) << p.akce;
        if (p.obrazek < 0) continue;
        EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << p.akce;
        // Equal indices share one picture.
        const auto [it, nove] = obrazkyPodleIndexu.emplace(p.obrazek, a->icon().cacheKey());
        if (!nove) {
            EXPECT_EQ(it->second, a->icon().cacheKey()) << p.akce;
        }
    }
    for (const char* tlacitko : {"SB_VybratVzorOdberatele", "SB_DatumUhrady"})
        EXPECT_FALSE(o.w<QToolButton>(tlacitko)->icon().isNull()) << tlacitko;
    EXPECT_FALSE(o.w<QMenu>("HMenu_Tisk")->icon().isNull());
}

// Lists a menu as object names, "-" for a separator and the submenu's own object name for a nested
// menu.
QStringList PolozkyMenu(QMenu* menu) {
    QStringList polozky;
    for (QAction* a : menu->actions())
        polozky << (a->isSeparator() ? QString("-") : a->menu() ? a->menu()->objectName() : a->objectName());
    return polozky;
}

TEST(THlavni, HlavniAMistniNabidky) {
    Okno o;
    QStringList hlavni;
    // Every menu bar entry opens a menu, and its text carries the & that underlines the Alt
    // letter.
    for (QAction* a : o.w<QMenuBar>("MainMenu1")->actions())
        hlavni << a->menu()->objectName() + ":" + a->text();
    // Each opens with Alt and its underlined letter.
    EXPECT_EQ(hlavni, QStringList({"HMenu_Soubor:&Soubor", "HMenu_Polozky:&Položky", "HMenu_Sestavy:Ses&tavy",
                                   "HMenu_Nastroje:&Nástroje", "HMenu_Help:Nápo&věda"}));
    struct Pripad {
        const char* menu;
        QStringList polozky;
    };
    const QStringList tisk = {"Akce_Tisk_Faktura", "Akce_Tisk_Proforma", "Akce_Tisk_Dobropis",
                              "Akce_Tisk_DodaciList", "Akce_Tisk_PrijmovyDoklad"};
    for (const Pripad& p : {
             Pripad{"HMenu_Soubor",
                    {"Akce_NovaFaktura", "Akce_NovaFakturaOdvozena", "-", "Akce_OtevritFakturu",
                     "Akce_UlozitFakturu", "Akce_ZavritFakturu", "-", "HMenu_Tisk", "-", "Akce_Konec"}},
             {"HMenu_Tisk", tisk},
             {"HMenu_Polozky",
              {"Akce_PolozkaEditace", "Akce_PolozkaKopirovat", "Akce_PolozkaVyjmout", "Akce_PolozkaVlozit",
               "Akce_PolozkaSmazat", "-", "Akce_PolozkaDolu", "Akce_PolozkaNahoru"}},
             {"HMenu_Sestavy", {"Akce_PrehledFaktur"}},
             {"HMenu_Nastroje",
              {"Akce_ZmenaObdobi", "Akce_ZalozeniNovehoObdobi", "Akce_NastaveniDodavatele",
               "Akce_NastaveniProgramu", "Akce_NastaveniTisku", "-", "Akce_KonverzeDatovychSouboru",
               "Akce_ZobrazeniDatovehoSouboru", "Akce_VypisQRCode"}},
             {"HMenu_Help", {"Akce_Napoveda", "Akce_Domu", "-", "Akce_KontrolaNoveVerze", "Akce_OProgramu"}},
             {"PMenu_Otevrit", {"Akce_NovaFakturaOdvozena"}},
             {"PMenu_Tisk", tisk},
             {"PMenu_Vymaz", {"Akce_PolozkaSmazatVse"}},
         })
        EXPECT_EQ(PolozkyMenu(o.w<QMenu>(p.menu)), p.polozky) << p.menu;
    EXPECT_EQ(o.w<QMenu>("HMenu_Tisk")->title(), "Tisk");
}

// Lists a toolbar by the widget that shows each action, where one exists, so buttons and the year
// panel appear under their own names.
QStringList PrvkyListy(QToolBar* lista) {
    QStringList prvky;
    for (QAction* a : lista->actions()) {
        if (a->isSeparator()) {
            prvky << "-";
            continue;
        }
        QWidget* w = lista->widgetForAction(a);
        prvky << (w ? w->objectName() : a->objectName());
    }
    return prvky;
}

TEST(THlavni, NastrojoveListy) {
    Okno o;
    EXPECT_EQ(PrvkyListy(o.w<QToolBar>("ToolBar1")),
              QStringList({"TB_Konec", "-", "TB_NovaFaktura", "TB_OtevritFakturu", "TB_UlozitFakturu",
                           "TB_ZavritFakturu", "-", "TB_Tisk", "-", "Pa_AktualniRok", "TB_ZmenaObdobi",
                           "TB_NastaveniDodavatele", "TB_Nastaveni", "-", "TB_PrehledFaktur", "-",
                           "TB_Napoveda", "TB_Domu", "TB_OProgramu"}));
    EXPECT_EQ(
        PrvkyListy(o.w<QToolBar>("ToolBar2")),
        QStringList({"TB_PolozkaEditace", "-", "TB_PolozkaKopirovat", "TB_PolozkaVyjmout", "TB_PolozkaVlozit",
                     "-", "TB_PolozkaSmazat", "-", "TB_PolozkaNahoru", "TB_PolozkaDolu"}));
    struct Tlacitko {
        const char* jmeno;
        const char* akce;
        const char* menu;
    };
    // Some buttons carry a drop-down menu besides their default action. All of them show only an
    // icon.
    for (const Tlacitko& t : {Tlacitko{"TB_Konec", "Akce_Konec", ""},
                              {"TB_NovaFaktura", "Akce_NovaFaktura", "PMenu_Otevrit"},
                              {"TB_Tisk", "Akce_Tisk_Faktura", "PMenu_Tisk"},
                              {"TB_Nastaveni", "Akce_NastaveniProgramu", ""},
                              {"TB_PolozkaSmazat", "Akce_PolozkaSmazat", "PMenu_Vymaz"},
                              {"TB_PolozkaDolu", "Akce_PolozkaDolu", ""}}) {
        auto* b = o.w<QToolButton>(t.jmeno);
        EXPECT_EQ(b->defaultAction()->objectName(), t.akce) << t.jmeno;
        EXPECT_EQ(b->menu() ? b->menu()->objectName() : QString(), t.menu) << t.jmeno;
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonIconOnly) << t.jmeno;
    }
}

// Nothing a stray key can trigger has the keyboard at start: a Space or an Enter typed before
// the first click leaves the program running.
TEST(THlavni, KlavesaPoStartuProgramNeukonci) {
    // Space and Enter are the keys that would press a button holding the focus.
    for (Qt::Key klavesa : {Qt::Key_Space, Qt::Key_Return}) {
        Okno o;
        o.h().show();
        QApplication::setActiveWindow(&o.h());
        // Nothing holds the focus right after start, so a stray key has nowhere to go.
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << klavesa;
        QTest::keyClick(&o.h(), klavesa);
        EXPECT_TRUE(o.h().isVisible()) << klavesa;
    }
}

TEST(THlavni, TlacitkaNeberouKlavesnici) {
    Okno o;
    QStringList sFokusem;
    int tlacitek = 0;
    // Counts every tool button of the window and notes any that can take the keyboard focus.
    for (QToolButton* b : o.h().findChildren<QToolButton*>()) {
        // The scroll buttons of the tab bar belong to the editor's tabs, which the keyboard reaches.
        if (qobject_cast<QTabBar*>(b->parentWidget())) continue;
        ++tlacitek;
        if (b->focusPolicy() != Qt::NoFocus) sFokusem << b->objectName();
    }
    // At least 22 buttons must be found, which keeps the check from passing on an empty search.
    EXPECT_GE(tlacitek, 22) << "tlačítka listů a dvě tlačítka u polí";
    EXPECT_EQ(sFokusem, QStringList());
}

// Opening an invoice focuses Ed_cislo. Closing it must leave the focus nowhere, so a key typed
// afterwards does not reach a field of the hidden editor.
TEST(THlavni, ZavrenimFakturyKlavesniceNikamNepatri) {
    Okno o;
    o.h().show();
    QApplication::setActiveWindow(&o.h());
    o.Otevri();
    EXPECT_EQ(QApplication::focusWidget(), o.ed("Ed_cislo"));
    o.ed("Ed_odberatel")->setFocus();
    o.akce("Akce_ZavritFakturu")->trigger();
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    QTest::keyClick(&o.h(), Qt::Key_A);
    EXPECT_EQ(o.ed("Ed_odberatel")->text(), "");
}

// The toolbar with the year panel stays: neither it nor the menu bar offers a menu to hide it.
TEST(THlavni, ListuNelzeSkrytPravymTlacitkem) {
    Okno o;
    o.h().show();
    QApplication::setActiveWindow(&o.h());
    ASSERT_EQ(o.h().contextMenuPolicy(), Qt::NoContextMenu) << "jinak by nabídka čekala na uživatele";
    // A right-click is sent to the toolbar, the menu bar and the year panel in turn. None of them
    // may open a popup.
    for (QWidget* kam : {static_cast<QWidget*>(o.w<QToolBar>("ToolBar1")), o.w<QWidget>("MainMenu1"),
                         o.w<QWidget>("Pa_AktualniRok")}) {
        const QPoint bod(3, 3);
        QContextMenuEvent prave(QContextMenuEvent::Mouse, bod, kam->mapToGlobal(bod));
        QApplication::sendEvent(kam, &prave);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << kam->objectName().toStdString();
    }
    // The toolbar and the year panel stay visible after the right-clicks.
    EXPECT_TRUE(o.w<QToolBar>("ToolBar1")->isVisible());
    EXPECT_TRUE(o.w<QWidget>("Pa_AktualniRok")->isVisible());
}

TEST(THlavni, KonecZavreOkno) {
    Okno o;
    o.h().show();
    ASSERT_TRUE(o.h().isVisible());
    // The Konec action alone, with nothing open to save, hides the main window.
    o.akce("Akce_Konec")->trigger();
    EXPECT_FALSE(o.h().isVisible());
}

} // namespace
