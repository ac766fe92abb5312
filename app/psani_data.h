#pragma once

#include <QDate>
#include <QString>

// The value that puts a date picker into its empty state, shown as "---": no date at all. It and
// every date before it cannot be typed.
extern const QDate PrazdneDatum;

// A date typed into the date picker part by part: the day, the month and the year, each in
// digits; a "." or a part typed in full goes on to the next part. A run of typing begins with
// the first key and ends when the user leaves the field, confirms it or steps the date.
//
// The picker holds a date the parts make as soon as they make one. Parts that make no date yet
// but still can once the parts after them are typed ("31" over a February date, before the
// month) are shown as typed while the picker keeps the date the run began with. A part that
// cannot be (day 32, month 13, day or month 00), or parts that can no longer make a date (31.02.,
// 29.02. of a common year), are refused: the picker goes back to the date the run began with,
// and the rest of that date, as the user goes on typing it, is taken in without effect, so that
// what the picker holds is the typed date or the old one, never a mix of the two.
class PsaniData {
public:
    enum Cast { Den = 0, Mesic = 1, Rok = 2 };
    enum class Vysledek {
        Prijato,   // the key did what it says
        Odmitnuto, // the typed date was refused now; Zprava says why
        Pohlceno,  // the key belonged to a refused date and did nothing
    };

    // A run is going: the keys typed since it began count together.
    bool Bezi() const { return m_bezi; }
    // Begins a run on the picker's date (null: the empty picker, whose parts start from `dnes`
    // and whose typing starts at the day) with part `cast` selected.
    void Zacni(const QDate& datum, int cast, const QDate& dnes);
    Vysledek Cislice(int cislice);
    Vysledek Tecka();
    // The user selects a part by Left, Right or a click: digits typed into the selected part so
    // far are dropped; after a refused date it begins the typing anew.
    void VyberCast(int cast);
    // The run ends. Parts that make no date (an unfinished year, a day "0", "31" left over a
    // February date) are refused then.
    Vysledek Ukonci();

    // The date the picker holds; null for the empty state.
    QDate Datum() const { return m_datum; }
    // The text to show instead of the picker's own, while the parts typed make no date yet (an
    // unfinished year as typed); empty when the picker shows its date as it is.
    QString ZobrazenyText() const;
    // The digits of the year are being typed: the cursor stands after them.
    bool RozepsanyRok() const;
    // The part to select.
    int Cast() const;
    // Why the last refused date was refused, naming it and the date that stays.
    const QString& Zprava() const { return m_zprava; }

private:
    // Judges the parts after a part was typed: a date, a date yet to come, or a refusal.
    Vysledek Posud(int dalsiCast, bool posunuto);
    bool MuzeBytDatem() const;
    // The picker goes back to the date the run began with; the rest of the refused date, from
    // part dalsiCast on, is taken in without effect.
    Vysledek Odmitni(int dalsiCast, bool posunuto);
    void PohlcujCislici(int cislice);
    void PohlcujTecku();
    void Skonci();

    bool m_bezi = false;
    // The date before the run began; null for the empty picker.
    QDate m_zacatek;
    QDate m_datum;
    int m_casti[3] = {1, 1, 2000};
    // The part was typed in this run; the parts after the selected one that were not may still
    // turn the typed parts into a date.
    bool m_napsano[3] = {false, false, false};
    int m_cast = Den;
    int m_castZacatku = Den;
    // The digits typed into the selected part so far; a part waits for more while its value could
    // still grow ("3" may become 31, "1" may become 12, a year has four digits).
    QString m_rozepsano;
    // The last digit filled its part and moved on: a "." typed right after it belongs to the part
    // just left, not to the next one.
    bool m_posunuto = false;
    // The parts typed make no date yet, but may once the parts after them are typed.
    bool m_ceka = false;
    // The typed date was refused; its remaining keys are taken in until its year is complete.
    bool m_pohlcuje = false;
    QString m_zprava;
};
