/*
 * Tests the message-box and text-window helpers by swapping the desktop hand-over for a script.
 * Interakce::NastavScenar installs callbacks that get each modal window instead of it running, so
 * a test can inspect the QMessageBox or text dialog, act on it (click, key, close, reject) and
 * pass its result back as the helper's answer. Odpovidej records what a box showed into an Ukazano
 * before running the test's action, and OdpovidejTextu does the same for the window holding the
 * "Memo" editor. Each loop pass installs its own scenario with fresh records before it calls the
 * helper under test.
 */
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "tests/odpovedi_pomoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a box showed, kept after it is gone.
struct Ukazano {
    // Counts the boxes the scenario received; tests expect exactly 1, so a helper that shows no
    // box or two boxes fails.
    int pocet = 0;
    QString nazev, titulek, text;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList tlacitka; // sorted
    // Hold the standard button of the default and escape buttons; NoButton when the box sets none,
    // as the Yes/No kinds expect for escape.
    QMessageBox::StandardButton vychozi = QMessageBox::NoButton;
    QMessageBox::StandardButton unik = QMessageBox::NoButton;
};

// Answers every box of the test with `akce`, recording what the box showed; other hand-overs
// to the desktop stay failures.
void Odpovidej(Ukazano& ukazano, std::function<void(QMessageBox&)> akce) {
    // The three callbacks take a modal dialog, a URL to open and a program quit; the last two fail
    // the test because these tests never expect them.
    Interakce::NastavScenar({
        [&ukazano, akce](QDialog& okno) {
            auto* box = qobject_cast<QMessageBox*>(&okno);
            // A non-message window is rejected after the failure, so the helper still gets an
            // answer and the test can go on.
            if (!box) {
                ADD_FAILURE() << "okno není QMessageBox";
                return int(QDialog::Rejected);
            }
            ++ukazano.pocet;
            ukazano.nazev = box->objectName();
            ukazano.titulek = box->windowTitle();
            ukazano.text = box->text();
            ukazano.ikona = box->icon();
            ukazano.format = box->textFormat();
            // Cleared because the record is overwritten per box; a second box would otherwise
            // append its buttons to the first one's list.
            ukazano.tlacitka.clear();
            // The order on screen follows the desktop's convention, not the code.
            for (QAbstractButton* b : box->buttons()) ukazano.tlacitka << b->text().remove('&');
            ukazano.tlacitka.sort();
            ukazano.vychozi = box->standardButton(box->defaultButton());
            ukazano.unik = box->standardButton(box->escapeButton());
            // The action runs only after everything is recorded, because clicking or closing can
            // change or finish the box.
            akce(*box);
            // After a click Qt's result is the clicked standard button, so for example clicking
            // Yes returns QMessageBox::Yes to ZobrazDotaz.
            return box->result();
        },
        [](const QUrl&) {
            ADD_FAILURE() << "nečekané otevření";
            return false;
        },
        [] { ADD_FAILURE() << "nečekané ukončení programu"; },
    });
}

// ASSERT_NE only returns from Klikni, so a missing button records a failure, skips the click and
// leaves the box's result as it was.
void Klikni(QMessageBox& box, QMessageBox::StandardButton tlacitko) {
    ASSERT_NE(box.button(tlacitko), nullptr);
    box.button(tlacitko)->click();
}

// sendEvent delivers press and release synchronously, so the box has already reacted when Klavesa
// returns.
void Klavesa(QWidget& komu, int klavesa) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier);
    QApplication::sendEvent(&komu, &stisk);
    QKeyEvent pusteni(QEvent::KeyRelease, klavesa, Qt::NoModifier);
    QApplication::sendEvent(&komu, &pusteni);
}

