#pragma once

// The keyboard and the mouse as the user gives them to the window that has them.

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

// Shows the window and makes it the active one, so that keys reach its focused control.
inline void Aktivuj(QWidget& okno) {
    okno.show();
    QApplication::setActiveWindow(&okno);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&okno)) << okno.objectName().toStdString();
}

// A key to the open menu, or else to the control with the focus.
inline void Klavesa(Qt::Key klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
    QWidget* cil = QApplication::activePopupWidget();
    if (!cil) cil = QApplication::focusWidget();
    ASSERT_TRUE(cil);
    QTest::keyClick(cil, klavesa, modifikatory);
}

// Text typed into the control with the focus.
inline void Napis(const QString& text) {
    ASSERT_TRUE(QApplication::focusWidget());
    QTest::keyClicks(QApplication::focusWidget(), text);
}

inline QString Fokus() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// A click into a text field, its text selected by Ctrl+A and typed over.
inline void PrepisKlavesami(QLineEdit* pole, const QString& text) {
    ASSERT_TRUE(pole);
    QTest::mouseClick(pole, Qt::LeftButton);
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(pole, text);
}

inline void KlikniMysi(QAbstractButton* tlacitko) {
    ASSERT_TRUE(tlacitko);
    QTest::mouseClick(tlacitko, Qt::LeftButton);
}

// A click on an item of the menu that is open.
inline void KlikniVNabidce(const char* polozka) {
    auto* nabidka = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(nabidka);
    QAction* akce = nullptr;
    for (QAction* a : nabidka->actions())
        if (a->objectName() == polozka) akce = a;
    ASSERT_TRUE(akce) << polozka;
    QTest::mouseClick(nabidka, Qt::LeftButton, Qt::NoModifier, nabidka->actionGeometry(akce).center());
}

// The item editor's supply type by keyboard: Shift+Tab back to its field, F4, the arrows to the
// menu item, Enter.
inline void TypPlneniKlavesami(const char* polozka) {
    for (int i = 0; i < 15 && Fokus() != "Ed_PopiskaPlneni"; ++i) Klavesa(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Fokus(), "Ed_PopiskaPlneni");
    Klavesa(Qt::Key_F4);
    auto* nabidka = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(nabidka);
    for (int i = 0; i < 4 && !(nabidka->activeAction() && nabidka->activeAction()->objectName() == polozka);
         ++i)
        Klavesa(Qt::Key_Down);
    Klavesa(Qt::Key_Return);
    EXPECT_FALSE(QApplication::activePopupWidget());
}

// The example row typed by keys into the item editor that has the keyboard, from its first field:
// description, the base rate, unit, quantity 1, price 8 500, then Enter for Výpočet.
inline void NapisRadekStroje() {
    EXPECT_EQ(Fokus(), "Ed_OznaceniDodavky");
    Napis("Stroj");
    Klavesa(Qt::Key_Tab);
    TypPlneniKlavesami("MenuItem1");
    Klavesa(Qt::Key_Tab);
    Napis("ks");
    Klavesa(Qt::Key_Tab);
    Napis("1");
    Klavesa(Qt::Key_Tab);
    Napis("8500");
    Klavesa(Qt::Key_Return);
}
