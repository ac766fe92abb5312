#pragma once

#include "invoice/faktura.h"

#include <QString>

// The calculations of the item editor over the texts of its fields. The quantity and the unit
// price keep up to four decimals, shown with at least two ("0,125", "2,50"); the base, the VAT and
// the total are rounded to cents with Zaokrouhli (half to even) and written in the display form
// "#,##0.00". No quantity, price or amount of 10^12 or more is taken: doubles no longer keep the
// cents of such amounts through the sums of the invoice. The VAT rate
// always comes from the invoice's own rate for the chosen supply type, and the calculation
// writes that rate into the rate field, so that the row states the rate its VAT was computed at.

// The field that a stopped calculation or check puts the focus on.
enum class PoleEditace { Zadne, PocetMJ, CenaMJ };

// The outcome of a calculation or check: either a message that stopped it (the fields stay as
// they were) or the new texts of the fields.
struct VysledekEditace {
    QString zprava;
    PoleEditace fokus = PoleEditace::Zadne;
    QString PocetMJ;
    QString CenaMJ;
    QString CenaCelkem;
    QString DPH_sazba;
    QString DPH_castka;
    QString CenaVcetneDPH;

    bool Probehl() const { return zprava.isEmpty(); }
};

// The rate of a supply type on this invoice: the base or the reduced rate, 0 for the exempt
// type; -1 for any other code, the empty one included (such a row counts in no sum).
int SazbaTypuPlneni(const QString& kod, int sazbaZakl, int sazbaSniz);

// The caption of the supply-type menu item for row t (0 to 2) of the supply types, with the
// rate that choosing it applies: "Zdanitelné plnění, základní sazba (21 %)".
QString PopiskaTypuPlneni(int t, int sazbaZakl, int sazbaSniz);

// Výpočet: base = quantity × unit price, VAT at the type's rate, total = base + VAT, computed from
// the quantity and the price as typed, which come back in display form, so that a second Výpočet
// gives the same row. Spaces are ignored in both texts. A fifth decimal, and a quantity, price or
// result of 10^12 and more, stop it with a message naming the field. Throws Chyba for a text that
// has only digits, "," and "-" but still is no number ("1,2,3", "-"); no field has changed then.
VysledekEditace VypoctiPolozku(const QString& pocet, const QString& cenaMJ, const QString& kod, int sazbaZakl,
                               int sazbaSniz);

// The checks of Výpočet shora before the final amount is asked for: a quantity, a supply type,
// and a quantity that Výpočet would take. Throws Chyba, as Výpočet does, for a quantity of only
// digits, "," and "-" that still is no number.
VysledekEditace KontrolaVypoctuShora(const QString& pocet, const QString& kod);

// Výpočet shora: from the final amount including VAT back to the base, the VAT and the unit
// price of up to four decimals; the quantity stays as typed. Stops with a message for a final
// amount of 10^12 and more, and when no such unit price gives the base back at the quantity (the
// row would not multiply out). Throws Chyba when the quantity is 0, since no unit price follows
// from the amount then.
VysledekEditace VypoctiPolozkuShora(const QString& pocet, const QString& kod, int sazbaZakl, int sazbaSniz,
                                    double konecnaCastka);

// How Výpočet shora splits a final amount including VAT at a rate: the base and the VAT, each
// rounded to cents on its own (so that they add up to the amount), the VAT taken from the amount
// as the tax is computed from the top.
struct RozpadShora {
    double zaklad = 0;
    double dph = 0;
};
RozpadShora RozlozShora(double konecnaCastka, int sazba);

// The check on every way of closing: a quantity without a unit price, or a unit price without a
// quantity, is refused. The texts count as they stand: spaces fill a field.
VysledekEditace KontrolaUlozeni(const QString& pocet, const QString& cenaMJ);

// The check before the row is saved: a filled quantity or unit price must be a number that the
// invoice file keeps, or the file would hold null and the text be lost. The message names the
// field, and for a decimal point says that the separator is a comma; a fifth decimal and a value
// of 10^12 and more are refused too.
VysledekEditace KontrolaCisel(const QString& pocet, const QString& cenaMJ);

// Whether Uložit computes the row (as Výpočet) before it takes it: the quantity, the unit price,
// the supply type or the rate differ from what the last calculation wrote, or from the row as it
// was opened. The amount fields are read-only, so amounts that no longer follow from those four
// are never what the user meant. A row without a quantity, a price and amounts (an empty row, a
// description with or without a type) is taken as it stands.
bool UlozeniPocita(const RadekPolozky& radek, const RadekPolozky& poVypoctu);
