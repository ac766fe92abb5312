// The invoice's own VAT rates in the header: the user's change of one carries into the rows
// taxed at it and into the recapitulation, so that screen, file and print state one rate.
#include "app/hlavni_f.h"
#include "app/sazba_dph.h"
#include "dialogs/zpravy.h"
#include "invoice/sazby_faktury.h"
#include "ui_hlavni_f.h"

void THlavni::Ed_SazbaDPHChange(int typ) {
    if (OtevrenySoubor.isEmpty()) return;
    const int zakl = SazbaDPHZaklFaktury(), sniz = SazbaDPHSnizFaktury();
    std::array<RadekPolozky, PocetRadkuPolozek> polozky = SnimekEditoru().polozky;
    if (const QString zprava = PrepocitejRadkyTypu(polozky, typ, zakl, sniz); !zprava.isEmpty()) {
        // The rate goes back before the message shows, so that the header never states a rate
        // the rows were not computed at.
        (typ == 0 ? m_ui->Ed_SazbaDPHZakl : m_ui->Ed_SazbaDPHSniz)->VratPredchozi();
        ZobrazZpravu(zprava);
        return;
    }
    for (int radek = 1; radek <= PocetRadkuPolozek; ++radek) NastavRadekMrizky(radek, polozky[radek - 1]);
    NastavBunkuRekapitulace(1, typ + 1, QString::number(typ == 0 ? zakl : sniz));
    PrepocitejRekapitulaci();
    OznacZmenu();
}

void THlavni::Ed_SazbaDPHMimoRozsah(int typ, const QString& text) {
    const TSazbaDPH* pole = typ == 0 ? m_ui->Ed_SazbaDPHZakl : m_ui->Ed_SazbaDPHSniz;
    ZobrazZpravu(ZpravaSazbaMimoRozsah(typ, text, pole->minimum(), pole->maximum(), pole->value()));
}

bool THlavni::PotvrdNapsaneSazby() {
    if (OtevrenySoubor.isEmpty()) return true;
    return m_ui->Ed_SazbaDPHZakl->PotvrdNapsane() && m_ui->Ed_SazbaDPHSniz->PotvrdNapsane();
}

QString THlavni::PrepocitejOdvozenouFakturu() {
    const int zakl = SazbaDPHZaklFaktury(), sniz = SazbaDPHSnizFaktury();
    std::array<RadekPolozky, PocetRadkuPolozek> polozky = SnimekEditoru().polozky;
    if (QString zprava = PrepocitejOdvozeneRadky(polozky, zakl, sniz); !zprava.isEmpty()) return zprava;
    for (int radek = 1; radek <= PocetRadkuPolozek; ++radek) NastavRadekMrizky(radek, polozky[radek - 1]);
    NastavBunkuRekapitulace(1, 1, QString::number(zakl));
    NastavBunkuRekapitulace(1, 2, QString::number(sniz));
    PrepocitejRekapitulaci();
    return {};
}
