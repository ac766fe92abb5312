#pragma once

#include "invoice/faktura.h"

#include <QString>
#include <array>

// A change of one of the invoice's own VAT rates carried into its item rows, so that the rows,
// the recapitulation and the stored rate state one rate.
//
// typ: 0 for the base rate, 1 for the reduced rate (the rows of TypyPlneni); sazbaZakl and
// sazbaSniz: the invoice's rates after the change. Every row of that supply type takes the rate
// in its rate cell; its base stays and its VAT and total are computed from the base as Výpočet
// computes them. A row without a base takes only the rate; a row whose base is no amount is left
// as it is (it counts in no sum either).
//
// A base that the recapitulation counts but that Výpočet does not give back as it stands (10^12
// and more, more decimals than cents, a malformed number; only files written elsewhere hold such)
// would keep VAT of the old rate under the new one, and so would a row with a VAT or a total but
// no base. The change is then refused: the rows stay as they were and the returned message names
// the first such row. Empty when the rows were changed.
QString PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                            int sazbaSniz);
