/*
 * Turns an invoice snapshot, the supplier's data and the payment built for it into the named
 * string expressions that an invoice template reads. PromenneTisku builds the whole list and
 * returns it without touching any report, so the caller can set it in one pass. DatumKTisku,
 * CastkaKUhradeSlovy and ZaokrouhleniKTisku format single values for that list. PlatbaKTisku feeds
 * the snapshot's amount, currency, variable symbol and subject to SestavPlatbuFaktury.
 */
#include "printing/promenne_tisku.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "report/report_expression.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// A date as printed, "5. 1. 2026". An empty date picker has no date to print, and an invoice
// without one is no valid tax document.
QString DatumKTisku(const QDate& datum, const char* nazev) {
    // Throws Chyba naming the empty field, which stops the whole print job before any variable
    // exists.
    if (datum.isNull())
        throw Chyba(QString("Doklad nelze vytisknout: %1 není vyplněné.").arg(QString::fromUtf8(nazev)));
    return ISONaCeskeDatum(DatumNaISO(datum));
}

// The cents of an amount as the editor shows it ("-2 519 201,72"); none for a text that is no
// amount.
std::optional<qint64> Centy(const QString& castka) {
    QString text = castka;
    // Only the plain space between thousands is removed; any other character is left to
    // JeCiselnyText to refuse.
    text.remove(u' ');
    if (text.isEmpty() || !JeCiselnyText(text)) return std::nullopt;
    // Rounded rather than cut, because a double such as 19.99 * 100 can land just below 1999.
    return qRound64(TextNaCislo(text) * 100);
}

} // namespace

QString ZaokrouhleniKTisku(const QString& celkem, const QString& celkemKUhrade) {
    const std::optional<qint64> soucet = Centy(celkem);
    const std::optional<qint64> kUhrade = Centy(celkemKUhrade);
    // No text when either amount is unreadable or nothing was rounded, so a template can leave the
    // row out.
    if (!soucet || !kUhrade || *soucet == *kUhrade) return {};
    const qint64 rozdil = *kUhrade - *soucet;
    // The sign is written separately, over the absolute difference: a total of 1234.40 paid as
    // 1234.00 gives -40 cents, so "-" and FormatujCastku(0.4).
    return (rozdil > 0 ? "+" : "-") + FormatujCastku(double(std::abs(rozdil)) / 100);
}

PlatbaFaktury PlatbaKTisku(const SnimekFaktury& faktura, const TNastaveni& nastaveni,
                           const TDodavatel& dodavatel) {
    // Built by the same SestavPlatbuFaktury as the check window, so the printed IBAN and QR string
    // match what that window shows.
    return SestavPlatbuFaktury(dodavatel.Ucet, dodavatel.SmerKod, nastaveni.Jazyk, faktura.mena,
                               faktura.celkem_k_uhrade, faktura.variabilni_symbol, faktura.predmet);
}

QString CastkaKUhradeSlovy(const QString& celkemKUhrade) {
    // The fraction is dropped, so 1234.50 is written in words as 1234.
    const double cele = std::trunc(TextNaCislo(celkemKUhrade));
    // A NaN or an infinity, where the text is no number, prints as "0".
    if (!std::isfinite(cele)) return QStringLiteral("0");
    // Values outside int32 cannot go to CisloSlovy and are printed as digits.
    if (cele > std::numeric_limits<int32_t>::max() || cele < std::numeric_limits<int32_t>::min())
        return QString::number(cele, 'f', 0);
    return CisloSlovy(static_cast<int32_t>(cele));
}

