/*
 * Drives the item-row editor dialog Teditace_polozky through its public calls and its widgets,
 * found by object name, and checks the row it reports through Radek(). Each test builds an Editor,
 * which loads a row and the invoice's two VAT rates and counts the dialog's finished signals.
 * Before the click that opens a prompt, message or catalogue, the test makes an Odpovedi that
 * holds the steps answering those dialogs. A row is nine cells: description, unit, quantity, unit
 * price, total, supply code, rate, VAT amount and price with VAT, as the expected rows below show.
 * The later tests use real keys and mouse clicks to follow what a user does before Uložit.
 */
#include "archiv_pomoc.h"
#include "dialogs/editace_polozky_f.h"
#include "klavesnice_pomoc.h"
#include "odpovedi_pomoc.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "tests/vzorove_faktury.h"

namespace {

// The editor over one row with the invoice's rates, as the main window opens it.
struct Editor {
    // The dialog under test, a member with no parent widget, so it lives and dies with the Editor.
    Teditace_polozky d{nullptr};
    // How many times finished was emitted; a test that expects the dialog to stay open checks that
    // this is still 0.
    int zavreno = 0;
    // The result code of the last finished signal, -1 until the dialog has closed once.
    int vysledek = -1;

    // The row is loaded first and the rates second; the defaults 21 and 12 are the base and
    // reduced rates that the menu and the computations use unless a test passes others, such as 20
    // and 10.
    explicit Editor(const RadekPolozky& radek = {}, int zakl = 21, int sniz = 12) {
        d.NactiRadek(radek);
        d.NastavSazby(zakl, sniz);
        // The lambda captures this, which holds because the dialog is a member and cannot outlive
        // the Editor.
        QObject::connect(&d, &QDialog::finished, [this](int r) {
            ++zavreno;
            vysledek = r;
        });
    }
    // Looks up a QLineEdit by object name anywhere under the dialog; a missing name is reported as
    // a test failure naming it, and null comes back.
    QLineEdit* ed(const char* jmeno) {
        auto* pole = d.findChild<QLineEdit*>(jmeno);
        EXPECT_TRUE(pole) << jmeno;
        return pole;
    }
    QString text(const char* jmeno) { return ed(jmeno)->text(); }
    void napis(const char* jmeno, const QString& text) { ed(jmeno)->setText(text); }
    // The same lookup for push buttons, reporting a missing one by name.
    QPushButton* tl(const char* jmeno) {
        auto* tlacitko = d.findChild<QPushButton*>(jmeno);
        EXPECT_TRUE(tlacitko) << jmeno;
        return tlacitko;
    }
    void klikni(const char* jmeno) { tl(jmeno)->click(); }
    // The supply menu's actions are MenuItem1 to MenuItem3, for the base, reduced and exempt type;
    // trigger() makes the choice without opening the menu.
    void vyber(int polozka) { d.findChild<QAction*>(QString("MenuItem%1").arg(polozka))->trigger(); }
    // Uložit starts disabled; the tests enable it by a supply choice, a finished Výpočet or
    // Výpočet shora, or either emptying button, while typing alone leaves it disabled.
    bool ulozitPovoleno() { return tl("Tl_Ok")->isEnabled(); }
    QWidget* fokus() { return d.focusWidget(); }
};

// The number prompt of Výpočet shora: checks the offered amount, enters another and confirms.
Odpovedi::Krok KonecnaCastka(double nabidnuto, double zadano) {
    // The step receives the opened prompt, checks that it is the number prompt with its title and
    // label, sets the value and clicks OK; it returns the dialog's result for that prompt.
    return [=](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "ZadaniCisla");
        EXPECT_EQ(okno.windowTitle(), "Výpočet shora");
        EXPECT_EQ(okno.findChild<QLabel*>("La_Popiska")->text(), "Zadejte konečnou částku.");
        auto* cislo = okno.findChild<QDoubleSpinBox*>("Ed_Cislo");
        // nabidnuto is the value the prompt starts from: the row's price with VAT, or 0 when that
        // cell is empty, as the callers pass it.
        EXPECT_DOUBLE_EQ(cislo->value(), nabidnuto);
        // A digit more than a row takes, so that a larger amount is refused with a message.
        EXPECT_DOUBLE_EQ(cislo->minimum(), -9999999999999.99);
        EXPECT_DOUBLE_EQ(cislo->maximum(), 9999999999999.99);
        cislo->setValue(zadano);
        okno.findChild<QPushButton*>("Tl_Ok")->click();
        return okno.result();
    };
}

