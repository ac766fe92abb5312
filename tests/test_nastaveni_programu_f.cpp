/*
 * Tests the program-settings dialog Tnastaveni_programu: control names, texts, size and tab order,
 * filling it with Napln and reading it back with Texty, enabling the save button only after a
 * change, input limits, checks on save, and closing without checks. Zpravy installs an Interakce
 * scenario that answers every message box with OK and records "title|text"; any other window, any
 * URL opening or a program exit counts as a failure. Dialog fills and shows the window and finds
 * controls by object name. Klavesa and Napis send synthetic key events straight to a widget, so
 * typing goes through the same input limits a user meets.
 */
#include "dialogs/interakce.h"
#include "dialogs/nastaveni_programu_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers every message box with OK and keeps what they said.
struct Zpravy {
    QStringList texty;
    // The scenario has three handlers, one for dialogs, one for opening a URL and one for ending
    // the program; the scenario stays active for the whole test.
    Zpravy() {
        Interakce::NastavScenar({
            [this](QDialog& okno) {
                auto* box = qobject_cast<QMessageBox*>(&okno);
                if (!box) {
                    ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                    return int(QDialog::Rejected);
                }
                texty << box->windowTitle() + "|" + box->text();
                // The box is answered by clicking its OK button, and its result after the click is
                // handed back to the code that showed it.
                box->button(QMessageBox::Ok)->click();
                return box->result();
            },
            [](const QUrl&) {
                ADD_FAILURE() << "nečekané otevření";
                return false;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
};

// Numbers are text because the dialog edits strings; FormaUhrady is the combo box index.
TextyNastaveni Vychozi() {
    TextyNastaveni t;
    t.VychoziMena = "CZK";
    t.FormaUhrady = 0;
    t.DobaSplatnosti = "14";
    t.SazbaDPHZakl = "21";
    t.SazbaDPHSniz = "12";
    t.ZaokrouhlovatCenuKUhrade = false;
    return t;
}

// The dialog as the settings command shows it.
struct Dialog {
    // A null parent makes the dialog a top-level window of its own.
    Tnastaveni_programu okno{nullptr};
    explicit Dialog(const TextyNastaveni& t = Vychozi()) {
        // Filling happens before showing, and the tests expect filling by the program not to
        // enable the save button.
        okno.Napln(t);
        okno.show();
        okno.activateWindow();
    }
    // A missing control throws with its name, which gtest reports as a failure of the test instead
    // of crashing on a null pointer.
    template <class T> T& w(const char* jmeno) {
        T* prvek = okno.findChild<T*>(jmeno);
        if (!prvek) throw std::runtime_error(std::string("chybí ") + jmeno);
        return *prvek;
    }
    QLineEdit& ed(const char* jmeno) { return w<QLineEdit>(jmeno); }
    QPushButton& ok() { return w<QPushButton>("Tl_Ok"); }
};

// Press and release are delivered synchronously by sendEvent to the given widget, whether or not
// it has focus; the text carries the typed character.
void Klavesa(QWidget& komu, int klavesa, const QString& text = QString()) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(&komu, &stisk);
    QKeyEvent pusteni(QEvent::KeyRelease, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(&komu, &pusteni);
}

// Maps each character to a key code: a digit to Key_0 plus its value, and anything else to Key_A
// plus the offset of its capital letter, so 'e' sends Key_E with text "e". Only digits and ASCII
// letters map to a meaningful key.
void Napis(QWidget& komu, const QString& text) {
    for (QChar znak : text)
        Klavesa(komu,
                znak.isDigit() ? Qt::Key_0 + znak.digitValue() : Qt::Key_A + (znak.toUpper().unicode() - 'A'),
                znak);
}

// Checks the fixed 463×331 size, label texts, default button, centred edits and tab order.
TEST(Tnastaveni_programu, OvladaceSeJmenyATexty) {
    Dialog d;
    EXPECT_EQ(d.okno.size(), QSize(463, 331));
    EXPECT_EQ(d.okno.minimumSize(), d.okno.maximumSize()) << "pevná velikost";
    EXPECT_EQ(d.w<QGroupBox>("GroupBox1").title(), "Výchozí hodnoty pro novou fakturu");
    struct Popisek {
        const char* jmeno;
        const char* text;
    };
    for (const Popisek& p : {Popisek{"La_VychoziMena", "Označení měny"},
                             {"La_VzorMeny", "(Kód měny např. CZK, EUR, GBP, USD ...)"},
                             {"La_FormaUhrady", "Forma úhrady"},
                             {"La_DobaSplatnosti", "Doba splatnosti"},
                             {"La_SazbaDPHZakl", "Sazba DPH základní"},
                             {"La_SazbaDPHSniz", "Sazba DPH snížená"}})
        EXPECT_EQ(d.w<QLabel>(p.jmeno).text().toStdString(), p.text);
    EXPECT_EQ(d.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade").text(),
              "Zaokrouhlovat konečnou částku (cena u úhradě)");
    EXPECT_EQ(d.ok().text(), "Uložit");
    EXPECT_TRUE(d.ok().isDefault());
    EXPECT_EQ(d.w<QPushButton>("Tl_Storno").text(), "Storno");
    for (const char* edit : {"Ed_VychoziMena", "Ed_DobaSplatnosti", "Ed_SazbaDPHZakl", "Ed_SazbaDPHSniz"})
        EXPECT_EQ(d.ed(edit).alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter) << edit;
    // Inside the group the check box comes before the rates.
    const char* poradi[] = {"Ed_VychoziMena",
                            "CBox_FormaUhrady",
                            "Ed_DobaSplatnosti",
                            "ChBox_ZaokrouhlovatCenuKUhrade",
                            "Ed_SazbaDPHZakl",
                            "Ed_SazbaDPHSniz",
                            "Tl_Ok",
                            "Tl_Storno"};
    // From each listed control the focus chain is followed past widgets without TabFocus, such as
    // labels and the group box, and the next stop must be the next name in the list.
    for (size_t i = 0; i + 1 < std::size(poradi); ++i) {
        QWidget* dalsi = d.w<QWidget>(poradi[i]).nextInFocusChain();
        while (!(dalsi->focusPolicy() & Qt::TabFocus)) dalsi = dalsi->nextInFocusChain();
        EXPECT_EQ(dalsi->objectName().toStdString(), poradi[i + 1]);
    }
}

// Filling shows the values and selects the payment form by index among exactly two entries; Texty
// gives that index back.
TEST(Tnastaveni_programu, PlneniUkazujeHodnotyAUlozitNepovoli) {
    TextyNastaveni t = Vychozi();
    t.FormaUhrady = 1;
    t.ZaokrouhlovatCenuKUhrade = true;
    Dialog d(t);
    EXPECT_EQ(d.ed("Ed_VychoziMena").text(), "CZK");
    EXPECT_EQ(d.ed("Ed_DobaSplatnosti").text(), "14");
    EXPECT_EQ(d.ed("Ed_SazbaDPHZakl").text(), "21");
    EXPECT_EQ(d.ed("Ed_SazbaDPHSniz").text(), "12");
    auto& forma = d.w<QComboBox>("CBox_FormaUhrady");
    ASSERT_EQ(forma.count(), 2);
    EXPECT_EQ(forma.itemText(0), "PP");
    EXPECT_EQ(forma.itemText(1), "H");
    EXPECT_EQ(forma.currentIndex(), 1);
    EXPECT_TRUE(d.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade").isChecked());
    EXPECT_FALSE(d.ok().isEnabled());
    EXPECT_EQ(d.okno.Texty().FormaUhrady, 1);

    // A second filling puts the two entries in again, not beside the old ones.
    t.FormaUhrady = -1;
    // Refilling with -1 leaves no entry selected and still exactly two entries, and the save
    // button stays disabled.
    d.okno.Napln(t);
    EXPECT_EQ(forma.count(), 2);
    EXPECT_EQ(forma.currentIndex(), -1);
    EXPECT_EQ(d.okno.Texty().FormaUhrady, -1);
    EXPECT_FALSE(d.ok().isEnabled());
}

// Every kind of user change enables saving while the dialog stays open. The starting values "CZ",
// "1", "1" leave room under the limits, so typing "x" or "1" is accepted.
TEST(Tnastaveni_programu, ZmenaUzivatelemPovoliUlozit) {
    struct Pripad {
        const char* popis;
        std::function<void(Dialog&)> zmena;
    };
    for (const Pripad& p : {
             Pripad{"měna", [](Dialog& d) { Napis(d.ed("Ed_VychoziMena"), "x"); }},
             {"doba splatnosti", [](Dialog& d) { Napis(d.ed("Ed_DobaSplatnosti"), "1"); }},
             {"základní sazba", [](Dialog& d) { Klavesa(d.ed("Ed_SazbaDPHZakl"), Qt::Key_Backspace); }},
             {"snížená sazba", [](Dialog& d) { Napis(d.ed("Ed_SazbaDPHSniz"), "0"); }},
             {"výběr formy úhrady",
              [](Dialog& d) { Klavesa(d.w<QComboBox>("CBox_FormaUhrady"), Qt::Key_Down); }},
             {"zaškrtnutí", [](Dialog& d) { d.w<QCheckBox>("ChBox_ZaokrouhlovatCenuKUhrade").click(); }},
             {"změna a návrat",
              [](Dialog& d) {
                  // Deleting the last character and typing it again restores "CZ", yet saving is
                  // enabled, so it follows edits rather than comparing with the filled values.
                  QLineEdit& mena = d.ed("Ed_VychoziMena");
                  mena.end(false);
                  Klavesa(mena, Qt::Key_Backspace);
                  Napis(mena, "Z");
                  EXPECT_EQ(mena.text(), "CZ");
              }},
         }) {
        TextyNastaveni t = Vychozi();
        t.VychoziMena = "CZ";
        t.DobaSplatnosti = "1";
        t.SazbaDPHSniz = "1";
        Dialog d(t);
        ASSERT_FALSE(d.ok().isEnabled()) << p.popis;
        p.zmena(d);
        EXPECT_TRUE(d.ok().isEnabled()) << p.popis;
        EXPECT_TRUE(d.okno.isVisible()) << p.popis;
    }
}

// The numeric fields take digits only, at most two: for "1a23" the 'a' is refused and the '3'
// exceeds the length, giving "12". The currency takes at most three characters and keeps lower
// case, so "x" after "eur" is refused.
TEST(Tnastaveni_programu, CiselneKolonkyJenDveCisliceMenaTriZnaky) {
    Dialog d;
    QLineEdit& dny = d.ed("Ed_DobaSplatnosti");
    dny.clear();
    Napis(dny, "1a23");
    EXPECT_EQ(dny.text(), "12");
    QLineEdit& mena = d.ed("Ed_VychoziMena");
    mena.clear();
    Napis(mena, "eur");
    Napis(mena, "x");
    EXPECT_EQ(mena.text(), "eur");
}

// Enter while saving is still disabled neither closes the dialog nor shows a message.
TEST(Tnastaveni_programu, EnterHnedPoOtevreniNicNedela) {
    Zpravy zpravy;
    Dialog d;
    d.ed("Ed_VychoziMena").setFocus();
    Klavesa(d.ed("Ed_VychoziMena"), Qt::Key_Return);
    EXPECT_TRUE(d.okno.isVisible());
    EXPECT_NE(d.okno.result(), QDialog::Accepted);
    EXPECT_TRUE(zpravy.texty.isEmpty());
    // After a change Enter confirms.
    Klavesa(d.ed("Ed_DobaSplatnosti"), Qt::Key_Backspace);
    Klavesa(d.ed("Ed_DobaSplatnosti"), Qt::Key_Return);
    EXPECT_FALSE(d.okno.isVisible());
    EXPECT_EQ(d.okno.result(), QDialog::Accepted);
}

// On save the first empty field in form order is reported and gets the focus, and the dialog stays
// open; blanks and zeros count as filled. Text other than digits can only get in through setText
// and is reported as not a whole number.
TEST(Tnastaveni_programu, PrvniPrazdnaKolonkaBraniUlozeni) {
    struct Pripad {
        const char* mena;
        const char* dny;
        const char* zakl;
        const char* sniz;
        const char* zprava; // empty: the dialog closes
        const char* pole;
    };
    for (const Pripad& p : {
             Pripad{"", "", "", "", "Musí být vyplněná kolonka \"Označení měny\"!", "Ed_VychoziMena"},
             {"CZK", "", "", "", "Musí být vyplněná kolonka \"Doba splatnosti\"!", "Ed_DobaSplatnosti"},
             {"CZK", "14", "", "", "Musí být vyplněná kolonka \"Sazba DPH základní\"!", "Ed_SazbaDPHZakl"},
             {"CZK", "14", "21", "", "Musí být vyplněná kolonka \"Sazba DPH snížená\"!", "Ed_SazbaDPHSniz"},
             {"", "14", "21", "12", "Musí být vyplněná kolonka \"Označení měny\"!", "Ed_VychoziMena"},
             // Blanks are text: only an empty field is missing.
             {" ", "14", "21", "12", "", ""},
             {"e", "0", "00", "0", "", ""},
             // Only the program can put other text than digits there; it never passes as a number.
             {"CZK", "1x", "21", "12", "Kolonka \"Doba splatnosti\" musí obsahovat celé číslo!",
              "Ed_DobaSplatnosti"},
             {"CZK", "14", "21", "-", "Kolonka \"Sazba DPH snížená\" musí obsahovat celé číslo!",
              "Ed_SazbaDPHSniz"},
         }) {
        Zpravy zpravy;
        Dialog d;
        // setText after filling counts as a change, which is why the save button is enabled below.
        d.ed("Ed_VychoziMena").setText(p.mena);
        d.ed("Ed_DobaSplatnosti").setText(p.dny);
        d.ed("Ed_SazbaDPHZakl").setText(p.zakl);
        d.ed("Ed_SazbaDPHSniz").setText(p.sniz);
        // Focus starts on Storno, so the check that it moved to the reported field is meaningful.
        d.w<QPushButton>("Tl_Storno").setFocus();
        ASSERT_TRUE(d.ok().isEnabled());
        d.ok().click();
        if (*p.zprava) {
            ASSERT_EQ(zpravy.texty.size(), 1) << p.zprava;
            // The recorded entry is the box title, a '|' and the message text.
            EXPECT_EQ(zpravy.texty.first().toStdString(), std::string("Tarvolin|") + p.zprava);
            EXPECT_TRUE(d.okno.isVisible()) << p.zprava;
            EXPECT_NE(d.okno.result(), QDialog::Accepted);
            ASSERT_TRUE(d.okno.focusWidget()) << p.zprava;
            EXPECT_EQ(d.okno.focusWidget()->objectName().toStdString(), p.pole);
        } else {
            EXPECT_TRUE(zpravy.texty.isEmpty()) << zpravy.texty.join('\n').toStdString();
            EXPECT_FALSE(d.okno.isVisible());
            EXPECT_EQ(d.okno.result(), QDialog::Accepted);
        }
    }
}

// Storno, Esc and the close box all reject the dialog without checking it, even with every field
// empty.
TEST(Tnastaveni_programu, StornoEscIZaviraciPolickoNicNekontroluji) {
    struct Pripad {
        const char* popis;
        std::function<void(Dialog&)> zavri;
    };
    for (const Pripad& p : {
             Pripad{"Storno", [](Dialog& d) { d.w<QPushButton>("Tl_Storno").click(); }},
             {"Esc", [](Dialog& d) { Klavesa(d.ed("Ed_VychoziMena"), Qt::Key_Escape); }},
             {"zavírací políčko", [](Dialog& d) { d.okno.close(); }},
         }) {
        Zpravy zpravy;
        Dialog d;
        for (const char* edit : {"Ed_VychoziMena", "Ed_DobaSplatnosti", "Ed_SazbaDPHZakl", "Ed_SazbaDPHSniz"})
            d.ed(edit).clear();
        p.zavri(d);
        EXPECT_FALSE(d.okno.isVisible()) << p.popis;
        EXPECT_EQ(d.okno.result(), QDialog::Rejected) << p.popis;
        EXPECT_TRUE(zpravy.texty.isEmpty()) << p.popis;
    }
}

} // namespace
