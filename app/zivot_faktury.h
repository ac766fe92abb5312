#pragma once

#include <QDate>
#include <QString>

// Plain pieces of the invoice's life in the main window: the names and texts that the new,
// open, close and show-file commands build.

// The number of a new invoice: the period's year followed by the three-digit sequence.
QString CisloNoveFaktury(int rok, const QString& poradi);

// The file of an invoice of a period: slozkaProgramu (ending with "/"), the year, "/", the name.
QString CestaFaktury(const QString& slozkaProgramu, int rok, const QString& soubor);

// The due date of a new invoice: the issue date plus the settings' days.
QDate DatumSplatnosti(const QDate& vystaveni, int dobaSplatnosti);

// A regular file (or a link to one) lies at the path; an empty path, a folder or a broken link
// are no invoice file.
bool JeSouborFaktury(const QString& cesta);

// Something lies at the path, be it a file, a folder or a link that leads nowhere: a new
// invoice must not take that name.
bool JeCestaObsazena(const QString& cesta);

// The confirmation of a new invoice, the number on a line of its own.
QString DotazNaNovouFakturu(const QString& cislo);
// Opening: the chosen invoice's file has gone meanwhile.
QString ZpravaChybiVybranaFaktura(const QString& soubor);
// Showing the data file: the open invoice's file is not there.
QString ZpravaChybiDatovySoubor(const QString& cesta);
// A new invoice would replace a file that already carries its number.
QString ZpravaObsazeneCisloFaktury(const QString& cislo, const QString& cesta);

// The question before a modified invoice is closed, with the window or without it.
extern const QString TitulekDotazuNaUlozeni;
extern const QString DotazNaUlozeni;
