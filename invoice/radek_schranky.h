#pragma once

#include "invoice/faktura.h"

#include <QString>

// One item row as plain text on the clipboard: the nine cells in column order joined by "|",
// exactly as the grid shows them. Nothing is quoted or escaped, so a "|" inside a cell splits
// it when the text is pasted back.
QString RadekSchranky(const RadekPolozky& radek);

// What pasting a clipboard text does to an item row.
enum class VlozeniRadku {
    Popis,        // a text without "|" became the description; the other cells stay
    CelyRadek,    // nine fields became the nine cells
    SpatnyFormat, // any other number of fields: the row stays as it was
    ZadnyText,    // nothing to paste: the row stays as it was
};

// Puts the pasted text into the row. The fields are taken as they are: neither trimmed nor
// checked, and a line end stays inside its field.
VlozeniRadku VlozRadekSchranky(const QString& text, RadekPolozky& radek);
