#pragma once

#include <QString>

// The invoice's two amount fields that the user may type into, "Cena k úhradě" and "Úhrada v"
// the default currency: what the save and the print take from them.

struct CastkaPole {
    QString tvar;  // the display form ("1 234,00") to show, save and print; empty for an empty field
    QString chyba; // why the text can be neither saved nor printed; empty when it can
};

// The amount of a field named `nazev` that holds `text`. An empty field stays empty. A text that
// is no amount (TvarCastky) is refused, and so is an amount of 10^12 or more when the user typed
// it (`napsana`): one that the program put there (read from a file, recomputed) is kept at any
// size, so that a stored invoice saves again unchanged.
CastkaPole PrectiCastkuPole(const QString& nazev, const QString& text, bool napsana);
