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

QString Odmitnuti(int radek, const QString& proc) {
    return QString("Sazbu DPH nelze změnit: položku na řádku %1 %2 Sazba zůstává původní; položku upravte, "
                   "nebo ji odstraňte.")
        .arg(radek)
        .arg(proc);
}

} // namespace

QString PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                            int sazbaSniz) {
    const QString& kod = TypyPlneni[typ].Kod;
    std::array<RadekPolozky, PocetRadkuPolozek> nove = polozky;
    for (int i = 0; i < PocetRadkuPolozek; ++i) {
        RadekPolozky& radek = nove[i];
        // A row follows the rate exactly when the recapitulation counts it under the rate, its
        // cells read as the recapitulation reads them.
        if (OrizniBunkuPolozky(radek[5]) != kod) continue;
        QString zaklad = OrizniBunkuPolozky(radek[4]);
        zaklad.remove(u' ');
        if (zaklad.isEmpty()) {
            // Its VAT or total would stay counted at the old rate.
            if (SeSecte(radek[7]) || SeSecte(radek[8]))
                return Odmitnuti(i + 1,
                                 "s částkou DPH nebo cenou včetně DPH, ale bez základu, s novou sazbou "
                                 "program nespočítá.");
            radek[6] = QString::number(SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz));
            continue;
        }
        if (!JeCiselnyText(zaklad)) continue;
        // One unit at the base as its price: Výpočet's own arithmetic gives the VAT and the total
        // of exactly this base, which stays as the row has it. Without VAT it shows whether the
        // base itself is one that Výpočet gives back as it stands.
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
            return Odmitnuti(i + 1, QString("se základem „%1“ s novou sazbou program nespočítá. %2")
                                        .arg(OrizniBunkuPolozky(radek[4]), duvod));
        radek[6] = v.DPH_sazba;
        radek[7] = v.DPH_castka;
        radek[8] = v.CenaVcetneDPH;
    }
    polozky = nove;
    return {};
}
