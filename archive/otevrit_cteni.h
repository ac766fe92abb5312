#pragma once

#include "archive/memtable.h"
#include "archive/memtable_model.h"

#include <QList>
#include <QString>

// Plain logic of the two invoice lists: the list of one period ("Otevřít fakturu") and the
// archive of any period ("Vybrat fakturu z archivu").

// A file name is kept whole in the lists, so that a chosen invoice can always be opened: 255
// bytes is the longest name a Linux file system allows.
constexpr int DelkaNazvuSouboru = 255;

namespace otevrit_f {

// One invoice as the list shows it: each text is the text of the column of the same name.
struct TZaznam {
    QString cislo;
    QString datum_vystaveni;
    QString odberatel;
    QString celkem;
    QString datum_splatnosti;
    QString datum_uhrady;
    QString mena;
};

// Reads one invoice file into the record. "cislo", "datum_vystaveni", "odberatel" and "mena"
// must be present; the due and payment dates may be missing. Throws Chyba naming the file and
// the member.
void NactiZaznam(const QString& cesta, TZaznam& zaznam);

// The table's nine fields and the grid's nine columns.
QList<FieldDef> DefinicePoli();
QList<GridColumn> Sloupce();

// Appends one row per invoice file of the period folder, in listing order, to the open table;
// "id" is the running number "1.", "2.", ... and "soubor" the file's name. The last row
// appended stays current. A file that cannot be read stops the fill with Chyba; the rows
// appended before it stay.
void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi);

} // namespace otevrit_f

namespace otevrit_fkt_f {

using TZaznam = otevrit_f::TZaznam;

// As otevrit_f::NactiZaznam, except that all three dates must be present.
void NactiZaznam(const QString& cesta, TZaznam& zaznam);

void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi);

// The row passes the customer filter: the filter text as typed occurs in "odberatel", with
// only A to Z folded to lower case.
bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr);

} // namespace otevrit_fkt_f
