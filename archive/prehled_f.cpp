/*
 * Builds the overview window of one year's invoices. It shows a grid over MDataset1, a tool bar of
 * navigation, filter and print actions, and three status panels for the counter, the sum paid and
 * the filter text. The constructor adds the tool bar and panels in DoplnRozvrzeni, installs the
 * filter callback and then runs FormCreate, which defines the table and loads the year. Every
 * action is routed through PripojAkci, so its errors reach SpustObsluhu. The filter actions keep
 * m_podminkaF, the dataset's filtered flag and the sum and filter panels in step.
 */
#include "archive/prehled_f.h"

#include "archive/prehled_obrazky.h"
#include "archive/seznamy.h"
#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "ui_prehled_f.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// The one-line input box: a caption, a prompt and the text to edit. True when confirmed, the
// text then holding what was typed.
bool ZadejText(QWidget* vlastnik, const QString& titulek, const QString& vyzva, QString& text) {
    // Built as a local dialog so that the object name and the widening by RozsirNaTitulek apply
    // before it runs through Interakce::Spust.
    QInputDialog okno(vlastnik);
    okno.setObjectName(QStringLiteral("PodminkaFiltru"));
    okno.setWindowTitle(titulek);
    okno.setInputMode(QInputDialog::TextInput);
    okno.setLabelText(vyzva);
    okno.setTextValue(text);
    RozsirNaTitulek(okno);
    // On cancel `text` keeps the proposal it came in with.
    if (Interakce::Spust(okno) != QDialog::Accepted) return false;
    text = okno.textValue();
    return true;
}

} // namespace

Tprehled::Tprehled(QWidget* owner, const QString& slozkaProgramu, int aktualniRok, const QString& vychoziMena)
    : TSeznamovyDialog(owner)
    , m_ui(new Ui::Tprehled)
    , m_slozkaProgramu(slozkaProgramu)
    , m_aktualniRok(aktualniRok)
    , m_vychoziMena(vychoziMena) {
    m_ui->setupUi(this);
    // The flags add a maximize button, which a plain dialog lacks.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Must come before FormCreate, which writes to panels 1 and 2 of m_panely; without them that
    // indexing would run out of range.
    DoplnRozvrzeni();
    // The callback reads m_podminkaF each time it is called, so the condition must be stored
    // before filtering is switched on.
    MDataset1.setFilterCallback(
        [this](const MemTable& tabulka, int radek) { return MDataset1FilterRecord(tabulka, radek); });
    // A file that cannot be read is shown by the error dialog; the window then still opens with
    // the rows read before it.
    SpustObsluhu([this] { FormCreate(); });
    // Centred on the screen at its design size, which is also the smallest it may get.
    if (const QScreen* obrazovka = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, minimumSize(),
                                        obrazovka->availableGeometry()));
    m_ui->DBGrid1->setFocus();
}

Tprehled::~Tprehled() = default;

