#pragma once

#include "invoice/faktura.h"

#include <QString>
#include <array>

// The invoice's own VAT rates carried into its item rows, so that the rows, the recapitulation
// and the stored rates state one rate: when the user changes a rate, when an invoice is derived
// from an archived one, and when a row is pasted.
//
// The one rule for a row: a row of one of the three supply types takes the invoice's rate for
// its type (0 for the exempt type) in its rate cell; its base stays and its VAT and total are
// computed from the base as Výpočet computes them. A row without a base takes only the rate; a
// row whose base is no amount, and a row of no supply type, are left as they are (they count in
// no sum either). A row that already states the invoice's rate and is exactly what Výpočet shora
// gives for its total stays as it is too: its VAT was computed from the top, and computing it
// again from the base could move the total the user asked for by a cent.
//
// A base that the recapitulation counts but that Výpočet does not give back as it stands (10^12
// and more, more decimals than cents, a malformed number; only files written elsewhere hold such)
// would keep VAT of another rate under the invoice's, and so would a row with a VAT or a total but
// no base. Such a row stops the whole change: the rows stay as they were and the returned message
// names the first such row and what stays. The result is empty when the rows were changed.

// The user changed the base (typ 0) or the reduced (typ 1) rate of the invoice, whose rates are
// now sazbaZakl and sazbaSniz: the rows of that supply type follow.
QString PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                            int sazbaSniz);

// A new invoice derived from an archived one, at the new invoice's rates: every row follows,
// whatever rate the archived invoice had. A row taken from elsewhere must also multiply out: a
// row of a supply type whose quantity and unit price, where it has both, do not give its base
// (rounded to cents), or that holds a quantity or a price the invoice file cannot keep, stops it
// as a row that cannot follow the rates does.
QString PrepocitejOdvozeneRadky(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int sazbaZakl,
                                int sazbaSniz);

// A whole row pasted into item row cislo (1..25): it follows the rates of the invoice it enters,
// and must multiply out, as a row of a derived invoice.
QString PrepocitejVlozenyRadek(RadekPolozky& radek, int cislo, int sazbaZakl, int sazbaSniz);

// A typed rate that the base (typ 0) or the reduced (typ 1) rate field does not take, which
// stays at zustava.
QString ZpravaSazbaMimoRozsah(int typ, const QString& text, int od, int po, int zustava);
