/*
 * Tests TVyberData, a date picker built on QDateEdit whose empty state shows "---", both on its
 * own and as a date field of the invoice in the main window. Key and mouse events go straight to
 * the picker, its inner QLineEdit or its calendar popup. Each case checks Datum() and the shown
 * text; window cases also check the changed flag, the tooltip, the saved JSON and the printed
 * report variable. The DatumVOkne fixture opens and activates the window and fills the picker
 * before each case, because focus and tooltips only behave as they do for a user in an active
 * window.
 */
#include "app/vyber_data.h"
#include "report/report_expression.h"
#include "tests/hlavni_pomoc.h"
#include "tests/tisk_pomoc.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// The press and the release are sent straight to the target, so it gets the key even when another
// widget has focus. The text argument carries the typed character that digit handling reads.
void Klavesa(QWidget* cil, int klavesa, const QString& text = QString()) {
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(cil, &stisk);
    QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier, text);
    QApplication::sendEvent(cil, &uvolneni);
}

// A click on the picker's drop-down arrow, at its right edge.
void KlikNaSipku(TVyberData& vyber) {
    // Both events use the same point, so together they make one click. mapToGlobal supplies the
    // screen position that the mouse event constructor also needs.
    const QPointF bod(vyber.width() - 5, vyber.height() / 2);
    QMouseEvent stisk(QEvent::MouseButtonPress, bod, vyber.mapToGlobal(bod), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&vyber, &stisk);
    QMouseEvent uvolneni(QEvent::MouseButtonRelease, bod, vyber.mapToGlobal(bod), Qt::LeftButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&vyber, &uvolneni);
}

// Finds the calendar's inner day grid by its Qt object name. This grid is the widget that receives
// Right, Return and Escape inside the popup.
QWidget* Dny(QCalendarWidget* kalendar) {
    return kalendar->findChild<QWidget*>("qt_calendar_calendarview");
}

