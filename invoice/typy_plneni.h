#pragma once

#include <QString>
#include <array>

// A supply type: the code stored in cell 6 of an item row and in the invoice file, and the
// description shown to the user.
struct TItem {
    QString Kod;
    QString Popis;
};

// The supply types in the order of the recapitulation rows: base rate, reduced rate, exempt, and
// the sum row, whose code labels the fourth recapitulation object and is never an item's type.
extern const std::array<TItem, 4> TypyPlneni;

// The description of the type with exactly this code (case-sensitive); empty for any other text.
QString PopisTypuPlneni(const QString& kod);