TEST(Teditace_polozky, OvladaceSJmenyATexty) {
    Editor e;
    EXPECT_EQ(e.d.objectName(), "editace_polozky");
    EXPECT_EQ(e.d.size(), QSize(523, 339));
    struct Popisek {
        const char* jmeno;
        const char* text;
    };
    for (const Popisek& p : {Popisek{"La_OznaceniDodavky", "Označení dodávky"},
                             {"La_typ_plneni", "Plnění"},
                             {"La_MJ", "MJ"},
                             {"La_PocetMJ", "Počet MJ"},
                             {"La_CenaMJ", "Cena MJ"},
                             {"La_dph_sazba", "% DPH"},
                             {"La_dph_castka", "Částka DPH"},
                             {"La_cena_vc_dph", "Cena včetně DPH"},
                             {"La_CenaCelkem", "Cena  celkem"}}) {
        auto* popisek = e.d.findChild<QLabel*>(p.jmeno);
        ASSERT_TRUE(popisek) << p.jmeno;
        EXPECT_EQ(popisek->text(), QString::fromUtf8(p.text)) << p.jmeno;
    }
    struct Tlacitko {
        const char* jmeno;
        const char* text;
        const char* napoveda;
    };
    for (const Tlacitko& t :
         {Tlacitko{"Tl_Vypocet", "Výpočet",
                   "Provede standardní výpočet podle počtu MJ, ceny MJ a zvoleného plnění"},
          {"Tl_VypocetShora", "Výpočet shora", "Výpočet shora na základě zadané celkové ceny"},
          {"Tl_Ok", "Uložit", "Uloží údaje kolonek do tabulky"},
          {"Tl_Storno", "Storno", "Zruší formulář"},
          {"Tl_VyprazdnitCenoveUdaje", "Vyprázdnit cenové údaje",
           "Vyprázdní všechny kolonky s výjimkou označení dodávky"},
          {"Tl_VyprazdnitVse", "Vyprázdnit vše", "Vyprázdní všechny kolonky"}}) {
        EXPECT_EQ(e.tl(t.jmeno)->text(), QString::fromUtf8(t.text)) << t.jmeno;
        EXPECT_EQ(e.tl(t.jmeno)->toolTip(), QString::fromUtf8(t.napoveda)) << t.jmeno;
    }
    EXPECT_EQ(e.d.findChild<QToolButton*>("SB_VybratVzorOdberatele")->toolTip(), "Vybrat položku z archivu");
    EXPECT_EQ(e.d.findChild<QToolButton*>("SB_MenuDPH")->toolTip(), "Nabídne formu plnění");
    // Výpočet is the default button, so Enter in a field computes instead of saving, as
    // EnterSpustiVypocetANeulozi checks.
    EXPECT_TRUE(e.tl("Tl_Vypocet")->isDefault());
    EXPECT_FALSE(e.tl("Tl_Ok")->isDefault());
    EXPECT_FALSE(e.ulozitPovoleno());
    // The computed fields and the supply description are read-only and share one fixed base
    // colour; the four fields the user types into stay editable.
    for (const char* jmeno :
         {"Ed_DPH_sazba", "Ed_PopiskaPlneni", "Ed_CenaCelkem", "Ed_DPH_castka", "Ed_CenaVcetneDPH"}) {
        EXPECT_TRUE(e.ed(jmeno)->isReadOnly()) << jmeno;
        EXPECT_EQ(e.ed(jmeno)->palette().color(QPalette::Base), QColor(0xF0, 0xF0, 0xF0)) << jmeno;
    }
    for (const char* jmeno : {"Ed_OznaceniDodavky", "Ed_MJ", "Ed_PocetMJ", "Ed_CenaMJ"})
        EXPECT_FALSE(e.ed(jmeno)->isReadOnly()) << jmeno;
    // The hidden field holds the supply code that goes into the row; the user sees only its
    // description in Ed_PopiskaPlneni.
    EXPECT_TRUE(e.ed("Ed_TypPlneni")->isReadOnly());
    EXPECT_TRUE(e.ed("Ed_TypPlneni")->isHidden());
}

TEST(Teditace_polozky, TabulatorVPoradiKolonek) {
    Editor e;
    QStringList poradi;
    QWidget* w = e.ed("Ed_OznaceniDodavky");
    // Walks the focus chain once round, from the description field back to it, and keeps the
    // widgets that take Tab focus and are not hidden; Ed_CenaCelkem is expected last, after the
    // buttons.
    do {
        if (w->focusPolicy() & Qt::TabFocus && !w->isHidden()) poradi << w->objectName();
        w = w->nextInFocusChain();
    } while (w != e.ed("Ed_OznaceniDodavky"));
    EXPECT_EQ(poradi, QStringList({"Ed_OznaceniDodavky", "Ed_PopiskaPlneni", "Ed_MJ", "Ed_PocetMJ",
                                   "Ed_CenaMJ", "Ed_DPH_sazba", "Ed_DPH_castka", "Ed_CenaVcetneDPH",
                                   "Tl_Vypocet", "Tl_VypocetShora", "Tl_Ok", "Tl_Storno", "Ed_CenaCelkem"}));
}

TEST(Teditace_polozky, RadekSeNactePodleBunek) {
    Editor e(Konzultace);
    EXPECT_EQ(e.text("Ed_OznaceniDodavky"), "Konzultace");
    EXPECT_EQ(e.text("Ed_TypPlneni"), "zdanit_zakl");
    EXPECT_EQ(e.text("Ed_PopiskaPlneni"), "Zdanitelné plnění, základní sazba");
    EXPECT_EQ(e.d.Radek(), Konzultace);

    // An empty row still shows the rate 0, and Radek() then reports "0" in cell 6, the rate cell,
    // with every other cell empty.
    Editor prazdny;
    EXPECT_EQ(prazdny.text("Ed_DPH_sazba"), "0") << "prázdná sazba se ukáže jako 0";
    RadekPolozky ocekavano{};
    ocekavano[6] = "0";
    EXPECT_EQ(prazdny.d.Radek(), ocekavano);

    // A code the menu does not know is kept in the hidden field and in the row, but it gets no
    // description.
    Editor neznamy(Radek({"X", "", "", "", "", "neznámý", "", "", ""}));
    EXPECT_EQ(neznamy.text("Ed_PopiskaPlneni"), "");
    EXPECT_EQ(neznamy.text("Ed_TypPlneni"), "neznámý");
}

