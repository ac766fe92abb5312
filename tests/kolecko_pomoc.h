#pragma once

// The mouse wheel as the window system turns it, for the tests of every window.

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kolecko_pomoc {

// Turns the wheel by `zarazky` notches (more than 0 away from the user, which scrolls up) with
// the pointer resting on the widget (its middle unless `kde` says otherwise). Each notch goes
// where the window system sends it: to the widget under the pointer in the window, as an event
// of the system, so that Qt gives the focus to a control that takes it from the wheel and hands
// a turn the widget leaves to its parents, as it does for the user's hand.
inline void Otoc(QWidget* nad, int zarazky, QPoint kde = QPoint(-1, -1)) {
    ASSERT_NE(nad, nullptr);
    ASSERT_TRUE(nad->isVisible()) << nad->objectName().toStdString();
    if (kde.x() < 0) kde = nad->rect().center();
    QWidget* okno = nad->window();
    const QPoint vOkne = nad->mapTo(okno, kde);
    for (int i = 0; i < std::abs(zarazky); ++i) {
        QWidget* pod = okno->childAt(vOkne);
        if (!pod) pod = okno;
        // The first notch reaches the widget, or the test would prove nothing; the next ones go
        // to whatever the first one brought under the pointer.
        if (i == 0) {
            ASSERT_TRUE(pod == nad || nad->isAncestorOf(pod)) << nad->objectName().toStdString();
        }
        const QPointF mistni = pod->mapFrom(okno, QPointF(vOkne));
        QWheelEvent otoceni(mistni, pod->mapToGlobal(mistni), QPoint(), QPoint(0, zarazky > 0 ? 120 : -120),
                            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&otoceni);
        QApplication::instance()->notify(pod, &otoceni);
    }
}

} // namespace kolecko_pomoc