TEST(TVyberData, PrazdnyStavAJehoHodnota) {
    struct Pripad {
        QDate nastaveno;
        bool prazdne;
        QString text;
    };
    // QDate(), PrazdneDatum and a date five years before it all count as empty and show "---". For
    // each of them Datum() gives a null QDate, not the stored value. Real dates show as
    // dd.MM.yyyy.
    for (const Pripad& p : {Pripad{QDate(), true, "---"},
                            {PrazdneDatum, true, "---"},
                            {PrazdneDatum.addYears(-5), true, "---"},
                            {QDate(2024, 2, 29), false, "29.02.2024"},
                            {QDate(2025, 1, 5), false, "05.01.2025"}}) {
        TVyberData vyber;
        // Setting a real date first makes every case start from a filled picker, so clearing is
        // covered too.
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
    // Counting dateChanged shows that the first digit emits a real change, not just different
    // text.
    QObject::connect(&vyber, &QDateEdit::dateChanged, [&] { ++zmeny; });
    // On an empty picker the first digit becomes the day of the current month and year, so "5"
    // gives the 5th of this month.
    Klavesa(&vyber, Qt::Key_5, "5");
    const QDate dnes = QDate::currentDate();
    EXPECT_FALSE(vyber.JePrazdne());
    EXPECT_EQ(vyber.Datum(), QDate(dnes.year(), dnes.month(), 5));
    EXPECT_GT(zmeny, 0);
    // The next digits go on in the month as usual.
    Klavesa(&vyber, Qt::Key_0, "0");
    Klavesa(&vyber, Qt::Key_3, "3");
    // The day typed first is kept and "03" fills the month, giving 5 March of the current year.
    EXPECT_EQ(vyber.Datum(), QDate(dnes.year(), 3, 5));
}

TEST(TVyberData, PismenoPrazdnyStavNemeni) {
    TVyberData vyber;
    vyber.show();
    // A letter is not a digit, so it neither starts today's date nor leaves the empty state.
    Klavesa(&vyber, Qt::Key_A, "a");
    EXPECT_TRUE(vyber.JePrazdne());
}

TEST(TVyberData, SipkaZPrazdnehoStavuDavaDnesek) {
    // On an empty picker either arrow key gives today, not a day before or after.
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
    // Opening the popup on an empty picker shows today's month with today selected, but it does
    // not set a date. Only a choice made in the calendar does that.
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
    // Right moves the selection to tomorrow. Return accepts it, which closes the popup and sets
    // that day.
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
    // The picker takes the reported day, the 10th of this month, as its date.
    EXPECT_EQ(vyber.Datum(), den);
}

TEST(TVyberData, KalendarVyplnenehoVyberuUkazujeJehoDatum) {
    TVyberData vyber;
    vyber.NastavDatum(QDate(2021, 3, 15));
    vyber.show();
    KlikNaSipku(vyber);
    QCalendarWidget* kalendar = vyber.calendarWidget();
    ASSERT_TRUE(kalendar->isVisible());
    // A filled picker opens its calendar on its own date, and Escape leaves that date unchanged.
    EXPECT_EQ(kalendar->selectedDate(), QDate(2021, 3, 15));
    Klavesa(Dny(kalendar), Qt::Key_Escape);
    EXPECT_EQ(vyber.Datum(), QDate(2021, 3, 15));
}

// Tab and Shift+Tab leave the picker for the next and the previous field, as they leave any
// field, whether it is empty or holds a date.
TEST(TVyberData, TabulatorOpustiVyber) {
    struct Pripad {
        const char* popis;
        Qt::Key klavesa;
        Qt::KeyboardModifiers modifikatory;
        QDate datum;
        const char* cil;
    };
    for (const Pripad& p :
         {Pripad{"Tab", Qt::Key_Tab, Qt::NoModifier, QDate(), "za"},
          {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, QDate(), "pred"},
          {"Tab z data", Qt::Key_Tab, Qt::NoModifier, QDate(2026, 3, 5), "za"},
          {"Shift+Tab z data", Qt::Key_Backtab, Qt::ShiftModifier, QDate(2026, 3, 5), "pred"}}) {
        // Each case builds a new window with line edits named "pred" and "za" around the picker
        // and sets an explicit tab order, so the field that should get focus is known by name.
        QWidget okno;
        auto* pred = new QLineEdit(&okno);
        pred->setObjectName("pred");
        auto* vyber = new TVyberData(&okno);
        vyber->NastavDatum(p.datum);
        auto* za = new QLineEdit(&okno);
        za->setObjectName("za");
        QWidget::setTabOrder(pred, vyber);
        QWidget::setTabOrder(vyber, za);
        okno.show();
        // The window must be active before setFocus takes effect and focusWidget reports the
        // picker.
        QApplication::setActiveWindow(&okno);
        vyber->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), vyber) << p.popis;
        // Shift+Tab arrives as Key_Backtab with the Shift modifier. The event goes to the picker,
        // so its own key handling decides whether focus leaves.
        QKeyEvent stisk(QEvent::KeyPress, p.klavesa, p.modifikatory);
        QApplication::sendEvent(vyber, &stisk);
        ASSERT_TRUE(QApplication::focusWidget()) << p.popis;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), p.cil) << p.popis;
        // Leaving by Tab or Shift+Tab must not change the date, whether the picker was empty or
        // filled.
        EXPECT_EQ(vyber->Datum(), p.datum) << p.popis;
    }
}

// The issue date of an open invoice in the shown main window, worked by the mouse and keys.
struct DatumVOkne : Okno {
    // The values are character offsets into the shown text: the day starts at 0, the month at 3
    // and the year at 6.
    enum Cast { Den = 0, Mesic = 3, Rok = 6 }; // where each part begins in "dd.MM.yyyy"

