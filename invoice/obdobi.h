#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Period folders and invoice numbering. The program keeps one folder per calendar year beside
// the program file, named by the year; each holds that period's invoices as "<number>.json".

// Puts entry names into the order in which the program lists a folder: ascending, letters
// compared as capitals, the order NTFS lists in. The numbering takes the last invoice file and
// the lists show periods and invoices in this order.
void SeradJakoVypisSlozky(QStringList& nazvy);

// The periods in a folder: its direct subfolders that are not hidden and whose names are digits
// only ('0815' and '99999' are periods, '2024a' is not), in listing order. A folder that is
// missing or cannot be read has no periods.
QStringList ObdobiVeSlozce(const QString& slozka);

// The invoice files of a folder in listing order: files whose extension is ".json" in any case,
// not hidden. `poKazdePolozce` runs after every listed file. A folder that does not exist or
// cannot be read gives an empty list.
QStringList SouboryFaktur(const QString& slozka, const std::function<void()>& poKazdePolozce = {});

// The folder of a period: the program folder followed by the year without leading zeros.
QString SlozkaObdobi(const QString& slozkaProgramu, int rok);

// A sequence number as the invoice number carries it: "001" to "999"; "000" for a number out of
// that range, which the new-invoice action reads as a full period.
QString TrojmistnePoradi(int n);

// The sequence of the next invoice of a period: one more than the last three characters of the
// last invoice file in listing order, "001" for a period without invoices, "000" when the period
// is full. Creates the period folder when it is missing (a failure shows later, when the invoice
// is written). `poKazdePolozce` runs after every listed file so that the window stays responsive.
// Throws Chyba naming the file when the last file's name does not end in a sequence (only the
// digits 0-9 count: no sign, no space), or when the next number's file already exists, which
// happens only when a file that does not belong to the period is listed last.
QString DalsiPoradoveCislo(const QString& slozkaProgramu, int rok,
                           const std::function<void()>& poKazdePolozce = {});
