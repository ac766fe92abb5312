// The main window's item grid: whole-row commands, the clipboard and the enabling of the item
// commands.
#include "app/hlavni_f.h"
#include "app/zvyrazneny_radek.h"
#include "dialogs/zpravy.h"
#include "invoice/radek_schranky.h"
#include "invoice/sazby_faktury.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>

#include "ui_hlavni_f.h"

namespace {

const QString NeniRadekSPolozkou = QStringLiteral("Není vybrán řádek s položkou!");

} // namespace

int THlavni::AktualniRadekPolozky() const {
    // The row the user sees highlighted, which the grid keeps on its current row.
    const int radek = ZvyraznenyRadek(m_ui->Grid);
    return radek >= 0 && radek < PocetRadkuPolozek ? radek + 1 : 0;
}

RadekPolozky THlavni::RadekMrizky(int radek) const {
    RadekPolozky bunky;
    for (int s = 1; s <= PocetSloupcuPolozek; ++s) bunky[s - 1] = BunkaPolozky(s, radek);
    return bunky;
}

void THlavni::NastavRadekMrizky(int radek, const RadekPolozky& bunky) {
    for (int s = 1; s <= PocetSloupcuPolozek; ++s) NastavBunkuPolozky(s, radek, bunky[s - 1]);
}

void THlavni::PresunRadek(int odkud, int kam) {
    const RadekPolozky presouvany = RadekMrizky(odkud);
    NastavRadekMrizky(odkud, RadekMrizky(kam));
    NastavRadekMrizky(kam, presouvany);
    // The selection follows the moved item alone; without an explicit command the grid would
    // read the Ctrl still held for the shortcut and add the row to the rows passed.
    m_ui->Grid->setCurrentCell(kam - 1, std::max(0, m_ui->Grid->currentColumn()),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    OznacZmenu();
}

void THlavni::Akce_PolozkaDoluExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0 || r >= PocetRadkuPolozek) return;
    PresunRadek(r, r + 1);
}

void THlavni::Akce_PolozkaNahoruExecute() {
    const int r = AktualniRadekPolozky();
    if (r <= 1) return;
    PresunRadek(r, r - 1);
}

void THlavni::Akce_PolozkaKopirovatExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0) return ZobrazInformaci(NeniRadekSPolozkou);
    QClipboard* schranka = QGuiApplication::clipboard();
    schranka->clear();
    schranka->setText(RadekSchranky(RadekMrizky(r)));
}

void THlavni::Akce_PolozkaVyjmoutExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0) return ZobrazInformaci(NeniRadekSPolozkou);
    // The row is emptied only after it is on the clipboard, whatever state the copy command is in.
    Akce_PolozkaKopirovatExecute();
    NastavRadekMrizky(r, RadekPolozky{});
    PrepocitejRekapitulaci();
    OznacZmenu();
}

void THlavni::Akce_PolozkaVlozitExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0) return ZobrazInformaci(QStringLiteral("Není označený řádek v tabulce!"));
    // A clipboard without text (a picture, say) gives the empty text.
    RadekPolozky bunky = RadekMrizky(r);
    switch (VlozRadekSchranky(QGuiApplication::clipboard()->text(), bunky)) {
    case VlozeniRadku::SpatnyFormat:
        return ZobrazZpravu(QStringLiteral("Obsah textu ve schránce neodpovídá požadovanému formátu."));
    case VlozeniRadku::ZadnyText:
        return ZobrazZpravu(QStringLiteral("Ve schránce není žádný text, který by šlo vložit."));
    case VlozeniRadku::CelyRadek:
        // A row copied from an invoice of other rates is taxed at this invoice's rate for its
        // type, as a change of the rate would tax it.
        if (const QString zprava =
                PrepocitejVlozenyRadek(bunky, r, SazbaDPHZaklFaktury(), SazbaDPHSnizFaktury());
            !zprava.isEmpty())
            return ZobrazZpravu(zprava);
        break;
    case VlozeniRadku::Popis:
        break;
    }
    NastavRadekMrizky(r, bunky);
    PrepocitejRekapitulaci();
    OznacZmenu();
}

void THlavni::Akce_PolozkaSmazatExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0) return ZobrazInformaci(NeniRadekSPolozkou);
    // The rows below stay where they are.
    NastavRadekMrizky(r, RadekPolozky{});
    PrepocitejRekapitulaci();
    OznacZmenu();
}

void THlavni::Akce_PolozkaSmazatVseExecute() {
    for (int r = 1; r <= PocetRadkuPolozek; ++r) NastavRadekMrizky(r, RadekPolozky{});
    PrepocitejRekapitulaci();
    OznacZmenu();
}

void THlavni::GridDblClick() {
    // A disabled action does nothing when triggered.
    m_ui->Akce_PolozkaEditace->trigger();
}

void THlavni::HMenu_PolozkyClick() {
    PovolPolozkyPodleKarty();
}

void THlavni::PovolPolozkyPodleKarty() {
    Ui::THlavni& ui = *m_ui;
    // Without an open invoice the grid is hidden and there is no item to work on.
    const bool povolit = !OtevrenySoubor.isEmpty() && ui.PageControl1->currentIndex() == 1;
    for (QAction* akce :
         {ui.Akce_PolozkaEditace, ui.Akce_PolozkaKopirovat, ui.Akce_PolozkaVyjmout, ui.Akce_PolozkaVlozit,
          ui.Akce_PolozkaSmazat, ui.Akce_PolozkaDolu, ui.Akce_PolozkaNahoru})
        akce->setEnabled(povolit);
}
