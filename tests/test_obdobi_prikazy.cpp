/*
 * Tests the main window's two period commands, founding a new period and switching to an existing
 * one, and the pure helpers that compute the proposed year and order the list of choices. Each
 * window test builds a program folder with Obdobi and creates an Odpovedi with scripted answers
 * before triggering the action, so every dialog the command opens is answered in turn. It then
 * checks the dialogs that appeared, the in-memory settings, the year panel, the period folders and
 * the exact bytes of the settings file. Failure paths come from a folder name that does not fit an
 * int and from making the settings file read-only.
 */
#include "app/nastaveni.h"
#include "app/obdobi_prikazy.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "odpovedi_pomoc.h"
#include "tests/hlavni_pomoc.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing settings file reads as
// having no content instead of stopping the test.
QByteArray Obsah(const QString& cesta) {
    QFile f(cesta);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// A program folder with the current period in its settings file and the given period folders,
// made after the window, which lists them only when a command runs.
struct Obdobi : Okno {
    // mkpath also succeeds for a folder that already exists, so a listed period may repeat one the
    // base window made.
    Obdobi(const QByteArray& nastaveni, const QStringList& slozky)
        : Okno(nastaveni) {
        for (const QString& s : slozky) QDir(slozka.path()).mkpath(s);
    }
    // Builds a one-section settings text. For 2024 it is "[Nastaveni]\nAktualniRok=2024\n", which
    // is the exact content the later checks compare against when the file must stay unchanged.
    Obdobi(int aktualni, const QStringList& slozky)
        : Obdobi("[Nastaveni]\nAktualniRok=" + QByteArray::number(aktualni) + "\n", slozky) {}

    // Reads the file from disk rather than from the window, so a change that lives only in memory
    // shows up as a mismatch.
    std::string Nastaveni() const { return Obsah(hlavni->Slozka() + "Tarvolin.ini").toStdString(); }
    QString Panel() { return w<QLabel>("Pa_AktualniRok")->text(); }
    bool JeSlozka(const QString& obdobi) const { return QFileInfo(hlavni->Slozka() + obdobi).isDir(); }
};

// Chooses the option with the given text in the choice of periods and confirms it.
Odpovedi::Krok Vyber(const QString& obdobi) {
    // Every radio button whose text matches is checked. EXPECT rather than ASSERT records a
    // missing option without leaving the callback, so the dialog is still confirmed and the
    // command can finish.
    return Potvrd([obdobi](QDialog& okno) {
        bool nalezeno = false;
        for (QRadioButton* volba : okno.findChildren<QRadioButton*>())
            if (volba->text() == obdobi) {
                volba->setChecked(true);
                nalezeno = true;
            }
        EXPECT_TRUE(nalezeno) << obdobi.toStdString();
    });
}

// The new year is one past the larger of the current year and the highest numeric folder. For
// example, 2030 with only "2025" gives 2031, an empty list gives current + 1, and "02030" counts
// as 2030, so the last case gives 2031.
TEST(RokNovehoObdobi, RokPoNejvetsimZnamem) {
    struct Pripad {
        int aktualni;
        QStringList obdobi;
        int novy;
    };
    for (const Pripad& p : {Pripad{2024, {"2023", "2024", "2025"}, 2026},
                            {2030, {"2025"}, 2031},
                            {2024, {"2024"}, 2025},
                            {2024, {}, 2025},
                            {2024, {"0815", "02030"}, 2031}})
        EXPECT_EQ(RokNovehoObdobi(p.aktualni, p.obdobi), p.novy) << p.obdobi.join(',').toStdString();
}

// A folder name beyond the int range must fail with a message quoting that name. A current year or
// a folder equal to INT_MAX must also fail, because adding one would overflow.
TEST(RokNovehoObdobi, SlozkaMimoRozsahRokuJeChyba) {
    try {
        RokNovehoObdobi(2024, {"2024", "99999999999"});
        ADD_FAILURE() << "bez chyby";
    } catch (const Chyba& chyba) {
        EXPECT_TRUE(chyba.Zprava().contains("„99999999999“")) << chyba.Zprava().toStdString();
    }
    EXPECT_THROW(RokNovehoObdobi(INT_MAX, {}), Chyba);
    EXPECT_THROW(RokNovehoObdobi(2024, {QString::number(INT_MAX)}), Chyba);
}

// MoznostiObdobi reverses the listed order, so the last-listed period is on top. IndexObdobi gives
// the current year's position in that list, or -1 when it is absent. For example, {"2023","2025"}
// with 2023 gives {"2025","2023"} and index 1.
TEST(MoznostiObdobi, PosledniVypsaneNahoreAktualniVybrane) {
    struct Pripad {
        QStringList obdobi;
        int aktualni;
        QStringList moznosti;
        int index;
    };
    for (const Pripad& p : {Pripad{{"2023", "2024", "2025"}, 2024, {"2025", "2024", "2023"}, 1},
                            {{"2023", "2025"}, 2024, {"2025", "2023"}, -1},
                            {{"2023", "2025"}, 2023, {"2025", "2023"}, 1},
                            {{}, 2024, {}, -1}}) {
        const QStringList moznosti = MoznostiObdobi(p.obdobi);
        EXPECT_EQ(moznosti, p.moznosti);
        EXPECT_EQ(IndexObdobi(moznosti, p.aktualni), p.index) << p.obdobi.join(',').toStdString();
    }
}

// The highest folder is 2025, so the proposal is 2026. A single Ano confirms it, and every place
// that holds the year must then agree: memory, folder, panel and file.
TEST(ZalozeniNovehoObdobi, AnoZalozi2026) {
    Obdobi o(2024, {"2023", "2024", "2025"});
    Odpovedi odpovedi({Ano()});
    o.akce("Akce_ZalozeniNovehoObdobi")->trigger();
    // ASSERT, because the following lines index okna[0].
    ASSERT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(odpovedi.okna[0].nazev, "Dotaz");
    EXPECT_EQ(odpovedi.okna[0].titulek, "Založení nového období");
    EXPECT_EQ(odpovedi.okna[0].text, "Opravdu chcete založit nové období (2026)?");
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2026);
    EXPECT_TRUE(o.JeSlozka("2026"));
    EXPECT_EQ(o.Panel(), "2026");
    EXPECT_EQ(o.Nastaveni(), "[Nastaveni]\nAktualniRok=2026\n");
    // The next start works in the new period.
    TNastaveni nastaveni;
    TDodavatel dodavatel;
    NactiNastaveni(o.h().Slozka(), nastaveni, dodavatel);
    EXPECT_EQ(nastaveni.AktualniRok, 2026);
}