    TVyberData* vyber;
    // Okno provides h(), da() and slozka. The constructor opens the main window, activates it and
    // fills the issue-date picker with the given date, which may be null for an empty field.
    explicit DatumVOkne(const QDate& datum) {
        Otevri();
        h().show();
        QApplication::setActiveWindow(&h());
        vyber = da("Da_datum_vystaveni");
        vyber->NastavDatum(datum);
        // The window's activation settles before a tooltip could be shown.
        QCoreApplication::processEvents();
    }
    // A click into the middle of a part, as a user clicks the day of the date.
    void Klikni(Cast cast) {
        // Moves the cursor one character into the part, reads the centre of the cursor rectangle,
        // then restores the old cursor. The click then lands inside the part, and the setup itself
        // leaves the edit as it was.
        auto* pole = vyber->findChild<QLineEdit*>();
        const int kurzor = pole->cursorPosition();
        pole->setCursorPosition(cast + 1);
        const QPoint misto = pole->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        pole->setCursorPosition(kurzor);
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, misto);
    }
    // Digits and "." as typed; "<" and ">" stand for the Left and Right keys, "\t" for Tab.
    void Napis(const char* klavesy) {
        // Each key goes to whatever widget has focus at that moment, so characters after a Tab
        // reach the next field. The test stops if no widget has focus.
        for (const char* k = klavesy; *k; ++k) {
            QWidget* fokus = QApplication::focusWidget();
            ASSERT_TRUE(fokus);
            if (*k == '<' || *k == '>')
                QTest::keyClick(fokus, *k == '<' ? Qt::Key_Left : Qt::Key_Right);
            else if (*k == '\t')
                QTest::keyClick(fokus, Qt::Key_Tab);
            else
                QTest::keyClicks(fokus, QString(QChar(*k)));
        }
    }
};

TEST(TVyberData, KliknutiAPsaniMeniCast) {
    const QDate dnes = QDate::currentDate();
    struct Pripad {
        const char* popis;
        QDate pred;
        DatumVOkne::Cast cast;
        const char* klavesy;
        QDate po;
    };
    for (const Pripad& p : {
             // Typing after a click replaces only the clicked part. A dot moves to the next part,
             // but a dot right after a full part is ignored; digits alone move on when a part is
             // full. Arrows move between parts but never past the first or last one. A day that
             // the old month lacks is accepted once the month typed next allows it: "30" over
             // February 2026, then "03", gives 30 March. An empty picker starts from today's month
             // and year.
             Pripad{"den", QDate(2026, 12, 12), DatumVOkne::Den, "20", QDate(2026, 12, 20)},
             {"měsíc", QDate(2026, 12, 12), DatumVOkne::Mesic, "3", QDate(2026, 3, 12)},
             {"rok", QDate(2026, 12, 12), DatumVOkne::Rok, "2025", QDate(2025, 12, 12)},
             {"celé datum s tečkami", QDate(2026, 12, 12), DatumVOkne::Den, "5.3.2025", QDate(2025, 3, 5)},
             {"tečka po plné části se nepočítá", QDate(2026, 12, 12), DatumVOkne::Den, "05.03.2025",
              QDate(2025, 3, 5)},
             {"bez teček", QDate(2026, 12, 12), DatumVOkne::Den, "05032025", QDate(2025, 3, 5)},
             {"tečka přejde na další část", QDate(2026, 12, 12), DatumVOkne::Den, "..2025",
              QDate(2025, 12, 12)},
             {"den, který starý měsíc nemá", QDate(2026, 2, 12), DatumVOkne::Den, "30.03.2026",
              QDate(2026, 3, 30)},
             {"29. února přestupného roku", QDate(2026, 12, 12), DatumVOkne::Den, "29.02.2028",
              QDate(2028, 2, 29)},
             {"jedna číslice a tečka", QDate(2026, 12, 12), DatumVOkne::Den, "1.1.", QDate(2026, 1, 1)},
             {"šipky mezi částmi", QDate(2026, 12, 12), DatumVOkne::Den, ">>2025<<7", QDate(2025, 12, 7)},
             {"šipky nevyjdou z pole", QDate(2026, 12, 12), DatumVOkne::Den, "<<9>>>>2024",
              QDate(2024, 12, 9)},
             {"den 31 v měsíci, který ho má", QDate(2026, 2, 15), DatumVOkne::Mesic, "3<<31",
              QDate(2026, 3, 31)},
             {"prázdné začne dneškem", QDate(), DatumVOkne::Den, "20", QDate(dnes.year(), dnes.month(), 20)},
         }) {
        DatumVOkne o(p.pred);
        o.Klikni(p.cast);
        ASSERT_EQ(QApplication::focusWidget(), o.vyber) << p.popis;
        o.Napis(p.klavesy);
        EXPECT_EQ(o.vyber->Datum(), p.po) << p.popis;
        EXPECT_EQ(o.vyber->text(), p.po.toString("dd.MM.yyyy")) << p.popis;
        // Every accepted edit must mark the invoice as changed.
        EXPECT_TRUE(o.h().JeZmeneno()) << p.popis;
    }
}

