// The two commands that move the current period: a new period after the newest one, and a
// change to another existing period. Both keep the choice for the next start.
#include "app/hlavni_f.h"
#include "app/nastaveni.h"
#include "app/obdobi_prikazy.h"
#include "dialogs/sluzby_dialogy.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "invoice/obdobi.h"
#include "ui_hlavni_f.h"

#include <QDir>

void THlavni::Akce_ZalozeniNovehoObdobiExecute() {
    // An open invoice belongs to the current period; the action is disabled then anyway.
    if (!OtevrenySoubor.isEmpty()) return;
    const int rok = RokNovehoObdobi(NastaveniProgramu.AktualniRok, SeznamObdobi());
    if (ZobrazDotaz(m_ui->Akce_ZalozeniNovehoObdobi->text(), DotazNaNoveObdobi(rok), 1) != OdpovedAno) return;
    PrepniObdobi(rok, true);
}

void THlavni::Akce_ZmenaObdobiExecute() {
    if (!OtevrenySoubor.isEmpty()) return;
    const QStringList obdobi = SeznamObdobi();
    const int aktualni = NastaveniProgramu.AktualniRok;
    if (obdobi.size() == 1) {
        ZobrazZpravu(ZpravaJedinehoObdobi(aktualni));
        return;
    }
    const QStringList moznosti = MoznostiObdobi(obdobi);
    int index = IndexObdobi(moznosti, aktualni);
    if (!VyberMoznost(moznosti, index, m_ui->Akce_ZmenaObdobi->text(), NadpisVyberuObdobi)) return;
    if (index < 0 || index >= moznosti.size()) return;
    const QString vybrane = moznosti[index];
    if (vybrane == QString::number(aktualni)) {
        ZobrazZpravu(ZpravaVybranehoAktualnihoObdobi(vybrane));
        return;
    }
    // The chosen folder was listed a moment ago; the numbering creates it again if it went.
    PrepniObdobi(RokObdobi(vybrane), false);
}

// The record first, then the window, then the settings file: when the file cannot be written,
// the window still shows the period it now works in, and the error says it holds for this run.
void THlavni::PrepniObdobi(int rok, bool vytvoritSlozku) {
    NastaveniProgramu.AktualniRok = rok;
    // A failure here is left to the numbering, which creates the folder before it numbers.
    if (vytvoritSlozku) QDir().mkpath(SlozkaObdobi(SlozkaProgramu, rok));
    ZobrazObdobi();
    try {
        ZapisAktualniRok(SlozkaProgramu, rok);
    } catch (const Chyba& chyba) {
        throw Chyba(chyba.Zprava() + QStringLiteral("\n\n") + DovetekObdobiBezUlozeni(rok));
    }
}