// Folder names that are not plain digits ("Ses", "2030a", ".2099") are ignored, so the third case
// still proposes 2025.
TEST(ZalozeniNovehoObdobi, NavrhovanyRok) {
    struct Pripad {
        int aktualni;
        QStringList slozky;
        const char* text;
    };
    for (const Pripad& p :
         {Pripad{2030, {"2025"}, "Opravdu chcete založit nové období (2031)?"},
          {2024, {}, "Opravdu chcete založit nové období (2025)?"},
          {2024, {"2024", "Ses", "2030a", ".2099"}, "Opravdu chcete založit nové období (2025)?"}}) {
        Obdobi o(p.aktualni, p.slozky);
        // Taken before the command, so the answer No can be shown to leave the file byte for byte
        // unchanged.
        const std::string predtim = o.Nastaveni();
        Odpovedi odpovedi({Ne()});
        o.akce("Akce_ZalozeniNovehoObdobi")->trigger();
        EXPECT_EQ(odpovedi.Texty(), QStringList({p.text}));
        // The answer No changes nothing.
        EXPECT_EQ(o.h().Nastaveni().AktualniRok, p.aktualni);
        EXPECT_EQ(o.Panel(), QString::number(p.aktualni));
        EXPECT_EQ(o.Nastaveni(), predtim);
        EXPECT_FALSE(o.JeSlozka(QString::number(p.aktualni + 1)));
    }
}

// With no settings file the year comes from whatever the window started with. DotazNaNoveObdobi
// builds the expected question from it, so the test does not fix a year. Confirming must create
// the file with exactly one section.
TEST(ZalozeniNovehoObdobi, BezSouboruNastaveniVytvoriJedinouSekci) {
    Okno o;
    const int rok = o.h().Nastaveni().AktualniRok;
    Odpovedi odpovedi({Ano()});
    o.akce("Akce_ZalozeniNovehoObdobi")->trigger();
    EXPECT_EQ(odpovedi.Texty(), QStringList({DotazNaNoveObdobi(rok + 1)}));
    EXPECT_EQ(Obsah(o.h().Slozka() + "Tarvolin.ini"),
              "[NASTAVENI]\nAktualniRok=" + QByteArray::number(rok + 1) + "\n");
}

