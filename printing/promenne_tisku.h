#pragma once

#include "app/nastaveni.h"
#include "invoice/faktura.h"
#include "printing/iban.h"

#include <QList>
#include <QString>
#include <utility>

// The report variables of an invoice print: the whole invoice except its item rows, by the
// names the templates use, each a report string expression ('O''Brien' for O'Brien).

using PromennaTisku = std::pair<QString, QString>; // name, report expression

// The title of the box that warns before a print without a QR payment string.
inline constexpr const char* TitulekUpozorneniKPlatbe = "Pozor";

// The supplier's IBAN and the QR payment string of the invoice. Throws Chyba for a language
// setting other than "Czech" or "Slovak".
PlatbaFaktury PlatbaKTisku(const SnimekFaktury& faktura, const TNastaveni& nastaveni,
                           const TDodavatel& dodavatel);

// The 55 variables in the order in which the templates expect them to be set, then
// "DodavCisloUctu" (the supplier's account number alone, empty when there is none) and
// "Zaokrouhleni" (ZaokrouhleniKTisku of the recapitulation's total and the amount to pay).
// nadpis is the document's title ("Faktura", "Dodací list", ...), druh its kind ("Faktura",
// "Proforma", "Dobropis", "DodaciList", "PrijmovyDoklad" or the design action's name). Amounts,
// rates and dates are the texts the editor shows; "QRCode" is empty when the payment has no
// string.
// Throws Chyba naming the date when the issue, taxable-supply or due date is empty, before any
// variable is made.
QList<PromennaTisku> PromenneTisku(const SnimekFaktury& faktura, const TDodavatel& dodavatel,
                                   const PlatbaFaktury& platba, const QString& nadpis, const QString& druh);

// What the amount to pay adds to the recapitulation's total, signed as "+0,28" or "-0,40", so
// that the printed figures add up; empty when the two agree or either is not an amount.
QString ZaokrouhleniKTisku(const QString& celkem, const QString& celkemKUhrade);

// The amount to pay in Czech words: its whole part, cut toward zero, as CisloSlovy spells it; an
// amount beyond the range of whole numbers that CisloSlovy takes comes back as its digits.
QString CastkaKUhradeSlovy(const QString& celkemKUhrade);
