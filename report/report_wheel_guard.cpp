#include "report_wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>

namespace {

bool IsGuarded(QObject* object) {
    return qobject_cast<QAbstractSpinBox*>(object) || qobject_cast<QComboBox*>(object);
}

// Qt gives the focus to a control that takes it from the wheel before any filter sees the turn,
// so such a control would always have the focus by the time it is asked.
void TakeNoFocusFromWheel(QWidget& control) {
    if (control.focusPolicy() == Qt::WheelFocus) control.setFocusPolicy(Qt::StrongFocus);
}

// Hands the turn to the widgets under the control, from its parent up to its window, until one
// takes it, as Qt hands on a turn that a widget leaves. Done here rather than left to Qt, which
// passes on only a turn that came from the window system, not one sent by the program.
void PassOn(QWidget& control, QWheelEvent& wheel) {
    QPointF position = wheel.position();
    for (QWidget* w = &control; !w->isWindow() && !w->testAttribute(Qt::WA_NoMousePropagation);) {
        position = w->mapToParent(position);
        w = w->parentWidget();
        if (!w) break;
        QWheelEvent passed(position, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                           wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                           wheel.source(), wheel.pointingDevice());
        passed.setTimestamp(wheel.timestamp());
        if (QCoreApplication::sendEvent(w, &passed) && passed.isAccepted()) break;
    }
    // Taken here, so that Qt does not hand it on a second time.
    wheel.accept();
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

    // One filter for the whole application, whether it watches a control or all of them.
    static WheelGuard* instance() {
        static QPointer<WheelGuard> guard;
        if (!guard) guard = new WheelGuard(QCoreApplication::instance());
        return guard;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel) return false;
        if (!IsGuarded(watched)) return false;
        auto& control = static_cast<QWidget&>(*watched);
        // Every widget is polished before it is first shown, so that a control made after the
        // guard was set up for the whole application is guarded before a wheel can reach it.
        if (event->type() == QEvent::Polish) {
            TakeNoFocusFromWheel(control);
            return false;
        }
        if (control.hasFocus()) return false;
        PassOn(control, static_cast<QWheelEvent&>(*event));
        return true;
    }
};

} // namespace

void GuardWheel(QWidget* control) {
    if (!control || !IsGuarded(control)) return;
    TakeNoFocusFromWheel(*control);
    control->installEventFilter(WheelGuard::instance());
}

void GuardWheelInside(QWidget* widget) {
    if (!widget) return;
    GuardWheel(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) GuardWheel(child);
}

void GuardWheelEverywhere() {
    qApp->installEventFilter(WheelGuard::instance());
}
