// The overview's print jobs: the list of the period through the report module.
#include "archive/prehled_f.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "printing/modul_fr_dm.h"
#include "printing/tisk_prehledu.h"

#include <QFileInfo>

void Tprehled::Akce_TiskExecute() {
    TiskniPrehled(false);
}

void Tprehled::Akce_TiskNavrhExecute() {
    TiskniPrehled(true);
}

void Tprehled::TiskniPrehled(bool navrh) {
    // 1: nothing is bound or loaded without the template.
    const QString cesta = CestaPredlohyPrehledu(m_slozkaProgramu);
    if (!QFileInfo(cesta).isFile()) {
        ZobrazZpravu(ZpravaChybejiciPredlohyPrehledu());
        return;
    }
    if (!modul_fr) throw Chyba("Tiskový modul programu není vytvořen.");
    // 2 and 7: the list lends its table, filter and all, and gets it back however the job ends.
    const DatasetLease zapujceni(modul_fr->frxDBDataset1, MDataset1);
    // 3-6: the template, its two variables, then the preview or the designer.
    Report& report = modul_fr->frxReport1;
    report.loadFromFile(cesta);
    report.clearVariables();
    for (const auto& [nazev, hodnota] : PromennePrehledu(m_aktualniRok, m_vychoziMena))
        report.setVariable(nazev, hodnota);
    if (navrh) {
        report.showDesigner(this);
    } else {
        report.setDocumentName(NazevPrehledu(m_aktualniRok));
        report.showPreview(this);
    }
}

void Tprehled::UvolniTisk() {
    if (modul_fr) modul_fr->frxDBDataset1.setDataSet(nullptr);
}
