/*
 * Reads the invoice JSON files of a period folder into MemTable rows for two invoice lists, and
 * defines the table's fields and the grid's columns. Both NaplnTabulku functions run the shared
 * loop Napln with their own reader, and the two readers differ only in whether the due and payment
 * dates must be present. ProchaziRadek tests a row's customer text against the list's filter.
 */
#include "archive/otevrit_cteni.h"

#include "archive/seznamy.h"
#include "invoice/funkce.h"
#include "invoice/json_soubor.h"

#include <functional>

namespace {

using Ctenar = std::function<void(const QString&, otevrit_f::TZaznam&)>;

// The reader of both lists; they differ only in whether a missing due or payment date is an
// error.
void CtiZaznam(const QString& cesta, otevrit_f::TZaznam& zaznam, bool vsechnaDataPovinna) {
    // Emptied first, so no text of the previous file stays in a member that this file lacks.
    zaznam = otevrit_f::TZaznam{};
    const QJsonObject faktura = CtiObjektJSON(cesta);
    const auto datum = [&](const QString& klic, bool povinne) {
        // Only a required date is checked for presence; an optional one is read without that
        // check.
        if (povinne) PozadujClen(faktura, klic, cesta);
        return DatumClenu(faktura, klic, cesta);
    };
    zaznam.cislo = TextClenu(faktura, "cislo", cesta);
    zaznam.datum_vystaveni = datum("datum_vystaveni", true);
    zaznam.odberatel = TextClenu(faktura, "odberatel", cesta);
    const QJsonValue celkem = faktura.value("celkem_k_uhrade");
    // A missing or null total is shown as "0" rather than read as a number.
    zaznam.celkem = celkem.isUndefined() || celkem.isNull()
                        ? QStringLiteral("0")
                        : FormatujCastku(CisloClenu(faktura, "celkem_k_uhrade", cesta));
    zaznam.datum_splatnosti = datum("datum_splatnosti", vsechnaDataPovinna);
    zaznam.datum_uhrady = datum("datum_uhrady", vsechnaDataPovinna);
    zaznam.mena = TextClenu(faktura, "mena", cesta);
}

void Napln(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi, const Ctenar& cti) {
    // Without a period there is no folder to list (the program folder itself is none).
    if (obdobi.isEmpty()) return;
    // slozkaProgramu already ends with "/", so this gives the period folder with a trailing slash,
    // ready for file names to be added.
    const QString slozka = slozkaProgramu + obdobi + QLatin1Char('/');
    int pocet = 0;
    otevrit_f::TZaznam zaznam;
    for (const QString& nazev : SouboryFaktur(slozka)) {
        // The file is read before append, so a file that throws leaves no half-filled row open in
        // the table.
        cti(slozka + nazev, zaznam);
        ++pocet;
        tabulka.append();
        // The "id" field holds 4 bytes, so "999." fits whole while "1000." is cut to "1000".
        tabulka.setField("id", QString::number(pocet) + QLatin1Char('.'));
        tabulka.setField("soubor", nazev);
        tabulka.setField("cislo", zaznam.cislo);
        tabulka.setField("datum_vystaveni", zaznam.datum_vystaveni);
        tabulka.setField("odberatel", zaznam.odberatel);
        tabulka.setField("celkem", zaznam.celkem);
        tabulka.setField("datum_splatnosti", zaznam.datum_splatnosti);
        tabulka.setField("datum_uhrady", zaznam.datum_uhrady);
        tabulka.setField("mena", zaznam.mena);
        // Each posted row that passes the filter becomes current, so the last such row stays
        // current after the loop.
        tabulka.post();
    }
}

} // namespace

namespace otevrit_f {

void NactiZaznam(const QString& cesta, TZaznam& zaznam) {
    CtiZaznam(cesta, zaznam, false);
}

QList<FieldDef> DefinicePoli() {
    // Sizes are UTF-8 byte limits; setField cuts a longer text to the field's size.
    return {
        {"id", FieldType::String, 4, true},
        {"soubor", FieldType::String, DelkaNazvuSouboru, true},
        {"cislo", FieldType::String, 7, true},
        {"datum_vystaveni", FieldType::String, 12, false},
        {"odberatel", FieldType::String, 50, false},
        {"celkem", FieldType::String, 20, false},
        {"datum_splatnosti", FieldType::String, 12, false},
        {"datum_uhrady", FieldType::String, 12, false},
        {"mena", FieldType::String, 3, false},
    };
}

QList<GridColumn> Sloupce() {
    const Qt::Alignment stred = Qt::AlignHCenter;
    return SVzoryTextu({
        {"id", "Poř.", stred, 40, stred},
        {"soubor", "Soubor", stred, 80, stred},
        {"cislo", "Číslo", stred, 60, stred},
        {"datum_vystaveni", "Datum vyst.", stred, 90, stred},
        {"odberatel", "Odběratel", stred, 150, Qt::AlignLeft},
        {"celkem", "Celkem k úhradě", stred, 100, Qt::AlignRight},
        {"datum_splatnosti", "Datum splat.", stred, 100, stred},
        {"datum_uhrady", "Datum úhrady", stred, 90, stred},
        {"mena", "Měna", stred, 45, stred},
    });
}

void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi) {
    Napln(tabulka, slozkaProgramu, obdobi, &otevrit_f::NactiZaznam);
}

} // namespace otevrit_f

namespace otevrit_fkt_f {

void NactiZaznam(const QString& cesta, TZaznam& zaznam) {
    CtiZaznam(cesta, zaznam, true);
}

void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi) {
    Napln(tabulka, slozkaProgramu, obdobi, &otevrit_fkt_f::NactiZaznam);
}

bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) {
    // Matches against the stored text, which for "odberatel" may have been cut to 50 bytes.
    return ProchaziFiltrem(tabulka.text(radek, "odberatel"), filtr);
}

} // namespace otevrit_fkt_f
