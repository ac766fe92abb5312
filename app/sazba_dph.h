#pragma once

#include <QSpinBox>

// The spin edit of one of the invoice's own VAT rates. It tells a change that the user made,
// by keys, mouse, wheel or the text of its field, from a value that the program sets: only the
// first is the user's edit of the invoice. A typed rate counts only once it is confirmed (Enter,
// leaving the field, a step by arrow, button or wheel), so that the rows are never recomputed at
// the first digit of a rate; a typed rate beyond the field's range is kept until then and
// reported instead of being taken.
class TSazbaDPH : public QSpinBox {
    Q_OBJECT
public:
    explicit TSazbaDPH(QWidget* rodic = nullptr);

    // Puts back the value that held before the change being handled, without it counting as a
    // change: for a change the invoice cannot take.
    void VratPredchozi();

    // Takes a rate typed and not yet confirmed as Enter takes it, for a command that reads the
    // rate now (save, print, close). False when the typed rate was refused with a message (out of
    // the range, or not taken by the invoice): the field shows the rate that stays.
    bool PotvrdNapsane();

    // The field shows a typed rate that is not taken yet.
    bool JeNapsano() const;

    QValidator::State validate(QString& text, int& pozice) const override;
    void stepBy(int kroky) override;

signals:
    // The value changed while the spin edit or its text field handled the user's input.
    void ZmenaUzivatelem(int hodnota);
    // The text of the field changed, typed or put back: JeNapsano may answer otherwise now.
    void ZmenaTextu();
    // The user confirmed a typed rate that lies outside the field's range; the field shows its
    // value again, unchanged.
    void MimoRozsah(const QString& text);

protected:
    bool event(QEvent* udalost) override;

private:
    class TPole;
    friend class TPole;

    // Handles the event with the user's input marked as in progress.
    template <typename Obsluha> bool Vstup(QEvent* udalost, Obsluha obsluha);
    // Runs the handler with the user's input marked as in progress.
    template <typename Obsluha> auto Uzivatelem(Obsluha obsluha);
    // Runs a confirmation of the typed text, and reports a rate out of range once it is done.
    template <typename Obsluha> void Potvrd(Obsluha obsluha);
    // The typed text when it is a whole number outside the range; empty otherwise.
    QString TextMimoRozsah(const QString& text) const;

    int m_vstup = 0;
    int m_predchozi = 0;
};
