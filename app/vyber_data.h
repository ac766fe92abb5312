#pragma once

#include <QDate>
#include <QDateEdit>

// The value that puts a date picker into its empty state, shown as "---": no date at all.
extern const QDate PrazdneDatum;

// A date picker with an empty state: the minimum date stands for "no date". The user leaves
// the empty state by typing a digit (which starts from today's date), by the arrow keys or the
// wheel (today), or by picking a day in the calendar, which opens on today.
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
    void stepBy(int kroky) override;
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    bool focusNextPrevChild(bool dalsi) override;
};
