#pragma once

#include "invoice/faktura.h"

#include <array>

// A change of one of the invoice's own VAT rates carried into its item rows, so that the rows,
// the recapitulation and the stored rate state one rate.
//
// typ: 0 for the base rate, 1 for the reduced rate (the rows of TypyPlneni); sazbaZakl and
// sazbaSniz: the invoice's rates after the change. Every row of that supply type takes the rate
// in its rate cell; its base stays and its VAT and total are computed from the base as Výpočet
// computes them. A row without a base takes only the rate; a row whose base is no number is
// left as it is (it counts in no sum either).
void PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                         int sazbaSniz);
