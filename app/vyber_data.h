#pragma once

#include "app/psani_data.h"

#include <QDate>
#include <QDateEdit>

// A date picker with an empty state: the minimum date stands for "no date". The user leaves
// the empty state by typing a digit (which starts from today's date), by the arrow keys or the
// wheel (today), or by picking a day in the calendar, which opens on today.
//
// Typing works on the parts day, month and year (PsaniData): Tab and Shift+Tab into the picker
// start at the day, a click selects the part under the mouse, Left and Right select the
// neighbouring part, a "." or a part typed in full moves on to the next one, and Tab and
// Shift+Tab leave the picker. A typed date that cannot be (32.01., 13 as the month, 31.02.) is
// refused: the picker goes back to the date it had before the typing began and says why in a
// tooltip.
class TVyberData : public QDateEdit {
    Q_OBJECT
public:
    explicit TVyberData(QWidget* rodic = nullptr);

    bool JePrazdne() const;
    // The date, or a null date in the empty state.
    QDate Datum() const;
    // A null or invalid date, or one not after PrazdneDatum, puts the picker into its empty state.
    void NastavDatum(const QDate& datum);
    void Vyprazdni();
    // Before a command reads the date (save, print, close): a date still being typed is taken as
    // leaving the field takes it, so that the field shows the date the command goes on with and a
    // digit typed afterwards starts a new date.
    void PotvrdNapsane();

protected:
    void keyPressEvent(QKeyEvent* udalost) override;
    void focusInEvent(QFocusEvent* udalost) override;
    void focusOutEvent(QFocusEvent* udalost) override;
    void stepBy(int kroky) override;
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    bool focusNextPrevChild(bool dalsi) override;
    QValidator::State validate(QString& text, int& pozice) const override;

private:
    // Selects part 0 (day), 1 (month) or 2 (year) whole, so that the next digit replaces it.
    void VyberCast(int cast);
    // Begins a run of typing on the date shown, unless one is going.
    void ZacniPsani();
    // Shows what the typing left: the date it holds, the text typed, the selected part, and the
    // tooltip of a refused date.
    void UkazPsani(PsaniData::Vysledek vysledek);
    // The tooltip that tells why a typed date was refused.
    void UkazZpravu(const QString& zprava);
    // The run of typing ends; a date left unfinished is refused.
    void UkonciPsani();

    PsaniData m_psani;
};
