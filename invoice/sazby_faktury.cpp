#include "invoice/sazby_faktury.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/rekapitulace.h"
#include "invoice/typy_plneni.h"
#include "invoice/vypocet_polozky.h"

namespace {

// An amount cell that the recapitulation counts.
bool SeSecte(const QString& bunka) {
    QString text = OrizniBunkuPolozky(bunka);
    text.remove(u' ');
    return !text.isEmpty() && JeCiselnyText(text);
}

// What the user is told of a row that cannot follow, the same on every way a rate reaches it;
// uvod says what did not happen, zaver what stays.
QString Odmitnuti(const char* uvod, int radek, const QString& proc, const char* zaver) {
    return QString("%1: položku na řádku %2 %3 %4")
        .arg(QString::fromUtf8(uvod))
        .arg(radek)
        .arg(proc, QString::fromUtf8(zaver));
}

// Why the row cannot follow the rates (it then stays as it was), or empty when it now does.
QString ProcNelzePrepocitat(RadekPolozky& radek, int sazbaZakl, int sazbaSniz) {
    // A row follows a rate exactly when the recapitulation counts it under the rate, its cells
    // read as the recapitulation reads them.
    const QString kod = OrizniBunkuPolozky(radek[5]);
    const int sazba = SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz);
    if (sazba < 0) return {};
    QString zaklad = OrizniBunkuPolozky(radek[4]);
    zaklad.remove(u' ');
    if (zaklad.isEmpty()) {
        // Its VAT or total would stay counted at another rate.
        if (SeSecte(radek[7]) || SeSecte(radek[8]))
            return QStringLiteral(
                "s částkou DPH nebo cenou včetně DPH, ale bez základu, s novou sazbou program "
                "nespočítá.");
        radek[6] = QString::number(sazba);
        return {};
    }
    if (!JeCiselnyText(zaklad)) return {};
    // One unit at the base as its price: Výpočet's own arithmetic gives the VAT and the total of
    // exactly this base, which stays as the row has it. Without VAT it shows whether the base
    // itself is one that Výpočet gives back as it stands.
    const auto vypocet = [&](const QString& kodVypoctu) {
        VysledekEditace v;
        try {
            v = VypoctiPolozku(QStringLiteral("1"), zaklad, kodVypoctu, sazbaZakl, sazbaSniz);
        } catch (const Chyba& chyba) {
            v.zprava = chyba.Zprava();
        }
        return v;
    };
    const VysledekEditace bezDPH = vypocet(TypyPlneni[2].Kod);
    QString duvod;
    if (!bezDPH.Probehl() || TextNaCislo(bezDPH.CenaCelkem) != TextNaCislo(bezDPH.CenaMJ))
        duvod = QString("Přípustné jsou základy od -%1 do %1 v celých haléřích.")
                    .arg(QString::fromUtf8(NejvetsiCastka));
    const VysledekEditace v = duvod.isEmpty() ? vypocet(kod) : VysledekEditace{};
    if (duvod.isEmpty() && !v.Probehl()) duvod = v.zprava;
    if (!duvod.isEmpty())
        return QString("se základem „%1“ s novou sazbou program nespočítá. %2")
            .arg(OrizniBunkuPolozky(radek[4]), duvod);
    radek[6] = v.DPH_sazba;
    radek[7] = v.DPH_castka;
    radek[8] = v.CenaVcetneDPH;
    return {};
}

// The rows that `plati` picks follow the rates, all of them or none.
template <typename Vyber>
QString PrepocitejRadky(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int sazbaZakl, int sazbaSniz,
                        Vyber plati, const char* uvod, const char* zaver) {
    std::array<RadekPolozky, PocetRadkuPolozek> nove = polozky;
    for (int i = 0; i < PocetRadkuPolozek; ++i) {
        if (!plati(nove[i])) continue;
        if (const QString proc = ProcNelzePrepocitat(nove[i], sazbaZakl, sazbaSniz); !proc.isEmpty())
            return Odmitnuti(uvod, i + 1, proc, zaver);
    }
    polozky = nove;
    return {};
}

} // namespace

QString PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                            int sazbaSniz) {
    const QString& kod = TypyPlneni[typ].Kod;
    return PrepocitejRadky(
        polozky, sazbaZakl, sazbaSniz,
        [&](const RadekPolozky& radek) { return OrizniBunkuPolozky(radek[5]) == kod; },
        "Sazbu DPH nelze změnit", "Sazba zůstává původní; položku upravte, nebo ji odstraňte.");
}

QString PrepocitejOdvozeneRadky(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int sazbaZakl,
                                int sazbaSniz) {
    return PrepocitejRadky(
        polozky, sazbaZakl, sazbaSniz, [](const RadekPolozky&) { return true; }, "Fakturu nelze odvodit",
        "Nová faktura nebyla založena; položku ve vybrané faktuře upravte, nebo ji odstraňte.");
}

QString PrepocitejVlozenyRadek(RadekPolozky& radek, int cislo, int sazbaZakl, int sazbaSniz) {
    if (const QString proc = ProcNelzePrepocitat(radek, sazbaZakl, sazbaSniz); !proc.isEmpty())
        return Odmitnuti("Položku nelze vložit", cislo, proc, "Řádek zůstává, jak byl.");
    return {};
}

QString ZpravaSazbaMimoRozsah(int typ, const QString& text, int od, int po, int zustava) {
    return QString(
               "%1 sazba DPH %2 % je mimo rozsah: přípustné jsou sazby od %3 do %4 %. Sazba zůstává %5 %.")
        .arg(typ == 0 ? QStringLiteral("Základní") : QStringLiteral("Snížená"), text)
        .arg(od)
        .arg(po)
        .arg(zustava);
}
