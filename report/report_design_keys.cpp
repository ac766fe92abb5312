#include "report_design_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

const QKeySequence UndoKeys::Undo(Qt::CTRL | Qt::Key_Z);
const QKeySequence UndoKeys::Redo(Qt::CTRL | Qt::Key_Y);

namespace {

// The line edit that does the typing of a compound field.
QLineEdit* LineEditOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
    if (qobject_cast<QAbstractSpinBox*>(widget)) return widget->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return nullptr;
}

QTextDocument* DocumentOf(QWidget* widget, bool& readOnly) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        readOnly = edit->isReadOnly();
        return edit->document();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        readOnly = edit->isReadOnly();
        return edit->document();
    }
    return nullptr;
}

} // namespace

UndoKeys::UndoKeys(QWidget* window)
    : QObject(window)
    , m_window(window) {
    // The application sees the keys before the focused widget does, whichever it is.
    qApp->installEventFilter(this);
}

UndoKeys::~UndoKeys() {
    qApp->removeEventFilter(this);
}

int UndoKeys::direction(const QKeyEvent& event) {
    const QKeySequence key(event.keyCombination());
    if (key == Undo) return -1;
    // Ctrl+Shift+Z is redo in many programs, so it is here too.
    if (key == Redo || key == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)) return 1;
    return 0;
}

bool UndoKeys::fieldTakes(QWidget* widget, int direction) {
    if (!widget || direction == 0) return false;
    if (QLineEdit* edit = LineEditOf(widget))
        return !edit->isReadOnly() && (direction < 0 ? edit->isUndoAvailable() : edit->isRedoAvailable());
    bool readOnly = false;
    if (QTextDocument* document = DocumentOf(widget, readOnly))
        return !readOnly && (direction < 0 ? document->isUndoAvailable() : document->isRedoAvailable());
    return false;
}

bool UndoKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window) return false;
    const int dir = direction(*static_cast<QKeyEvent*>(event));
    if (dir == 0) return false;
    const bool field = fieldTakes(widget, dir);
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepted, the key goes to the field as a key press; ignored, no widget keeps it and
        // the window's shortcut takes it.
        event->setAccepted(field);
        return true;
    }
    // The field's own key binding may differ (Ctrl+Y is not redo everywhere), so its typing is
    // undone here.
    if (!field) return false;
    if (QLineEdit* edit = LineEditOf(widget)) {
        dir < 0 ? edit->undo() : edit->redo();
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        dir < 0 ? edit->undo() : edit->redo();
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        dir < 0 ? edit->undo() : edit->redo();
    }
    return true;
}
