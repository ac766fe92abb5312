/*
 * Tests TOmezeniVstupu, which limits what a QLineEdit accepts by a length limit (-1 for none) and
 * a character class. Typing is simulated one key event per character by Napis, and editing keys by
 * Klavesa. Typed characters that do not fit are dropped silently, while text set by the program is
 * kept whole. Pastes by three routes must go in whole or be refused with a message that names the
 * field through its label buddy.
 */
#include "app/omezeni_vstupu.h"
#include "tests/odpovedi_pomoc.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each character is its own KeyPress carrying text but key code 0, so the filter sees plain typing
// and not a shortcut.
void Napis(QLineEdit& edit, const QString& text) {
    for (QChar z : text) {
        QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
        QApplication::sendEvent(&edit, &stisk);
    }
}

// Short aliases for the character classes, used in the case tables.
constexpr auto Cislice = TOmezeniVstupu::JenCislice;
constexpr auto Cokoli = TOmezeniVstupu::LibovolneZnaky;
constexpr auto Ucet = TOmezeniVstupu::CisloUctu;
constexpr auto Castka = TOmezeniVstupu::Castka;

// Sends a key with no text, for Backspace and the paste shortcuts.
void Klavesa(QLineEdit& edit, int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, modifikatory);
    QApplication::sendEvent(&edit, &stisk);
}

// Examples traced from the table: for an account, "19 2000/0800" loses its space and slash, and a
// second dash is dropped ("1-2-3" gives "1-23"). For an amount, a dot becomes the comma, but only
// the first, so "31.02.2026" gives "31,022026". A minus is kept only at the start, so "5-1--"
// gives "51", and "123456-12345678901" stops at 17 characters.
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
                            {17, Ucet, "19 2000/0800", "1920000800"},
                            {14, Cokoli, "CZ7501011234", "CZ7501011234"},
                            {14, Cokoli, "NL123456789B012", "NL123456789B01"},
                            {-1, Castka, "-1 234,5", "-1 234,5"},
                            {-1, Castka, "1234.50", "1234,50"}, // a decimal point is the comma
                            {-1, Castka, "31.02.2026", "31,022026"},
                            {-1, Castka, "1,2,3-", "1,23"},
                            {-1, Castka, "5-1--", "51"},
                            {-1, Castka, "--5", "-5"},
                            {-1, Castka, "12 Kč", "12 "}}) {
        QLineEdit edit;
        new TOmezeniVstupu(&edit, p.limit, p.znaky);
        Napis(edit, p.napsano);
        EXPECT_EQ(edit.text(), p.vysledek) << p.napsano;
    }
}

// setText bypasses the filter, but later typing is filtered. A stored value over the limit stays,
// yet refuses new digits until Backspace brings it back to 8. With one digit selected, a digit
// typed over it is accepted because the length does not grow, while "x" is still refused.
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

