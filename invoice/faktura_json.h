#pragma once

#include "invoice/faktura.h"

#include <QByteArray>
#include <QString>

// The invoice file: one JSON object in UTF-8 without a byte-order mark, 364 lines joined by
// CR LF, no line end after the closing brace. Every reader looks members up by name, so this
// fixed layout matters only to people and tools that compare the files.

// The whole text of the invoice file for the editor's content. Text values are trimmed and
// lose their double quotes; amount texts of the display form ("12 345,60") become JSON numbers,
// anything else in a cell becomes null. Throws Chyba, before anything is written, when the
// issue, taxable-supply or due date is empty, a date cannot be stored, the amount to pay or the
// amount paid holds a text that is no amount (TvarCastky), or a number is too large for a double
// ("1e400", "INF"), which no reader could parse back.
QByteArray TextFakturyJSON(const SnimekFaktury& snimek);

// True when the file keeps an amount text as a number ("1 500,50", "-2", "0,5"); any other text
// is held as null, and is gone when the invoice is read again, or cannot be saved at all.
bool JeCastkaSouboru(const QString& text);

// Writes the invoice file as a whole: on any failure the previous file stays as it was and
// Chyba reaches the caller. The period folder must exist already.
void UlozFakturuDoSouboru(const QString& cesta, const SnimekFaktury& snimek);
