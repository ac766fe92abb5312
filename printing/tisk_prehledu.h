#pragma once

#include <QList>
#include <QString>
#include <utility>

// The overview's print job: the list of the invoices of a period.

// The template of the list in the program folder.
QString CestaPredlohyPrehledu(const QString& slozkaProgramu);
// The message for a missing template.
QString ZpravaChybejiciPredlohyPrehledu();
// The name under which the list goes to the printer and the PDF: "Přehled faktur 2026".
QString NazevPrehledu(int rok);
// The report variables of the list, in the order they are set: its title with the period and
// the default currency, each a report string expression.
QList<std::pair<QString, QString>> PromennePrehledu(int rok, const QString& vychoziMena);