TEST(Teditace_polozky, NabidkaPlneniSeSazbamiFaktury) {
    Editor e({}, 20, 10);
    auto* menu = e.d.findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(menu);
    QStringList popisky;
    for (QAction* a : menu->actions())
        popisky << a->objectName() + "=" + a->text() + "/" + a->data().toString();
    // Each item's text carries the rate set on the invoice, here 20 and 10, and its data is its
    // index 0 to 2 in menu order.
    EXPECT_EQ(popisky, QStringList({"MenuItem1=Zdanitelné plnění, základní sazba (20 %)/0",
                                    "MenuItem2=Zdanitelné plnění, snížená sazba (10 %)/1",
                                    "MenuItem3=Osvobozené plnění od DPH dle zákona § 51 (0 %)/2"}));
    e.d.findChild<QToolButton*>("SB_MenuDPH")->click();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // A click into the rate field offers the menu too.
    QMouseEvent stisk(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
    // Only a button-release event is sent, and that alone is expected to open the menu.
    QApplication::sendEvent(e.ed("Ed_DPH_sazba"), &stisk);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST(Teditace_polozky, VolbaPlneniDaSazbuFakturyAPovoliUlozeni) {
    struct Pripad {
        int polozka;
        const char* kod;
        const char* popis;
        const char* sazba;
    };
    for (const Pripad& p : {Pripad{1, "zdanit_zakl", "Zdanitelné plnění, základní sazba", "20"},
                            {2, "zdanit_sniz", "Zdanitelné plnění, snížená sazba", "10"},
                            {3, "osvoboz", "Osvobozené plnění od DPH dle zákona § 51", "0"}}) {
        // The row has a unit and a quantity but no price, so the choice fills code, description
        // and rate from the invoice's rates yet computes no amount.
        Editor e(Radek({"Šrouby", "bal", "3", "", "", "", "", "", ""}), 20, 10);
        e.vyber(p.polozka);
        EXPECT_EQ(e.text("Ed_TypPlneni"), p.kod);
        EXPECT_EQ(e.text("Ed_PopiskaPlneni"), QString::fromUtf8(p.popis));
        EXPECT_EQ(e.text("Ed_DPH_sazba"), p.sazba);
        EXPECT_TRUE(e.ulozitPovoleno()) << p.kod;
        EXPECT_EQ(e.text("Ed_CenaCelkem"), "") << "bez ceny včetně DPH se nepočítá";
    }
}

TEST(Teditace_polozky, VolbaPlneniPrepocitaVyplnenyRadek) {
    Editor e(Konzultace, 21, 12);
    // The reduced rate is applied to the loaded Konzultace row: 2 × 400 = 800, VAT 800 × 12 % =
    // 96, with VAT 896, and every amount is rewritten with two decimals.
    e.vyber(2);
    EXPECT_EQ(e.d.Radek(), Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_sniz", "12",
                                  "96,00", "896,00"}));
    EXPECT_TRUE(e.ulozitPovoleno());

    // The calculation stops with its message, and the choice still enables saving.
    Editor chybny(Radek({"X", "", "2.5", "400", "", "", "0", "", "100,00"}));
    Odpovedi okna{Zprava("Kolonka \"Počet MJ\" obsahuje neplatný znak. Desetinná místa se oddělují čárkou, "
                         "ne tečkou (např. 2,5).")};
    chybny.vyber(1);
    EXPECT_EQ(chybny.text("Ed_TypPlneni"), "zdanit_zakl");
    EXPECT_EQ(chybny.text("Ed_CenaVcetneDPH"), "100,00");
    EXPECT_TRUE(chybny.ulozitPovoleno());
}

TEST(Teditace_polozky, VypocetZapiseCastkyAPovoliUlozeni) {
    // Výpočet on this raw typed row yields the sample Konzultace row: the quantity and the prices
    // are formatted, and the rate cell's 0 gives way to the base rate.
    Editor e(Radek({"Konzultace", "hod", "2", "400", "", "zdanit_zakl", "0", "", ""}), 21, 12);
    e.klikni("Tl_Vypocet");
    EXPECT_EQ(e.d.Radek(), Konzultace);
    EXPECT_TRUE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, VypocetSeZpravouNechaKolonkyAUkazeNaPole) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        const char* zprava;
        const char* pole; // nullptr: the focus stays
    };
    // Each case leaves one number empty or malformed: a dot decimal gets the hint about commas,
    // and the letter O in place of zeros is only an invalid character.
    for (const Pripad& p : {Pripad{"", "400", "Není vyplněna kolonka \"Počet MJ\".", "Ed_PocetMJ"},
                            {"2", "", "Není vyplněna kolonka \"Cena MJ\".", "Ed_CenaMJ"},
                            {"2.5", "400",
                             "Kolonka \"Počet MJ\" obsahuje neplatný znak. Desetinná místa se oddělují "
                             "čárkou, ne tečkou (např. 2,5).",
                             "Ed_PocetMJ"},
                            {"2", "4OO", "Kolonka \"Cena MJ\" obsahuje neplatný znak.", "Ed_CenaMJ"}}) {
        const RadekPolozky radek =
            Radek({"Položka", "ks", p.pocet, p.cena, "1,00", "zdanit_zakl", "21", "", ""});
        Editor e(radek);
        // The focus is put on the description first, so the check below shows that the message
        // moved it to the faulty field.
        e.ed("Ed_OznaceniDodavky")->setFocus();
        Odpovedi okna{Zprava(QString::fromUtf8(p.zprava))};
        e.klikni("Tl_Vypocet");
        EXPECT_EQ(e.d.Radek(), radek) << p.zprava;
        EXPECT_EQ(e.fokus(), e.ed(p.pole)) << p.zprava;
        EXPECT_FALSE(e.ulozitPovoleno()) << p.zprava;
    }
    // An empty row has no type, so Výpočet stops with the type message even though the rate field
    // shows 0.
    Editor bezPlneni;
    Odpovedi okna{Zprava("Není vybrané plnění (sazba DPH).")};
    bezPlneni.klikni("Tl_Vypocet");
    EXPECT_FALSE(bezPlneni.ulozitPovoleno());
}

