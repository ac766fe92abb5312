#pragma once

#include "archive/memtable_model.h"
#include "invoice/obdobi.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Plain pieces shared by the list dialogs of the invoice archive.

// The columns with the longest texts that they must show whole, found by field name: a full
// date, an invoice's number and file name, a running number, an amount in millions, a
// currency code, a company number.
QList<GridColumn> SVzoryTextu(QList<GridColumn> sloupce);

// The counter below a list: "N z M", "0 z 0" for an empty table.
QString TextPocitadla(int cisloRadku, int pocetRadku);

// A filter edit switches the filter on when its text, without spaces and control characters
// at both ends, is not empty.
bool FiltrJeZapnuty(const QString& textFiltru);

// Whether `text` contains `filtr` as typed, after turning A to Z into a to z in both (no other
// letter changes case). An empty filter matches nothing.
bool ProchaziFiltrem(const QString& text, const QString& filtr);

// Readers of single members of an invoice file; `cesta` names the file in the errors and
// `kde`, when given, where the member stands inside it ("v 3. řádku položek").

// Throws Chyba naming the file and the member when the member is missing.
void PozadujClen(const QJsonObject& objekt, const QString& klic, const QString& cesta,
                 const QString& kde = QString());

// A member that must be present and not null, as text: a string as it stands, a number in
// the general number format, a boolean as "true" or "false". Throws Chyba otherwise.
QString TextClenu(const QJsonObject& objekt, const QString& klic, const QString& cesta,
                  const QString& kde = QString());

// A member that must be present and is a number, a numeric text or null (null gives 0).
// Throws Chyba for a missing member or a value that is not a number.
double CisloClenu(const QJsonObject& objekt, const QString& klic, const QString& cesta,
                  const QString& kde = QString());

// Whether a JSON value read as a number is valid, and its value: numbers, and texts that
// hold a decimal number (a point or a comma before the decimals).
bool CtiCislo(const QJsonValue& hodnota, double& cislo);

// A date member as the lists show it: null or the empty text gives the empty text, any other
// text "YYYY-MM-DD" gives "D. M. YYYY". Throws Chyba naming the file and the member for a
// text that is no date; a missing member is the caller's decision.
QString DatumClenu(const QJsonObject& objekt, const QString& klic, const QString& cesta);