// Kinds 1 and 2 offer Yes/No and kinds 3 and 4 add Cancel. Odd kinds use the Question icon and
// even kinds Warning. No is always the default, and the escape button is Cancel only where Cancel
// exists.
TEST(ZobrazDotaz, TlacitkaIkonaAVychoziPodleDruhu) {
    struct Pripad {
        uint8_t druh;
        const char* tlacitka;
        QMessageBox::Icon ikona;
        QMessageBox::StandardButton unik;
    };
    const char* anoNe = "Ano|Ne";
    const char* anoNeZrusit = "Ano|Ne|Zrušit";
    for (const Pripad& p : {Pripad{1, anoNe, QMessageBox::Question, QMessageBox::NoButton},
                            {2, anoNe, QMessageBox::Warning, QMessageBox::NoButton},
                            {3, anoNeZrusit, QMessageBox::Question, QMessageBox::Cancel},
                            {4, anoNeZrusit, QMessageBox::Warning, QMessageBox::Cancel}}) {
        Ukazano u;
        Odpovidej(u, [](QMessageBox& box) { Klikni(box, QMessageBox::Yes); });
        EXPECT_EQ(ZobrazDotaz("Pozor", "Faktura byla změněna. Chcete změny uložit?", p.druh), OdpovedAno);
        EXPECT_EQ(u.pocet, 1) << int(p.druh);
        EXPECT_EQ(u.nazev, "Dotaz");
        EXPECT_EQ(u.titulek, "Pozor");
        EXPECT_EQ(u.text, "Faktura byla změněna. Chcete změny uložit?");
        // The sorted list joins as "Ano|Ne|Zrušit", independent of the desktop's button order.
        EXPECT_EQ(u.tlacitka.join('|').toStdString(), p.tlacitka) << int(p.druh);
        EXPECT_EQ(u.ikona, p.ikona) << int(p.druh);
        EXPECT_EQ(u.vychozi, QMessageBox::No) << int(p.druh);
        EXPECT_EQ(u.unik, p.unik) << int(p.druh);
    }
}

// Each button maps to a fixed code for every kind: Yes gives 6, No gives 7, Cancel gives 2.
TEST(ZobrazDotaz, VraciKodyStisknutehoTlacitka) {
    struct Pripad {
        uint8_t druh;
        QMessageBox::StandardButton tlacitko;
        uint8_t ocekavano;
    };
    for (const Pripad& p : {Pripad{1, QMessageBox::Yes, 6},
                            {1, QMessageBox::No, 7},
                            {2, QMessageBox::Yes, 6},
                            {2, QMessageBox::No, 7},
                            {3, QMessageBox::Yes, 6},
                            {3, QMessageBox::No, 7},
                            {3, QMessageBox::Cancel, 2},
                            {4, QMessageBox::Yes, 6},
                            {4, QMessageBox::No, 7},
                            {4, QMessageBox::Cancel, 2}}) {
        Ukazano u;
        Odpovidej(u, [&p](QMessageBox& box) { Klikni(box, p.tlacitko); });
        EXPECT_EQ(ZobrazDotaz("", "Otázka?", p.druh), p.ocekavano) << int(p.druh) << " " << p.tlacitko;
    }
}

// Enter triggers the default No, so every kind returns 7. Esc and the close box act as Cancel, so
// only kinds 3 and 4 can return 2 this way.
TEST(ZobrazDotaz, KlavesyAZaviraciPolicko) {
    struct Pripad {
        uint8_t druh;
        std::function<void(QMessageBox&)> akce;
        uint8_t ocekavano;
        const char* popis;
    };
    const auto enter = [](QMessageBox& box) { Klavesa(box, Qt::Key_Return); };
    const auto esc = [](QMessageBox& box) { Klavesa(box, Qt::Key_Escape); };
    const auto zavrit = [](QMessageBox& box) { box.close(); };
    for (const Pripad& p : {Pripad{1, enter, 7, "Enter"},
                            {2, enter, 7, "Enter"},
                            {3, enter, 7, "Enter"},
                            {4, enter, 7, "Enter"},
                            {3, esc, 2, "Esc"},
                            {4, esc, 2, "Esc"},
                            {3, zavrit, 2, "zavírací políčko"},
                            {4, zavrit, 2, "zavírací políčko"}}) {
        Ukazano u;
        Odpovidej(u, [&p](QMessageBox& box) {
            box.show();
            p.akce(box);
            // Checks that the key or close actually finished the dialog rather than only returning
            // a value.
            EXPECT_FALSE(box.isVisible()) << p.popis;
        });
        EXPECT_EQ(ZobrazDotaz("", "Otázka?", p.druh), p.ocekavano) << int(p.druh) << " " << p.popis;
    }
}

