#pragma once

#include "archive/memtable.h"
#include "archive/memtable_model.h"

#include <QList>
#include <QSet>
#include <QString>

// Plain logic of the item catalogue: the distinct item descriptions of one period, each with
// the unit and unit price of its first occurrence.

namespace seznam_polozek_f {

struct TZaznam {
    QString polozka;
    QString mj;
    double cena_mj = 0;
};

// The distinct items of one scan in the order of their first occurrence. Descriptions are
// compared whole and exactly: case and spaces count.
class Tpole {
public:
    bool PolozkaJeVSeznamu(const QString& polozka) const;
    // Adds the item unless its description is already in the list.
    void Pridej(const TZaznam& zaznam);
    const QList<TZaznam>& Zaznamy() const { return m_zaznamy; }

private:
    QList<TZaznam> m_zaznamy;
    QSet<QString> m_popisy;
};

// Adds the new items of one invoice file: every element of "tabulka" must have "polozka" and
// "mj" (not null) and "cena_mj" (null counts as 0); elements with an empty description are
// the invoice's blank rows and add nothing. Throws Chyba naming the file and the member.
void NactiPolozky(const QString& cesta, Tpole& pole);

// Every item of the period folder's invoice files, in listing order.
Tpole SbirejPolozky(const QString& slozkaProgramu, const QString& obdobi);

QList<FieldDef> DefinicePoli();
QList<GridColumn> Sloupce();

// Fills the open table with one row per distinct item of the period; "id" is 1, 2, 3 ... The
// rows are appended only after every file has been read, so a file that cannot be read leaves
// the table empty.
void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi);

// The row passes the description filter: the filter text as typed occurs in "polozka", with
// only A to Z folded to lower case.
bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr);

} // namespace seznam_polozek_f
