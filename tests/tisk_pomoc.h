#pragma once

// A main window with the report module in one temporary program folder that holds copies of
// the templates and localisation files, and a recorder of the modal windows a job shows.

#include "dialogs/interakce.h"
#include "hlavni_pomoc.h"
#include "printing/modul_fr_dm.h"
#include "report/report_localization.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tisk_pomoc {

inline QString ZdrojTisku() {
    return QStringLiteral(TARVOLIN_TEST_DATA "/../../printing/");
}

// The report engine's localisation files.
inline QString ZdrojLokalizace() {
    return QStringLiteral(TARVOLIN_TEST_DATA "/../../report/");
}

// Copies a template of printing/ ("Ses/Faktura.fr3") or a localisation file of the report
// engine ("Lokalizace/Czech.xml") into the program folder, as the build places them.
inline void Kopiruj(const QString& slozka, const QString& soubor) {
    QDir().mkpath(QFileInfo(slozka + "/" + soubor).path());
    QFile::remove(slozka + "/" + soubor);
    const QString zdroj = soubor.startsWith("Lokalizace/") ? ZdrojLokalizace() : ZdrojTisku();
    EXPECT_TRUE(QFile::copy(zdroj + soubor, slozka + "/" + soubor)) << soubor.toStdString();
}

inline void KopirujVse(const QString& slozka) {
    for (const char* soubor : {"Ses/Faktura.fr3", "Ses/DodaciList.fr3", "Ses/PrijmovyDoklad.fr3",
                               "Ses/PrehledFaktur.fr3", "Lokalizace/Czech.xml", "Lokalizace/Slovak.xml"})
        Kopiruj(slozka, soubor);
}

// The settings of a Czech supplier whose account gives a valid IBAN.
inline QByteArray NastaveniDodavatele(const QByteArray& jazyk = "Czech") {
    return "[Nastaveni]\nAktualniRok=2024\nVychoziMena=CZK\nJazyk=" + jazyk +
           "\n[Dodavatel]\nNazev=Střechy Novák s.r.o.\nUlice=Žitná 1234/56\nMesto=120 00 Praha 2\n"
           "ICO=27074358\nDIC=CZ27074358\nBanka=Česká spořitelna, a.s.\nUcet=19-2000145399\nSmerKod=0800\n";
}

// Cleans up the texts a test's module loaded.
struct BezLokalizace {
    ~BezLokalizace() { ReportLocalization::reset(); }
};

// The main window and the report module of one program folder.
struct TiskoveOkno : Okno {
    BezLokalizace uklid;
    std::unique_ptr<Tmodul_fr> modul;

    explicit TiskoveOkno(const QByteArray& nastaveni = NastaveniDodavatele(), bool sPredlohami = true)
        : Okno(nastaveni) {
        if (sPredlohami) KopirujVse(slozka.path());
        modul = std::make_unique<Tmodul_fr>(slozka.path());
    }
    Report& report() { return modul->frxReport1; }
    QString cesta(const QString& soubor) { return slozka.path() + "/" + soubor; }
};

// Answers a message box with one of its buttons, as a click does.
inline int Klikni(QDialog& okno, QMessageBox::StandardButton tlacitko) {
    auto* box = qobject_cast<QMessageBox*>(&okno);
    EXPECT_TRUE(box && box->button(tlacitko)) << okno.objectName().toStdString();
    if (box && box->button(tlacitko)) box->button(tlacitko)->click();
    return int(tlacitko);
}

// What one modal window was: its object name, caption and text (message boxes).
struct ZaznamOkna {
    QString jmeno;
    QString titulek;
    QString text;
};

// Records every modal window and answers it with `odpoved` (by default: a message box with
// OK, any other window as it stands).
class Zaznamnik {
public:
    explicit Zaznamnik(std::function<int(QDialog&)> odpoved = {})
        : m_odpoved(std::move(odpoved)) {
        Interakce::NastavScenar({
            [this](QDialog& okno) {
                auto* box = qobject_cast<QMessageBox*>(&okno);
                okna.append({okno.objectName(), okno.windowTitle(), box ? box->text() : QString()});
                if (m_odpoved) return m_odpoved(okno);
                return box ? int(QMessageBox::Ok) : okno.result();
            },
            [](const QUrl& adresa) {
                ADD_FAILURE() << "nečekané otevření " << adresa.toString().toStdString();
                return false;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
    // A window shown after the recorder is gone would be answered by nobody.
    ~Zaznamnik() {
        Interakce::NastavScenar({[](QDialog& okno) {
                                     ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                                     return int(QDialog::Rejected);
                                 },
                                 {},
                                 {}});
    }
    Zaznamnik(const Zaznamnik&) = delete;
    Zaznamnik& operator=(const Zaznamnik&) = delete;

    QStringList jmena() const {
        QStringList j;
        for (const ZaznamOkna& o : okna) j << o.jmeno;
        return j;
    }

    QList<ZaznamOkna> okna;

private:
    std::function<int(QDialog&)> m_odpoved;
};

} // namespace tisk_pomoc