// Without Cancel, Esc and the close box do nothing: close() returns false, the window has no
// close-button hint, and only a button ends the question.
TEST(ZobrazDotaz, OtazkaAnoNeCekaNaAnoNeboNe) {
    for (uint8_t druh : {1, 2}) {
        Ukazano u;
        Odpovidej(u, [](QMessageBox& box) {
            box.show();
            Klavesa(box, Qt::Key_Escape);
            EXPECT_TRUE(box.isVisible()) << "Esc";
            EXPECT_FALSE(box.close());
            EXPECT_TRUE(box.isVisible()) << "zavírací políčko";
            // A null clickedButton shows that Esc did not count as pressing any button.
            EXPECT_EQ(box.clickedButton(), nullptr);
            EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
            Klikni(box, QMessageBox::Yes);
        });
        EXPECT_EQ(ZobrazDotaz("", "Otázka?", druh), OdpovedAno) << int(druh);
    }
}

// A reject with no button clicked gives 7 for kinds 1 and 2 and 2 for kinds 3 and 4, never the Yes
// code 6.
TEST(ZobrazDotaz, BezOdpovediNikdyNeznamenaAno) {
    struct Pripad {
        uint8_t druh;
        uint8_t ocekavano;
    };
    for (const Pripad& p : {Pripad{1, 7}, {2, 7}, {3, 2}, {4, 2}}) {
        Ukazano u;
        Odpovidej(u, [](QMessageBox& box) { box.reject(); });
        EXPECT_EQ(ZobrazDotaz("", "Otázka?", p.druh), p.ocekavano) << int(p.druh);
    }
}

TEST(ZobrazDotaz, JinyDruhNeukazeNicAVratiNulu) {
    // Any window here would fail the test through the default script.
    for (uint8_t druh : {0, 5, 6, 255}) EXPECT_EQ(ZobrazDotaz("Pozor", "Otázka?", druh), 0) << int(druh);
}

// ZobrazZpravu names its box "Zprava" with no icon, and the information helpers name theirs
// "Informace" with the Information icon. An empty title falls back to "Tarvolin". The single OK
// button is both default and escape.
TEST(ZpravyOk, TitulekIkonaATlacitko) {
    struct Pripad {
        std::function<void()> volani;
        const char* nazev;
        const char* titulek;
        QMessageBox::Icon ikona;
    };
    for (const Pripad& p :
         {Pripad{[] { ZobrazZpravu("Zpráva"); }, "Zprava", "Tarvolin", QMessageBox::NoIcon},
          {[] { ZobrazInformaci("Zpráva"); }, "Informace", "Tarvolin", QMessageBox::Information},
          {[] { ZobrazInformaciSTitulkem("", "Zpráva"); }, "Informace", "Tarvolin", QMessageBox::Information},
          {[] { ZobrazInformaciSTitulkem("Pozor", "Zpráva"); }, "Informace", "Pozor",
           QMessageBox::Information},
          {[] { ZobrazInformaciSTitulkem("Upozornění", "Zpráva"); }, "Informace", "Upozornění",
           QMessageBox::Information}}) {
        Ukazano u;
        Odpovidej(u, [](QMessageBox& box) { Klikni(box, QMessageBox::Ok); });
        p.volani();
        EXPECT_EQ(u.pocet, 1) << p.titulek;
        EXPECT_EQ(u.nazev, p.nazev);
        EXPECT_EQ(u.titulek, p.titulek);
        EXPECT_EQ(u.text, "Zpráva");
        EXPECT_EQ(u.ikona, p.ikona) << p.titulek;
        EXPECT_EQ(u.tlacitka.join('|').toStdString(), "OK");
        EXPECT_EQ(u.vychozi, QMessageBox::Ok);
        EXPECT_EQ(u.unik, QMessageBox::Ok);
    }
}

TEST(ZpravyOk, EscIZaviraciPolickoZpravuZavrou) {
    // Esc, Enter and the close box each dismiss an OK box, and the scenario still sees exactly one
    // box.
    for (const auto& akce : std::initializer_list<std::function<void(QMessageBox&)>>{
             [](QMessageBox& box) { Klavesa(box, Qt::Key_Escape); },
             [](QMessageBox& box) { Klavesa(box, Qt::Key_Return); },
             [](QMessageBox& box) { box.close(); },
         }) {
        Ukazano u;
        Odpovidej(u, [&akce](QMessageBox& box) {
            box.show();
            akce(box);
            EXPECT_FALSE(box.isVisible());
        });
        ZobrazInformaci("Zpráva");
        EXPECT_EQ(u.pocet, 1);
    }
}