// A date that cannot be is never made of the typed parts and the old ones: the picker goes back to
// the date it had before the typing began and says why.
TEST(TVyberData, NeexistujiciDatumZustanePuvodni) {
    struct Pripad {
        const char* popis;
        QDate pred;
        DatumVOkne::Cast cast;
        const char* klavesy;
        QDate po;
        const char* zprava;
    };
    for (const Pripad& p : {
             // The tooltip names the impossible date built from the typed parts and the old ones:
             // with 15.01.2026, typing "31.02." gives 31.02.2026. Once day and month are
             // impossible, a year typed afterwards is not used, so "31.02.2025" still reports
             // 2026. An unfinished year "20" followed by Tab reads as 0020, and like 1799 it is
             // reported as a date that cannot be entered.
             Pripad{"31.02.", QDate(2026, 1, 15), DatumVOkne::Den, "31.02.", QDate(2026, 1, 15),
                    "Datum 31.02.2026 neexistuje, zůstává 15.01.2026."},
             {"31.02. celé", QDate(2026, 12, 12), DatumVOkne::Den, "31.02.2026", QDate(2026, 12, 12),
              "Datum 31.02.2026 neexistuje, zůstává 12.12.2026."},
             {"31.02. s jiným rokem", QDate(2026, 12, 12), DatumVOkne::Den, "31.02.2025", QDate(2026, 12, 12),
              "Datum 31.02.2026 neexistuje, zůstává 12.12.2026."},
             {"měsíc 13", QDate(2026, 12, 12), DatumVOkne::Mesic, "13", QDate(2026, 12, 12),
              "Datum 12.13.2026 neexistuje, zůstává 12.12.2026."},
             {"měsíc 13 v celém datu", QDate(2026, 12, 12), DatumVOkne::Den, "05.13.2025",
              QDate(2026, 12, 12), "Datum 05.13.2026 neexistuje, zůstává 12.12.2026."},
             {"den 34", QDate(2026, 12, 12), DatumVOkne::Den, "34005", QDate(2026, 12, 12),
              "Datum 34.12.2026 neexistuje, zůstává 12.12.2026."},
             {"31 v únoru a Tab", QDate(2026, 2, 15), DatumVOkne::Den, "31\t", QDate(2026, 2, 15),
              "Datum 31.02.2026 neexistuje, zůstává 15.02.2026."},
             {"nedopsaný rok a Tab", QDate(2026, 12, 12), DatumVOkne::Den, "05.03.20\t", QDate(2026, 12, 12),
              "Datum 05.03.0020 nelze zadat, zůstává 12.12.2026."},
             {"prázdné", QDate(), DatumVOkne::Den, "31.02.2026", QDate(),
              "Datum 31.02.2026 neexistuje, pole zůstává prázdné."},
             {"29.02. do nepřestupného roku", QDate(2024, 2, 29), DatumVOkne::Rok, "2026", QDate(2024, 2, 29),
              "Datum 29.02.2026 neexistuje, zůstává 29.02.2024."},
             {"rok před prázdným datem", QDate(2024, 3, 15), DatumVOkne::Rok, "1799", QDate(2024, 3, 15),
              "Datum 15.03.1799 nelze zadat, zůstává 15.03.2024."},
         }) {
        DatumVOkne o(p.pred);
        o.Klikni(p.cast);
        o.Napis(p.klavesy);
        // A refusal on leaving the field is told once the next field has the keyboard.
        QCoreApplication::processEvents();
        EXPECT_EQ(o.vyber->Datum(), p.po) << p.popis;
        EXPECT_EQ(o.vyber->text(), p.po.isValid() ? p.po.toString("dd.MM.yyyy") : "---") << p.popis;
        // Every refusal shows a tooltip. It is hidden after each case so that the next case starts
        // without one.
        EXPECT_TRUE(QToolTip::isVisible()) << p.popis;
        EXPECT_EQ(QToolTip::text().toStdString(), p.zprava) << p.popis;
        QToolTip::hideText();
    }
}

