// The main window's invoice print job and the report variables of the invoice.
#include "app/hlavni_f.h"
#include "archive/memtable.h"
#include "dialogs/sluzby_dialogy.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "printing/modul_fr_dm.h"
#include "printing/promenne_tisku.h"
#include "printing/tisk_faktury.h"

#include <QAction>
#include <QFileInfo>

namespace {

Tmodul_fr& ModulTisku() {
    if (!modul_fr) throw Chyba("Tiskový modul programu není vytvořen.");
    return *modul_fr;
}

} // namespace

void THlavni::Akce_Tisk_FakturaExecute(QAction* akce) {
    // 1: kind, title and tag of the action.
    const QString druh = DruhDokladu(akce->objectName());
    QString nadpis = akce->text();
    const int tag = akce->property("Tag").toInt();
    // The dates, the rates and the amounts print as they would be saved, or not at all.
    if (!PotvrdNapsanaPole() || !OverPoleCastek()) return;
    // 2: a cash receipt is printed only for a cash invoice with a rounded amount to pay.
    if (druh == QLatin1String("PrijmovyDoklad") && tag == 0) {
        const SnimekFaktury faktura = SnimekEditoru();
        const QString duvod = DuvodBezPrijmovehoDokladu(faktura.forma_uhrady, faktura.zaokrouhlovat);
        if (!duvod.isEmpty()) {
            ZobrazZpravu(duvod);
            return;
        }
    }
    // 3: the template of the print, or the one chosen for design.
    QString cesta;
    if (tag == 0) {
        cesta = CestaPredlohyTisku(SlozkaProgramu, druh);
    } else if (tag == TagNavrhuPredlohy) {
        const QStringList moznosti = MoznostiNavrhuPredlohy();
        int volba = -1;
        if (!VyberMoznost(moznosti, volba, TitulekVyberuPredlohy, NadpisVyberuPredlohy) || volba < 0 ||
            volba >= moznosti.size()) {
            ZobrazZpravu(QString::fromUtf8(ZpravaBezVybranePredlohy));
            return;
        }
        cesta = CestaPredlohyNavrhu(SlozkaProgramu, volba);
        nadpis = moznosti[volba];
    }
    // 4: nothing is built for a template that is not there.
    if (!QFileInfo(cesta).isFile()) {
        ZobrazInformaci(ZpravaChybejiciPredlohy(cesta));
        return;
    }
    Tmodul_fr& modul = ModulTisku();
    // 5-6: the item rows as the table the template reads; the lease frees the bridge and the
    // table goes with the scope, however the job ends (10).
    MemTable polozkyTisku;
    polozkyTisku.setObjectName("PolozkyTisku");
    NaplnPolozkyTisku(polozkyTisku, SnimekEditoru().polozky);
    const DatasetLease zapujceni(modul.frxDBDataset1, polozkyTisku);
    // 7-9: the template, the variables, then the preview or the designer.
    modul.frxReport1.loadFromFile(cesta);
    NastavPromenneTisku(nadpis, druh);
    if (tag == 0) {
        modul.frxReport1.setDocumentName(NazevDokladu(nadpis, SnimekEditoru().cislo));
        modul.frxReport1.showPreview(this);
    } else {
        modul.frxReport1.showDesigner(this);
    }
}

void THlavni::NastavPromenneTisku(const QString& nadpis, const QString& druh) {
    const SnimekFaktury faktura = SnimekEditoru();
    // 1-2: the payment; a failed IBAN check (or a payment that gives no QR string) is told
    // before the print goes on without the QR symbol.
    const PlatbaFaktury platba = PlatbaKTisku(faktura, NastaveniProgramu, UdajeDodavatele);
    const QString upozorneni = UpozorneniKPlatbe(platba);
    if (!upozorneni.isEmpty()) ZobrazInformaciSTitulkem(TitulekUpozorneniKPlatbe, upozorneni);
    // 3-4: the variables replace whatever the template defined itself. They are all made
    // before the report is touched, so a job that fails here leaves no half-set list behind.
    const QList<PromennaTisku> promenne = PromenneTisku(faktura, UdajeDodavatele, platba, nadpis, druh);
    Report& report = ModulTisku().frxReport1;
    report.clearVariables();
    for (const auto& [nazev, vyraz] : promenne) report.setVariable(nazev, vyraz);
}
