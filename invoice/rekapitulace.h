#pragma once

#include "invoice/faktura.h"

#include <QString>
#include <array>

// The recapitulation as the item rows give it: the texts of columns 2 (base), 3 (VAT) and
// 4 (including VAT) of rows 1 (base rate), 2 (reduced rate), 3 (exempt) and 4 (sum), and the
// amount to pay. Labels and rates of the recapitulation are not part of it.
struct Rekapitulace {
    std::array<std::array<QString, 3>, PocetRadkuRekapitulace> bunky; // [radek - 1][sloupec - 2]
    QString celkem_k_uhrade;

    // radek 1..4, sloupec 2..4, numbered as in the recapitulation grid.
    const QString& Bunka(int radek, int sloupec) const { return bunky[radek - 1][sloupec - 2]; }
};

// An item row's cell as the recapitulation reads it: trimmed of spaces and control characters.
QString OrizniBunkuPolozky(const QString& text);

// Sums the item rows per supply type. A row counts only under the codes of the base rate, the
// reduced rate and the exempt type; an amount cell counts only when, without its spaces, it
// holds nothing but digits, "," and "-". Cells in whole cents are summed exactly as whole cents;
// cells with more decimals stay unrounded until each sum is shown to two decimals, so the sum row
// is the rounded sum, not the sum of the rounded rows. With
// `zaokrouhlovat` the amount to pay is the total rounded to whole units (half to even);
// otherwise it is the sum row's total as shown.
Rekapitulace SpoctiRekapitulaci(const std::array<RadekPolozky, PocetRadkuPolozek>& polozky,
                                bool zaokrouhlovat);
