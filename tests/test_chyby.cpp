/*
 * Tests how errors reach the user. SpustObsluhu runs a handler, catches what it throws and shows
 * it in an error QMessageBox. TAplikace::notify does the same for exceptions that escape event
 * handlers. Odpovidej installs an Interakce scenario whose dialog callback records each box into a
 * Prubeh and then runs a test action to close it, so no dialog waits for real input. Choosing
 * "Ukončit program" is counted in Prubeh::konce by the scenario's third callback.
 */
#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "invoice/chyba.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>

namespace {

// What the error dialogs of one test showed and how often the program was to end.
struct Prubeh {
    QStringList zpravy;
    QString titulek, tlacitka;
    QMessageBox::Icon ikona = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButton vychozi = QMessageBox::NoButton, unik = QMessageBox::NoButton;
    // Incremented by the scenario's third callback, so it is nonzero only when the abort button
    // was clicked.
    int konce = 0;
};

// Captures prubeh by reference, so it must outlive every dialog shown while this scenario is set.
// A window other than the error box fails the test and returns Rejected. Otherwise the box's state
// is recorded before akce runs, and the box's result after akce becomes the dialog's outcome.
// Opening a URL also fails the test.
void Odpovidej(Prubeh& prubeh, std::function<void(QMessageBox&)> akce) {
    Interakce::NastavScenar({
        [&prubeh, akce](QDialog& okno) {
            auto* box = qobject_cast<QMessageBox*>(&okno);
            if (!box || box->objectName() != "ChybovyDialog") {
                ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            prubeh.zpravy << box->text();
            prubeh.titulek = box->windowTitle();
            prubeh.ikona = box->icon();
            prubeh.format = box->textFormat();
            QStringList texty;
            // Mnemonic ampersands are removed and the texts are sorted, so the check does not
            // depend on button order; two buttons give e.g. "OK|Ukončit program".
            for (QAbstractButton* b : box->buttons()) texty << b->text().remove('&');
            texty.sort();
            prubeh.tlacitka = texty.join('|');
            prubeh.vychozi = box->standardButton(box->defaultButton());
            prubeh.unik = box->standardButton(box->escapeButton());
            akce(*box);
            return box->result();
        },
        [](const QUrl&) {
            ADD_FAILURE() << "nečekané otevření";
            return false;
        },
        [&prubeh] { ++prubeh.konce; },
    });
}

void Ok(QMessageBox& box) {
    box.button(QMessageBox::Ok)->click();
}

// Sends only a press, and sends it straight to the widget, so no keyboard focus is needed.
void Klavesa(QWidget& komu, int klavesa) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier);
    QApplication::sendEvent(&komu, &stisk);
}

// A press with the left button held, then a release with no button held, both at the widget's
// center; together they make a click on a button.
void KlikniMysi(QWidget& komu) {
    const QPointF stred = QRectF(komu.rect()).center();
    const QPointF globalne = komu.mapToGlobal(stred);
    QMouseEvent stisk(QEvent::MouseButtonPress, stred, globalne, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&komu, &stisk);
    QMouseEvent pusteni(QEvent::MouseButtonRelease, stred, globalne, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&komu, &pusteni);
}

TEST(SpustObsluhu, ChybuUkazeAProgramPokracuje) {
    struct Pripad {
        std::function<void()> obsluha;
        const char* zprava;
    };
    // A Chyba shows its message and a std::exception its what() text. std::bad_alloc and a thrown
    // non-exception value show fixed texts. CRLF becomes LF, and markup stays literal because the
    // box uses plain text.
    for (const Pripad& p : {
             Pripad{[] { throw Chyba("Soubor „/data/2026/2026001.json“ nelze přečíst."); },
                    "Soubor „/data/2026/2026001.json“ nelze přečíst."},
             {[] { throw std::runtime_error("vector::at"); }, "vector::at"},
             {[] { throw std::bad_alloc(); }, "Nedostatek paměti."},
             {[] { throw 42; }, "Neznámá chyba."},
             {[] { throw Chyba("Položka <tabulka> chybí v souboru a&b.json.\r\nDalší řádek."); },
              "Položka <tabulka> chybí v souboru a&b.json.\nDalší řádek."},
         }) {
        Prubeh prubeh;
        Odpovidej(prubeh, Ok);
        bool pokracuje = false;
        SpustObsluhu(p.obsluha);
        // Reached only if SpustObsluhu returned instead of rethrowing.
        pokracuje = true;
        EXPECT_TRUE(pokracuje);
        ASSERT_EQ(prubeh.zpravy.size(), 1) << p.zprava;
        EXPECT_EQ(prubeh.zpravy[0].toStdString(), p.zprava);
        EXPECT_EQ(prubeh.titulek, "Tarvolin");
        EXPECT_EQ(prubeh.ikona, QMessageBox::Critical);
        EXPECT_EQ(prubeh.format, Qt::PlainText);
        EXPECT_EQ(prubeh.tlacitka.toStdString(), "OK|Ukončit program");
        EXPECT_EQ(prubeh.vychozi, QMessageBox::Ok);
        // The default and escape buttons are both OK, so Enter and Esc never end the program; only
        // a click on the abort button does.
        EXPECT_EQ(prubeh.unik, QMessageBox::Ok);
        EXPECT_EQ(prubeh.konce, 0);
    }
}

