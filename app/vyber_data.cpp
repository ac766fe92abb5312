#include "app/vyber_data.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

TVyberData::TVyberData(QWidget* rodic)
    : QDateEdit(rodic) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(PrazdneDatum);
    setSpecialValueText(QStringLiteral("---"));
    setDate(PrazdneDatum);
    // The typing sets the date itself; the editor's own reading of a half-typed text would turn
    // 31.02. into 28.02. or a year of two digits into the first century.
    setKeyboardTracking(false);
    calendarWidget()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
}

bool TVyberData::JePrazdne() const {
    return date() <= PrazdneDatum;
}

QDate TVyberData::Datum() const {
    return JePrazdne() ? QDate() : date();
}

void TVyberData::NastavDatum(const QDate& datum) {
    m_psani = PsaniData();
    setDate(datum.isValid() && datum > PrazdneDatum ? datum : PrazdneDatum);
}

void TVyberData::Vyprazdni() {
    NastavDatum(PrazdneDatum);
}

void TVyberData::PotvrdNapsane() {
    UkonciPsani();
}

void TVyberData::keyPressEvent(QKeyEvent* udalost) {
    const Qt::KeyboardModifiers modifikatory = udalost->modifiers() & ~Qt::KeypadModifier;
    // A key held with Ctrl or Alt is a shortcut, not typing.
    const QString text = modifikatory & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                             ? QString()
                             : udalost->text();
    const int klavesa = udalost->key();
    if (text.size() == 1 && text.front().isDigit()) {
        ZacniPsani();
        UkazPsani(m_psani.Cislice(text.front().digitValue()));
        udalost->accept();
        return;
    }
    if (text == QLatin1String(".")) {
        if (m_psani.Bezi() || !JePrazdne()) {
            ZacniPsani();
            UkazPsani(m_psani.Tecka());
        }
        udalost->accept();
        return;
    }
    if ((klavesa == Qt::Key_Left || klavesa == Qt::Key_Right) && !(modifikatory & Qt::ShiftModifier)) {
        if (m_psani.Bezi() || !JePrazdne()) {
            const int cast = (m_psani.Bezi() ? m_psani.Cast() : currentSectionIndex()) +
                             (klavesa == Qt::Key_Right ? 1 : -1);
            m_psani.VyberCast(cast);
            if (m_psani.Bezi())
                UkazPsani(PsaniData::Vysledek::Prijato);
            else
                VyberCast(cast);
        }
        udalost->accept();
        return;
    }
    // Shift held for the digits of a keyboard that has them there, and the other keys that only
    // modify, are part of the typing.
    const bool modifikator =
        (klavesa >= Qt::Key_Shift && klavesa <= Qt::Key_ScrollLock) || klavesa == Qt::Key_AltGr;
    // Tab and Shift+Tab end the typing as the field is left.
    if (!modifikator && klavesa != Qt::Key_Tab && klavesa != Qt::Key_Backtab) UkonciPsani();
    QDateEdit::keyPressEvent(udalost);
}

void TVyberData::ZacniPsani() {
    if (m_psani.Bezi()) return;
    m_psani.Zacni(JePrazdne() ? QDate() : date(), currentSectionIndex(), QDate::currentDate());
}

void TVyberData::UkazPsani(PsaniData::Vysledek vysledek) {
    const QDate datum = m_psani.Datum();
    // Setting the date, even the same one, writes its text over what was typed.
    setDate(datum.isValid() ? datum : PrazdneDatum);
    const int cast = m_psani.Cast();
    const QString text = m_psani.ZobrazenyText();
    if (!JePrazdne() || !text.isEmpty()) VyberCast(cast);
    if (!text.isEmpty()) {
        // Parts that make no date yet are shown as typed. The editor must not see them: it would
        // read them as a date of its own (31.02. as 28.02.) as soon as the cursor moves.
        QLineEdit* pole = lineEdit();
        const QSignalBlocker blokace(pole);
        const QValidator* validator = pole->validator();
        pole->setValidator(nullptr);
        pole->setText(text);
        pole->setValidator(validator);
        if (m_psani.RozepsanyRok())
            pole->setCursorPosition(text.size());
        else
            pole->setSelection(3 * cast, cast == PsaniData::Rok ? 4 : 2); // "dd.MM.yyyy"
    }
    if (vysledek != PsaniData::Vysledek::Prijato) UkazZpravu(m_psani.Zprava());
}

void TVyberData::UkazZpravu(const QString& zprava) {
    QToolTip::showText(mapToGlobal(QPoint(0, height())), zprava, this);
}

void TVyberData::UkonciPsani() {
    if (!m_psani.Bezi()) return;
    // A run that ends well has shown its date all along; only a refusal changes what is shown.
    const PsaniData::Vysledek vysledek = m_psani.Ukonci();
    if (vysledek != PsaniData::Vysledek::Prijato) UkazPsani(vysledek);
}

QValidator::State TVyberData::validate(QString& text, int& pozice) const {
    // The typed parts shown instead of a date are the typing's own; a date it holds meanwhile.
    if (!m_psani.ZobrazenyText().isEmpty()) return QValidator::Invalid;
    return QDateEdit::validate(text, pozice);
}

void TVyberData::VyberCast(int cast) {
    cast = std::clamp(cast, 0, sectionCount() - 1);
    setCurrentSectionIndex(cast);
    setSelectedSection(sectionAt(cast));
}

void TVyberData::focusInEvent(QFocusEvent* udalost) {
    m_psani = PsaniData();
    QDateEdit::focusInEvent(udalost);
    // Coming back by Shift+Tab the editor would select the year; a date is typed from its day.
    if (udalost->reason() == Qt::BacktabFocusReason && !JePrazdne()) VyberCast(PsaniData::Den);
}

void TVyberData::focusOutEvent(QFocusEvent* udalost) {
    if (m_psani.Bezi() && m_psani.Ukonci() != PsaniData::Vysledek::Prijato) {
        UkazPsani(PsaniData::Vysledek::Prijato);
        // A tooltip goes as the next field takes the keyboard; the refusal is told after that.
        QTimer::singleShot(0, this, [this, zprava = m_psani.Zprava()] { UkazZpravu(zprava); });
    }
    QDateEdit::focusOutEvent(udalost);
}

void TVyberData::stepBy(int kroky) {
    UkonciPsani();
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
    // Tab and Shift+Tab go to the next and previous field, as from any field; the parts of the
    // date are reached by typing and by Left and Right.
    return QWidget::focusNextPrevChild(dalsi);
}

bool TVyberData::eventFilter(QObject* objekt, QEvent* udalost) {
    // The calendar of an empty picker opens on today; the selection alone does not set the date,
    // only a day the user picks does.
    if (objekt == calendarWidget() && udalost->type() == QEvent::Show && JePrazdne()) {
        const QSignalBlocker blokace(calendarWidget());
        calendarWidget()->setSelectedDate(QDate::currentDate());
    }
    // A click puts the cursor into a part; the part is selected whole, so that what is typed
    // replaces it instead of being refused as a third digit of the day.
    if (objekt == lineEdit() && udalost->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton && (m_psani.Bezi() || !JePrazdne()) &&
        !lineEdit()->hasSelectedText()) {
        m_psani.VyberCast(currentSectionIndex());
        if (m_psani.Bezi())
            UkazPsani(PsaniData::Vysledek::Prijato);
        else
            VyberCast(currentSectionIndex());
    }
    return QDateEdit::eventFilter(objekt, udalost);
}
