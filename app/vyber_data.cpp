#include "app/vyber_data.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QSignalBlocker>

const QDate PrazdneDatum(1800, 1, 1);

TVyberData::TVyberData(QWidget* rodic)
    : QDateEdit(rodic) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(PrazdneDatum);
    setSpecialValueText(QStringLiteral("---"));
    setDate(PrazdneDatum);
    calendarWidget()->installEventFilter(this);
}

bool TVyberData::JePrazdne() const {
    return date() <= PrazdneDatum;
}

QDate TVyberData::Datum() const {
    return JePrazdne() ? QDate() : date();
}

void TVyberData::NastavDatum(const QDate& datum) {
    setDate(datum.isValid() && datum > PrazdneDatum ? datum : PrazdneDatum);
}

void TVyberData::Vyprazdni() {
    setDate(PrazdneDatum);
}

void TVyberData::keyPressEvent(QKeyEvent* udalost) {
    // At the special value the editor ignores typed digits; start from today and let the digit
    // replace the day.
    if (JePrazdne() && !udalost->text().isEmpty() && udalost->text().front().isDigit()) {
        setDate(QDate::currentDate());
        setCurrentSection(DaySection);
        setSelectedSection(DaySection);
    }
    QDateEdit::keyPressEvent(udalost);
}

void TVyberData::stepBy(int kroky) {
    // A step from the empty state would land near the minimum date, two centuries ago.
    if (JePrazdne()) {
        setDate(QDate::currentDate());
        return;
    }
    QDateEdit::stepBy(kroky);
}

QAbstractSpinBox::StepEnabled TVyberData::stepEnabled() const {
    if (JePrazdne()) return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}

bool TVyberData::focusNextPrevChild(bool dalsi) {
    // At its empty text the date editor swallows Tab, which would hold the keyboard in the
    // field; an empty picker lets Tab and Shift+Tab go on to the next and previous field.
    if (JePrazdne()) return QWidget::focusNextPrevChild(dalsi);
    return QDateEdit::focusNextPrevChild(dalsi);
}

bool TVyberData::eventFilter(QObject* objekt, QEvent* udalost) {
    // The calendar of an empty picker opens on today; the selection alone does not set the date,
    // only a day the user picks does.
    if (objekt == calendarWidget() && udalost->type() == QEvent::Show && JePrazdne()) {
        const QSignalBlocker blokace(calendarWidget());
        calendarWidget()->setSelectedDate(QDate::currentDate());
    }
    return QDateEdit::eventFilter(objekt, udalost);
}
