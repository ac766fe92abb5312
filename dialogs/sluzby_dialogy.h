#pragma once

#include <QString>
#include <QStringList>

// The two small prompts built in code. Each call builds its window without an owner, shows it
// modally through the Interakce seam over the active window and releases it before it returns.
// An empty caption stands for the application title.

// Asks for a number between Min and Max, shown and typed as the program writes amounts
// ("1 000,50", two decimals); the arrows step by 1. The field starts with Hodnota limited to the
// range. Vyzva is the prompt; an empty one gives "Zadejte číslo v rozsahu od <Min> do <Max>".
// True when confirmed with Ok, Hodnota then holds the number; false otherwise, with Hodnota
// untouched.
bool ZadejCislo(double& Hodnota, double Min, double Max, const QString& Titulek, const QString& Vyzva);

// Offers the items as radio buttons in one column under the group caption NadpisSkupiny, with
// the item at Index chosen (none for -1). True when confirmed with Ok, Index then holds the
// chosen position or -1 when nothing is chosen; false otherwise, with Index untouched.
bool VyberMoznost(const QStringList& Polozky, int& Index, const QString& Titulek,
                  const QString& NadpisSkupiny);

// The prompt of ZadejCislo when the caller gives none.
QString VychoziVyzvaCisla(double Min, double Max);
