/*
 * Collects the customers of all period folders for the customer archive. SbirejOdberatele reads
 * every invoice file through NactiZaznamOdberatele, sets the record's file with RelativniCesta and
 * offers it to SeznamOdberatelu. SeznamOdberatelu keeps the first occurrence, keyed by IČO or,
 * without one, by name. NactiOdberatele copies the kept customers into the table only after the
 * whole scan, with a running number.
 */
#include "archive/otevrit_odber_cteni.h"

#include "archive/seznamy.h"
#include "invoice/json_soubor.h"

namespace otevrit_odber_f {

void NactiZaznamOdberatele(const QString& cesta, TZaznam& zaznam) {
    // The record is reused across files, so the old values are cleared before any read that may
    // throw.
    zaznam.odberatel.clear();
    zaznam.adresa.clear();
    zaznam.ico.clear();
    const QJsonObject faktura = CtiObjektJSON(cesta);
    const QString odberatel = TextClenu(faktura, "odberatel", cesta);
    QString adresa = TextClenu(faktura, "ulice", cesta);
    const QString psc = TextClenu(faktura, "psc", cesta);
    const QString mesto = TextClenu(faktura, "mesto", cesta);
    const QString ico = TextClenu(faktura, "ico", cesta);
    // Empty parts are skipped; "Dlouhá 5", empty postcode and "Praha" give "Dlouhá 5, Praha".
    if (!psc.isEmpty()) adresa += ", " + psc;
    if (!mesto.isEmpty()) adresa += ", " + mesto;
    // The fields are written only after all five reads have succeeded.
    zaznam.odberatel = odberatel;
    zaznam.adresa = adresa;
    zaznam.ico = ico;
}

QString RelativniCesta(const QString& cesta) {
    QString c = cesta;
    // Collapses doubled separators so that no empty component stands in the last two places;
    // "C:/prog/2023//f.json" gives "2023/f.json".
    c.replace(QLatin1String("//"), QLatin1String("/"));
    const QStringList casti = c.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (casti.size() < 2) return c;
    return casti[casti.size() - 2] + QLatin1Char('/') + casti.last();
}

bool SeznamOdberatelu::ICOJeVSeznamu(const QString& ico) const {
    return m_ico.contains(ico);
}

bool SeznamOdberatelu::OdberatelJeVSeznamu(const QString& odberatel) const {
    return m_jmena.contains(odberatel);
}

bool SeznamOdberatelu::PridejNoveho(const TZaznam& zaznam) {
    if (!zaznam.ico.isEmpty()) {
        // An IČO decides alone: a customer with a new IČO is kept even when a kept customer has
        // the same name.
        if (ICOJeVSeznamu(zaznam.ico)) return false;
    } else if (zaznam.odberatel.isEmpty() || OdberatelJeVSeznamu(zaznam.odberatel)) {
        return false;
    }
    const int index = static_cast<int>(m_zaznamy.size());
    m_zaznamy.append(zaznam);
    if (!zaznam.ico.isEmpty()) m_ico.insert(zaznam.ico, index);
    // The first index stays with a name, so a later customer of the same name with another IČO
    // does not overwrite it.
    if (!m_jmena.contains(zaznam.odberatel)) m_jmena.insert(zaznam.odberatel, index);
    return true;
}

SeznamOdberatelu SbirejOdberatele(const QString& slozkaProgramu, const QStringList& obdobi) {
    SeznamOdberatelu seznam;
    // One record is reused for every file; NactiZaznamOdberatele resets the three customer fields
    // and `soubor` is overwritten before each offer.
    TZaznam zaznam;
    for (const QString& rok : obdobi) {
        const QString slozka = slozkaProgramu + rok + QLatin1Char('/');
        for (const QString& nazev : SouboryFaktur(slozka)) {
            const QString cesta = slozka + nazev;
            NactiZaznamOdberatele(cesta, zaznam);
            zaznam.soubor = RelativniCesta(cesta);
            seznam.PridejNoveho(zaznam);
        }
    }
    return seznam;
}

QList<FieldDef> DefinicePoli() {
    return {
        {"id", FieldType::String, 4, true},
        {"odberatel", FieldType::String, 50, false},
        {"adresa", FieldType::String, 100, false},
        {"ico", FieldType::String, 8, false},
        {"soubor", FieldType::String, DelkaRelativniCesty, true},
    };
}

QList<GridColumn> Sloupce() {
    const Qt::Alignment stred = Qt::AlignHCenter;
    return SVzoryTextu({
        {"id", "Poř.", stred, 40, stred},
        {"odberatel", "Odběratel", stred, 190, Qt::AlignLeft},
        {"adresa", "Adresa", stred, 340, Qt::AlignLeft},
        {"ico", "IČO", stred, 70, stred},
        {"soubor", QString(), stred, 64, Qt::AlignLeft, false},
    });
}

void NactiOdberatele(MemTable& tabulka, const QString& slozkaProgramu, const QStringList& obdobi) {
    const SeznamOdberatelu seznam = SbirejOdberatele(slozkaProgramu, obdobi);
    int poradi = 0;
    for (const TZaznam& z : seznam.Zaznamy()) {
        tabulka.append();
        // The running number counts kept customers only, giving "1.", "2.", and so on.
        tabulka.setField("id", QString::number(++poradi) + QLatin1Char('.'));
        tabulka.setField("odberatel", z.odberatel);
        tabulka.setField("adresa", z.adresa);
        tabulka.setField("ico", z.ico);
        tabulka.setField("soubor", z.soubor);
        tabulka.post();
    }
}

} // namespace otevrit_odber_f
