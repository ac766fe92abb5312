/*
 * Helpers used by invoice printing. They turn a print action's name into a document kind, pick the
 * template file for a kind or for a design choice, give the reason a receipt cannot be printed,
 * and rebuild the in-memory table of item rows that templates read.
 */
#include "printing/tisk_faktury.h"

#include "archive/memtable.h"

#include <algorithm>

namespace {

// The text fields of the item table: name, the narrowest size in bytes, and the grid cell
// (1..9) they take.
struct PolePolozky {
    const char* nazev;
    int velikost;
    int bunka;
};
// Cell 6 of the row is never copied into the table.
constexpr std::array<PolePolozky, 8> PolePolozekTisku = {{
    {"Dodavka", 255, 1},
    {"MJ", 10, 2},
    {"PocetMJ", 10, 3},
    {"CenaMJ", 15, 4},
    {"Zaklad", 15, 5},
    {"Sazba", 2, 7},
    {"DPH", 15, 8},
    {"Celkem", 15, 9},
}};

} // namespace

// "Akce_Tisk_Faktura" gives "Faktura". Every occurrence of the prefix is removed, and a name
// without it is returned unchanged.
QString DruhDokladu(const QString& jmenoAkce) {
    QString druh = jmenoAkce;
    return druh.remove(QStringLiteral("Akce_Tisk_"));
}

// The payment form is checked first, so a non-"H" form reports that reason even when the amount is
// not rounded. An empty result means the receipt may be printed.
QString DuvodBezPrijmovehoDokladu(const QString& formaUhrady, bool zaokrouhleno) {
    if (formaUhrady != QLatin1String("H")) return QString::fromUtf8(ZpravaPrijmovyDokladFormaUhrady);
    if (!zaokrouhleno) return QString::fromUtf8(ZpravaPrijmovyDokladZaokrouhleni);
    return {};
}

// The three invoice kinds share Faktura.fr3; any other kind names its own file, such as
// "DodaciList" giving Ses/DodaciList.fr3. slozkaProgramu must end with a separator.
QString CestaPredlohyTisku(const QString& slozkaProgramu, const QString& druh) {
    if (druh == QLatin1String("Faktura") || druh == QLatin1String("Proforma") ||
        druh == QLatin1String("Dobropis"))
        return slozkaProgramu + "Ses/Faktura.fr3";
    return slozkaProgramu + "Ses/" + druh + ".fr3";
}

QStringList MoznostiNavrhuPredlohy() {
    return {QStringLiteral("Faktura, Proforma faktura, Dobropis"), QStringLiteral("Dodací list"),
            QStringLiteral("Prijmový doklad")};
}

// volba follows the order of MoznostiNavrhuPredlohy, and any other value gives an empty path.
QString CestaPredlohyNavrhu(const QString& slozkaProgramu, int volba) {
    switch (volba) {
    case 0:
        return slozkaProgramu + "Ses/Faktura.fr3";
    case 1:
        return slozkaProgramu + "Ses/DodaciList.fr3";
    case 2:
        return slozkaProgramu + "Ses/PrijmovyDoklad.fr3";
    default:
        return {};
    }
}

QString NazevDokladu(const QString& nadpis, const QString& cislo) {
    // The outer trim drops the joining space when either part is empty.
    return (nadpis.trimmed() + u' ' + cislo.trimmed()).trimmed();
}

QString ZpravaChybejiciPredlohy(const QString& cesta) {
    return QStringLiteral("Nebyl nalezen soubor předlohy tisku \"%1\".").arg(cesta);
}

// The table is closed and redefined on every call. Each column's width is the larger of its
// minimum and the longest UTF-8 byte length among the rows, so that no value is cut. Appends
// happen with the table's controls disabled.
void NaplnPolozkyTisku(MemTable& tabulka, const std::array<RadekPolozky, PocetRadkuPolozek>& polozky) {
    tabulka.close();
    QList<FieldDef> pole{{QStringLiteral("Id"), FieldType::AutoInc, 0, false}};
    for (const PolePolozky& p : PolePolozekTisku) {
        int velikost = p.velikost;
        for (const RadekPolozky& radek : polozky)
            velikost = std::max(velikost, int(radek[p.bunka - 1].toUtf8().size()));
        pole.append({QString::fromLatin1(p.nazev), FieldType::String, velikost, false});
    }
    tabulka.setFieldDefs(pole);
    tabulka.createTable();
    tabulka.open();
    ControlsDisabled bezZprav(tabulka);
    for (const RadekPolozky& radek : polozky) {
        tabulka.append();
        for (const PolePolozky& p : PolePolozekTisku)
            tabulka.setField(QString::fromLatin1(p.nazev), radek[p.bunka - 1]);
        tabulka.post();
    }
}
