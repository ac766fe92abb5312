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

constexpr auto Cislice = TOmezeniVstupu::JenCislice;
constexpr auto Cokoli = TOmezeniVstupu::LibovolneZnaky;
constexpr auto Ucet = TOmezeniVstupu::CisloUctu;

void Klavesa(QLineEdit& edit, int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, modifikatory);
    QApplication::sendEvent(&edit, &stisk);
}

TEST(TOmezeniVstupu, PsaniJenCisliciDoLimitu) {
    struct Pripad {
        int limit;
        TOmezeniVstupu::Znaky znaky;
        const char* napsano;
        const char* vysledek;
    };
    for (const Pripad& p : {Pripad{8, Cislice, "12345678", "12345678"},
                            {8, Cislice, "123456789", "12345678"},
                            {8, Cislice, "12a3b", "123"},
                            {8, Cislice, " -,.", ""},
                            {10, Cokoli, "CZ12345678", "CZ12345678"},
                            {10, Cokoli, "CZ123456789", "CZ12345678"},
                            {-1, Cislice, "1500,50", "150050"},
                            {-1, Cislice, "00012", "00012"},
                            {-1, Cokoli, "1 500,50", "1 500,50"},
                            {17, Ucet, "19-2000145399", "19-2000145399"},
                            {17, Ucet, "2000145399", "2000145399"},
                            {17, Ucet, "123456-12345678901", "123456-1234567890"},
                            {17, Ucet, "1-2-3", "1-23"},
                            {17, Ucet, "19 2000/0800", "1920000800"}}) {
        QLineEdit edit;
        new TOmezeniVstupu(&edit, p.limit, p.znaky);
        Napis(edit, p.napsano);
        EXPECT_EQ(edit.text(), p.vysledek) << p.napsano;
    }
}

TEST(TOmezeniVstupu, TextProgramuZustaneCelyALzeZnejMazat) {
    QLineEdit castka;
    new TOmezeniVstupu(&castka, -1, Cislice);
    castka.setText("1 234,50");
    EXPECT_EQ(castka.text(), "1 234,50");
    Klavesa(castka, Qt::Key_Backspace);
    EXPECT_EQ(castka.text(), "1 234,5");
    Napis(castka, "7");
    EXPECT_EQ(castka.text(), "1 234,57");
    Napis(castka, "x");
    EXPECT_EQ(castka.text(), "1 234,57");

    QLineEdit ico;
    new TOmezeniVstupu(&ico, 8, Cislice);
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
        TOmezeniVstupu::Znaky znaky;
        const char* predtim;
        const char* schranka;
        const char* vysledek;
    };
    for (const Pripad& p : {Pripad{8, Cislice, "", "12345678", "12345678"},
                            {8, Cislice, "", "1234567890", "12345678"},
                            {8, Cislice, "12", "CZ34", "12"},
                            {10, Cokoli, "CZ", "123456789012", "CZ12345678"},
                            {-1, Cislice, "1", "500", "1500"},
                            {17, Ucet, "", "19-2000145399", "19-2000145399"},
                            {17, Ucet, "19-", "2000-145399", "19-"},
                            {17, Ucet, "19", "-2000145399/0800", "19"}}) {
        QLineEdit edit;
        new TOmezeniVstupu(&edit, p.limit, p.znaky);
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
