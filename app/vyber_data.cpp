#include "app/vyber_data.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>
#include <utility>

const QDate PrazdneDatum(1800, 1, 1);

namespace {

enum Cast { Den = 0, Mesic = 1, Rok = 2 };

QString TextData(int den, int mesic, int rok) {
    return QStringLiteral("%1.%2.%3")
        .arg(den, 2, 10, QLatin1Char('0'))
        .arg(mesic, 2, 10, QLatin1Char('0'))
        .arg(rok, 4, 10, QLatin1Char('0'));
}

} // namespace

TVyberData::TVyberData(QWidget* rodic)
    : QDateEdit(rodic) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    setMinimumDate(PrazdneDatum);
    setSpecialValueText(QStringLiteral("---"));
    setDate(PrazdneDatum);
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
    m_rozepsano.clear();
    setDate(datum.isValid() && datum > PrazdneDatum ? datum : PrazdneDatum);
}

void TVyberData::Vyprazdni() {
    NastavDatum(PrazdneDatum);
}

void TVyberData::keyPressEvent(QKeyEvent* udalost) {
    const bool posunuto = std::exchange(m_posunuto, false);
    const Qt::KeyboardModifiers modifikatory = udalost->modifiers() & ~Qt::KeypadModifier;
    // A key held with Ctrl or Alt is a shortcut, not typing.
    const QString text = modifikatory & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)
                             ? QString()
                             : udalost->text();
    const bool cislice = text.size() == 1 && text.front().isDigit();

    // At the special value the editor ignores typed digits; start from today and let the digit
    // replace the day.
    if (cislice && JePrazdne()) {
        setDate(QDate::currentDate());
        m_rozepsano.clear();
        VyberCast(Den);
    }
    if (cislice && !JePrazdne()) {
        NapisCislici(text.front().digitValue());
        udalost->accept();
        return;
    }
    if (text == QLatin1String(".")) {
        if (!JePrazdne()) {
            const bool rozepsano = !m_rozepsano.isEmpty();
            ZahodRozepsane();
            const int cast = currentSectionIndex();
            if (rozepsano || !posunuto) VyberCast(cast + 1);
        }
        udalost->accept();
        return;
    }
    if ((udalost->key() == Qt::Key_Left || udalost->key() == Qt::Key_Right) &&
        !(modifikatory & Qt::ShiftModifier)) {
        if (!JePrazdne()) {
            ZahodRozepsane();
            VyberCast(currentSectionIndex() + (udalost->key() == Qt::Key_Right ? 1 : -1));
        }
        udalost->accept();
        return;
    }
    m_rozepsano.clear();
    QDateEdit::keyPressEvent(udalost);
}

void TVyberData::NapisCislici(int cislice) {
    const int cast = std::max(0, currentSectionIndex());
    if (m_rozepsano.isEmpty()) m_predCasti = date();
    QString psano = m_rozepsano + QChar(u'0' + cislice);
    int den = date().day();
    int mesic = date().month();
    int rok = date().year();
    bool cele = false;
    if (cast == Rok) {
        // The digits of an unfinished year stand in the field as typed; the date changes with
        // the fourth.
        if (psano.size() < 4) {
            m_rozepsano = psano;
            lineEdit()->setText(TextData(den, mesic, 0).left(6) + psano);
            lineEdit()->setCursorPosition(lineEdit()->text().size());
            return;
        }
        rok = psano.toInt();
        cele = true;
    } else {
        const int nejvic = cast == Den ? 31 : 12;
        // A digit that cannot follow the ones typed ("4" after "3" in the day, "0" after "00")
        // begins the part anew.
        if (psano.size() > 2 || psano.toInt() > nejvic) psano = QString(QChar(u'0' + cislice));
        const int hodnota = psano.toInt();
        cele = psano.size() == 2 || hodnota * 10 > nejvic;
        if (hodnota == 0) {
            m_rozepsano = psano;
            return;
        }
        (cast == Den ? den : mesic) = hodnota;
    }
    const QDate nove(rok, mesic, den);
    if (!nove.isValid() || nove <= PrazdneDatum) {
        // The date stays as it was before the part was begun, not at a digit typed on the way.
        m_rozepsano.clear();
        setDate(m_predCasti);
        VyberCast(cast);
        OdmitniDatum(den, mesic, rok);
        return;
    }
    m_rozepsano = cele ? QString() : psano;
    setDate(nove);
    if (cele && cast < Rok) {
        VyberCast(cast + 1);
        m_posunuto = true;
    } else {
        VyberCast(cast);
    }
}

void TVyberData::OdmitniDatum(int den, int mesic, int rok) {
    const QString napsano = TextData(den, mesic, rok);
    const QString zprava = QDate(rok, mesic, den).isValid()
                               ? QStringLiteral("Datum %1 nelze zadat, zůstává %2.")
                               : QStringLiteral("Datum %1 neexistuje, zůstává %2.");
    QToolTip::showText(mapToGlobal(QPoint(0, height())), zprava.arg(napsano, text()), this);
}

void TVyberData::ZahodRozepsane() {
    if (m_rozepsano.isEmpty()) return;
    m_rozepsano.clear();
    const int cast = currentSectionIndex();
    // Setting the same date again writes its text over the unfinished one.
    setDate(date());
    VyberCast(cast);
}

void TVyberData::VyberCast(int cast) {
    cast = std::clamp(cast, 0, sectionCount() - 1);
    setCurrentSectionIndex(cast);
    setSelectedSection(sectionAt(cast));
}

void TVyberData::focusInEvent(QFocusEvent* udalost) {
    m_rozepsano.clear();
    m_posunuto = false;
    QDateEdit::focusInEvent(udalost);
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
        static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton && !JePrazdne() &&
        !lineEdit()->hasSelectedText()) {
        ZahodRozepsane();
        m_posunuto = false;
        VyberCast(currentSectionIndex());
    }
    return QDateEdit::eventFilter(objekt, udalost);
}
