#include "app/omezeni_vstupu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace {

void Napis(QLineEdit& edit, const QString& text) {
    for (QChar z : text) {
        QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
        QApplication::sendEvent(&edit, &stisk);
    }
}

void Klavesa(QLineEdit& edit, int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, modifikatory);
    QApplication::sendEvent(&edit, &stisk);
}

TEST(TOmezeniVstupu, PsaniJenCisliciDoLimitu) {
    struct Pripad {
        int limit;
        bool jenCislice;
        const char* napsano;
        const char* vysledek;
    };
    for (const Pripad& p : {Pripad{8, true, "12345678", "12345678"},
                            {8, true, "123456789", "12345678"},
                            {8, true, "12a3b", "123"},
                            {8, true, " -,.", ""},
                            {10, false, "CZ12345678", "CZ12345678"},
                            {10, false, "CZ123456789", "CZ12345678"},
                            {-1, true, "1500,50", "150050"},
                            {-1, true, "00012", "00012"},
                            {-1, false, "1 500,50", "1 500,50"}}) {
        QLineEdit edit;
        new TOmezeniVstupu(&edit, p.limit, p.jenCislice);
        Napis(edit, p.napsano);
        EXPECT_EQ(edit.text(), p.vysledek) << p.napsano;
    }
}

TEST(TOmezeniVstupu, TextProgramuZustaneCelyALzeZnejMazat) {
    QLineEdit castka;
    new TOmezeniVstupu(&castka, -1, true);
    castka.setText("1 234,50");
    EXPECT_EQ(castka.text(), "1 234,50");
    Klavesa(castka, Qt::Key_Backspace);
    EXPECT_EQ(castka.text(), "1 234,5");
    Napis(castka, "7");
    EXPECT_EQ(castka.text(), "1 234,57");
    Napis(castka, "x");
    EXPECT_EQ(castka.text(), "1 234,57");

    QLineEdit ico;
    new TOmezeniVstupu(&ico, 8, true);
    ico.setText("123456789"); // a stored value longer than the limit is not cut
    EXPECT_EQ(ico.text(), "123456789");
    Napis(ico, "0");
    EXPECT_EQ(ico.text(), "123456789");
    Klavesa(ico, Qt::Key_Backspace);
    EXPECT_EQ(ico.text(), "12345678");
    ico.setSelection(2, 1);
    Napis(ico, "x");
    EXPECT_EQ(ico.text(), "12345678");
    Napis(ico, "0"); // replaces the selected digit, the length stays within the limit
    EXPECT_EQ(ico.text(), "12045678");
}

TEST(TOmezeniVstupu, VlozeniZeSchrankyPodleOmezeni) {
    struct Pripad {
        int limit;
        bool jenCislice;
        const char* predtim;
        const char* schranka;
        const char* vysledek;
    };
    for (const Pripad& p : {Pripad{8, true, "", "12345678", "12345678"},
                            {8, true, "", "1234567890", "12345678"},
                            {8, true, "12", "CZ34", "12"},
                            {10, false, "CZ", "123456789012", "CZ12345678"},
                            {-1, true, "1", "500", "1500"}}) {
        QLineEdit edit;
        new TOmezeniVstupu(&edit, p.limit, p.jenCislice);
        edit.setText(p.predtim);
        QGuiApplication::clipboard()->setText(p.schranka);
        Klavesa(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit.text(), p.vysledek) << "Ctrl+V " << p.schranka;

        edit.setText(p.predtim);
        auto* omezeni = edit.findChild<TOmezeniVstupu*>();
        std::unique_ptr<QMenu> menu(omezeni->MistniNabidka());
        QAction* vlozit = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                vlozit = a;
        ASSERT_TRUE(vlozit) << "místní nabídka bez vložení";
        vlozit->trigger();
        EXPECT_EQ(edit.text(), p.vysledek) << "nabídka " << p.schranka;
    }
}

} // namespace