// The scan fails before any question is asked. The single window is the error dialog, answered
// with Ok, and the year stays 2024.
TEST(ZalozeniNovehoObdobi, SlozkaMimoRozsahRokuNicNezmeni) {
    Obdobi o(2024, {"2024", "99999999999"});
    Odpovedi odpovedi({Ok()});
    o.akce("Akce_ZalozeniNovehoObdobi")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(odpovedi.okna[0].nazev, "ChybovyDialog");
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2024);
    EXPECT_EQ(o.Panel(), "2024");
}

// The settings file cannot be written: the window works in the new period for this run and says
// so, and the year panel shows the period it works in.
TEST(ZalozeniNovehoObdobi, NezapsaneNastaveniPlatiDoKonceBehu) {
    Obdobi o(2024, {"2024"});
    const QString ini = o.h().Slozka() + "Tarvolin.ini";
    // The file is made read-only for everyone so the write fails. The answers are Ano for the
    // question and Ok for the error that follows.
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Odpovedi odpovedi({Ano(), Ok()});
    o.akce("Akce_ZalozeniNovehoObdobi")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    EXPECT_TRUE(odpovedi.okna[1].text.contains("Tarvolin.ini")) << odpovedi.okna[1].text.toStdString();
    EXPECT_TRUE(odpovedi.okna[1].text.contains("Období 2025 platí jen do ukončení programu"))
        << odpovedi.okna[1].text.toStdString();
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2025);
    EXPECT_EQ(o.Panel(), "2025");
    EXPECT_TRUE(o.JeSlozka("2025"));
    // The new folder exists and the run uses 2025, but the file on disk still names 2024.
    EXPECT_EQ(o.Nastaveni(), "[Nastaveni]\nAktualniRok=2024\n");
}

// With only one period the command only informs, and no choice is offered.
TEST(ZmenaObdobi, JedineObdobiJenOznami) {
    Obdobi o(2024, {"2024"});
    Odpovedi odpovedi({Ok()});
    o.akce("Akce_ZmenaObdobi")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(odpovedi.okna[0].nazev, "Zprava");
    EXPECT_EQ(odpovedi.okna[0].titulek, "Tarvolin");
    EXPECT_EQ(odpovedi.okna[0].text,
              "Aktuálně je založeno pouze jedno období (2024) a toto období je nastaveno.");
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2024);
}

// The current period is marked with brackets in the list. Storno closes the choice with nothing
// written.
TEST(ZmenaObdobi, NabidkaOdNejnovejsihoSVybranymAktualnim) {
    Obdobi o(2024, {"2023", "2024", "2025"});
    Odpovedi odpovedi({Storno()});
    o.akce("Akce_ZmenaObdobi")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(odpovedi.okna[0].nazev, "VyberMoznosti");
    EXPECT_EQ(odpovedi.okna[0].titulek, "Změna období");
    EXPECT_EQ(odpovedi.okna[0].text, "Vyberte období z možností...");
    EXPECT_EQ(odpovedi.okna[0].moznosti, QStringList({"2025", "[2024]", "2023"}));
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2024);
    EXPECT_EQ(o.Nastaveni(), "[Nastaveni]\nAktualniRok=2024\n");
}

// Choosing the period already set opens a second, informing window and writes nothing.
TEST(ZmenaObdobi, VybraneAktualniObdobiJenOznami) {
    Obdobi o(2024, {"2023", "2024", "2025"});
    Odpovedi odpovedi({Vyber("2024"), Ok()});
    o.akce("Akce_ZmenaObdobi")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "Zprava");
    EXPECT_EQ(odpovedi.okna[1].text, "Vybrali jste období 2024 avšak toto období je aktuálně nastavené.");
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2024);
    EXPECT_EQ(o.Nastaveni(), "[Nastaveni]\nAktualniRok=2024\n");
}

