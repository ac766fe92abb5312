#include "app/vyber_data.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

void Klavesa(QWidget* cil, int klavesa, const QString& text = QString()) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(cil, &stisk);
    QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(cil, &uvolneni);
}

// A click on the picker's drop-down arrow, at its right edge.
void KlikNaSipku(TVyberData& vyber) {
    const QPointF bod(vyber.width() - 5, vyber.height() / 2);
    QMouseEvent stisk(QEvent::MouseButtonPress, bod, vyber.mapToGlobal(bod), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&vyber, &stisk);
    QMouseEvent uvolneni(QEvent::MouseButtonRelease, bod, vyber.mapToGlobal(bod), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&vyber, &uvolneni);
}

QWidget* Dny(QCalendarWidget* kalendar) {
    return kalendar->findChild<QWidget*>("qt_calendar_calendarview");
}

TEST(TVyberData, PrazdnyStavAJehoHodnota) {
    struct Pripad {
        QDate nastaveno;
        bool prazdne;
        QString text;
    };
    for (const Pripad& p : {Pripad{QDate(), true, "---"},
                            {PrazdneDatum, true, "---"},
                            {PrazdneDatum.addYears(-5), true, "---"},
                            {QDate(2024, 2, 29), false, "29.02.2024"},
                            {QDate(2025, 1, 5), false, "05.01.2025"}}) {
        TVyberData vyber;
        vyber.NastavDatum(QDate(2020, 6, 1));
        vyber.NastavDatum(p.nastaveno);
        EXPECT_EQ(vyber.JePrazdne(), p.prazdne) << p.nastaveno.toString().toStdString();
        EXPECT_EQ(vyber.text(), p.text);
        EXPECT_EQ(vyber.Datum(), p.prazdne ? QDate() : p.nastaveno);
    }
    TVyberData vyber;
    EXPECT_TRUE(vyber.JePrazdne()) << "nový výběr je prázdný";
    EXPECT_TRUE(vyber.Datum().isNull());
}

TEST(TVyberData, PrvniCisliceZacinaDnesnimDatem) {
    TVyberData vyber;
    vyber.show();
    int zmeny = 0;
    QObject::connect(&vyber, &QDateEdit::dateChanged, [&] { ++zmeny; });
    Klavesa(&vyber, Qt::Key_5, "5");
    const QDate dnes = QDate::currentDate();
    EXPECT_FALSE(vyber.JePrazdne());
    EXPECT_EQ(vyber.Datum(), QDate(dnes.year(), dnes.month(), 5));
    EXPECT_GT(zmeny, 0);
    // The next digits go on in the month as usual.
    Klavesa(&vyber, Qt::Key_0, "0");
    Klavesa(&vyber, Qt::Key_3, "3");
    EXPECT_EQ(vyber.Datum(), QDate(dnes.year(), 3, 5));
}

TEST(TVyberData, PismenoPrazdnyStavNemeni) {
    TVyberData vyber;
    vyber.show();
    Klavesa(&vyber, Qt::Key_A, "a");
    EXPECT_TRUE(vyber.JePrazdne());
}

TEST(TVyberData, SipkaZPrazdnehoStavuDavaDnesek) {
    for (int klavesa : {Qt::Key_Up, Qt::Key_Down}) {
        TVyberData vyber;
        vyber.show();
        Klavesa(&vyber, klavesa);
        EXPECT_EQ(vyber.Datum(), QDate::currentDate()) << klavesa;
    }
}

TEST(TVyberData, KalendarSeOteviraNaDnesku) {
    TVyberData vyber;
    vyber.show();
    KlikNaSipku(vyber);
    QCalendarWidget* kalendar = vyber.calendarWidget();
    ASSERT_TRUE(kalendar->isVisible()) << "kalendář se neotevřel";
    const QDate dnes = QDate::currentDate();
    EXPECT_EQ(kalendar->yearShown(), dnes.year());
    EXPECT_EQ(kalendar->monthShown(), dnes.month());
    EXPECT_EQ(kalendar->selectedDate(), dnes);
    EXPECT_TRUE(vyber.JePrazdne()) << "samotné otevření datum nenastaví";
    // Escape closes it and leaves the picker empty.
    Klavesa(Dny(kalendar), Qt::Key_Escape);
    EXPECT_FALSE(kalendar->isVisible());
    EXPECT_TRUE(vyber.JePrazdne());
}

TEST(TVyberData, DenVybranyVKalendariSeNastavi) {
    TVyberData vyber;
    vyber.show();
    KlikNaSipku(vyber);
    QCalendarWidget* kalendar = vyber.calendarWidget();
    ASSERT_TRUE(kalendar->isVisible());
    Klavesa(Dny(kalendar), Qt::Key_Right);
    Klavesa(Dny(kalendar), Qt::Key_Return);
    EXPECT_FALSE(kalendar->isVisible());
    EXPECT_EQ(vyber.Datum(), QDate::currentDate().addDays(1));
}

TEST(TVyberData, KliknutiNaDenVKalendari) {
    TVyberData vyber;
    vyber.show();
    KlikNaSipku(vyber);
    QCalendarWidget* kalendar = vyber.calendarWidget();
    ASSERT_TRUE(kalendar->isVisible());
    const QDate den(QDate::currentDate().year(), QDate::currentDate().month(), 10);
    emit kalendar->clicked(den); // what the calendar reports when a day is clicked
    EXPECT_EQ(vyber.Datum(), den);
}

TEST(TVyberData, KalendarVyplnenehoVyberuUkazujeJehoDatum) {
    TVyberData vyber;
    vyber.NastavDatum(QDate(2021, 3, 15));
    vyber.show();
    KlikNaSipku(vyber);
    QCalendarWidget* kalendar = vyber.calendarWidget();
    ASSERT_TRUE(kalendar->isVisible());
    EXPECT_EQ(kalendar->selectedDate(), QDate(2021, 3, 15));
    Klavesa(Dny(kalendar), Qt::Key_Escape);
    EXPECT_EQ(vyber.Datum(), QDate(2021, 3, 15));
}

// Tab and Shift+Tab leave an empty picker for the next and the previous field, as they leave
// any field; only a filled picker walks its day, month and year first.
TEST(TVyberData, TabulatorOpustiPrazdnyVyber) {
    struct Pripad {
        const char* popis;
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
        const char* cil;
    };
    for (const Pripad& p : {Pripad{"Tab", Qt::Key_Tab, Qt::NoModifier, "za"},
                            {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "pred"}}) {
        QWidget okno;
        auto* pred = new QLineEdit(&okno);
        pred->setObjectName("pred");
        auto* vyber = new TVyberData(&okno);
        auto* za = new QLineEdit(&okno);
        za->setObjectName("za");
        QWidget::setTabOrder(pred, vyber);
        QWidget::setTabOrder(vyber, za);
        okno.show();
        QApplication::setActiveWindow(&okno);
        vyber->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), vyber) << p.popis;
        QKeyEvent stisk(QEvent::KeyPress, p.klavesa, p.modifikatory);
        QApplication::sendEvent(vyber, &stisk);
        ASSERT_TRUE(QApplication::focusWidget()) << p.popis;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), p.cil) << p.popis;
        EXPECT_TRUE(vyber->JePrazdne()) << p.popis;
    }
}

} // namespace