TEST(SpustObsluhu, BezChybyNicNeukaze) {
    bool probehla = false;
    // Any window here would fail the test through the default script.
    SpustObsluhu([&probehla] { probehla = true; });
    EXPECT_TRUE(probehla);
}

TEST(ZobrazChybu, JenUkoncitProgramKonci) {
    struct Pripad {
        const char* popis;
        std::function<void(QMessageBox&)> akce;
        int konce;
    };
    for (const Pripad& p : {
             Pripad{"OK", Ok, 0},
             {"Ukončit program", [](QMessageBox& box) { box.button(QMessageBox::Abort)->click(); }, 1},
             {"Enter",
              [](QMessageBox& box) {
                  // The box is shown first so that the key event and the close act on a visible
                  // dialog.
                  box.show();
                  Klavesa(box, Qt::Key_Return);
              },
              0},
             {"Esc",
              [](QMessageBox& box) {
                  box.show();
                  Klavesa(box, Qt::Key_Escape);
              },
              0},
             {"zavírací políčko",
              [](QMessageBox& box) {
                  box.show();
                  box.close();
              },
              0},
         }) {
        Prubeh prubeh;
        Odpovidej(prubeh, p.akce);
        SpustObsluhu([] { throw Chyba("Nelze zapsat soubor."); });
        EXPECT_EQ(prubeh.zpravy.size(), 1) << p.popis;
        EXPECT_EQ(prubeh.konce, p.konce) << p.popis;
    }
}

// While the error dialog is open, a second error from SpustObsluhu is dropped instead of opening a
// second box. After the dialog closes, errors show again.
TEST(SpustObsluhu, DalsiChybaBehemChybovehoDialoguSeNevrsti) {
    Prubeh prubeh;
    Odpovidej(prubeh, [](QMessageBox& box) {
        // Something repainting behind the open dialog fails again.
        SpustObsluhu([] { throw Chyba("Druhá chyba."); });
        Ok(box);
    });
    SpustObsluhu([] { throw Chyba("První chyba."); });
    EXPECT_EQ(prubeh.zpravy.join('|').toStdString(), "První chyba.");

    // Once the dialog is closed, the next error is shown again.
    SpustObsluhu([] { throw Chyba("Třetí chyba."); });
    EXPECT_EQ(prubeh.zpravy.join('|').toStdString(), "První chyba.|Třetí chyba.");
}

// A widget whose key handler throws, used to reach the event path that bypasses SpustObsluhu.
class TVadnyPrvek : public QWidget {
protected:
    void keyPressEvent(QKeyEvent*) override { throw Chyba("Klávesa nejde zpracovat."); }
};

TEST(TAplikace, ChybuZUdalostiUkazeAPokracuje) {
    auto* aplikace = dynamic_cast<TAplikace*>(QCoreApplication::instance());
    ASSERT_NE(aplikace, nullptr) << "testy běží pod třídou aplikace programu";

    Prubeh prubeh;
    Odpovidej(prubeh, Ok);

    // A slot connected straight to the button, without SpustObsluhu.
    QPushButton tlacitko("Uložit fakturu");
    int kliknuti = 0;
    QObject::connect(&tlacitko, &QPushButton::clicked, [&kliknuti] {
        ++kliknuti;
        throw Chyba("Soubor faktury nelze zapsat.");
    });
    tlacitko.resize(120, 30);
    tlacitko.show();

    KlikniMysi(tlacitko);
    EXPECT_EQ(kliknuti, 1);
    EXPECT_EQ(prubeh.zpravy.join('|').toStdString(), "Soubor faktury nelze zapsat.");
    // The throw while the release is being handled must not leave the button held down.
    EXPECT_FALSE(tlacitko.isDown());

    // The button and the application still work after the error.
    KlikniMysi(tlacitko);
    EXPECT_EQ(kliknuti, 2);
    EXPECT_EQ(prubeh.zpravy.size(), 2);

    TVadnyPrvek prvek;
    QKeyEvent klavesa(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // notify reports the event as not handled when its handler threw, after showing the error.
    EXPECT_FALSE(aplikace->notify(&prvek, &klavesa));
    EXPECT_EQ(prubeh.zpravy.size(), 3);
    EXPECT_EQ(prubeh.zpravy.last(), "Klávesa nejde zpracovat.");
    EXPECT_EQ(prubeh.konce, 0);
}

} // namespace