// Text is set as PlainText, so markup like "<b>a&b</b>" shows literally. CR LF, a lone CR and LF
// CR each become one LF. For example, "a\n\r\nb" reads LF CR as one end and LF as another, giving
// "a\n\nb".
TEST(ZpravyOk, TextJeProstyAKonceRadkuSeSjednoti) {
    struct Pripad {
        const char* vstup;
        const char* ukazano;
    };
    for (const Pripad& p :
         {Pripad{"Soubor <b>a&b</b>.json nebyl nalezen.", "Soubor <b>a&b</b>.json nebyl nalezen."},
          {"První odstavec.\r\n\r\nDruhý odstavec.", "První odstavec.\n\nDruhý odstavec."},
          {"Hotovo.\r\n(3 souborů)", "Hotovo.\n(3 souborů)"},
          {"a\rb\nc", "a\nb\nc"},
          // LF CR is one line end too, as the version check writes it.
          {"Verze 1\n\rVerze 2", "Verze 1\nVerze 2"},
          {"a\n\r\nb", "a\n\nb"},
          {"a\r\n\rb", "a\n\nb"},
          {"a\n\nb", "a\n\nb"}}) {
        for (const auto& volani : std::initializer_list<std::function<void(const QString&)>>{
                 [](const QString& t) { ZobrazZpravu(t); },
                 [](const QString& t) { ZobrazInformaciSTitulkem("Upozornění", t); },
                 [](const QString& t) { ZobrazDotaz("", t, 1); },
             }) {
            Ukazano u;
            // The first button is clicked whatever it is, because the three helpers show different
            // button sets.
            Odpovidej(u, [](QMessageBox& box) { box.buttons().first()->click(); });
            volani(p.vstup);
            EXPECT_EQ(u.text, p.ukazano) << p.vstup;
            EXPECT_EQ(u.format, Qt::PlainText) << p.vstup;
        }
    }
}

// Answers the text window, handing it to `kontrola` while it is shown.
void OdpovidejTextu(int& pocet, std::function<void(QDialog&, QPlainTextEdit&)> kontrola) {
    // Only the dialog callback is given; the URL and quit callbacks stay empty.
    Interakce::NastavScenar({
        [&pocet, kontrola](QDialog& okno) {
            ++pocet;
            // The editor is found by its object name "Memo"; without it the window is rejected as
            // a failure.
            auto* memo = okno.findChild<QPlainTextEdit*>("Memo");
            if (!memo) {
                ADD_FAILURE() << "chybí Memo";
                return int(QDialog::Rejected);
            }
            // Showing first makes geometry and flags real for the checks, and close() then ends
            // the dialog so its result can be returned.
            okno.show();
            kontrola(okno, *memo);
            okno.close();
            return okno.result();
        },
        {},
        {},
    });
}

// The flag controls only the vertical scroll bar (always off or always on). The horizontal one is
// always off and lines wrap at the widget width, which the 300-character line would exercise.
TEST(ZobrazText, PosuvnikJenSvislyAJenNaPozadani) {
    struct Pripad {
        bool posuvnik;
        Qt::ScrollBarPolicy svisly;
    };
    for (const Pripad& p : {Pripad{false, Qt::ScrollBarAlwaysOff}, {true, Qt::ScrollBarAlwaysOn}}) {
        int pocet = 0;
        OdpovidejTextu(pocet, [&p](QDialog&, QPlainTextEdit& memo) {
            EXPECT_EQ(memo.verticalScrollBarPolicy(), p.svisly);
            EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        });
        ZobrazText("Test IBAN a sestavení QR code", QString(300, 'x') + " konec", p.posuvnik);
        EXPECT_EQ(pocet, 1);
    }
}

