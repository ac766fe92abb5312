#include "invoice/sazby_faktury.h"

#include "invoice/chyba.h"
#include "invoice/typy_plneni.h"
#include "invoice/vypocet_polozky.h"

void PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                         int sazbaSniz) {
    const QString& kod = TypyPlneni[typ].Kod;
    for (RadekPolozky& radek : polozky) {
        // The recapitulation reads the code trimmed; a row it counts under the rate follows it.
        if (radek[5].trimmed() != kod) continue;
        const QString& zaklad = radek[4];
        if (zaklad.trimmed().isEmpty()) {
            radek[6] = QString::number(SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz));
            continue;
        }
        // One unit at the base as its price: Výpočet's own arithmetic gives the VAT and the total
        // of exactly this base, which stays as the row has it.
        VysledekEditace v;
        try {
            v = VypoctiPolozku(QStringLiteral("1"), zaklad, kod, sazbaZakl, sazbaSniz);
        } catch (const Chyba&) {
            continue;
        }
        if (!v.Probehl()) continue;
        radek[6] = v.DPH_sazba;
        radek[7] = v.DPH_castka;
        radek[8] = v.CenaVcetneDPH;
    }
}