TEST(Teditace_polozky, NecislaVypocetNezmeni) {
    const RadekPolozky radek = Radek({"Položka", "ks", "1,2,3", "400", "", "zdanit_zakl", "21", "", ""});
    Editor e(radek);
    // "1,2,3" is not refused with the invalid-character message but with a ChybovyDialog that
    // quotes the value.
    Odpovedi okna{Hlaseni("ChybovyDialog", "Kolonka „Počet MJ“ neobsahuje platné číslo: „1,2,3“.")};
    e.klikni("Tl_Vypocet");
    EXPECT_EQ(e.d.Radek(), radek);
    EXPECT_FALSE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, EnterSpustiVypocetANeulozi) {
    Editor e;
    // The dialog is shown because QDialog lets Enter press only a visible default button; the
    // message shows that Výpočet ran, and zavreno staying 0 shows that nothing was saved.
    e.d.show();
    Odpovedi okna{Zprava("Není vybrané plnění (sazba DPH).")};
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(e.ed("Ed_CenaMJ"), &enter);
    EXPECT_TRUE(okna.Hotovo());
    EXPECT_EQ(e.zavreno, 0);
    e.d.hide();
}

TEST(Teditace_polozky, VypocetShoraZKonecneCastky) {
    Editor e(Radek({"Práce", "hod", "2", "", "", "zdanit_zakl", "21", "", "1 210,00"}));
    Odpovedi okna{KonecnaCastka(1210, 1210)};
    // Starting from 1210, the amount is split at 21 %: 1210 / 1,21 = 1000 total, VAT 210, unit
    // price 1000 / 2 = 500, while the quantity 2 stays as typed.
    e.klikni("Tl_VypocetShora");
    EXPECT_EQ(e.d.Radek(),
              Radek({"Práce", "hod", "2", "500,00", "1 000,00", "zdanit_zakl", "21", "210,00", "1 210,00"}));
    EXPECT_TRUE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, VypocetShoraCastkaJakJiProgramPise) {
    // The prompt offers the row's amount in the form of every other amount and takes one typed
    // the same way, confirmed with Enter.
    Editor e(Radek({"Práce", "hod", "2", "", "", "zdanit_zakl", "21", "", "1 210,00"}));
    e.d.show();
    Odpovedi okna{[](QDialog& okno) {
        okno.show();
        auto* cislo = okno.findChild<QDoubleSpinBox*>("Ed_Cislo");
        QLineEdit* text = cislo->findChild<QLineEdit*>();
        // The spin box text uses the same spaced form with a decimal comma as the row cells, so a
        // typed "2 420,50" is read back.
        EXPECT_EQ(text->text(), "1 210,00");
        text->selectAll();
        QTest::keyClicks(text, "2 420,50");
        QTest::keyClick(text, Qt::Key_Return);
        return okno.result();
    }};
    e.klikni("Tl_VypocetShora");
    // 2420,50 / 1,21 = 2000,4132, rounded to 2 000,41; VAT takes the rest, 420,09; the unit price
    // 2000,41 / 2 = 1 000,205 keeps its third decimal, and 2 × 1 000,205 gives the total back
    // exactly.
    EXPECT_EQ(e.d.Radek(), Radek({"Práce", "hod", "2", "1 000,205", "2 000,41", "zdanit_zakl", "21", "420,09",
                                  "2 420,50"}));
    e.d.hide();
}

TEST(Teditace_polozky, VypocetShoraSeSazbouFaktury) {
    // The rate of a row made at another rate follows the invoice.
    Editor e(Radek({"Práce", "hod", "1", "", "", "zdanit_zakl", "21", "", ""}), 15, 10);
    Odpovedi okna{KonecnaCastka(0, 100)};
    e.klikni("Tl_VypocetShora");
    EXPECT_EQ(e.d.Radek(),
              Radek({"Práce", "hod", "1", "86,96", "86,96", "zdanit_zakl", "15", "13,04", "100,00"}));
}

