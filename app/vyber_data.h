#pragma once

#include <QDate>
#include <QDateEdit>

// The value that puts a date picker into its empty state, shown as "---": no date at all.
extern const QDate PrazdneDatum;

// A date picker with an empty state: the minimum date stands for "no date". The user leaves
// the empty state by typing a digit (which starts from today's date), by the arrow keys or the
// wheel (today), or by picking a day in the calendar, which opens on today.
//
// Typing works on the parts day, month and year: a click selects the part under the mouse, Left
// and Right select the neighbouring part, a "." or a part typed in full moves on to the next one,
// and Tab and Shift+Tab leave the picker. A digit that would make a date that does not exist
// (31.02.) is refused: the picker keeps its last valid date and says why in a tooltip.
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

protected:
    void keyPressEvent(QKeyEvent* udalost) override;
    void focusInEvent(QFocusEvent* udalost) override;
    void stepBy(int kroky) override;
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    bool focusNextPrevChild(bool dalsi) override;

private:
    // Selects part 0 (day), 1 (month) or 2 (year) whole, so that the next digit replaces it.
    void VyberCast(int cast);
    void NapisCislici(int cislice);
    // Drops the digits typed into the selected part so far and shows the date as it stands.
    void ZahodRozepsane();
    // Tells why the typed date was refused; the picker shows the date it keeps.
    void OdmitniDatum(int den, int mesic, int rok);

    // The digits typed into the selected part so far; a part waits for more while its value
    // could still grow ("3" may become 31, "1" may become 12, a year has four digits).
    QString m_rozepsano;
    // The date before the first digit of the selected part.
    QDate m_predCasti;
    // The last digit filled its part and moved on: a "." typed right after it belongs to the
    // part just left, not to the next one.
    bool m_posunuto = false;
};