QList<PromennaTisku> PromenneTisku(const SnimekFaktury& f, const TDodavatel& d, const PlatbaFaktury& platba,
                                   const QString& nadpis, const QString& druh) {
    // All three dates are formatted first, so an empty one throws before any value is built.
    const QString datumVystaveni = DatumKTisku(f.datum_vystaveni, "datum vystavení");
    const QString datumZdanPlneni = DatumKTisku(f.datum_zdan_plneni, "datum uskutečnění zdanitelného plnění");
    const QString datumSplatnosti = DatumKTisku(f.datum_splatnosti, "datum splatnosti");
    // Rows of the recapitulation: base rate, reduced rate, exempt, sum; cells 2 to 4 hold the
    // base, the VAT and the total.
    const auto rekap = [&f](int radek, int bunka) { return f.rekapitulace[radek][bunka]; };
    const QList<std::pair<const char*, QString>> hodnoty = {
        {"Nadpis", nadpis},
        {"Nazev", druh},
        {"DodavNazev", d.Nazev},
        {"DodavJmeno", d.Jmeno},
        {"DodavUlice", d.Ulice},
        {"DodavMesto", d.Mesto},
        {"DodavICO", d.ICO},
        {"DodavDIC", d.DIC},
        {"DodavRegistrace", d.Registrace},
        {"DodavBanka", d.Banka},
        {"DodavUcet", d.Ucet + "/" + d.SmerKod},
        {"DodavIBAN", SeskupIBAN(platba.iban)},
        {"DodavBIC", d.BIC},
        {"DodavTel", d.Tel},
        {"DodavMobil", d.Mobil},
        {"DodavEmail", d.Email},
        {"DodavWWW", d.WWW},
        {"DodavOsoba", d.Osoba},
        {"OdberatelOdberatel", f.odberatel},
        {"OdberatelProvozovna", f.provozovna},
        {"OdberatelUliceCislo", f.ulice},
        {"OdberatelPSC", f.psc},
        {"OdberatelMesto", f.mesto},
        {"OdberatelStat", f.stat},
        {"OdberatelICO", f.ico},
        {"OdberatelDIC", f.dic},
        {"CisloDokladu", f.cislo},
        {"VariabilniSymbol", f.variabilni_symbol},
        {"Objednavka", f.objednavka},
        {"Prijemce", f.prijemce},
        {"MistoVyskladneni", f.misto_vyskladneni},
        {"Predmet", f.predmet},
        {"Text", f.text},
        {"FormaUhrady", f.forma_uhrady},
        {"DatumVystaveni", datumVystaveni},
        {"DatumZdanPlneni", datumZdanPlneni},
        {"DatumSplatnosti", datumSplatnosti},
        {"Mena", f.mena},
        {"sazba_dph_kod1", QString::number(f.sazba_dph_zakl)},
        {"sazba_dph_kod2", QString::number(f.sazba_dph_sniz)},
        {"zaklad_kod0", rekap(0, 2)},
        {"zaklad_kod1", rekap(1, 2)},
        {"zaklad_kod2", rekap(2, 2)},
        {"zaklad_sa", rekap(3, 2)},
        {"dph_kod0", rekap(0, 3)},
        {"dph_kod1", rekap(1, 3)},
        {"dph_kod2", rekap(2, 3)},
        {"dph_sa", rekap(3, 3)},
        {"celkem_kod0", rekap(0, 4)},
        {"celkem_kod1", rekap(1, 4)},
        {"celkem_kod2", rekap(2, 4)},
        {"celkem_sa", rekap(3, 4)},
        {"Uhrnem", f.celkem_k_uhrade},
        {"CastkaSlovy", CastkaKUhradeSlovy(f.celkem_k_uhrade)},
        {"QRCode", platba.qr},
        // Beyond the 55: what lets a template leave out an account that is not there and show
        // the rounding that makes the amount to pay.
        {"DodavCisloUctu", d.Ucet.trimmed()},
        {"Zaokrouhleni", ZaokrouhleniKTisku(rekap(3, 4), f.celkem_k_uhrade)},
    };
    QList<PromennaTisku> promenne;
    promenne.reserve(hodnoty.size());
    for (const auto& [nazev, hodnota] : hodnoty)
        promenne.append({QString::fromLatin1(nazev), StringExpression(hodnota)});
    return promenne;
}