// The window has a fixed size of 450×250 with the read-only editor filling it. The CR LF in the
// input comes back as LF, there are no buttons, and the only title-bar button is close.
TEST(ZobrazText, OknoPevneVelikostiSeCtenimTextu) {
    int pocet = 0;
    OdpovidejTextu(pocet, [](QDialog& okno, QPlainTextEdit& memo) {
        EXPECT_EQ(okno.objectName(), "TextoveOkno");
        EXPECT_EQ(okno.windowTitle(), "Test IBAN a sestavení QR code");
        EXPECT_EQ(okno.minimumSize(), QSize(450, 250));
        EXPECT_EQ(okno.maximumSize(), QSize(450, 250));
        EXPECT_EQ(okno.size(), QSize(450, 250));
        EXPECT_EQ(memo.geometry(), okno.rect());
        EXPECT_TRUE(memo.isReadOnly());
        EXPECT_EQ(memo.toPlainText(), "IBAN: CZ65 0800 0000 1920 0014 5399\nQR: SPD*1.0*");
        EXPECT_TRUE(okno.findChildren<QAbstractButton*>().isEmpty());
        EXPECT_FALSE(okno.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(okno.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(okno.windowFlags() & Qt::WindowCloseButtonHint);
    });
    ZobrazText("Test IBAN a sestavení QR code", "IBAN: CZ65 0800 0000 1920 0014 5399\r\nQR: SPD*1.0*", false);
    EXPECT_EQ(pocet, 1);
}

TEST(ZobrazText, PrazdnyTitulekJeNazevAplikace) {
    QString titulek;
    int pocet = 0;
    OdpovidejTextu(pocet, [&titulek](QDialog& okno, QPlainTextEdit&) { titulek = okno.windowTitle(); });
    // An empty title falls back to the application name, the same as for message boxes.
    ZobrazText("", "text", true);
    EXPECT_EQ(titulek, "Tarvolin");
}

TEST(RozsirNaTitulek, DlouhyTitulekSeVejdeCely) {
    // A short text under a long caption: the window manager must not cut the caption.
    const QString titulek = "Nová faktura odvozená z archivu";
    for (const auto& volani : std::initializer_list<std::function<void()>>{
             [&] { ZobrazDotaz(titulek, "Založit?", 1); },
             [&] { ZobrazDotaz(titulek, "Založit?", 2); },
             [&] { ZobrazDotaz(titulek, "Založit?", 3); },
             [&] { ZobrazDotaz(titulek, "Založit?", 4); },
             [&] { ZobrazInformaciSTitulkem(titulek, "Hotovo."); },
             [&] { ZobrazText(titulek + ", " + titulek, "Hotovo.", false); },
         }) {
        // Each pass installs its answers through Odpovedi for that call only and rejects the
        // window. The text window gets the title twice over, so its caption is the longest one.
        Odpovedi odpovedi({SCelymTitulkem([](QDialog& okno) {
            okno.reject();
            return okno.result();
        })});
        volani();
    }
}

// The main window is shown at a known geometry. Each helper's window must have no QObject parent,
// must be transient for the main window's handle, and must be centred on it within 4 pixels of
// Manhattan distance.
TEST(PripojKAktivnimuOknu, NadHlavnimOknemAleBezVlastnika) {
    QMainWindow hlavni;
    hlavni.setGeometry(100, 100, 800, 600);
    hlavni.show();
    for (const auto& volani : std::initializer_list<std::function<void()>>{
             [] { ZobrazInformaci("Zpráva"); },
             [] { ZobrazDotaz("", "Otázka?", 3); },
             [] { ZobrazText("", "Text", false); },
         }) {
        int pocet = 0;
        Interakce::NastavScenar({
            [&](QDialog& okno) -> int {
                ++pocet;
                EXPECT_EQ(okno.parent(), nullptr) << okno.objectName().toStdString();
                okno.show();
                // windowHandle() can be null, so a null handle compares as a null transient parent
                // instead of dereferencing it.
                EXPECT_EQ(okno.windowHandle() ? okno.windowHandle()->transientParent() : nullptr,
                          hlavni.windowHandle());
                const QPoint rozdil = okno.frameGeometry().center() - hlavni.frameGeometry().center();
                EXPECT_LE(rozdil.manhattanLength(), 4) << okno.objectName().toStdString();
                okno.reject();
                return okno.result();
            },
            {},
            {},
        });
        volani();
        EXPECT_EQ(pocet, 1);
    }
}

} // namespace
