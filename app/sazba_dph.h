#pragma once

#include <QSpinBox>

// The spin edit of one of the invoice's own VAT rates. It tells a change that the user made,
// by keys, mouse, wheel or the text of its field, from a value that the program sets: only the
// first is the user's edit of the invoice.
class TSazbaDPH : public QSpinBox {
    Q_OBJECT
public:
    explicit TSazbaDPH(QWidget* rodic = nullptr);

    // Puts back the value that held before the change being handled, without it counting as a
    // change: for a change the invoice cannot take.
    void VratPredchozi();

signals:
    // The value changed while the spin edit or its text field handled the user's input.
    void ZmenaUzivatelem(int hodnota);

protected:
    bool event(QEvent* udalost) override;

private:
    class TPole;
    friend class TPole;

    // Handles the event with the user's input marked as in progress.
    template <typename Obsluha> bool Vstup(QEvent* udalost, Obsluha obsluha);

    int m_vstup = 0;
    int m_predchozi = 0;
};
