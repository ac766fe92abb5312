#pragma once

#include "invoice/faktura.h"

#include <QString>
#include <QStringList>
#include <array>

class MemTable;

// The plain rules of the main window's invoice print job: which template a print action
// takes, when a cash receipt may be printed, and the item table handed to the template.

// The messages of the job.
inline constexpr const char* ZpravaPrijmovyDokladFormaUhrady =
    "Příjmový doklad je možné vytisknout pouze pro faktury s formou úhrady \"H\".";
inline constexpr const char* ZpravaPrijmovyDokladZaokrouhleni =
    "Příjmový doklad je možné vytisknout pouze se zaokrouhlednou konečnou částkou.";
inline constexpr const char* ZpravaBezVybranePredlohy = "Není vybraná předloha k editaci.";

// The choice of the template to design.
inline constexpr const char* TitulekVyberuPredlohy = "Editace předlohy pro tisk";
inline constexpr const char* NadpisVyberuPredlohy = "Vyberte tiskovou úlohu";

// The tag of the template-design action; the print actions have 0.
constexpr int TagNavrhuPredlohy = 1;

// The document kind of a print action: its name with every "Akce_Tisk_" removed ("Faktura",
// "Proforma", ...; the design action keeps its name).
QString DruhDokladu(const QString& jmenoAkce);

// Why no cash receipt can be printed for an invoice of this payment form and rounding (one
// of the two messages above), or an empty text when it can.
QString DuvodBezPrijmovehoDokladu(const QString& formaUhrady, bool zaokrouhleno);

// The template of a print: the invoice, the proforma invoice and the credit note share
// "Ses/Faktura.fr3", any other kind has "Ses/<kind>.fr3". slozkaProgramu ends with "/".
QString CestaPredlohyTisku(const QString& slozkaProgramu, const QString& druh);

// The options of template design, in their order, and the template of each; an empty path
// for a position outside them.
QStringList MoznostiNavrhuPredlohy();
QString CestaPredlohyNavrhu(const QString& slozkaProgramu, int volba);

// The name under which a print goes to the printer and the PDF: the document's title and its
// number ("Faktura 2026001", "Dodací list 2026001"); the title alone without a number.
QString NazevDokladu(const QString& nadpis, const QString& cislo);

// The information shown when a template file is missing, with its full path.
QString ZpravaChybejiciPredlohy(const QString& cesta);

// Defines, creates and opens the item table "PolozkyTisku" and fills it with one record per
// item row, empty rows included: "Id" numbered 1 to 25 by the table, then the description,
// unit, quantity, unit price, base, rate, VAT and total of the row (the supply type is left
// out). A text field is as wide as its longest cell, so a printed row never loses text.
void NaplnPolozkyTisku(MemTable& tabulka, const std::array<RadekPolozky, PocetRadkuPolozek>& polozky);
