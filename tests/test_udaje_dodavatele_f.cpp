/*
 * Exercises the supplier-details dialog Tudaje_dodavatele with gtest. Each test builds a shown
 * Dialog, finds child widgets by object name with w, and checks layout, the data round trip
 * through Napln and Udaje, or filtering of typed input. The Kolonky table drives the first two
 * tests, so its order must match the record's field order, the on-screen order and the tab order.
 * A new field needs an entry there and in pole in TextyJakNapsane. Napis simulates key presses, so
 * any input filter on an edit applies as it would for a user.
 */
#include "dialogs/udaje_dodavatele_f.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

struct Dialog {
    Tudaje_dodavatele okno{nullptr};
    Dialog() { okno.show(); }
    // Looks a child up by object name and throws on a miss, so a renamed widget fails the test
    // with its name rather than dereferencing null.
    template <class T> T& w(const QString& jmeno) {
        T* prvek = okno.findChild<T*>(jmeno);
        if (!prvek) throw std::runtime_error("chybí " + jmeno.toStdString());
        return *prvek;
    }
};

void Napis(QLineEdit& edit, const QString& text) {
    for (QChar znak : text) {
        // Only digits get their own key code; every other character is sent as Key_A, and the
        // event's text carries the real character, which is what the edit inserts.
        const int klavesa = znak.isDigit() ? Qt::Key_0 + znak.digitValue() : Qt::Key_A;
        QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, znak);
        QApplication::sendEvent(&edit, &stisk);
    }
}

// The edits in the record's order, each with its label; the bank code shares the account's.
struct Kolonka {
    const char* klic;
    const char* popisek;
};
const Kolonka Kolonky[] = {
    {"Nazev", "Název"},
    {"Jmeno", "Jméno"},
    {"Ulice", "Ulice, číslo"},
    {"Mesto", "PSČ, Město, stát"},
    {"ICO", "IČO"},
    {"DIC", "DIČ"},
    {"Registrace", "Registrace"},
    {"Banka", "Banka (název, příp. adresa)"},
    {"Ucet", "Číslo účtu / směr. kód"},
    {"SmerKod", nullptr},
    {"BIC", "BIC"},
    {"Tel", "Telefon"},
    {"Mobil", "Mobil"},
    {"Email", "Email"},
    {"WWW", "WWW"},
    {"Osoba", "Odpovědná osoba"},
};

TEST(Tudaje_dodavatele, KolonkySPopiskyVPoradiZaznamu) {
    Dialog d;
    EXPECT_EQ(d.okno.size(), QSize(490, 485));
    EXPECT_EQ(d.okno.minimumSize(), d.okno.maximumSize()) << "pevná velikost";
    for (const Kolonka& k : Kolonky) {
        const QString klic = QString::fromLatin1(k.klic);
        QLineEdit& edit = d.w<QLineEdit>("Ed_" + klic);
        // SmerKod has no label of its own because it shares the account's row and label, so the
        // test only checks that no La_SmerKod exists.
        if (k.popisek) {
            QLabel& popisek = d.w<QLabel>("La_" + klic);
            EXPECT_EQ(popisek.text().toStdString(), k.popisek);
            EXPECT_EQ(popisek.buddy(), &edit);
        } else {
            EXPECT_FALSE(d.okno.findChild<QLabel*>("La_" + klic)) << k.klic;
        }
    }
    // Top to bottom in the record's order, the bank code on the account's row after it.
    for (size_t i = 0; i + 1 < std::size(Kolonky); ++i) {
        QLineEdit& tato = d.w<QLineEdit>(QString("Ed_") + Kolonky[i].klic);
        QLineEdit& dalsi = d.w<QLineEdit>(QString("Ed_") + Kolonky[i + 1].klic);
        if (QString(Kolonky[i + 1].klic) == "SmerKod") {
            EXPECT_EQ(dalsi.y(), tato.y());
            EXPECT_GT(dalsi.x(), tato.x());
        } else {
            EXPECT_GT(dalsi.y(), tato.y()) << Kolonky[i + 1].klic;
        }
        // Walks the focus chain past widgets without Tab focus, such as labels, so the comparison
        // is between real tab stops.
        QWidget* fokus = tato.nextInFocusChain();
        while (!(fokus->focusPolicy() & Qt::TabFocus)) fokus = fokus->nextInFocusChain();
        EXPECT_EQ(fokus, &dalsi) << "tabulátor za " << Kolonky[i].klic;
    }
    QPushButton& ulozit = d.w<QPushButton>("Tl_Ok");
    EXPECT_EQ(ulozit.text(), "Uložit");
    EXPECT_TRUE(ulozit.isEnabled());
    EXPECT_TRUE(ulozit.isDefault());
    EXPECT_EQ(d.w<QPushButton>("Tl_Storno").text(), "Storno");
}

