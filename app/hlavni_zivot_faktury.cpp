// The invoice's life in the main window: created, opened, saved and closed, and the window's
// question before a modified invoice goes with it.
#include "app/hlavni_f.h"
#include "app/vyber_data.h"
#include "app/zivot_faktury.h"
#include "archive/otevrit_f.h"
#include "archive/otevrit_fkt_f.h"
#include "archive/otevrit_odber_f.h"
#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "invoice/cteni_faktury.h"
#include "ui_hlavni_f.h"

#include <QCloseEvent>

QString THlavni::CestaOtevreneFaktury() const {
    if (OtevrenySoubor.isEmpty()) return QString();
    return CestaFaktury(SlozkaProgramu, NastaveniProgramu.AktualniRok, OtevrenySoubor);
}

void THlavni::Akce_NovaFakturaExecute(QAction* akce) {
    // An open invoice would be dropped unsaved; the action is disabled then anyway.
    if (!OtevrenySoubor.isEmpty()) return;
    const TNastaveni& n = NastaveniProgramu;
    if (n.SazbaDPHZakl == 0) {
        ZobrazInformaci("Není nastavená základní sazba DPH.");
        return;
    }
    if (n.SazbaDPHSniz == 0) {
        ZobrazInformaci("Není nastavená snížená sazba DPH.");
        return;
    }
    const QString poradi = DalsiPoradoveCislo();
    if (poradi == QLatin1String("000")) {
        ZobrazInformaci("Novou fakturu nelze vytvořit. Tato verze programu umožňuje vyhotovit v jednom "
                        "období nejvíce 999 faktur.");
        return;
    }
    const QString cislo = CisloNoveFaktury(n.AktualniRok, poradi);
    if (ZobrazDotaz(akce->text(), DotazNaNovouFakturu(cislo), 1) != OdpovedAno) return;

    const bool odvozena = akce->property("Tag").toInt() == 1;
    QString vzor;
    if (odvozena) {
        Totevrit_fkt dialog(this, SlozkaProgramu, SeznamObdobi());
        if (Interakce::Spust(dialog) != QDialog::Accepted || dialog.soubor.isEmpty()) return;
        vzor = SlozkaProgramu + dialog.CBox_RokText() + u'/' + dialog.soubor;
        if (!JeSouborFaktury(vzor)) return;
    }
    // The numbering refuses a number whose file it lists, but a file may come while the question
    // is open, or a folder may carry the name; a new invoice never replaces what is there.
    const QString soubor = cislo + QStringLiteral(".json");
    const QString cesta = CestaFaktury(SlozkaProgramu, n.AktualniRok, soubor);
    if (JeCestaObsazena(cesta)) {
        ZobrazInformaci(ZpravaObsazeneCisloFaktury(cislo, cesta));
        return;
    }

    // Until the invoice is written the window has no invoice; a failure on the way leaves it
    // blank, so that neither a half-read template nor an invoice without its file remains.
    try {
        VycistiFakturu();
        if (odvozena) {
            NactiVzorovouFakturu(vzor);
            // The chosen invoice may be of other rates than the new one states: its rows are
            // taxed at the new rates, or nothing is created.
            if (const QString zprava = PrepocitejOdvozenouFakturu(); !zprava.isEmpty()) {
                VycistiFakturu();
                NastavAkce();
                ZobrazZpravu(zprava);
                return;
            }
        }
        EditorFaktury& e = Editor();
        e.NastavText(PoleFaktury::cislo, cislo);
        const QDate dnes = QDate::currentDate();
        e.NastavDatum(PoleFaktury::datum_vystaveni, dnes);
        e.NastavDatum(PoleFaktury::datum_zdan_plneni, dnes);
        e.NastavDatum(PoleFaktury::datum_splatnosti, DatumSplatnosti(dnes, n.DobaSplatnosti));
        e.NastavText(PoleFaktury::mena, n.VychoziMena);
        NastavOtevrenySoubor(soubor);
        UlozFakturu(cesta);
    } catch (...) {
        VycistiFakturu();
        NastavAkce();
        throw;
    }
    ZrusZmenu();
    // The first tab before the editor shows, so that the keyboard lands on its first field.
    m_ui->PageControl1->setCurrentIndex(0);
    NastavAkce();
}