TEST(Teditace_polozky, VypocetShoraBezPoctuNabidneJednicku) {
    Editor e(Radek({"Práce", "", "", "", "", "zdanit_zakl", "21", "", ""}));
    Odpovedi okna{Zprava("Pro výpočet zhora musí být uvedena kolonka \"Počet MJ\"!")};
    e.klikni("Tl_VypocetShora");
    // After the message the quantity holds 1, selected and focused, ready to confirm or overwrite,
    // and no amount is computed.
    EXPECT_EQ(e.text("Ed_PocetMJ"), "1");
    EXPECT_EQ(e.ed("Ed_PocetMJ")->selectedText(), "1");
    EXPECT_EQ(e.fokus(), e.ed("Ed_PocetMJ"));
    EXPECT_EQ(e.text("Ed_CenaCelkem"), "");
    EXPECT_FALSE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, VypocetShoraBezPlneniNepocita) {
    // An empty row shows the rate 0 but has no supply type: its amounts would count nowhere.
    Editor e(Radek({"Práce", "", "2", "", "", "", "", "", ""}));
    Odpovedi okna{Zprava("Není vybrán typ plnění (sazba DPH)!")};
    e.klikni("Tl_VypocetShora");
    EXPECT_EQ(e.text("Ed_CenaCelkem"), "");
    EXPECT_FALSE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, VypocetShoraStornoNechaKolonky) {
    const RadekPolozky radek = Radek({"Práce", "hod", "2", "", "", "osvoboz", "0", "", "500,00"});
    Editor e(radek);
    Odpovedi okna{[](QDialog& okno) {
        // Cancelling the prompt changes no cell, not even the empty unit price, and Uložit stays
        // disabled.
        okno.findChild<QPushButton*>("Tl_Storno")->click();
        return okno.result();
    }};
    e.klikni("Tl_VypocetShora");
    EXPECT_EQ(e.d.Radek(), radek);
    EXPECT_FALSE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, VypocetShoraSNulovymPoctemJeChyba) {
    const RadekPolozky radek = Radek({"Práce", "hod", "0", "", "", "osvoboz", "0", "", ""});
    Editor e(radek);
    // The prompt is answered with 100, then the zero quantity is refused by an error dialog and
    // the row is left as it was.
    Odpovedi okna{KonecnaCastka(0, 100), Hlaseni("ChybovyDialog")};
    e.klikni("Tl_VypocetShora");
    EXPECT_EQ(e.d.Radek(), radek);
}

TEST(Teditace_polozky, VyprazdneniPovoliUlozeni) {
    Editor e(Konzultace);
    // Emptying the price data keeps only the description; the rate cell is then empty, unlike the
    // "0" of a loaded empty row, and both buttons enable Uložit.
    e.klikni("Tl_VyprazdnitCenoveUdaje");
    EXPECT_EQ(e.d.Radek(), Radek({"Konzultace"}));
    EXPECT_EQ(e.text("Ed_PopiskaPlneni"), "");
    EXPECT_TRUE(e.ulozitPovoleno());
    Editor vse(Konzultace);
    vse.klikni("Tl_VyprazdnitVse");
    EXPECT_EQ(vse.d.Radek(), RadekPolozky{});
    EXPECT_TRUE(vse.ulozitPovoleno());
}

TEST(Teditace_polozky, PsaniUlozeniNepovoli) {
    Editor e(Konzultace);
    // setText, like typing, leaves Uložit disabled.
    e.napis("Ed_OznaceniDodavky", "Jiná konzultace");
    e.napis("Ed_PocetMJ", "3");
    EXPECT_FALSE(e.ulozitPovoleno());
}

TEST(Teditace_polozky, UlozeniJenSPoctemICenou) {
    struct Pripad {
        const char* pocet;
        const char* cena;
        const char* zprava; // nullptr: it closes
        const char* pole;   // nullptr: the focus stays
        const char* druh = "Informace";
    };
    // A quantity of a single space still counts as given, so it too asks for the price; only both
    // fields empty lets the dialog close, accepted.
    for (const Pripad& p :
         {Pripad{"2", "", "Je zadaný počet jednotek, ale není zadaná cena. Zadejte cenu.", "Ed_CenaMJ"},
          {" ", "", "Je zadaný počet jednotek, ale není zadaná cena. Zadejte cenu.", "Ed_CenaMJ"},
          {"", "400", "Je zadaná cena, schází zadat počet jednotek.", "Ed_PocetMJ"},
          {"", "", nullptr, nullptr},
          // Both numbers typed: Uložit computes the row first, and without a type it cannot.
          {"2", "400", "Není vybrané plnění (sazba DPH).", nullptr, "Zprava"}}) {
        // The row is loaded and then emptied, which enables Uložit and leaves no type, and the two
        // numbers are put back as the case gives them.
        Editor e(Radek({"Položka", "ks", p.pocet, p.cena, "", "", "", "", ""}));
        e.klikni("Tl_VyprazdnitVse");
        e.napis("Ed_PocetMJ", p.pocet);
        e.napis("Ed_CenaMJ", p.cena);
        e.ed("Ed_OznaceniDodavky")->setFocus();
        Odpovedi okna;
        // Hlaseni names the dialog kind, Informace by default; the last case expects a Zprava
        // because its refusal comes from the computation.
        if (p.zprava) okna.Pridej(Hlaseni(p.druh, QString::fromUtf8(p.zprava)));
        e.klikni("Tl_Ok");
        if (p.zprava) {
            EXPECT_EQ(e.zavreno, 0) << p.zprava;
            // Where no field is named, the focus stays on the description set before the click.
            EXPECT_EQ(e.fokus(), e.ed(p.pole ? p.pole : "Ed_OznaceniDodavky")) << p.zprava;
        } else {
            EXPECT_EQ(e.zavreno, 1);
            EXPECT_EQ(e.vysledek, QDialog::Accepted);
        }
    }
}

