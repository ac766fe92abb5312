#pragma once

#include "archive/memtable.h"
#include "archive/memtable_model.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Plain logic of the customer archive: every customer of every period, once each, with the
// invoice file in which the customer was found first.

namespace otevrit_odber_f {

// The period folder, "/" and a file name, kept whole so that the file can always be opened.
constexpr int DelkaRelativniCesty = 2 * 255 + 1;

struct TZaznam {
    QString odberatel;
    QString adresa; // street, postcode and town joined by ", "
    QString ico;
    QString soubor; // the period, "/" and the file name of the first invoice found
};

// Reads name, joined address and IČO of one invoice file. "odberatel", "ulice", "psc",
// "mesto" and "ico" must all be present and not null; throws Chyba naming the file and the
// member otherwise. `soubor` is left empty.
void NactiZaznamOdberatele(const QString& cesta, TZaznam& zaznam);

// The last two components of a path joined by "/": the period folder and the file name. A
// path without a separator comes back unchanged.
QString RelativniCesta(const QString& cesta);

// The customers kept so far, in the order in which they were first found. Names and IČO are
// compared whole and exactly: case, diacritics and spaces count.
class SeznamOdberatelu {
public:
    bool ICOJeVSeznamu(const QString& ico) const;
    bool OdberatelJeVSeznamu(const QString& odberatel) const;
    // Keeps the customer when it is new: with an IČO, unless a kept customer has the same
    // IČO; without one, unless its name is empty or a kept customer has the same name. True
    // when the customer was kept.
    bool PridejNoveho(const TZaznam& zaznam);
    const QList<TZaznam>& Zaznamy() const { return m_zaznamy; }

private:
    QList<TZaznam> m_zaznamy;
    QHash<QString, int> m_ico;   // IČO of the kept customers that have one
    QHash<QString, int> m_jmena; // names of all kept customers
};

// Scans the period folders in the order given, each in listing order, and keeps the customers.
// Throws Chyba at the first file that cannot be read.
SeznamOdberatelu SbirejOdberatele(const QString& slozkaProgramu, const QStringList& obdobi);

QList<FieldDef> DefinicePoli();
QList<GridColumn> Sloupce();

// Fills the open table with one row per customer of all periods; the rows are appended only
// after every file has been read, so a file that cannot be read leaves the table empty.
void NactiOdberatele(MemTable& tabulka, const QString& slozkaProgramu, const QStringList& obdobi);

} // namespace otevrit_odber_f