// What the form designer would hold but a .ui file cannot: the tool bar's buttons with their
// pictures, the status bar's panels and the handlers of the actions.
void Tprehled::DoplnRozvrzeni() {
    Ui::Tprehled& ui = *m_ui;
    m_obrazky = ObrazkyPrehledu();
    const QList<QAction*> akce = {ui.Akce_Konec,       ui.Akce_NaZacatek, ui.Akce_Vzad,
                                  ui.Akce_Vpred,       ui.Akce_NaKonec,   ui.Akce_Filtr,
                                  ui.Akce_FiltrZrusit, ui.Akce_Tisk,      ui.Akce_TiskNavrh};
    for (QAction* a : akce) {
        // An action without the ImageIndex property reads 0 and gets the first picture; an index
        // outside the list leaves it without an icon.
        const int index = a->property("ImageIndex").toInt();
        if (index >= 0 && index < m_obrazky.size()) a->setIcon(m_obrazky[index]);
        // The shortcuts work wherever the focus is inside the window.
        addAction(a);
    }
    QToolBar* lista = ui.ToolBar1;
    const auto tlacitko = [lista](const char* jmeno, QAction* a) {
        auto* b = new QToolButton(lista);
        b->setObjectName(jmeno);
        // The button follows its action, so enabling or disabling the action in
        // DataSource1DataChange does the same to the button.
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        lista->addWidget(b);
    };
    tlacitko("TB_Konec", ui.Akce_Konec);
    lista->addSeparator();
    tlacitko("TB_NaZacatek", ui.Akce_NaZacatek);
    tlacitko("TB_Vzad", ui.Akce_Vzad);
    tlacitko("TB_Vpred", ui.Akce_Vpred);
    tlacitko("TB_NaKonec", ui.Akce_NaKonec);
    lista->addSeparator();
    tlacitko("TB_Filtr", ui.Akce_Filtr);
    tlacitko("TB_FiltrZrusit", ui.Akce_FiltrZrusit);
    lista->addSeparator();
    tlacitko("TB_Tisk", ui.Akce_Tisk);
    tlacitko("TB_TiskNastaveni", ui.Akce_TiskNavrh);

    // Counter (centred), sum and filter; the last panel takes the rest of the bar. The sum's
    // panel grows with a sum that its width would cut, since a cut sum reads as another number.
    struct Panel {
        int sirka;
        Qt::Alignment zarovnani;
    };
    const Panel panely[] = {{120, Qt::AlignCenter}, {180, Qt::AlignLeft}, {50, Qt::AlignLeft}};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(ui.StatusBar1);
        panel->setObjectName(QString("Panel%1").arg(i));
        panel->setAlignment(panely[i].zarovnani | Qt::AlignVCenter);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            panel->setFixedWidth(panely[i].sirka);
        else
            panel->setMinimumWidth(panely[i].sirka);
        ui.StatusBar1->addWidget(panel, i < 2 ? 0 : 1);
        // The panels' order fixes their indexes: 0 counter, 1 sum, 2 filter, as used by
        // FormCreate, ZobrazSoucet and the filter actions.
        m_panely.append(panel);
    }

    PripojAkci(ui.Akce_Konec, &Tprehled::Akce_KonecExecute);
    PripojAkci(ui.Akce_NaZacatek, &Tprehled::Akce_NaZacatekExecute);
    PripojAkci(ui.Akce_Vzad, &Tprehled::Akce_VzadExecute);
    PripojAkci(ui.Akce_Vpred, &Tprehled::Akce_VpredExecute);
    PripojAkci(ui.Akce_NaKonec, &Tprehled::Akce_NaKonecExecute);
    PripojAkci(ui.Akce_Filtr, &Tprehled::Akce_FiltrExecute);
    PripojAkci(ui.Akce_FiltrZrusit, &Tprehled::Akce_FiltrZrusitExecute);
    PripojAkci(ui.Akce_Tisk, &Tprehled::Akce_TiskExecute);
    PripojAkci(ui.Akce_TiskNavrh, &Tprehled::Akce_TiskNavrhExecute);
}

void Tprehled::PripojAkci(QAction* akce, void (Tprehled::*obsluha)()) {
    connect(akce, &QAction::triggered, this,
            [this, obsluha] { SpustObsluhu([this, obsluha] { (this->*obsluha)(); }); });
}

QString Tprehled::TextPanelu(int panel) const {
    // An index outside the panels gives empty text.
    return panel >= 0 && panel < m_panely.size() ? m_panely[panel]->text() : QString();
}

void Tprehled::FormCreate() {
    setWindowTitle("Přehled faktur za rok " + QString::number(m_aktualniRok));
    // A single cell is selected, so that a column is always the one the filter works on.
    PripojMrizku(m_ui->DBGrid1, prehled_f::Sloupce(),
                 GridOptions{/*rowSelect*/ false, /*movableColumns*/ false, /*horizontalScrollBar*/ true});
    // Field definitions, creation and opening come first, because NaplnTabulku appends to an open
    // table.
    MDataset1.setFieldDefs(prehled_f::DefinicePoli());
    MDataset1.createTable();
    MDataset1.open();
    NactiRok(QString::number(m_aktualniRok));
    // The window opens with the heading "Celkem: "; both filter actions switch it to "Celkem
    // uhraz.: ".
    ZobrazSoucet(QStringLiteral("Celkem: "));
    m_panely[2]->setText(prehled_f::TextFiltru(m_podminkaF));
}

void Tprehled::FormClose() {
    // The print resources are released before the base class closes the form.
    UvolniTisk();
    TSeznamovyDialog::FormClose();
}

void Tprehled::DataSource1DataChange() {
    // recNo is the 1-based position StavAkci expects, 0 without a row.
    const int radek = MDataset1.recNo();
    const int pocet = MDataset1.recordCount();
    m_panely[0]->setText(TextPocitadla(radek, pocet));
    const prehled_f::TStavAkci stav = prehled_f::StavAkci(radek, pocet, MDataset1.isFiltered());
    m_ui->Akce_NaZacatek->setEnabled(stav.NaZacatek);
    m_ui->Akce_Vzad->setEnabled(stav.Vzad);
    m_ui->Akce_Vpred->setEnabled(stav.Vpred);
    m_ui->Akce_NaKonec->setEnabled(stav.NaKonec);
    m_ui->Akce_Filtr->setEnabled(stav.Filtr);
    m_ui->Akce_FiltrZrusit->setEnabled(stav.FiltrZrusit);
}