TEST(Teditace_polozky, StornoKontrolujeJakoUlozeni) {
    // A quantity without a price holds the dialog open whichever way it is closed; emptying the
    // quantity lets it close.
    for (const auto& zavri : std::initializer_list<std::function<void(Editor&)>>{
             [](Editor& e) { e.klikni("Tl_Storno"); },
             [](Editor& e) { e.d.reject(); },
         }) {
        Editor e(Radek({"Položka", "ks", "2", "", "", "", "", "", ""}));
        {
            // This Odpovedi lives only for the first closing, so no message is expected when the
            // dialog is closed the second time.
            Odpovedi okna({Informace("Je zadaný počet jednotek, ale není zadaná cena. Zadejte cenu.")});
            zavri(e);
        }
        EXPECT_EQ(e.zavreno, 0);
        EXPECT_EQ(e.fokus(), e.ed("Ed_CenaMJ"));
        // With the quantity emptied the check passes, and the closing is a rejection.
        e.napis("Ed_PocetMJ", "");
        zavri(e);
        EXPECT_EQ(e.zavreno, 1);
        EXPECT_EQ(e.vysledek, QDialog::Rejected);
    }
}

TEST(Teditace_polozky, PolozkaZKatalogu) {
    // The invoice 2025001 with two items is written into period 2025 of a ProgramovaSlozka, and
    // NastavArchiv gives the editor that folder's path and period.
    ProgramovaSlozka p;
    QJsonObject f = Faktura("2025001");
    f["tabulka"] = QJsonArray{Polozka("Vrtačka", "ks", 1234.5), Polozka("Montáž", "hod", 450)};
    p.Zapis("2025", "2025001.json", f);
    Editor e(Konzultace);
    e.d.NastavArchiv(p.Cesta(), {"2025"});
    Odpovedi okna{[&e](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "seznam_polozek");
        EXPECT_EQ(okno.windowTitle(), "Seznam položek");
        EXPECT_EQ(okno.parentWidget(), &e.d) << "katalog patří editoru";
        // Row 0 is picked, and the expected row below shows that it is Vrtačka.
        KlikniNaRadek(okno, 0);
        okno.findChild<QPushButton*>("Tl_Ok")->click();
        return okno.result();
    }};
    e.d.findChild<QToolButton*>("SB_VybratVzorOdberatele")->click();
    // The item brings its description, unit, quantity 1 and unit price 1234.5, shown as 1 234,50;
    // the total, code, rate and VAT cells are emptied.
    EXPECT_EQ(e.d.Radek(), Radek({"Vrtačka", "ks", "1", "1 234,50", "", "", "", "", ""}));
    EXPECT_EQ(e.text("Ed_PopiskaPlneni"), "");
    EXPECT_EQ(e.fokus(), e.ed("Ed_PocetMJ"));
    EXPECT_FALSE(e.ulozitPovoleno()) << "převzetí z katalogu uložení nepovolí";
}

TEST(Teditace_polozky, KatalogStornoNicNezmeni) {
    ProgramovaSlozka p;
    QJsonObject f = Faktura("2025001");
    f["tabulka"] = QJsonArray{Polozka("Vrtačka", "ks", 1234.5)};
    p.Zapis("2025", "2025001.json", f);
    Editor e(Konzultace);
    // Emptying first enables Uložit, so the test can see that cancelling the catalogue keeps that
    // state along with the row.
    e.klikni("Tl_VyprazdnitCenoveUdaje");
    e.d.NastavArchiv(p.Cesta(), {"2025"});
    Odpovedi okna{[](QDialog& okno) {
        okno.findChild<QPushButton*>("Tl_Storno")->click();
        return okno.result();
    }};
    e.d.findChild<QToolButton*>("SB_VybratVzorOdberatele")->click();
    EXPECT_EQ(e.d.Radek(), Radek({"Konzultace"}));
    EXPECT_TRUE(e.ulozitPovoleno()) << "stav tlačítka Uložit zůstane";
}

