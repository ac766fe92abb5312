#pragma once

#include <QObject>

class QLineEdit;
class QMenu;

// Limits what the user may type or paste into an edit, like a native edit with a length limit
// and the digits-only style: typed text must be of the kind asked for, and typing stops at the
// limit. A paste goes in whole or not at all: one with a character the edit does not take, or
// one that would make the text longer than the limit, is refused with a message naming the
// field (the label whose buddy the edit is), never cut. Text that the program sets is kept
// whole and can still be edited and deleted, so a stored value is never cut short or locked. A
// validator cannot do this: it would judge the program's text too.
class TOmezeniVstupu : public QObject {
    Q_OBJECT
public:
    enum Znaky {
        LibovolneZnaky,
        JenCislice,
        // A Czech bank account: digits with one "-" between the prefix and the number.
        CisloUctu,
        // An amount: digits, spaces between thousands, one decimal comma and a minus in front.
        // Whether the whole text is an amount is for the one who reads it to judge.
        Castka,
    };

    // maxDelka: the longest text the user may produce, -1 without a limit.
    TOmezeniVstupu(QLineEdit* edit, int maxDelka, Znaky znaky);

    // The edit's standard context menu, its paste going through the same limits; the caller
    // owns it.
    QMenu* MistniNabidka();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    // Why `text` may not go in place of the selection; empty when it may.
    QString Odmitnuti(const QString& text) const;
    // A pasted text as it goes in: without spaces and line ends around it (and an amount with
    // the plain space between thousands), when the edit takes it whole; a message otherwise.
    void Vloz(const QString& schranka);

    QLineEdit* m_edit;
    int m_maxDelka;
    Znaky m_znaky;
};