TEST(Tudaje_dodavatele, TextyJakNapsane) {
    TDodavatel vstup;
    vstup.Nazev = "  Dřevo & syn s.r.o. ";
    vstup.Mesto = "110 00 Praha 1, Česko";
    vstup.Ucet = "0000123456789012345678"; // longer than the edit lets the user type
    vstup.SmerKod = "0800";
    vstup.Email = "<pošta@dřevo.cz>";
    Dialog d;
    d.okno.Napln(vstup);
    // Leading and trailing spaces are kept, so neither Napln nor Udaje may trim.
    EXPECT_EQ(d.w<QLineEdit>("Ed_Nazev").text(), vstup.Nazev);
    const TDodavatel vystup = d.okno.Udaje();
    EXPECT_EQ(vystup.Nazev, vstup.Nazev);
    EXPECT_EQ(vystup.Mesto, vstup.Mesto);
    EXPECT_EQ(vystup.Ucet, vstup.Ucet) << "uložená hodnota se nezkrátí";
    EXPECT_EQ(vystup.SmerKod, vstup.SmerKod);
    EXPECT_EQ(vystup.Email, vstup.Email);
    EXPECT_TRUE(vystup.Jmeno.isEmpty());
    EXPECT_TRUE(vystup.Osoba.isEmpty());

    // Every edit reaches its own field.
    for (const Kolonka& k : Kolonky) d.w<QLineEdit>(QString("Ed_") + k.klic).setText(k.klic);
    const TDodavatel vse = d.okno.Udaje();
    const QString pole[] = {vse.Nazev,      vse.Jmeno, vse.Ulice, vse.Mesto,   vse.ICO, vse.DIC,
                            vse.Registrace, vse.Banka, vse.Ucet,  vse.SmerKod, vse.BIC, vse.Tel,
                            vse.Mobil,      vse.Email, vse.WWW,   vse.Osoba};
    // pole lists the record's fields in Kolonky's order, and each edit was set to its own key, so
    // a mapping to the wrong field shows up as a mismatched key.
    for (size_t i = 0; i < std::size(Kolonky); ++i) EXPECT_EQ(pole[i], Kolonky[i].klic);
}

// The account takes its prefix with one dash ("19-2000145399"); the bank code only digits.
TEST(Tudaje_dodavatele, UcetSPredcislimASmerovyKodJenCislice) {
    struct Pripad {
        const char* edit;
        const char* napsano;
        const char* text;
    };
    // Expected results: the letter and the second dash are dropped and the account stops at 17
    // characters. In the bank code the x is dropped and five digits are cut to four. IČO is not
    // filtered and serves as a control.
    for (const Pripad& p : {Pripad{"Ed_Ucet", "12-34a5678901234567890", "12-34567890123456"},
                            {"Ed_Ucet", "19-2000-145399", "19-2000145399"},
                            {"Ed_SmerKod", "08x001", "0800"},
                            {"Ed_ICO", "12a", "12a"}}) {
        Dialog d;
        QLineEdit& edit = d.w<QLineEdit>(p.edit);
        Napis(edit, p.napsano);
        EXPECT_EQ(edit.text().toStdString(), p.text) << p.edit;
    }
}

} // namespace