// The supply type by mouse: the menu button, then the item.
void TypMysi(Editor& e, const char* polozka) {
    // Real mouse clicks open the popup and pick the item, and no popup may stay open after the
    // choice.
    KlikniMysi(e.d.findChild<QToolButton*>("SB_MenuDPH"));
    KlikniVNabidce(polozka);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

// The row of the example typed by keys: description, the base rate, unit, quantity 1, price 8 500,
// then Enter for Výpočet.
void RadekStrojeKlavesami(Editor& e) {
    Aktivuj(e.d);
    NapisRadekStroje();
    // 8 500 × 21 % = 1 785 VAT and 10 285 with VAT, with the quantity formatted as 1,00.
    EXPECT_EQ(e.d.Radek(), Radek({"Stroj", "ks", "1,00", "8 500,00", "8 500,00", "zdanit_zakl", "21",
                                  "1 785,00", "10 285,00"}));
}

TEST(Teditace_polozky, UlozeniSpocitaRadekZmenenyPoVypoctu) {
    // Whatever way the quantity, the price or the type changed after Výpočet, Uložit saves the
    // row computed from what the fields show.
    struct Pripad {
        const char* popis;
        std::function<void(Editor&)> zmena;
        RadekPolozky radek;
    };
    for (const Pripad& p : {
             // With the changes made after Výpočet: 3 × 8 500 = 25 500, VAT 5 355, 30 855; a price
             // of 9 000 gives VAT 1 890 and 10 890; a pasted 2,5 gives 21 250, VAT 4 462,50 and 25
             // 712,50.
             Pripad{"počet napsaný", [](Editor& e) { PrepisKlavesami(e.ed("Ed_PocetMJ"), "3"); },
                    Radek({"Stroj", "ks", "3,00", "8 500,00", "25 500,00", "zdanit_zakl", "21", "5 355,00",
                           "30 855,00"})},
             {"cena napsaná", [](Editor& e) { PrepisKlavesami(e.ed("Ed_CenaMJ"), "9 000"); },
              Radek({"Stroj", "ks", "1,00", "9 000,00", "9 000,00", "zdanit_zakl", "21", "1 890,00",
                     "10 890,00"})},
             {"počet vložený ze schránky",
              [](Editor& e) {
                  QGuiApplication::clipboard()->setText("2,5");
                  QLineEdit* pocet = e.ed("Ed_PocetMJ");
                  QTest::mouseClick(pocet, Qt::LeftButton);
                  // Ctrl+A and then Ctrl+V replace the field's text with the clipboard, so the
                  // digits change without being typed.
                  QTest::keyClick(pocet, Qt::Key_A, Qt::ControlModifier);
                  QTest::keyClick(pocet, Qt::Key_V, Qt::ControlModifier);
              },
              Radek({"Stroj", "ks", "2,50", "8 500,00", "21 250,00", "zdanit_zakl", "21", "4 462,50",
                     "25 712,50"})},
         }) {
        Editor e;
        RadekStrojeKlavesami(e);
        p.zmena(e);
        // A real click on Uložit, after which the dialog must close accepted, holding the
        // recomputed row.
        KlikniMysi(e.tl("Tl_Ok"));
        EXPECT_EQ(e.zavreno, 1) << p.popis;
        EXPECT_EQ(e.vysledek, QDialog::Accepted) << p.popis;
        EXPECT_EQ(e.d.Radek(), p.radek) << p.popis;
    }
}

TEST(Teditace_polozky, UlozeniSpocitaRadekPoVolbeTypu) {
    // The type chosen after the numbers, with no Výpočet: Uložit computes the row at that type.
    struct Pripad {
        const char* popis;
        std::function<void(Editor&)> volba;
    };
    for (const Pripad& p : {Pripad{"klávesami", [](Editor&) { TypPlneniKlavesami("MenuItem2"); }},
                            {"myší", [](Editor& e) { TypMysi(e, "MenuItem2"); }}}) {
        Editor e;
        Aktivuj(e.d);
        // Napis types into the focused description; the unit stays empty and is saved empty.
        Napis("Kniha");
        PrepisKlavesami(e.ed("Ed_PocetMJ"), "2");
        PrepisKlavesami(e.ed("Ed_CenaMJ"), "250");
        p.volba(e);
        // Choosing the type on a row with no price with VAT computes nothing; Uložit then computes
        // at 12 %: 2 × 250 = 500, VAT 60, 560.
        EXPECT_EQ(e.text("Ed_CenaCelkem"), "") << p.popis;
        KlikniMysi(e.tl("Tl_Ok"));
        EXPECT_EQ(e.vysledek, QDialog::Accepted) << p.popis;
        EXPECT_EQ(e.d.Radek(),
                  Radek({"Kniha", "", "2,00", "250,00", "500,00", "zdanit_sniz", "12", "60,00", "560,00"}))
            << p.popis;
    }
}

TEST(Teditace_polozky, UlozeniPoPolozceZArchivuPotrebujeTyp) {
    // An item taken from the catalogue brings its price and drops the type: Uložit asks for the
    // type as Výpočet does, and once it is chosen saves the row computed at the catalogue's price.
    ProgramovaSlozka slozka;
    QJsonObject f = Faktura("2025001");
    f["tabulka"] = QJsonArray{Polozka("Vrtačka", "ks", 1234.5)};
    slozka.Zapis("2025", "2025001.json", f);
    Editor e;
    e.d.NastavArchiv(slozka.Cesta(), {"2025"});
    // The computed machine row comes first, so the catalogue replaces a full row and drops its
    // type along with its amounts.
    RadekStrojeKlavesami(e);
    {
        Odpovedi okna{[](QDialog& katalog) {
            KlikniNaRadek(katalog, 0);
            katalog.findChild<QPushButton*>("Tl_Ok")->click();
            return katalog.result();
        }};
        KlikniMysi(e.d.findChild<QToolButton*>("SB_VybratVzorOdberatele"));
    }
    PrepisKlavesami(e.ed("Ed_PocetMJ"), "4");
    {
        Odpovedi okna{Zprava("Není vybrané plnění (sazba DPH).")};
        // Uložit refuses with the type message, and the quantity 4 stays unformatted because
        // nothing was computed.
        KlikniMysi(e.tl("Tl_Ok"));
    }
    EXPECT_EQ(e.zavreno, 0);
    EXPECT_EQ(e.d.Radek(), Radek({"Vrtačka", "ks", "4", "1 234,50", "", "", "", "", ""}));
    TypMysi(e, "MenuItem3");
    // At the exempt type, 4 × 1 234,50 = 4 938,00 with VAT 0,00, so the price with VAT equals the
    // total.
    KlikniMysi(e.tl("Tl_Ok"));
    EXPECT_EQ(e.vysledek, QDialog::Accepted);
    EXPECT_EQ(e.d.Radek(),
              Radek({"Vrtačka", "ks", "4,00", "1 234,50", "4 938,00", "osvoboz", "0", "0,00", "4 938,00"}));
}

TEST(Teditace_polozky, UlozeniPoVypoctuShora) {
    // Výpočet shora's row is saved as it gave it; a quantity changed after it is computed forward
    // from the unit price it gave.
    struct Pripad {
        const char* pocet; // nullptr: left as it is
        RadekPolozky radek;
    };
    for (const Pripad& p : {
             Pripad{nullptr, Radek({"Práce", "hod", "2", "500,00", "1 000,00", "zdanit_zakl", "21", "210,00",
                                    "1 210,00"})},
             {"3", Radek({"Práce", "hod", "3,00", "500,00", "1 500,00", "zdanit_zakl", "21", "315,00",
                          "1 815,00"})},
         }) {
        Editor e(Radek({"Práce", "hod", "2", "", "", "zdanit_zakl", "21", "", ""}));
        Aktivuj(e.d);
        {
            // The row has no price with VAT, so the prompt starts at 0 and 1210 is entered.
            Odpovedi okna{KonecnaCastka(0, 1210)};
            KlikniMysi(e.tl("Tl_VypocetShora"));
        }
        // With quantity 3, Uložit computes forward from the unit price 500: 1 500, VAT 315, 1 815;
        // left alone, the quantity stays 2 as typed.
        if (p.pocet) PrepisKlavesami(e.ed("Ed_PocetMJ"), p.pocet);
        KlikniMysi(e.tl("Tl_Ok"));
        EXPECT_EQ(e.vysledek, QDialog::Accepted);
        EXPECT_EQ(e.d.Radek(), p.radek) << (p.pocet ? p.pocet : "beze změny");
    }
}

TEST(Teditace_polozky, UlozeniSOdmitnutymVypoctemZustaneOtevrene) {
    // A computation that stops keeps the dialog open with the fields as they were, and the
    // same after a type chosen meanwhile, whose own Výpočet stopped the same way.
    Editor e;
    RadekStrojeKlavesami(e);
    PrepisKlavesami(e.ed("Ed_PocetMJ"), "3");
    // 3 × 999 999 999 999 = 2 999 999 999 997, beyond the largest amount a cell takes, so each
    // computation of this row stops with the same message.
    PrepisKlavesami(e.ed("Ed_CenaMJ"), "999 999 999 999");
    const RadekPolozky radek = e.d.Radek();
    const QString zprava =
        "Kolonka „Cena celkem“ by vyšla mimo rozsah (2 999 999 999 997,00): přípustné jsou "
        "částky od -999 999 999 999,99 do 999 999 999 999,99.";
    {
        Odpovedi okna{Zprava(zprava)};
        KlikniMysi(e.tl("Tl_Ok"));
    }
    EXPECT_EQ(e.zavreno, 0);
    EXPECT_EQ(e.d.Radek(), radek);
    {
        // Two messages: one from the recomputation that the type choice starts, and one from
        // Uložit.
        Odpovedi okna{Zprava(zprava), Zprava(zprava)};
        TypMysi(e, "MenuItem2");
        KlikniMysi(e.tl("Tl_Ok"));
    }
    EXPECT_EQ(e.zavreno, 0);
    // The fields still show the amounts of the earlier Výpočet at quantity 1, because neither
    // refused run wrote anything.
    EXPECT_EQ(e.text("Ed_CenaCelkem"), "8 500,00");
    EXPECT_EQ(e.text("Ed_DPH_castka"), "1 785,00");
    // Once the price is right, Uložit saves the row at the type chosen last.
    PrepisKlavesami(e.ed("Ed_CenaMJ"), "100");
    KlikniMysi(e.tl("Tl_Ok"));
    EXPECT_EQ(e.vysledek, QDialog::Accepted);
    // At the reduced type chosen last: 3 × 100 = 300, VAT 12 % = 36, 336.
    EXPECT_EQ(e.d.Radek(),
              Radek({"Stroj", "ks", "3,00", "100,00", "300,00", "zdanit_sniz", "12", "36,00", "336,00"}));
}

TEST(Teditace_polozky, UlozeniPopisuSTypemBezCisel) {
    // A description with a type and no numbers is saved as it stands.
    Editor e;
    Aktivuj(e.d);
    Napis("Doprava zdarma");
    // Tab moves to Ed_PopiskaPlneni, which comes next in the tab order.
    Klavesa(Qt::Key_Tab);
    TypPlneniKlavesami("MenuItem3");
    KlikniMysi(e.tl("Tl_Ok"));
    EXPECT_EQ(e.vysledek, QDialog::Accepted);
    // With no quantity and no price there is nothing to compute: the amount cells stay empty, and
    // only the code and the rate are filled.
    EXPECT_EQ(e.d.Radek(), Radek({"Doprava zdarma", "", "", "", "", "osvoboz", "0", "", ""}));
}

} // namespace