// The settings carry extra keys and a second section, to show that switching rewrites only
// AktualniRok.
TEST(ZmenaObdobi, PrepnutiNa2023) {
    Obdobi o("[Nastaveni]\nAktualniRok=2024\nVychoziMena=EUR\n[Dodavatel]\nNazev=Firma\n",
             {"2023", "2024", "2025"});
    Odpovedi odpovedi({Vyber("2023")});
    o.akce("Akce_ZmenaObdobi")->trigger();
    // Exactly one window: the choice itself, with no confirmation or message after a successful
    // switch.
    EXPECT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2023);
    EXPECT_EQ(o.h().Nastaveni().VychoziMena, "EUR");
    EXPECT_EQ(o.Panel(), "2023");
    // The other keys stay as they were; the next start works in 2023.
    TNastaveni nastaveni;
    TDodavatel dodavatel;
    NactiNastaveni(o.h().Slozka(), nastaveni, dodavatel);
    EXPECT_EQ(nastaveni.AktualniRok, 2023);
    EXPECT_EQ(nastaveni.VychoziMena, "EUR");
    EXPECT_EQ(dodavatel.Nazev, "Firma");
}

// The current period's folder was deleted while the program runs: nothing is preselected, and
// neither Cancel nor OK without a choice changes anything.
TEST(ZmenaObdobi, ChybejiciAktualniObdobiBezVyberu) {
    // Potvrd() with no step confirms the dialog without checking any option.
    for (const char* odpoved : {"storno", "ok bez výběru"}) {
        Obdobi o(2024, {"2023", "2025"});
        // The folder is deleted after the window exists, so the list shows only the two remaining
        // periods and none is in brackets.
        QDir(o.h().Slozka() + "2024").removeRecursively();
        Odpovedi odpovedi({QString(odpoved) == "storno" ? Storno() : Potvrd()});
        o.akce("Akce_ZmenaObdobi")->trigger();
        ASSERT_EQ(odpovedi.okna.size(), 1u) << odpoved;
        EXPECT_EQ(odpovedi.okna[0].moznosti, QStringList({"2025", "2023"})) << odpoved;
        EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2024) << odpoved;
        EXPECT_EQ(o.Panel(), "2024");
        EXPECT_EQ(o.Nastaveni(), "[Nastaveni]\nAktualniRok=2024\n");
    }
}

TEST(ZmenaObdobi, NezapsaneNastaveniPlatiDoKonceBehu) {
    Obdobi o(2024, {"2023", "2024"});
    // Only the owner may read and nobody may write, so saving the switch fails after the choice is
    // confirmed with Ok.
    QFile::setPermissions(o.h().Slozka() + "Tarvolin.ini", QFile::ReadOwner);
    Odpovedi odpovedi({Vyber("2023"), Ok()});
    o.akce("Akce_ZmenaObdobi")->trigger();
    ASSERT_EQ(odpovedi.okna.size(), 2u);
    EXPECT_EQ(odpovedi.okna[1].nazev, "ChybovyDialog");
    EXPECT_TRUE(odpovedi.okna[1].text.contains("Období 2023 platí jen do ukončení programu"));
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2023);
    EXPECT_EQ(o.Panel(), "2023");
    EXPECT_EQ(o.Nastaveni(), "[Nastaveni]\nAktualniRok=2024\n");
}

// The year is derived from today so the test works in any year. With empty settings content, the
// file written after the switch has a single section.
TEST(ZmenaObdobi, BezSouboruNastaveniVytvoriJedinouSekci) {
    const QString loni = QString::number(RokDnes() - 1);
    Obdobi o(QByteArray(), {loni});
    Odpovedi odpovedi({Vyber(loni)});
    o.akce("Akce_ZmenaObdobi")->trigger();
    EXPECT_EQ(odpovedi.okna.size(), 1u);
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, RokDnes() - 1);
    EXPECT_EQ(o.Nastaveni(), "[NASTAVENI]\nAktualniRok=" + loni.toStdString() + "\n");
}

// With an invoice open, neither command opens any dialog or changes the year. An empty Odpovedi
// queue makes any window show up in okna.
TEST(ObdobiPrikazy, SOtevrenouFakturouNedostupne) {
    Obdobi o(2024, {"2023", "2024"});
    o.Otevri();
    for (const char* akce : {"Akce_ZalozeniNovehoObdobi", "Akce_ZmenaObdobi"}) {
        Odpovedi odpovedi;
        o.akce(akce)->trigger();
        EXPECT_TRUE(odpovedi.okna.empty()) << akce;
    }
    EXPECT_EQ(o.h().Nastaveni().AktualniRok, 2024);
}

} // namespace
