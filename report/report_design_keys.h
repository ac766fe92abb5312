#pragma once

#include <QKeySequence>
#include <QObject>

class QKeyEvent;
class QWidget;

// Undo and redo for a whole window: the keys reach the window's own undo and redo actions
// (shortcuts of the window, Qt::WindowShortcut) wherever the focus is in it, except in a text
// field with typing of its own to undo or redo, which goes first. Qt would otherwise leave the
// keys to any text field, even one with nothing to undo.
class UndoKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys of `window` and its children; it serves as long as it lives.
    explicit UndoKeys(QWidget* window);
    ~UndoKeys() override;

    static const QKeySequence Undo;
    static const QKeySequence Redo;

    // Whether the key is undo (-1), redo (1) or neither (0).
    static int direction(const QKeyEvent& event);
    // Whether the text field (a line or text edit, a spin box, an editable combo box) has its own
    // typing to undo (-1) or redo (1); false for any other widget.
    static bool fieldTakes(QWidget* widget, int direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};
