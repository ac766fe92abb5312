#include "app/sazba_dph.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// Events through which the user changes a value: typing, the arrow keys, the wheel, the step
// buttons (held down they repeat by a timer), the step commands of the context menu, pasting
// or dropping into the field, and leaving it with a text that is fixed up.
bool JeVstupUzivatele(QEvent::Type typ) {
    switch (typ) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::Wheel:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Timer:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::FocusOut:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

// The user takes what is typed in the field: Enter, or the field left.
bool JePotvrzeni(const QEvent& udalost) {
    if (udalost.type() == QEvent::FocusOut) return true;
    if (udalost.type() != QEvent::KeyPress) return false;
    const int klavesa = static_cast<const QKeyEvent&>(udalost).key();
    return klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter;
}

} // namespace

// The text field of the spin edit: what the user does in it counts as the user's change too.
class TSazbaDPH::TPole : public QLineEdit {
public:
    explicit TPole(TSazbaDPH& sazba)
        : QLineEdit(&sazba)
        , m_sazba(sazba) {}

protected:
    bool event(QEvent* udalost) override {
        return m_sazba.Vstup(udalost, [&] { return QLineEdit::event(udalost); });
    }

private:
    TSazbaDPH& m_sazba;
};

template <typename Obsluha> auto TSazbaDPH::Uzivatelem(Obsluha obsluha) {
    struct Hloubka {
        int& n;
        explicit Hloubka(int& pocet)
            : n(++pocet) {}
        ~Hloubka() { --n; }
    } hloubka(m_vstup);
    return obsluha();
}

TSazbaDPH::TSazbaDPH(QWidget* rodic)
    : QSpinBox(rodic) {
    setLineEdit(new TPole(*this));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSazbaDPH::ZmenaTextu);
    // A typed rate is taken when confirmed; "60" would otherwise count as 6 at its first digit.
    setKeyboardTracking(false);
    m_predchozi = value();
    connect(this, &QSpinBox::valueChanged, this, [this](int hodnota) {
        if (m_vstup > 0) emit ZmenaUzivatelem(hodnota);
        // The value after the handlers: one that was put back stays the previous one.
        m_predchozi = value();
    });
}

void TSazbaDPH::VratPredchozi() {
    const QSignalBlocker blokovat(this);
    setValue(m_predchozi);
}

QValidator::State TSazbaDPH::validate(QString& text, int& pozice) const {
    const QValidator::State stav = QSpinBox::validate(text, pozice);
    // A rate beyond the range stays in the field as typed, so that confirming it can say why it
    // is not taken; refusing the keystroke would leave its first digit as a rate.
    if (stav == QValidator::Invalid && !TextMimoRozsah(text).isEmpty()) return QValidator::Intermediate;
    return stav;
}

bool TSazbaDPH::JeNapsano() const {
    return lineEdit()->displayText() != textFromValue(value());
}

bool TSazbaDPH::PotvrdNapsane() {
    QString napsane = lineEdit()->displayText();
    if (napsane == textFromValue(value())) return true;
    int pozice = 0;
    const bool cislo = QSpinBox::validate(napsane, pozice) == QValidator::Acceptable;
    const bool mimo = !TextMimoRozsah(napsane).isEmpty();
    // A text that makes no rate at all (an emptied field) gives the rate back, as Enter does.
    const int hodnota = cislo ? valueFromText(napsane) : value();
    Potvrd([&] { Uzivatelem([&] { interpretText(); }); });
    // Whatever became of the text, the field shows the rate the command goes on with.
    if (lineEdit()->displayText() != textFromValue(value())) lineEdit()->setText(textFromValue(value()));
    return !mimo && value() == hodnota;
}

void TSazbaDPH::stepBy(int kroky) {
    Potvrd([&] { QSpinBox::stepBy(kroky); });
}

bool TSazbaDPH::event(QEvent* udalost) {
    if (udalost->type() == QEvent::FocusOut) {
        const Qt::FocusReason duvod = static_cast<QFocusEvent*>(udalost)->reason();
        // A menu opened or another window activated does not leave the field: what is typed
        // stays unconfirmed, to go on with when the field has the keyboard again.
        if (duvod == Qt::PopupFocusReason || duvod == Qt::MenuBarFocusReason ||
            duvod == Qt::ActiveWindowFocusReason)
            return QCoreApplication::sendEvent(lineEdit(), udalost);
    }
    if (udalost->type() == QEvent::Hide && lineEdit()->displayText() != textFromValue(value())) {
        // Out of sight in a window still shown (another tab chosen), the field is left as by
        // Tab, and what was typed counts. Hidden with its window (minimised or closing), it
        // confirms nothing: the rate the rows were computed at shows again.
        if (!udalost->spontaneous() && window()->isVisible())
            PotvrdNapsane();
        else
            lineEdit()->setText(textFromValue(value()));
    }
    bool vysledek = false;
    const auto obsluha = [&] { vysledek = Vstup(udalost, [&] { return QSpinBox::event(udalost); }); };
    if (JePotvrzeni(*udalost))
        Potvrd(obsluha);
    else
        obsluha();
    return vysledek;
}

template <typename Obsluha> void TSazbaDPH::Potvrd(Obsluha obsluha) {
    const QString mimo = TextMimoRozsah(lineEdit()->displayText());
    obsluha();
    if (!mimo.isEmpty()) emit MimoRozsah(mimo);
}

QString TSazbaDPH::TextMimoRozsah(const QString& text) const {
    static const QRegularExpression cele(QStringLiteral("^[-+]?[0-9]{1,3}$"));
    const QString cislo = text.trimmed();
    if (!cele.match(cislo).hasMatch()) return {};
    const int hodnota = cislo.toInt();
    return hodnota < minimum() || hodnota > maximum() ? cislo : QString();
}

template <typename Obsluha> bool TSazbaDPH::Vstup(QEvent* udalost, Obsluha obsluha) {
    if (!JeVstupUzivatele(udalost->type())) return obsluha();
    return Uzivatelem(obsluha);
}