TEST(TVyberData, TabulatorVOknePrejdeNaDalsiPole) {
    struct Pripad {
        Qt::KeyboardModifiers modifikatory;
        const char* cil;
    };
    // From the issue date, Tab must reach Da_datum_zdan_plneni and Shift+Tab must reach
    // Ed_objednavka, with the date unchanged.
    for (const Pripad& p :
         {Pripad{Qt::NoModifier, "Da_datum_zdan_plneni"}, {Qt::ShiftModifier, "Ed_objednavka"}}) {
        DatumVOkne o(QDate(2026, 12, 12));
        o.Klikni(DatumVOkne::Den);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, p.modifikatory);
        ASSERT_TRUE(QApplication::focusWidget()) << p.cil;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), p.cil);
        EXPECT_EQ(o.vyber->Datum(), QDate(2026, 12, 12));
    }
}

// Shift+Tab back into a date starts at its day, as Tab does, in every date of the window: the
// date typed there is the date typed, not its digits laid over the year.
TEST(TVyberData, ShiftTabZacneDnem) {
    struct Pripad {
        const char* pole;
        QDate pred;
    };
    for (const Pripad& p : {Pripad{"Da_datum_vystaveni", QDate(2026, 3, 30)},
                            {"Da_datum_zdan_plneni", QDate(2026, 3, 30)},
                            {"Da_datum_splatnosti", QDate(2026, 3, 30)},
                            {"Da_datum_uhrady", QDate(2026, 3, 30)},
                            {"Da_datum_splatnosti", QDate()},
                            {"Da_datum_uhrady", QDate()}}) {
        // The description marks cases that start empty, so a failure names which one it was.
        const std::string popis = std::string(p.pole) + (p.pred.isValid() ? "" : " prázdné");
        DatumVOkne o(QDate(2026, 12, 12));
        TVyberData* vyber = o.da(p.pole);
        vyber->NastavDatum(p.pred);
        vyber->setFocus(Qt::TabFocusReason);
        QTest::keyClick(vyber, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), vyber) << popis;
        // Coming back by Shift+Tab must select the day part. Typing "26.12.2026" then gives that
        // date, not digits written over the year.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), vyber) << popis;
        o.Napis("26.12.2026");
        EXPECT_EQ(vyber->Datum(), QDate(2026, 12, 26)) << popis;
        // No tooltip means the typed date was accepted, not refused and replaced by the old one.
        EXPECT_FALSE(QToolTip::isVisible()) << popis;
        // A second date typed right after goes over the first one from its day as well.
        QTest::keyClick(vyber, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        o.Napis("5.1.2027");
        EXPECT_EQ(vyber->Datum(), QDate(2027, 1, 5)) << popis;
    }
}

// What a save writes is the date the field holds: a refused date leaves the old one, also while
// the typing is not finished yet.
TEST(TVyberData, UlozeniZapiseNapsaneNeboPuvodniDatum) {
    struct Pripad {
        const char* popis;
        DatumVOkne::Cast cast;
        const char* klavesy;
        const char* ulozeno;
    };
    for (const Pripad& p : {
             // A valid typed date is saved in ISO form. An impossible or unfinished one saves the
             // old due date, 2024-04-19, and the save still clears the changed flag.
             Pripad{"platné", DatumVOkne::Den, "28.02.2026", "2026-02-28"},
             {"31.02.", DatumVOkne::Den, "31.02.2026", "2024-04-19"},
             {"měsíc 13", DatumVOkne::Mesic, "13", "2024-04-19"},
             {"den, který měsíc nemá, a ještě nic dalšího", DatumVOkne::Den, "31", "2024-04-19"},
             {"nedopsaný rok", DatumVOkne::Rok, "20", "2024-04-19"},
         }) {
        DatumVOkne o(QDate(2024, 3, 5));
        // Loading an invoice from the test data gives the window a file path that Ctrl+S can write
        // to.
        o.h().NactiFakturu(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
        TVyberData* splatnost = o.da("Da_datum_splatnosti");
        splatnost->NastavDatum(QDate(2024, 4, 19));
        // Pointing vyber at the due-date field makes Klikni and Napis act on it instead of on the
        // issue date.
        o.vyber = splatnost;
        o.Klikni(p.cast);
        o.Napis(p.klavesy);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(o.h().JeZmeneno()) << p.popis;
        QFile f(o.h().CestaOtevreneFaktury());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.popis;
        EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object()["datum_splatnosti"].toString().toStdString(),
                  p.ulozeno)
            << p.popis;
        QToolTip::hideText();
    }
}

