#pragma once

#include <QObject>

class QLineEdit;
class QMenu;

// Limits what the user may type or paste into an edit, like a native edit with a length limit
// and the digits-only style: typed text must be of the kind asked for, and neither typing nor
// pasting may make the text longer than the limit (a paste is cut to fit). Text that the
// program sets is kept whole and can still be edited and deleted, so a stored value is never
// cut short or locked. A validator cannot do this: it would judge the program's text too.
class TOmezeniVstupu : public QObject {
    Q_OBJECT
public:
    enum Znaky {
        LibovolneZnaky,
        JenCislice,
        // A Czech bank account: digits with one "-" between the prefix and the number.
        CisloUctu,
    };

    // maxDelka: the longest text the user may produce, -1 without a limit.
    TOmezeniVstupu(QLineEdit* edit, int maxDelka, Znaky znaky);

    // The edit's standard context menu, its paste going through the same limits; the caller
    // owns it.
    QMenu* MistniNabidka();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // What of `text` may go in place of the selection: nothing for a refused text.
    QString Prijatelne(const QString& text) const;
    void Vloz();

    QLineEdit* m_edit;
    int m_maxDelka;
    Znaky m_znaky;
};
