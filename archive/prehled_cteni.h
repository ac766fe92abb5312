#pragma once

#include "archive/memtable.h"
#include "archive/memtable_model.h"

#include <QList>
#include <QString>

// Plain logic of the overview of a period: every invoice of the period with its dates, customer,
// total and the amount paid, the sum of the amounts paid and a condition on one column.

namespace prehled_f {

// One invoice as the overview lists it. The two amounts stay as the file holds them, unrounded.
struct TZaznam {
    QString cislo;
    QString datum_vystaveni;
    QString odberatel;
    QString mena;
    QString datum_splatnosti;
    QString datum_uhrady;
    double celkem = 0;
    double uhrada_vych_mena = 0;
};

// The filter: a row passes when its field FiltrPole, as text, contains FiltrHodnota. Both are
// empty while no filter is in force.
struct TPodminkaF {
    QString FiltrPole;
    QString FiltrHodnota;
};

// Reads one invoice file into the record. "cislo", "odberatel" and "mena" must be present and
// not null; the three dates must be present (null or empty gives an empty text); a missing or
// null total or amount paid gives 0. Throws Chyba naming the file and the member.
void NactiZaznam(const QString& cesta, TZaznam& zaznam);

// The table's ten fields and the grid's nine columns (the file name has none).
QList<FieldDef> DefinicePoli();
QList<GridColumn> Sloupce();

// Appends one row per invoice file of the period folder, in listing order, to the open table;
// "id" is the running number "1.", "2.", ... The last row appended stays current. A file that
// cannot be read stops the fill with Chyba; the rows appended before it stay.
void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi);

// The sum of "uhrada_vych_mena" over the rows that pass the filter in force, in whole cents:
// added up in binary floating point, a thousand amounts with cents would otherwise show stray
// digits such as "99,9999999999986". The current row is not moved.
double SoucetUhrazeno(const MemTable& tabulka);

// Whether a row that passes the filter in force holds `hodnota` anywhere in the text of its
// field `pole` (case-sensitive). Numbers are compared in the general number format ("1234,5").
bool ExistujeShoda(const MemTable& tabulka, const QString& pole, const QString& hodnota);

// The filter's per-row rule.
bool ProchaziRadek(const MemTable& tabulka, int radek, const TPodminkaF& podminka);

// The value that the filter proposes: the current row's text of the field, empty without a row.
QString NavrhHodnoty(const MemTable& tabulka, const QString& pole);

// What a condition that the user typed leads to.
enum class VysledekFiltru {
    Zrusen,          // the input box was cancelled: nothing changes
    NeplatnaHodnota, // confirmed empty: "Zadali jste neplatnou hodnotu"
    ZadnaShoda,      // no row holds the text: the filter is not set
    Nastaven,        // the filter is set with the text as typed
};
VysledekFiltru PosudPodminku(const MemTable& tabulka, const QString& pole, bool potvrzeno,
                             const QString& hodnota);

// Panel texts: "Celkem: 1500 CZK" (the sum in the general number format), "Filtr: ---" without a
// filter and "Filtr: odberatel / Novák" with one.
QString TextSouctu(const QString& nadpis, double soucet, const QString& mena);
QString TextFiltru(const TPodminkaF& podminka);

// Which actions are enabled for the position of the current row among all rows (0 without one)
// and whether a filter is in force. The moving actions follow the position in the whole table,
// also under a filter.
struct TStavAkci {
    bool NaZacatek = false;
    bool Vzad = false;
    bool Vpred = false;
    bool NaKonec = false;
    bool Filtr = false;
    bool FiltrZrusit = false;
};
TStavAkci StavAkci(int cisloRadku, int pocetRadku, bool filtrovano);

} // namespace prehled_f
