#include "archive/prehled_f.h"
#include "dialogs/zpravy.h"

// The overview's print jobs. The report layer has no job for the list of a period yet, so both
// commands tell the user so instead of doing nothing, and nothing holds the table.

void Tprehled::Akce_TiskExecute() {
    ZobrazZpravu(QStringLiteral("Tisk přehledu faktur zatím není k dispozici."));
}

void Tprehled::Akce_TiskNavrhExecute() {
    ZobrazZpravu(QStringLiteral("Návrh tisku přehledu faktur zatím není k dispozici."));
}

void Tprehled::UvolniTisk() {}
