/*
 * Tests the program settings dialog and the supplier settings dialog, both opened from the main
 * window. The local Odpovedi installs scripted handlers: every message box is recorded as object
 * name and text and closed with OK, and any other dialog is counted and handed to a function the
 * test supplies, which fills it in and closes it. After each command the tests compare the
 * window's settings or supplier record, the default currency label and the key lines of the .ini
 * file in o.slozka, read back by KliceSouboru. The cases cover saving, cancelling, keeping keys
 * the dialog does not edit, empty required fields, an open invoice, a failed write and account
 * numbers.
 */
#include "app/hlavni_f.h"
#include "app/nastaveni.h"
#include "dialogs/interakce.h"
#include "printing/promenne_tisku.h"
#include "tests/hlavni_pomoc.h"
#include "tests/odpovedi_pomoc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the dialog of the command with `dialog` and every message box with OK, keeping what
// the boxes said.
struct Odpovedi {
    // Number of dialogs other than message boxes that were handed to the test function.
    int dialogu = 0;
    QStringList zpravy;
    explicit Odpovedi(std::function<void(QDialog&)> dialog) {
        Interakce::NastavScenar({
            [this, dialog](QDialog& okno) {
                if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
                    zpravy << box->objectName() + "|" + box->text();
                    box->button(QMessageBox::Ok)->click();
                    // Message boxes are answered here and never reach the test function.
                    return box->result();
                }
                ++dialogu;
                // The test function runs while the dialog is open and decides how it closes. The
                // dialog's result is returned as the outcome.
                dialog(okno);
                return okno.result();
            },
            [](const QUrl&) {
                // These commands are not expected to open an address or quit, so either one fails
                // the test.
                ADD_FAILURE() << "nečekané otevření";
                return false;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
};

QLineEdit& Ed(QDialog& okno, const char* nazev) {
    return Prvek<QLineEdit>(okno, nazev);
}

// The key lines of the settings file in file order, with the section before each key.
QStringList KliceSouboru(const QString& slozka) {
    QFile f(slozka + "/Tarvolin.ini");
    // A missing file gives one marker entry, so a comparison with the expected keys fails and
    // shows the reason.
    if (!f.open(QIODevice::ReadOnly)) return {"<soubor chybí>"};
    QStringList klice;
    QString sekce;
    for (const QByteArray& radek : f.readAll().split('\n')) {
        const QString r = QString::fromUtf8(radek).trimmed();
        // A section line sets the prefix for the keys below it. For example, [Dodavatel] followed
        // by Nazev=Firma gives Dodavatel/Nazev=Firma. Every line is trimmed at both ends and empty
        // lines are skipped.
        if (r.startsWith('['))
            sekce = r.mid(1, r.size() - 2);
        else if (!r.isEmpty())
            klice << sekce + "/" + r;
    }
    return klice;
}

QByteArray Obsah(const QString& slozka) {
    QFile f(slozka + "/Tarvolin.ini");
    // A missing file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Akce_NastaveniProgramu, UlozitZapiseZaznamSouborAPopisek) {
    Okno o;
    Odpovedi odpovedi([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Nastavení programu");
        // The dialog's parent must be the window given by Hlavni.
        EXPECT_EQ(d.parentWidget(), Hlavni) << "vlastníkem je hlavní okno";
        EXPECT_EQ(Ed(d, "Ed_VychoziMena").text(), "CZK");
        EXPECT_EQ(Prvek<QComboBox>(d, "CBox_FormaUhrady").currentText(), "PP");
        EXPECT_EQ(Ed(d, "Ed_DobaSplatnosti").text(), "14");
        EXPECT_EQ(Ed(d, "Ed_SazbaDPHZakl").text(), "0");
        EXPECT_EQ(Ed(d, "Ed_SazbaDPHSniz").text(), "0");
        EXPECT_FALSE(Prvek<QCheckBox>(d, "ChBox_ZaokrouhlovatCenuKUhrade").isChecked());
        // With the defaults untouched, the OK button is disabled.
        EXPECT_FALSE(Prvek<QPushButton>(d, "Tl_Ok").isEnabled());
        // The typed currency is stored in lowercase as typed, as the later checks show.
        Ed(d, "Ed_VychoziMena").setText("eu");
        Prvek<QComboBox>(d, "CBox_FormaUhrady").setCurrentIndex(1);
        Ed(d, "Ed_DobaSplatnosti").setText("30");
        Ed(d, "Ed_SazbaDPHZakl").setText("21");
        Ed(d, "Ed_SazbaDPHSniz").setText("12");
        Prvek<QCheckBox>(d, "ChBox_ZaokrouhlovatCenuKUhrade").click();
        Prvek<QPushButton>(d, "Tl_Ok").click();
    });
    // The current year is read before the dialog opens, because the dialog must leave it
    // unchanged.
    const int rok = o.h().Nastaveni().AktualniRok;
    o.akce("Akce_NastaveniProgramu")->trigger();
    EXPECT_EQ(odpovedi.dialogu, 1);
    EXPECT_TRUE(odpovedi.zpravy.isEmpty()) << odpovedi.zpravy.join('\n').toStdString();
    const TNastaveni& n = o.h().Nastaveni();
    EXPECT_EQ(n.VychoziMena, "eu");
    EXPECT_EQ(n.FormaUhrady, 1);
    EXPECT_EQ(n.DobaSplatnosti, 30);
    EXPECT_EQ(n.SazbaDPHZakl, 21);
    EXPECT_EQ(n.SazbaDPHSniz, 12);
    EXPECT_TRUE(n.ZaokrouhlovatCenuKUhrade);
    EXPECT_EQ(n.AktualniRok, rok);
    EXPECT_EQ(n.Jazyk, "Czech");
    EXPECT_EQ(o.w<QLabel>("La_uhrada_vych_mena")->text(), "Úhrada v eu");
    // When the file did not exist before, only the six keys the dialog edits are written, in this
    // order. The year and the language are left out.
    EXPECT_EQ(KliceSouboru(o.slozka.path()),
              QStringList({"Nastaveni/VychoziMena=eu", "Nastaveni/FormaUhrady=1",
                           "Nastaveni/DobaSplatnosti=30", "Nastaveni/SazbaDPHZakl=21",
                           "Nastaveni/SazbaDPHSniz=12", "Nastaveni/ZaokrouhlovatCenuKUhrade=1"}));
    EXPECT_FALSE(Obsah(o.slozka.path()).startsWith("\xEF\xBB\xBF")) << "bez BOM";

    // The next start reads what was confirmed, and a blank editor takes it.
    Interakce::ZrusScenar();
    // A second main window built from the same folder reads the saved file. Payment form index 1
    // shows as H in its blank editor and the currency shows as eu.
    THlavni znovu(o.slozka.path());
    EXPECT_EQ(znovu.Nastaveni().FormaUhrady, 1);
    EXPECT_EQ(znovu.Nastaveni().VychoziMena, "eu");
    EXPECT_EQ(znovu.findChild<QComboBox*>("CB_forma_uhrady")->currentText(), "H");
    EXPECT_EQ(znovu.findChild<QLineEdit*>("Ed_mena")->text(), "eu");
}

TEST(Akce_NastaveniProgramu, StornoNicNemeni) {
    // The settings file for the pass that has one; the first pass starts with no file.
    const QByteArray puvodni = "[Nastaveni]\nVychoziMena=EUR\nDobaSplatnosti=10\n";
    for (const bool sSouborem : {false, true}) {
        Okno o(sSouborem ? puvodni : QByteArray());
        const TNastaveni pred = o.h().Nastaveni();
        Odpovedi odpovedi([](QDialog& d) {
            for (const char* edit :
                 {"Ed_VychoziMena", "Ed_DobaSplatnosti", "Ed_SazbaDPHZakl", "Ed_SazbaDPHSniz"})
                Ed(d, edit).clear();
            Prvek<QPushButton>(d, "Tl_Storno").click();
        });
        o.akce("Akce_NastaveniProgramu")->trigger();
        EXPECT_EQ(odpovedi.dialogu, 1);
        EXPECT_TRUE(odpovedi.zpravy.isEmpty());
        // Cancel neither creates the file nor rewrites it, so existing content stays byte for
        // byte.
        EXPECT_EQ(QFile::exists(o.slozka.path() + "/Tarvolin.ini"), sSouborem);
        if (sSouborem) {
            EXPECT_EQ(Obsah(o.slozka.path()), puvodni);
        }
        EXPECT_EQ(o.h().Nastaveni().VychoziMena, pred.VychoziMena);
        EXPECT_EQ(o.h().Nastaveni().DobaSplatnosti, pred.DobaSplatnosti);
        EXPECT_EQ(o.w<QLabel>("La_uhrada_vych_mena")->text(), "Úhrada v " + pred.VychoziMena);
    }
}

TEST(Akce_NastaveniProgramu, OstatniKliceSouboruZustanou) {
    // The section name is upper case. The file has a language and a year that the dialog does not
    // edit, a payment form of 5, and a second section.
    Okno o("[NASTAVENI]\nAktualniRok=2030\nJazyk=Slovak\nFormaUhrady=5\n[Dodavatel]\nNazev=Firma\n");
    Odpovedi odpovedi([](QDialog& d) {
        // Payment form 5 matches no combo entry, so no entry is selected.
        EXPECT_EQ(Prvek<QComboBox>(d, "CBox_FormaUhrady").currentIndex(), -1);
        // Changed and changed back: still a change.
        QLineEdit& dny = Ed(d, "Ed_DobaSplatnosti");
        dny.setText("1");
        dny.setText("14");
        Prvek<QPushButton>(d, "Tl_Ok").click();
    });
    o.akce("Akce_NastaveniProgramu")->trigger();
    // Saving with nothing selected stores -1 as the payment form.
    EXPECT_EQ(o.h().Nastaveni().FormaUhrady, -1);
    EXPECT_EQ(o.h().Nastaveni().Jazyk, "Slovak");
    // Keys already present keep their place and the section keeps its spelling. Added keys follow
    // them inside that section, before the Dodavatel section.
    EXPECT_EQ(KliceSouboru(o.slozka.path()),
              QStringList({"NASTAVENI/AktualniRok=2030", "NASTAVENI/Jazyk=Slovak", "NASTAVENI/FormaUhrady=-1",
                           "NASTAVENI/VychoziMena=CZK", "NASTAVENI/DobaSplatnosti=14",
                           "NASTAVENI/SazbaDPHZakl=0", "NASTAVENI/SazbaDPHSniz=0",
                           "NASTAVENI/ZaokrouhlovatCenuKUhrade=0", "Dodavatel/Nazev=Firma"}));
}

TEST(Akce_NastaveniProgramu, PrazdnaKolonkaNechaDialogOtevreny) {
    Okno o;
    int pokusu = 0;
    Odpovedi odpovedi([&pokusu](QDialog& d) {
        Ed(d, "Ed_VychoziMena").clear();
        Prvek<QPushButton>(d, "Tl_Ok").click();
        // After the empty-field message the dialog is still open and not accepted, so the same
        // function can correct the field and click OK again.
        EXPECT_NE(d.result(), QDialog::Accepted);
        ++pokusu;
        Ed(d, "Ed_VychoziMena").setText("EUR");
        Ed(d, "Ed_DobaSplatnosti").clear();
        Prvek<QPushButton>(d, "Tl_Ok").click();
        ++pokusu;
        Ed(d, "Ed_DobaSplatnosti").setText("7");
        Prvek<QPushButton>(d, "Tl_Ok").click();
    });
    o.akce("Akce_NastaveniProgramu")->trigger();
    // Both failed clicks returned control here, and the function ran to its end.
    EXPECT_EQ(pokusu, 2);
    // Each empty required field gets its own message, in the order the fields were emptied.
    EXPECT_EQ(odpovedi.zpravy, QStringList({"Informace|Musí být vyplněná kolonka \"Označení měny\"!",
                                            "Informace|Musí být vyplněná kolonka \"Doba splatnosti\"!"}));
    EXPECT_EQ(o.h().Nastaveni().VychoziMena, "EUR");
    EXPECT_EQ(o.h().Nastaveni().DobaSplatnosti, 7);
}

TEST(Akce_NastaveniProgramu, OtevrenaFakturaZustaneJakByla) {
    Okno o;
    o.Otevri();
    o.ed("Ed_mena")->setText("USD");
    o.w<QSpinBox>("Ed_SazbaDPHZakl")->setValue(21);
    o.w<QSpinBox>("Ed_SazbaDPHSniz")->setValue(15);
    // Clears the change flag so the check at the end can show the settings dialog marked nothing.
    o.h().ZrusZmenu();
    // A snapshot of the editor taken before the settings change and compared field by field
    // afterwards.
    const SnimekFaktury pred = o.h().SnimekEditoru();
    Odpovedi odpovedi([](QDialog& d) {
        Ed(d, "Ed_VychoziMena").setText("EUR");
        Ed(d, "Ed_SazbaDPHZakl").setText("20");
        Ed(d, "Ed_SazbaDPHSniz").setText("10");
        Prvek<QComboBox>(d, "CBox_FormaUhrady").setCurrentIndex(1);
        Prvek<QCheckBox>(d, "ChBox_ZaokrouhlovatCenuKUhrade").click();
        Prvek<QPushButton>(d, "Tl_Ok").click();
    });
    o.akce("Akce_NastaveniProgramu")->trigger();
    EXPECT_EQ(o.h().Nastaveni().SazbaDPHZakl, 20);
    const SnimekFaktury po = o.h().SnimekEditoru();
    // The new defaults reach the settings record only. The open invoice keeps USD, its payment
    // form, its rates of 21 and 15, its rounding and its recap, and stays unchanged. Only the
    // default currency label follows the new value.
    EXPECT_EQ(po.mena, "USD");
    EXPECT_EQ(po.forma_uhrady, pred.forma_uhrady);
    EXPECT_EQ(po.sazba_dph_zakl, 21);
    EXPECT_EQ(po.sazba_dph_sniz, 15);
    EXPECT_EQ(po.zaokrouhlovat, pred.zaokrouhlovat);
    EXPECT_EQ(po.rekapitulace, pred.rekapitulace);
    EXPECT_FALSE(o.h().JeZmeneno());
    EXPECT_EQ(o.w<QLabel>("La_uhrada_vych_mena")->text(), "Úhrada v EUR");
}

TEST(Akce_NastaveniProgramu, NezapsanySouborUkazeChybuZaznamPlati) {
    Okno o;
    // Something in the file's place that cannot be replaced.
    ASSERT_TRUE(QDir(o.slozka.path()).mkdir("Tarvolin.ini"));
    Odpovedi odpovedi([](QDialog& d) {
        Ed(d, "Ed_VychoziMena").setText("EUR");
        Prvek<QPushButton>(d, "Tl_Ok").click();
    });
    o.akce("Akce_NastaveniProgramu")->trigger();
    // The failed write is reported once, through an error dialog that names the file.
    ASSERT_EQ(odpovedi.zpravy.size(), 1);
    EXPECT_TRUE(odpovedi.zpravy.first().startsWith("ChybovyDialog|"))
        << odpovedi.zpravy.first().toStdString();
    EXPECT_TRUE(odpovedi.zpravy.first().contains("Tarvolin.ini"));
    // The record and the label take the new value even though the file was not written.
    EXPECT_EQ(o.h().Nastaveni().VychoziMena, "EUR");
    EXPECT_EQ(o.w<QLabel>("La_uhrada_vych_mena")->text(), "Úhrada v EUR");
}

TEST(Akce_NastaveniDodavatele, UlozitZapiseVsechSestnactKlicu) {
    // Before the dialog runs, the supplier section holds only Nazev and ICO.
    Okno o("[Nastaveni]\nAktualniRok=2026\n[Dodavatel]\nNazev=Stará\nICO=1\n");
    Odpovedi odpovedi([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Nastavení údajů dodavatele");
        EXPECT_EQ(d.parentWidget(), Hlavni);
        EXPECT_EQ(Ed(d, "Ed_Nazev").text(), "Stará");
        EXPECT_EQ(Ed(d, "Ed_ICO").text(), "1");
        // With the file present, OK is enabled before any edit.
        EXPECT_TRUE(Prvek<QPushButton>(d, "Tl_Ok").isEnabled());
        Ed(d, "Ed_Nazev").setText("  Truhlářství Dub ");
        Ed(d, "Ed_ICO").clear();
        Ed(d, "Ed_Ucet").setText("123456789");
        Ed(d, "Ed_SmerKod").setText("0800");
        Ed(d, "Ed_Email").setText("dub@example.cz");
        Prvek<QPushButton>(d, "Tl_Ok").click();
    });
    o.akce("Akce_NastaveniDodavatele")->trigger();
    EXPECT_EQ(odpovedi.dialogu, 1);
    EXPECT_TRUE(odpovedi.zpravy.isEmpty());
    const TDodavatel& d = o.h().Dodavatel();
    EXPECT_EQ(d.Nazev, "  Truhlářství Dub ") << "záznam drží text jak napsaný";
    EXPECT_EQ(d.ICO, "");
    EXPECT_EQ(d.Ucet, "123456789");
    EXPECT_EQ(d.SmerKod, "0800");
    EXPECT_EQ(d.Email, "dub@example.cz");
    // New keys follow the existing ones of the section; KliceSouboru drops the trailing blank.
    QStringList klice = KliceSouboru(o.slozka.path());
    EXPECT_EQ(klice.takeFirst(), "Nastaveni/AktualniRok=2026");
    // All sixteen supplier keys are written: the two existing ones first, then the rest. A cleared
    // field is written with an empty value.
    EXPECT_EQ(klice,
              QStringList({"Dodavatel/Nazev=  Truhlářství Dub", "Dodavatel/ICO=", "Dodavatel/Jmeno=",
                           "Dodavatel/Ulice=", "Dodavatel/Mesto=", "Dodavatel/DIC=", "Dodavatel/Registrace=",
                           "Dodavatel/Banka=", "Dodavatel/Ucet=123456789", "Dodavatel/SmerKod=0800",
                           "Dodavatel/BIC=", "Dodavatel/Tel=", "Dodavatel/Mobil=",
                           "Dodavatel/Email=dub@example.cz", "Dodavatel/WWW=", "Dodavatel/Osoba="}));
}

TEST(Akce_NastaveniDodavatele, UcetSPredcislimJakNapsany) {
    // An account stored as plain digits is shown as it is and typed over with its prefix; the
    // invoice prints it as typed and the IBAN reads the prefix apart from the number.
    Okno o("[Nastaveni]\nAktualniRok=2026\n[Dodavatel]\nUcet=2000145399\nSmerKod=0800\n");
    Odpovedi odpovedi([](QDialog& d) {
        QLineEdit& ucet = Ed(d, "Ed_Ucet");
        // Stored plain digits are shown with no prefix.
        EXPECT_EQ(ucet.text(), "2000145399");
        ucet.setFocus();
        ucet.selectAll();
        // Real key clicks over the selection, followed by a mouse click on OK, go through the same
        // events a user would cause.
        QTest::keyClicks(&ucet, "19-2000145399");
        EXPECT_EQ(ucet.text(), "19-2000145399");
        QTest::mouseClick(&Prvek<QPushButton>(d, "Tl_Ok"), Qt::LeftButton);
    });
    o.akce("Akce_NastaveniDodavatele")->trigger();
    EXPECT_EQ(odpovedi.dialogu, 1);
    EXPECT_EQ(o.h().Dodavatel().Ucet, "19-2000145399");
    EXPECT_TRUE(KliceSouboru(o.slozka.path()).contains("Dodavatel/Ucet=19-2000145399"));

    o.Otevri();
    SnimekFaktury faktura = o.h().SnimekEditoru();
    faktura.datum_vystaveni = faktura.datum_zdan_plneni = faktura.datum_splatnosti = QDate(2026, 12, 28);
    const PlatbaFaktury platba = PlatbaKTisku(faktura, o.h().Nastaveni(), o.h().Dodavatel());
    // Worked IBAN: after the country code and check digits come bank code 0800, then prefix 19
    // padded to 000019, then number 2000145399.
    EXPECT_EQ(platba.iban, "CZ6508000000192000145399");
    EXPECT_TRUE(platba.ibanSpravny);
    QStringList ucty;
    for (const PromennaTisku& promenna :
         PromenneTisku(faktura, o.h().Dodavatel(), platba, "Faktura", "Faktura"))
        if (promenna.first == "DodavUcet") ucty << promenna.second;
    // The printed account is the text as typed, a slash and the bank code, all in single quotes.
    EXPECT_EQ(ucty, QStringList{"'19-2000145399/0800'"});
}

TEST(Akce_NastaveniDodavatele, StornoNicNemeniOkBezZmenyZapiseVse) {
    Okno o;
    Odpovedi storno([](QDialog& d) {
        Ed(d, "Ed_Nazev").setText("Nová");
        // Cancelling after an edit leaves the supplier name empty and creates no file.
        Prvek<QPushButton>(d, "Tl_Storno").click();
    });
    o.akce("Akce_NastaveniDodavatele")->trigger();
    EXPECT_EQ(o.h().Dodavatel().Nazev, "");
    EXPECT_FALSE(QFile::exists(o.slozka.path() + "/Tarvolin.ini"));

    // OK with no edit still writes the whole section.
    Odpovedi ok([](QDialog& d) { Prvek<QPushButton>(d, "Tl_Ok").click(); });
    o.akce("Akce_NastaveniDodavatele")->trigger();
    const QStringList klice = KliceSouboru(o.slozka.path());
    // With no file before, the section holds exactly sixteen keys, with Nazev first and Osoba
    // last.
    ASSERT_EQ(klice.size(), 16) << klice.join('\n').toStdString();
    EXPECT_EQ(klice.first(), "Dodavatel/Nazev=");
    EXPECT_EQ(klice.last(), "Dodavatel/Osoba=");
}

} // namespace
