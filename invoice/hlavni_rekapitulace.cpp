// The main window's side of the supply types and the recalculation.
#include "app/hlavni_f.h"
#include "invoice/rekapitulace.h"
#include "invoice/typy_plneni.h"

#include <QCheckBox>
#include <QLineEdit>

#include "ui_hlavni_f.h"

QString THlavni::PopisTypuPlneni(const QString& kod) const {
    return ::PopisTypuPlneni(kod);
}

// Reads the editor's items, sums them with the rounding the checkbox asks for, and writes columns
// 2 to 4 of each recap row and the total to pay.
void THlavni::PrepocitejRekapitulaci() {
    const SnimekFaktury snimek = SnimekEditoru();
    const Rekapitulace r =
        SpoctiRekapitulaci(snimek.polozky, m_ui->ChBox_ZaokrouhlovatCenuKUhrade->isChecked());
    for (int radek = 1; radek <= PocetRadkuRekapitulace; ++radek)
        for (int sloupec = 2; sloupec <= 4; ++sloupec)
            NastavBunkuRekapitulace(sloupec, radek, r.Bunka(radek, sloupec));
    m_ui->Ed_celkem_k_uhrade->setText(r.celkem_k_uhrade);
}