// A paste goes in whole or not at all, by Ctrl+V, Shift+Ins and the context menu alike: a text
// too long for what is left of the field, or with a character the field does not take, is
// refused with a message naming the field, and the field keeps its text.
TEST(TOmezeniVstupu, VlozeniZeSchrankyCeleNeboVubec) {
    // Messages are compared by exact text, so the wording, counts and quoting marks are part of
    // the rule.
    struct Pripad {
        int limit;
        TOmezeniVstupu::Znaky znaky;
        const char* predtim;
        const char* schranka;
        const char* vysledek;
        const char* zprava; // null: no message
    };
    for (const Pripad& p :
         {Pripad{8, Cislice, "", "12345678", "12345678", nullptr},
          {8, Cislice, "", " 12345678\r\n", "12345678", nullptr},
          {8, Cislice, "", "1234567890", "",
           "Text „1234567890“ má 10 znaků, do kolonky „Údaj“ se vejde nejvýše 8. Nic nebylo vloženo."},
          {8, Cislice, "12", "CZ34", "12",
           "Text „CZ34“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice."},
          {2, Cislice, "14", "30", "14",
           "Text „30“ má 2 znaky, do kolonky „Údaj“ se vejde nejvýše 2 a je už plná. Nic nebylo vloženo."},
          {14, Cokoli, "", "NL123456789B01", "NL123456789B01", nullptr},
          {14, Cokoli, "CZ", "123456789012", "CZ123456789012", nullptr},
          {14, Cokoli, "CZ", "1234567890123", "CZ",
           "Text „1234567890123“ má 13 znaků, do kolonky „Údaj“ se vejde nejvýše 14 a zbývá v ní místo pro "
           "12. "
           "Nic nebylo vloženo."},
          {14, Cokoli, "", "Odběratel s DIČ CZ7501011234 a dlouhým textem", "",
           "Text „Odběratel s DIČ CZ7501011234 a dlouhým t…“ má 45 znaků, do kolonky „Údaj“ se vejde nejvýše "
           "14. "
           "Nic nebylo vloženo."},
          {-1, Cislice, "1", "500", "1500", nullptr},
          {17, Ucet, "", "19-2000145399", "19-2000145399", nullptr},
          {17, Ucet, "19-", "2000-145399", "19-",
           "Text „2000-145399“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice a jednu pomlčku "
           "mezi "
           "předčíslím a číslem účtu."},
          {17, Ucet, "19", "-2000145399/0800", "19",
           "Text „-2000145399/0800“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice a jednu "
           "pomlčku "
           "mezi předčíslím a číslem účtu."},
          {-1, Castka, "", "1\u00a0234,50", "1 234,50", nullptr},
          {-1, Castka, "", "-1\u202f000 000,5\n", "-1 000 000,5", nullptr},
          {-1, Castka, "", "1 234,50 Kč", "",
           "Text „1 234,50 Kč“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice, mezery mezi "
           "tisíci, "
           "jednu desetinnou čárku a minus na začátku."},
          {-1, Castka, "1,5", ",0", "1,5",
           "Text „,0“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice, mezery mezi tisíci, jednu "
           "desetinnou čárku a minus na začátku."},
          {-1, Castka, "12", "-3", "12",
           "Text „-3“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice, mezery mezi tisíci, jednu "
           "desetinnou čárku a minus na začátku."},
          {-1, Castka, "", "31.02.2026", "",
           "Text „31.02.2026“ nelze vložit do kolonky „Údaj“: kolonka přijímá jen číslice, mezery mezi "
           "tisíci, "
           "jednu desetinnou čárku a minus na začátku."}}) {
        QWidget okno;
        auto* popisek = new QLabel("Údaj:", &okno);
        auto* edit = new QLineEdit(&okno);
        popisek->setBuddy(edit);
        new TOmezeniVstupu(edit, p.limit, p.znaky);
        // The filter is found again as a child of the line edit, to reach its context menu.
        auto* omezeni = edit->findChild<TOmezeniVstupu*>();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(p.schranka));
        // The three routes run in turn against the same case.
        const std::function<void()> cesty[] = {
            [&] { Klavesa(*edit, Qt::Key_V, Qt::ControlModifier); },
            [&] { Klavesa(*edit, Qt::Key_Insert, Qt::ShiftModifier); },
            [&] {
                // The caller owns the returned menu, which unique_ptr deletes. The paste action is
                // found by its text containing the platform's native Paste shortcut.
                std::unique_ptr<QMenu> menu(omezeni->MistniNabidka());
                QAction* vlozit = nullptr;
                for (QAction* a : menu->actions())
                    if (a->text().contains(
                            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                        vlozit = a;
                // ASSERT inside the lambda returns only from this route, and the other routes
                // still run.
                ASSERT_TRUE(vlozit) << "místní nabídka bez vložení";
                vlozit->trigger();
            },
        };
        for (const auto& vlozeni : cesty) {
            // The text is reset before each route so one route's result cannot feed the next.
            edit->setText(QString::fromUtf8(p.predtim));
            // A fresh Odpovedi for each route. The expected message is queued only when a refusal
            // is due, so an unexpected window or a missing one is caught.
            Odpovedi okna;
            if (p.zprava) okna.Pridej(Zprava(QString::fromUtf8(p.zprava)));
            vlozeni();
            EXPECT_EQ(edit->text(), QString::fromUtf8(p.vysledek)) << p.schranka;
        }
    }
}

} // namespace
