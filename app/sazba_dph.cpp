#include "app/sazba_dph.h"

#include <QEvent>
#include <QLineEdit>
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

TSazbaDPH::TSazbaDPH(QWidget* rodic)
    : QSpinBox(rodic) {
    setLineEdit(new TPole(*this));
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

bool TSazbaDPH::event(QEvent* udalost) {
    return Vstup(udalost, [&] { return QSpinBox::event(udalost); });
}

template <typename Obsluha> bool TSazbaDPH::Vstup(QEvent* udalost, Obsluha obsluha) {
    if (!JeVstupUzivatele(udalost->type())) return obsluha();
    struct Hloubka {
        int& n;
        explicit Hloubka(int& pocet)
            : n(++pocet) {}
        ~Hloubka() { --n; }
    } hloubka(m_vstup);
    return obsluha();
}
