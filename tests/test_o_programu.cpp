/*
 * Tests ZobrazOProgramu, the about box. Okno installs an Interakce scenario whose dialog handler
 * counts showings, runs the test's action on the dialog and stores its result. The URL handler
 * records each address instead of opening it. The checks therefore run inside the dialog handler
 * while ZobrazOProgramu is still running, and each action has to close the dialog so the call can
 * return.
 */
#include "dialogs/interakce.h"
#include "dialogs/o_programu.h"
#include "tests/odpovedi_pomoc.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the about box with `akce` as the user; returns how often it was shown and what it opened.
struct Okno {
    // pocet counts how often the dialog handler ran, vysledek is the dialog result after the
    // action, and otevreno lists the addresses passed to the URL handler.
    int pocet = 0;
    int vysledek = -1;
    QStringList otevreno;
    void Spust(std::function<void(QDialog&)> akce) {
        Interakce::NastavScenar({
            [this, akce](QDialog& okno) {
                ++pocet;
                akce(okno);
                vysledek = okno.result();
                return vysledek;
            },
            [this](const QUrl& adresa) {
                otevreno << adresa.toString();
                return true;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
        // The program name and version given here must reappear in the title and version labels.
        ZobrazOProgramu("Tarvolin", "2026.1.27");
    }
};

// Checks the fixed 550×189 size, white background, label texts and positions, title font and
// colours, and the OK button; each label has to be at least as wide as its size hint, so no text
// is clipped.
TEST(ZobrazOProgramu, TextyAMista) {
    Okno o;
    o.Spust([](QDialog& okno) {
        EXPECT_EQ(okno.windowTitle(), "O programu");
        EXPECT_EQ(okno.size(), QSize(550, 189));
        EXPECT_EQ(okno.minimumSize(), okno.maximumSize());
        EXPECT_EQ(okno.palette().color(QPalette::Window), QColor(Qt::white));
        struct Pripad {
            const char* nazev;
            const char* text;
            int vlevo, nahore;
        };
        for (const Pripad& p : {Pripad{"La_Titul", "Tarvolin", 48, 16},
                                {"La_VerzeProgramu", "Verze programu:", 48, 72},
                                {"La_CisloVerze", "2026.1.27", 188, 72},
                                {"La_DomovskaStranka", "Domovská stránka:", 48, 96},
                                {"La_URL", "https://www.tarvolin.cz/", 188, 96}}) {
            auto& popisek = Prvek<QLabel>(okno, p.nazev);
            EXPECT_EQ(popisek.text().toStdString(), p.text);
            EXPECT_EQ(popisek.pos(), QPoint(p.vlevo, p.nahore)) << p.nazev;
            EXPECT_GE(popisek.width(), popisek.sizeHint().width()) << p.nazev << " celý";
        }
        const QFont titul = Prvek<QLabel>(okno, "La_Titul").font();
        EXPECT_EQ(titul.pointSize(), 24);
        EXPECT_TRUE(titul.bold());
        EXPECT_TRUE(titul.italic());
        EXPECT_EQ(Prvek<QLabel>(okno, "La_Titul").palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        auto& odkaz = Prvek<QLabel>(okno, "La_URL");
        EXPECT_TRUE(odkaz.font().underline());
        EXPECT_EQ(odkaz.palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
        EXPECT_EQ(odkaz.cursor().shape(), Qt::PointingHandCursor);
        auto& ok = Prvek<QPushButton>(okno, "Tl_Ok");
        EXPECT_EQ(ok.text(), "Ok");
        EXPECT_EQ(ok.pos(), QPoint(380, 140));
        // Rejecting ends the dialog handler so that ZobrazOProgramu can return.
        okno.reject();
    });
    EXPECT_EQ(o.pocet, 1);
    EXPECT_TRUE(o.otevreno.isEmpty());
}

// Entering the link removes its underline and leaving restores it; a left press and release hands
// the address to the URL handler once while the box stays open.
TEST(ZobrazOProgramu, OdkazPodNajetimBezPodtrzeniKliknutimOtevreWeb) {
    Okno o;
    o.Spust([](QDialog& okno) {
        okno.show();
        auto& odkaz = Prvek<QLabel>(okno, "La_URL");
        QEnterEvent vstup(QPointF(2, 2), QPointF(2, 2), odkaz.mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(&odkaz, &vstup);
        EXPECT_FALSE(odkaz.font().underline());
        QEvent odchod(QEvent::Leave);
        QApplication::sendEvent(&odkaz, &odchod);
        EXPECT_TRUE(odkaz.font().underline());
        const QPointF bod(3, 3);
        QMouseEvent stisk(QEvent::MouseButtonPress, bod, odkaz.mapToGlobal(bod), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&odkaz, &stisk);
        QMouseEvent uvolneni(QEvent::MouseButtonRelease, bod, odkaz.mapToGlobal(bod), Qt::LeftButton,
                             Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&odkaz, &uvolneni);
        EXPECT_TRUE(okno.isVisible()) << "okno zůstane otevřené";
        okno.reject();
    });
    EXPECT_EQ(o.otevreno, QStringList{"https://www.tarvolin.cz/"});
}

// OK, Esc and the close box all end the dialog as Rejected, so the OK button does not accept it.
TEST(ZobrazOProgramu, ZaviraTlacitkoEscIPolicko) {
    struct Pripad {
        const char* popis;
        std::function<void(QDialog&)> zavri;
    };
    for (const Pripad& p : {
             Pripad{"Ok", [](QDialog& o) { Prvek<QPushButton>(o, "Tl_Ok").click(); }},
             {"Esc",
              [](QDialog& o) {
                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                  QApplication::sendEvent(&o, &esc);
              }},
             {"zavírací políčko", [](QDialog& o) { o.close(); }},
         }) {
        Okno o;
        o.Spust([&p](QDialog& okno) {
            okno.show();
            p.zavri(okno);
            EXPECT_FALSE(okno.isVisible()) << p.popis;
        });
        EXPECT_EQ(o.vysledek, QDialog::Rejected) << p.popis;
    }
}

} // namespace