bool Tprehled::MDataset1FilterRecord(const MemTable& tabulka, int radek) const {
    return prehled_f::ProchaziRadek(tabulka, radek, m_podminkaF);
}

void Tprehled::NactiRok(const QString& rok) {
    // The guard is held for the whole fill and released when the method returns, also when
    // NaplnTabulku throws.
    const ControlsDisabled bezPrekreslovani(MDataset1);
    prehled_f::NaplnTabulku(MDataset1, m_slozkaProgramu, rok);
}

void Tprehled::NactiZaznam(const QString& cesta, prehled_f::TZaznam& zaznam) const {
    prehled_f::NactiZaznam(cesta, zaznam);
}

double Tprehled::SoucetUhrazeno() const {
    return prehled_f::SoucetUhrazeno(MDataset1);
}

bool Tprehled::ExistujeShoda(const QString& pole, const QString& hodnota) const {
    return prehled_f::ExistujeShoda(MDataset1, pole, hodnota);
}

void Tprehled::ZobrazSoucet(const QString& nadpis) {
    m_panely[1]->setText(prehled_f::TextSouctu(nadpis, SoucetUhrazeno(), m_vychoziMena));
}

void Tprehled::Akce_KonecExecute() {
    // Ends the modal loop as the close box does.
    reject();
}

void Tprehled::Akce_NaZacatekExecute() {
    MDataset1.first();
}

void Tprehled::Akce_VzadExecute() {
    MDataset1.prior();
}

void Tprehled::Akce_VpredExecute() {
    MDataset1.next();
}

void Tprehled::Akce_NaKonecExecute() {
    MDataset1.last();
}

void Tprehled::Akce_FiltrExecute() {
    const QList<GridColumn>& sloupce = DataSource1->columns();
    if (sloupce.isEmpty()) return;
    const QModelIndex vybrana = m_ui->DBGrid1->currentIndex();
    // Without a valid current cell, or with one beyond the column list, the first column is used.
    const int sloupec = vybrana.isValid() && vybrana.column() < sloupce.size() ? vybrana.column() : 0;
    const QString pole = sloupce[sloupec].field;
    // The input box starts with the current row's text of that field.
    QString hodnota = prehled_f::NavrhHodnoty(MDataset1, pole);
    const bool potvrzeno = ZadejText(this, QStringLiteral("Podmínka filtru"),
                                     "Aktuální pole: " + sloupce[sloupec].title, hodnota);
    switch (prehled_f::PosudPodminku(MDataset1, pole, potvrzeno, hodnota)) {
    case prehled_f::VysledekFiltru::Zrusen:
        return;
    case prehled_f::VysledekFiltru::NeplatnaHodnota:
        ZobrazInformaci(QStringLiteral("Zadali jste neplatnou hodnotu"));
        return;
    case prehled_f::VysledekFiltru::ZadnaShoda:
        ZobrazZpravu(QStringLiteral("Podmínce nevyhovuje ani jeden ZÁZNAM. Filtr je zrušen."));
        return;
    case prehled_f::VysledekFiltru::Nastaven:
        break;
    }
    // The condition is stored before setFiltered(true), since the dataset calls the filter
    // callback, which reads m_podminkaF.
    m_podminkaF = prehled_f::TPodminkaF{pole, hodnota};
    MDataset1.setFiltered(true);
    // The sum is recomputed over the rows that now pass.
    ZobrazSoucet(QStringLiteral("Celkem uhraz.: "));
    m_panely[2]->setText(prehled_f::TextFiltru(m_podminkaF));
}

void Tprehled::Akce_FiltrZrusitExecute() {
    // Filtering is switched off before the condition is cleared, so the condition stays set for as
    // long as the dataset is filtered.
    MDataset1.setFiltered(false);
    m_podminkaF = prehled_f::TPodminkaF{};
    // The heading stays "Celkem uhraz.: ", now over all rows.
    ZobrazSoucet(QStringLiteral("Celkem uhraz.: "));
    m_panely[2]->setText(prehled_f::TextFiltru(m_podminkaF));
}
