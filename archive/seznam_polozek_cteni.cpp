/*
 * Turns the invoice files of one period into the item catalogue table. SbirejPolozky lists the
 * period folder's invoice files and passes each one to NactiPolozky. NactiPolozky checks every
 * element of "tabulka" and hands the rows that are not blank to Tpole::Pridej. Tpole keeps the
 * order in m_zaznamy and the descriptions already seen in the set m_popisy, so each description is
 * kept once. NaplnTabulku writes to the table only after SbirejPolozky has returned the finished
 * list.
 */
#include "archive/seznam_polozek_cteni.h"

#include "archive/seznamy.h"
#include "invoice/chyba.h"
#include "invoice/json_soubor.h"

#include <QDir>
#include <QJsonArray>
#include <limits>

namespace seznam_polozek_f {

bool Tpole::PolozkaJeVSeznamu(const QString& polozka) const {
    return m_popisy.contains(polozka);
}

void Tpole::Pridej(const TZaznam& zaznam) {
    // The set lookup replaces a scan of m_zaznamy. A second "Zboží druhu 33" with another unit or
    // price is dropped, so the unit and price of the first occurrence stay.
    if (PolozkaJeVSeznamu(zaznam.polozka)) return;
    m_zaznamy.append(zaznam);
    m_popisy.insert(zaznam.polozka);
}

void NactiPolozky(const QString& cesta, Tpole& pole) {
    const QJsonObject faktura = CtiObjektJSON(cesta);
    const QString soubor = QDir::toNativeSeparators(cesta);
    // Presence is checked first because value() of a missing key is undefined, not an array.
    // Without this check a missing "tabulka" would get the "není pole" message below instead of
    // "chybí položka".
    PozadujClen(faktura, "tabulka", cesta);
    const QJsonValue tabulka = faktura.value("tabulka");
    if (!tabulka.isArray())
        throw Chyba(QString("Soubor „%1“ nelze načíst: položka „tabulka“ není pole.").arg(soubor));
    const QJsonArray radky = tabulka.toArray();
    for (qsizetype i = 0; i < radky.size(); ++i) {
        if (!radky[i].isObject())
            throw Chyba(QString("Soubor „%1“ nelze načíst: %2. prvek položky „tabulka“ není objekt.")
                            .arg(soubor)
                            .arg(i + 1));
        const QJsonObject radek = radky[i].toObject();
        // The row's number makes the error findable in a file of 25 rows.
        const QString kde = QString("v %1. řádku položek").arg(i + 1);
        TZaznam zaznam;
        // All three members are read before the blank-row test. A blank row with a null or missing
        // "mj" therefore still throws, while a null "cena_mj" in a blank row is accepted as 0.
        zaznam.polozka = TextClenu(radek, "polozka", cesta, kde);
        zaznam.mj = TextClenu(radek, "mj", cesta, kde);
        zaznam.cena_mj = CisloClenu(radek, "cena_mj", cesta, kde);
        if (zaznam.polozka.isEmpty()) continue;
        pole.Pridej(zaznam);
    }
}

Tpole SbirejPolozky(const QString& slozkaProgramu, const QString& obdobi) {
    Tpole pole;
    // With an empty period the disk is never touched. Without this return the folder would become
    // slozkaProgramu followed by a lone "/".
    if (obdobi.isEmpty()) return pole;
    const QString slozka = slozkaProgramu + obdobi + QLatin1Char('/');
    // A Chyba thrown by any file leaves this function, so the caller never gets a partly collected
    // list.
    for (const QString& nazev : SouboryFaktur(slozka)) NactiPolozky(slozka + nazev, pole);
    return pole;
}

namespace {
// The largest int serves as the field size, so in practice the table sets no length limit on the
// text.
constexpr int CelyText = std::numeric_limits<int>::max();
}

QList<FieldDef> DefinicePoli() {
    return {
        {"id", FieldType::Integer, 0, false},
        // The description and the unit go back into an invoice: they are kept whole, however
        // long, for a cut one would reach the invoice and its file without a word.
        {"polozka", FieldType::String, CelyText, true},
        {"mj", FieldType::String, CelyText, false},
        {"cena_mj", FieldType::Float, 0, false},
    };
}

QList<GridColumn> Sloupce() {
    const Qt::Alignment stred = Qt::AlignHCenter;
    return SVzoryTextu({
        {"id", "Poř.", stred, 40, stred},
        {"polozka", "Ozdačení dodávky", Qt::AlignLeft, 360, Qt::AlignLeft},
        {"mj", "MJ", stred, 60, stred},
        {"cena_mj", "Cena MJ", stred, 80, Qt::AlignRight},
    });
}

void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi) {
    const Tpole pole = SbirejPolozky(slozkaProgramu, obdobi);
    qint64 poradi = 0;
    for (const TZaznam& z : pole.Zaznamy()) {
        tabulka.append();
        // The pre-increment gives the first row 1, the second 2, and so on.
        tabulka.setField("id", ++poradi);
        tabulka.setField("polozka", z.polozka);
        tabulka.setField("mj", z.mj);
        tabulka.setField("cena_mj", z.cena_mj);
        tabulka.post();
    }
}

bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) {
    return ProchaziFiltrem(tabulka.text(radek, "polozka"), filtr);
}

} // namespace seznam_polozek_f