// Ctrl+S and Ctrl+P pressed while a date waits for the rest of a part ("30" over a February date
// waits for its month, "1" may still become 12) take the date as leaving the field would: the
// file and the paper get the date the field then shows, and digits typed afterwards begin a new
// date over the selected part instead of finishing the one already taken.
TEST(TVyberData, ZkratkaBehemPsaniBereZobrazeneDatum) {
    struct Pripad {
        const char* popis;
        Qt::Key zkratka;
        QDate pred;
        const char* napsano;
        QDate vzato;
        const char* potom;
        QDate konec;
    };
    for (const Pripad& p : {
             // "30" over 15 February cannot form a date yet, so the shortcut keeps 15.02.2026,
             // while a single "1" over 13 December is taken as day 1. After the shortcut the day
             // part is selected again, so "30.03.2026" or "13" starts a new date.
             Pripad{"den, na který únor nestačí, a uložení", Qt::Key_S, QDate(2026, 2, 15), "30",
                    QDate(2026, 2, 15), "30.03.2026", QDate(2026, 3, 30)},
             {"jedna číslice dne a uložení", Qt::Key_S, QDate(2026, 12, 13), "1", QDate(2026, 12, 1), "13",
              QDate(2026, 12, 13)},
             {"den, na který únor nestačí, a tisk", Qt::Key_P, QDate(2026, 2, 15), "30", QDate(2026, 2, 15),
              "30.03.2026", QDate(2026, 3, 30)},
             {"jedna číslice dne a tisk", Qt::Key_P, QDate(2026, 12, 13), "1", QDate(2026, 12, 1), "13",
              QDate(2026, 12, 13)},
         }) {
        tisk_pomoc::BezLokalizace uklid;
        DatumVOkne o(p.pred);
        o.h().NactiFakturu(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
        o.vyber->NastavDatum(p.pred);
        // Tmodul_fr is built over the same folder that the helper fills, so that Ctrl+P has a
        // report to print.
        tisk_pomoc::KopirujVse(o.slozka.path());
        Tmodul_fr modul(o.slozka.path());
        o.Klikni(DatumVOkne::Den);
        o.Napis(p.napsano);
        QString vytisteno;
        {
            // The callback gets each dialog it handles. For the print preview it reads the
            // DatumVystaveni variable and accepts; any other dialog is answered with Ok. The block
            // ends the recorder before the checks run.
            tisk_pomoc::Zaznamnik okna([&](QDialog& okno) {
                if (okno.objectName() != "ReportPreview") return tisk_pomoc::Klikni(okno, QMessageBox::Ok);
                vytisteno = ParseExpression(modul.frxReport1.variable("DatumVystaveni"))->literal.text;
                return int(QDialog::Accepted);
            });
            QTest::keyClick(QApplication::focusWidget(), p.zkratka, Qt::ControlModifier);
        }
        EXPECT_EQ(o.vyber->Datum(), p.vzato) << p.popis;
        EXPECT_EQ(o.vyber->text().toStdString(), p.vzato.toString("dd.MM.yyyy").toStdString()) << p.popis;
        if (p.zkratka == Qt::Key_S) {
            EXPECT_FALSE(o.h().JeZmeneno()) << p.popis;
            QFile f(o.h().CestaOtevreneFaktury());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << p.popis;
            EXPECT_EQ(
                QJsonDocument::fromJson(f.readAll()).object()["datum_vystaveni"].toString().toStdString(),
                p.vzato.toString(Qt::ISODate).toStdString())
                << p.popis;
        } else {
            // The report prints the date as "d. M. yyyy", so 1 December 2026 prints as "1. 12.
            // 2026".
            EXPECT_EQ(vytisteno.toStdString(), p.vzato.toString("d. M. yyyy").toStdString()) << p.popis;
        }
        QToolTip::hideText();
        // Focus must still be in the picker after the shortcut and its dialogs, so that the
        // following keys reach it.
        ASSERT_EQ(QApplication::focusWidget(), o.vyber) << p.popis;
        o.Napis(p.potom);
        EXPECT_EQ(o.vyber->text().toStdString(), p.konec.toString("dd.MM.yyyy").toStdString()) << p.popis;
    }
}

} // namespace
