/*
 * Reads the invoices of one period folder into the overview table and answers what the overview
 * window asks of those rows. NaplnTabulku walks the folder's invoice files, turns each into a
 * TZaznam through NactiZaznam and appends one row per file. The sum and the match search count
 * only rows that pass the filter in force. The per-row filter rule reads the condition directly.
 * The remaining functions only decide the filter outcome, the panel texts and which actions are
 * enabled, without touching the table.
 */
#include "archive/prehled_cteni.h"

#include "archive/otevrit_cteni.h"
#include "archive/seznamy.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/json_soubor.h"

namespace prehled_f {

namespace {

// A date member that must be present; null and the empty text give the empty text.
QString PovinneDatum(const QJsonObject& faktura, const QString& klic, const QString& cesta) {
    // Presence is checked apart from the value, so a missing date member is an error while a null
    // one is not.
    PozadujClen(faktura, klic, cesta);
    return DatumClenu(faktura, klic, cesta);
}

// An amount that may be missing or null (both give 0); anything else must be a number.
double Castka(const QJsonObject& faktura, const QString& klic, const QString& cesta) {
    const QJsonValue hodnota = faktura.value(klic);
    // Missing and null are caught before CisloClenu, which is reached only for a member holding
    // some other value.
    if (hodnota.isUndefined() || hodnota.isNull()) return 0;
    return CisloClenu(faktura, klic, cesta);
}

} // namespace

void NactiZaznam(const QString& cesta, TZaznam& zaznam) {
    // The record is reused by NaplnTabulku, so it is reset to defaults so that no field of the
    // previous file can remain.
    zaznam = TZaznam{};
    const QJsonObject faktura = CtiObjektJSON(cesta);
    zaznam.cislo = TextClenu(faktura, "cislo", cesta);
    zaznam.odberatel = TextClenu(faktura, "odberatel", cesta);
    zaznam.mena = TextClenu(faktura, "mena", cesta);
    zaznam.datum_vystaveni = PovinneDatum(faktura, "datum_vystaveni", cesta);
    zaznam.datum_splatnosti = PovinneDatum(faktura, "datum_splatnosti", cesta);
    zaznam.datum_uhrady = PovinneDatum(faktura, "datum_uhrady", cesta);
    zaznam.celkem = Castka(faktura, "celkem_k_uhrade", cesta);
    zaznam.uhrada_vych_mena = Castka(faktura, "uhrada_vych_mena", cesta);
}

QList<FieldDef> DefinicePoli() {
    return {
        {"id", FieldType::String, 4, true},
        {"soubor", FieldType::String, DelkaNazvuSouboru, true},
        {"cislo", FieldType::String, 7, true},
        {"datum_vystaveni", FieldType::String, 12, false},
        {"odberatel", FieldType::String, 50, false},
        {"celkem", FieldType::Float, 0, false},
        {"mena", FieldType::String, 3, false},
        {"datum_splatnosti", FieldType::String, 12, false},
        {"datum_uhrady", FieldType::String, 12, false},
        {"uhrada_vych_mena", FieldType::Float, 0, false},
    };
}

QList<GridColumn> Sloupce() {
    const Qt::Alignment stred = Qt::AlignHCenter;
    // The two amounts are shown as "#,##0.00"; the table and the filter keep the numbers.
    const auto castka = [](const QVariant& v) {
        // A null cell stays blank instead of showing a formatted zero.
        return v.isNull() ? QString() : FormatujCastku(v.toDouble());
    };
    QList<GridColumn> sloupce = {
        {"id", "Poř.", stred, 45, Qt::AlignRight},
        {"cislo", "Číslo", stred, 80, stred},
        {"datum_vystaveni", "Datum vystav.", stred, 80, stred},
        {"odberatel", "Odběratel", stred, 165, Qt::AlignLeft},
        {"celkem", "Celkem", stred, 90, Qt::AlignRight},
        {"mena", "Měna", stred, 40, stred},
        {"datum_splatnosti", "Datum splat.", stred, 80, stred},
        {"datum_uhrady", "Datum úhrady", stred, 80, stred},
        {"uhrada_vych_mena", "Uhrazeno", stred, 90, Qt::AlignRight},
    };
    // Indexes 4 and 8 are "celkem" and "uhrada_vych_mena" in the list above; reordering the list
    // means moving these two.
    sloupce[4].format = castka;
    sloupce[8].format = castka;
    return SVzoryTextu(sloupce);
}

void NaplnTabulku(MemTable& tabulka, const QString& slozkaProgramu, const QString& obdobi) {
    // Without a period there is no folder to list (the program folder itself is none).
    if (obdobi.isEmpty()) return;
    const QString slozka = slozkaProgramu + obdobi + QLatin1Char('/');
    int pocet = 0;
    TZaznam zaznam;
    for (const QString& nazev : SouboryFaktur(slozka)) {
        // The file is read before the row is appended, so a throw leaves no half-filled row; rows
        // already posted stay.
        NactiZaznam(slozka + nazev, zaznam);
        // The count grows only after a successful read, so the numbers run without gaps.
        ++pocet;
        tabulka.append();
        tabulka.setField("id", QString::number(pocet) + QLatin1Char('.'));
        tabulka.setField("soubor", nazev);
        tabulka.setField("cislo", zaznam.cislo);
        tabulka.setField("datum_vystaveni", zaznam.datum_vystaveni);
        tabulka.setField("odberatel", zaznam.odberatel);
        tabulka.setField("celkem", zaznam.celkem);
        tabulka.setField("mena", zaznam.mena);
        tabulka.setField("datum_splatnosti", zaznam.datum_splatnosti);
        tabulka.setField("datum_uhrady", zaznam.datum_uhrady);
        tabulka.setField("uhrada_vych_mena", zaznam.uhrada_vych_mena);
        tabulka.post();
    }
}

double SoucetUhrazeno(const MemTable& tabulka) {
    // An empty table returns 0 before the field index is looked up.
    if (tabulka.recordCount() == 0) return 0;
    const int pole = tabulka.fieldIndex("uhrada_vych_mena");
    double soucet = 0;
    for (int radek = 0; radek < tabulka.recordCount(); ++radek)
        if (tabulka.passes(radek)) soucet += tabulka.value(radek, pole).toDouble();
    // Rounds the total to two decimals, as the header's whole-cents rule asks.
    return Zaokrouhli(soucet, -2);
}

bool ExistujeShoda(const MemTable& tabulka, const QString& pole, const QString& hodnota) {
    const int index = tabulka.fieldIndex(pole);
    // An unknown field name throws instead of reading with index -1.
    if (index < 0) throw Chyba(QString("Přehled faktur nemá pole „%1“.").arg(pole));
    for (int radek = 0; radek < tabulka.recordCount(); ++radek)
        if (tabulka.passes(radek) && tabulka.text(radek, index).contains(hodnota, Qt::CaseSensitive))
            return true;
    return false;
}

bool ProchaziRadek(const MemTable& tabulka, int radek, const TPodminkaF& podminka) {
    // This is the filter rule itself, so it does not consult passes. The match is a case-sensitive
    // substring: "Nov" matches "Novák", "nov" does not.
    return tabulka.text(radek, podminka.FiltrPole).contains(podminka.FiltrHodnota, Qt::CaseSensitive);
}

QString NavrhHodnoty(const MemTable& tabulka, const QString& pole) {
    // With no current row the proposal is empty.
    if (tabulka.currentRow() < 0) return QString();
    return tabulka.text(tabulka.currentRow(), pole);
}

VysledekFiltru PosudPodminku(const MemTable& tabulka, const QString& pole, bool potvrzeno,
                             const QString& hodnota) {
    // Cancellation is checked first, and the empty text before any scan, so neither reaches
    // ExistujeShoda.
    if (!potvrzeno) return VysledekFiltru::Zrusen;
    if (hodnota.isEmpty()) return VysledekFiltru::NeplatnaHodnota;
    if (!ExistujeShoda(tabulka, pole, hodnota)) return VysledekFiltru::ZadnaShoda;
    return VysledekFiltru::Nastaven;
}

QString TextSouctu(const QString& nadpis, double soucet, const QString& mena) {
    return nadpis + FormatujObecne(soucet) + QLatin1Char(' ') + mena;
}

QString TextFiltru(const TPodminkaF& podminka) {
    // An empty field name is the mark of no filter; the value is not looked at.
    if (podminka.FiltrPole.isEmpty()) return QStringLiteral("Filtr: ---");
    return QStringLiteral("Filtr: ") + podminka.FiltrPole + QStringLiteral(" / ") + podminka.FiltrHodnota;
}

TStavAkci StavAkci(int cisloRadku, int pocetRadku, bool filtrovano) {
    TStavAkci stav;
    // cisloRadku is the 1-based position. For 3 of 5 all four moving actions are on. For 1 of 5
    // NaZacatek and Vzad are off, for 5 of 5 Vpred and NaKonec are off, and for 0 of 0 all four
    // are off.
    stav.NaZacatek = stav.Vzad = cisloRadku > 1;
    stav.NaKonec = stav.Vpred = pocetRadku > 0 && cisloRadku < pocetRadku;
    // Filtr and FiltrZrusit exclude each other, so a second condition cannot be stacked on the
    // first.
    stav.Filtr = !filtrovano;
    stav.FiltrZrusit = filtrovano;
    return stav;
}

} // namespace prehled_f
