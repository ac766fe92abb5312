/*
 * Holds the supply types as code and description pairs, and looks up a description by its exact
 * code.
 */
#include "invoice/typy_plneni.h"

// Order matters: the rate lookup reads entries 0 to 2 by position.
const std::array<TItem, 4> TypyPlneni = {{
    {QStringLiteral("zdanit_zakl"), QStringLiteral("Zdanitelné plnění, základní sazba")},
    {QStringLiteral("zdanit_sniz"), QStringLiteral("Zdanitelné plnění, snížená sazba")},
    {QStringLiteral("osvoboz"), QStringLiteral("Osvobozené plnění od DPH dle zákona § 51")},
    {QStringLiteral("souhrn"), QStringLiteral("Sohrn - poslední součtový řádek")},
}};

QString PopisTypuPlneni(const QString& kod) {
    for (const TItem& typ : TypyPlneni)
        if (typ.Kod == kod) return typ.Popis;
    return {};
}