void THlavni::Akce_OtevritFakturuExecute() {
    if (!OtevrenySoubor.isEmpty()) return;
    QString soubor;
    {
        Totevrit dialog(this, SlozkaProgramu, NastaveniProgramu.AktualniRok);
        if (Interakce::Spust(dialog) != QDialog::Accepted) return;
        soubor = dialog.soubor;
    }
    if (soubor.isEmpty()) return;
    const QString cesta = CestaFaktury(SlozkaProgramu, NastaveniProgramu.AktualniRok, soubor);
    if (!JeSouborFaktury(cesta)) {
        ZobrazZpravu(ZpravaChybiVybranaFaktura(soubor));
        return;
    }
    // What the reader filled before an error must not wait in the hidden editor for the next
    // invoice to be opened over it.
    try {
        NactiFakturu(cesta);
    } catch (...) {
        VycistiFakturu();
        throw;
    }
    NastavOtevrenySoubor(soubor);
    ZrusZmenu();
    // The first tab before the editor shows, so that the keyboard lands on its first field.
    m_ui->PageControl1->setCurrentIndex(0);
    NastavAkce();
}

void THlavni::Akce_UlozitFakturuExecute() {
    // A rate or a date still being typed is what the user sees: it is taken (and the rows follow
    // a rate) or refused before anything is written.
    if (!PotvrdNapsanaPole()) return;
    if (!Zmeneno || OtevrenySoubor.isEmpty()) return;
    // An amount field whose text the file could not keep stops the save; the invoice stays
    // marked, and whoever asked for the save goes no further.
    if (!OverPoleCastek()) return;
    // The file keeps the name it got when the invoice was created, whatever the number says now.
    UlozFakturu(CestaOtevreneFaktury());
    ZrusZmenu();
}

void THlavni::Akce_ZavritFakturuExecute() {
    if (!PripravOdchodFaktury()) return;
    VycistiFakturu();
    NastavAkce();
}

void THlavni::FormCloseQuery(bool& CanClose) {
    if (m_dotazZodpovezen) return;
    if (!PripravOdchodFaktury()) CanClose = false;
}

bool THlavni::PripravOdchodFaktury() {
    // A rate or a date typed and not yet confirmed is a change the question must know of; one
    // refused with a message keeps the invoice open on it.
    if (!PotvrdNapsanaPole()) return false;
    // A row typed in the open item editor is a change of the invoice, marked or not yet.
    if (!Zmeneno && !JeRadekVEditoru()) return true;
    const uint8_t odpoved = ZobrazDotaz(TitulekDotazuNaUlozeni, DotazNaUlozeni, 3);
    if (odpoved == OdpovedNe) return true;
    // The editor's row is saved with the invoice; a row it refuses stops the way out, with the
    // editor's message and everything still open.
    if (odpoved != OdpovedAno || !PrevezmiRadekOtevrenehoEditoru()) return false;
    // A failed save leaves by its error, and a refused one leaves the invoice marked: either way
    // the invoice stays open with its changes.
    Akce_UlozitFakturuExecute();
    return !Zmeneno;
}

void THlavni::closeEvent(QCloseEvent* udalost) {
    bool CanClose = true;
    bool probehlo = false;
    // An error (a failed save) keeps the window open with the invoice it could not save.
    SpustObsluhu([&] {
        FormCloseQuery(CanClose);
        probehlo = true;
    });
    if (probehlo && CanClose)
        udalost->accept();
    else
        udalost->ignore();
}

void THlavni::Akce_ZobrazeniDatovehoSouboruExecute() {
    if (OtevrenySoubor.isEmpty()) {
        ZobrazInformaci("Není otevřená faktura...");
        return;
    }
    const QString cesta = CestaOtevreneFaktury();
    if (JeSouborFaktury(cesta))
        Interakce::OtevriDokument(cesta);
    else
        ZobrazInformaci(ZpravaChybiDatovySoubor(cesta));
}

void THlavni::La_SouborClick() {
    const QString cesta = m_ui->La_Soubor->text();
    if (JeSouborFaktury(cesta)) Interakce::OtevriDokument(cesta);
}

void THlavni::SB_VybratVzorOdberateleClick() {
    QString cesta;
    {
        Totevrit_odber dialog(this, SlozkaProgramu, SeznamObdobi());
        if (Interakce::Spust(dialog) != QDialog::Accepted || dialog.soubor.isEmpty()) return;
        cesta = SlozkaProgramu + dialog.soubor;
    }
    if (!JeSouborFaktury(cesta)) return;
    // A file that breaks off halfway would leave the invoice with a customer put together from
    // two; it is read aside first, so that an error leaves the open invoice as it was.
    EditorSnimku zkouska(SnimekEditoru());
    ::NactiUdajeOdberatele(cesta, zkouska);
    NactiUdajeOdberatele(cesta);
    OznacZmenu();
}
