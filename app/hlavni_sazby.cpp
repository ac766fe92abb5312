// The invoice's own VAT rates in the header: the user's change of one carries into the rows
// taxed at it and into the recapitulation, so that screen, file and print state one rate.
#include "app/hlavni_f.h"
#include "invoice/sazby_faktury.h"

void THlavni::Ed_SazbaDPHChange(int typ) {
    if (OtevrenySoubor.isEmpty()) return;
    const int zakl = SazbaDPHZaklFaktury(), sniz = SazbaDPHSnizFaktury();
    std::array<RadekPolozky, PocetRadkuPolozek> polozky = SnimekEditoru().polozky;
    PrepocitejRadkyTypu(polozky, typ, zakl, sniz);
    for (int radek = 1; radek <= PocetRadkuPolozek; ++radek) NastavRadekMrizky(radek, polozky[radek - 1]);
    NastavBunkuRekapitulace(1, typ + 1, QString::number(typ == 0 ? zakl : sniz));
    PrepocitejRekapitulaci();
    OznacZmenu();
}
