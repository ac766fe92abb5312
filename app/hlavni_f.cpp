#include "app/hlavni_f.h"

#include "app/castky_faktury.h"
#include "app/cely_text_bunky.h"
#include "app/obrazky.h"
#include "app/omezeni_vstupu.h"
#include "app/sazba_dph.h"
#include "app/vyber_data.h"
#include "app/zvyrazneny_radek.h"
#include "dialogs/chyby.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "ui_hlavni_f.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>

THlavni* Hlavni = nullptr;

namespace {

// Columns of the item grid, 1 to 9 (column 0 is the grid's own row-number column).
struct SloupecMrizky {
    const char* titulek;
    int sirka;
    Qt::Alignment zarovnani;
};
const Qt::Alignment Vlevo = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment Vpravo = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Nastred = Qt::AlignCenter;

// The columns as the window of its least size was laid out for them.
const std::array<SloupecMrizky, PocetSloupcuPolozek> SloupcePolozek = {{
    {"Označení dodávky", 268, Vlevo},
    {"MJ", 50, Nastred},
    {"Počet MJ", 60, Vpravo},
    {"Cena MJ", 100, Vpravo},
    {"Základ", 110, Vpravo},
    {"Plnění", 80, Vlevo},
    {"DPH", 40, Vpravo},
    {"DPH částka", 110, Vpravo},
    {"Celkem vč. DPH", 120, Vpravo},
}};

// The quantity and the unit price among them, counted from 0.
constexpr int SloupecPoctu = 2;
constexpr int SloupecCeny = 3;

const std::array<SloupecMrizky, PocetSloupcuRekapitulace> SloupceRekapitulace = {{
    {"Seskupení podle plnění", 172, Vlevo},
    {"Sazba", 50, Nastred},
    {"Základ", 120, Vpravo},
    {"DPH", 120, Vpravo},
    {"Cena vč. DPH", 122, Vpravo},
}};

const std::array<const char*, PocetRadkuRekapitulace> RadkyRekapitulace = {
    "Zdanitelné plnění - zákl. sazba",
    "Zdanitelné plnění - sníž. sazba",
    "Osvobozené plnění od DPH",
    "Souhrn",
};

constexpr int VyskaRadkuMrizky = 22;

// The names of the editor's fields as the invoice file calls them, for error messages.
QString NazevPole(PoleFaktury pole) {
    static const std::array<const char*, 26> nazvy = {
        "cislo",
        "variabilni_symbol",
        "objednavka",
        "datum_vystaveni",
        "datum_zdan_plneni",
        "datum_splatnosti",
        "forma_uhrady",
        "mena",
        "sazba_dph_zakl",
        "sazba_dph_sniz",
        "zaokrouhlovat",
        "odberatel",
        "provozovna",
        "ulice",
        "psc",
        "mesto",
        "stat",
        "ico",
        "dic",
        "prijemce",
        "misto_vyskladneni",
        "predmet",
        "text",
        "celkem_k_uhrade",
        "datum_uhrady",
        "uhrada_vych_mena",
    };
    const auto i = static_cast<size_t>(pole);
    return i < nazvy.size() ? QString::fromLatin1(nazvy[i]) : QString::number(i);
}

// Cell (sloupec, radek) of a grid, rows counted from 1 and columns from `prvniSloupec`, as the
// invoice file numbers them.
QTableWidgetItem* Bunka(const QTableWidget* mrizka, int sloupec, int radek, int prvniSloupec,
                        const char* nazev) {
    QTableWidgetItem* bunka = mrizka->item(radek - 1, sloupec - prvniSloupec);
    if (!bunka) throw Chyba(QString("Buňka (%1, %2) %3 neexistuje.").arg(sloupec).arg(radek).arg(nazev));
    return bunka;
}

} // namespace

// The editor's controls as the readers of invoice files fill them.
class THlavni::TEditorOkna : public EditorFaktury {
public:
    explicit TEditorOkna(THlavni& okno)
        : m_okno(okno) {}

    void NastavText(PoleFaktury pole, const QString& text) override {
        if (pole == PoleFaktury::forma_uhrady) {
            m_okno.m_ui->CB_forma_uhrady->setCurrentText(text);
            return;
        }
        QLineEdit* edit = m_okno.TextovePole(pole);
        if (!edit) throw Chyba(QString("Pole „%1“ editoru faktury nepřijímá text.").arg(NazevPole(pole)));
        edit->setText(text);
    }

    void NastavDatum(PoleFaktury pole, const QDate& datum) override {
        TVyberData* vyber = m_okno.DatumovePole(pole);
        if (!vyber) throw Chyba(QString("Pole „%1“ editoru faktury nepřijímá datum.").arg(NazevPole(pole)));
        vyber->NastavDatum(datum);
    }

    void NastavSazbu(PoleFaktury pole, int sazba) override {
        QSpinBox* spin = m_okno.SazbovePole(pole);
        if (!spin) throw Chyba(QString("Pole „%1“ editoru faktury nepřijímá sazbu.").arg(NazevPole(pole)));
        spin->setValue(sazba); // the spin edit keeps it within 0 to 50
    }

    // The box's click handler runs when the state changes, as it does when the user clicks it.
    void NastavZaokrouhleni(bool zaskrtnuto) override {
        m_okno.m_ui->ChBox_ZaokrouhlovatCenuKUhrade->setChecked(zaskrtnuto);
    }

    void NastavBunkuPolozky(int radek, int sloupec, const QString& text) override {
        m_okno.NastavBunkuPolozky(sloupec, radek, text);
    }

    void NastavBunkuRekapitulace(int radek, int sloupec, const QString& text) override {
        m_okno.NastavBunkuRekapitulace(sloupec, radek, text);
    }

private:
    THlavni& m_okno;
};

THlavni::THlavni(const QString& slozkaProgramu, QWidget* vlastnik)
    : QMainWindow(vlastnik)
    , m_ui(new Ui::THlavni)
    , m_editor(std::make_unique<TEditorOkna>(*this)) {
    Hlavni = this;
    // Only once the error has been shown and its handler left: a window that is closing, or a
    // dialog whose handler failed, is not closed from inside itself.
    NastavUkonceniProgramu(
        [this] { QTimer::singleShot(0, this, [this] { SpustObsluhu([this] { UkonciNaPrani(); }); }); });
    m_ui->setupUi(this);
    SlozkaProgramu = slozkaProgramu;
    DoplnRozvrzeni();
    PripojUdalosti();
    FormCreate();
    // Centred on the screen at its design size, which is also the smallest it may get.
    if (const QScreen* obrazovka = QGuiApplication::primaryScreen())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, minimumSize(),
                                        obrazovka->availableGeometry()));
}

THlavni::~THlavni() {
    if (Hlavni != this) return;
    Hlavni = nullptr;
    NastavUkonceniProgramu({});
}

// What the form designer would hold but a .ui file cannot: the toolbars with their drop-down
// buttons, the year panel, the pictures, the grids' fixed geometry and the input limits.
void THlavni::DoplnRozvrzeni() {
    Ui::THlavni& ui = *m_ui;
    setWindowIcon(IkonaProgramu());
    m_obrazky = VytvorSeznamObrazku();
    m_akce = {ui.Akce_NovaFaktura,
              ui.Akce_NovaFakturaOdvozena,
              ui.Akce_OtevritFakturu,
              ui.Akce_UlozitFakturu,
              ui.Akce_ZavritFakturu,
              ui.Akce_Tisk_Faktura,
              ui.Akce_Tisk_Proforma,
              ui.Akce_Tisk_Dobropis,
              ui.Akce_Tisk_DodaciList,
              ui.Akce_Tisk_PrijmovyDoklad,
              ui.Akce_Konec,
              ui.Akce_PolozkaEditace,
              ui.Akce_PolozkaKopirovat,
              ui.Akce_PolozkaVyjmout,
              ui.Akce_PolozkaVlozit,
              ui.Akce_PolozkaSmazat,
              ui.Akce_PolozkaSmazatVse,
              ui.Akce_PolozkaDolu,
              ui.Akce_PolozkaNahoru,
              ui.Akce_PrehledFaktur,
              ui.Akce_ZmenaObdobi,
              ui.Akce_ZalozeniNovehoObdobi,
              ui.Akce_NastaveniDodavatele,
              ui.Akce_NastaveniProgramu,
              ui.Akce_NastaveniTisku,
              ui.Akce_KonverzeDatovychSouboru,
              ui.Akce_ZobrazeniDatovehoSouboru,
              ui.Akce_VypisQRCode,
              ui.Akce_Napoveda,
              ui.Akce_Domu,
              ui.Akce_KontrolaNoveVerze,
              ui.Akce_OProgramu};
    for (QAction* akce : m_akce) {
        const int index = akce->property("ImageIndex").toInt();
        if (index >= 0 && index < m_obrazky.size()) akce->setIcon(m_obrazky[index]);
        // The shortcuts work also for an action that sits only in a drop-down menu.
        addAction(akce);
    }
    ui.HMenu_Tisk->setIcon(m_obrazky[4]);
    ui.SB_VybratVzorOdberatele->setIcon(m_obrazky[23]);
    ui.SB_DatumUhrady->setIcon(m_obrazky[24]);
    // The buttons beside the fields are worked by the mouse; the keyboard goes from field to field.
    ui.SB_VybratVzorOdberatele->setFocusPolicy(Qt::NoFocus);
    ui.SB_DatumUhrady->setFocusPolicy(Qt::NoFocus);
    // The window's own menu of toolbars would let a right-click hide the year panel with them.
    setContextMenuPolicy(Qt::NoContextMenu);

    m_menuOtevrit = new QMenu(this);
    m_menuOtevrit->setObjectName("PMenu_Otevrit");
    m_menuOtevrit->addAction(ui.Akce_NovaFakturaOdvozena);
    m_menuTisk = new QMenu(this);
    m_menuTisk->setObjectName("PMenu_Tisk");
    m_menuTisk->addActions(ui.HMenu_Tisk->actions());
    m_menuVymaz = new QMenu(this);
    m_menuVymaz->setObjectName("PMenu_Vymaz");
    m_menuVymaz->addAction(ui.Akce_PolozkaSmazatVse);

    const auto tlacitko = [](QToolBar* lista, const char* jmeno, QAction* akce, QMenu* menu = nullptr) {
        auto* b = new QToolButton(lista);
        b->setObjectName(jmeno);
        b->setDefaultAction(akce);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        // A toolbar button with the keyboard focus would run its command on a stray Space.
        b->setFocusPolicy(Qt::NoFocus);
        if (menu) {
            b->setMenu(menu);
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
        lista->addWidget(b);
    };
    QToolBar* l1 = ui.ToolBar1;
    tlacitko(l1, "TB_Konec", ui.Akce_Konec);
    l1->addSeparator();
    tlacitko(l1, "TB_NovaFaktura", ui.Akce_NovaFaktura, m_menuOtevrit);
    tlacitko(l1, "TB_OtevritFakturu", ui.Akce_OtevritFakturu);
    tlacitko(l1, "TB_UlozitFakturu", ui.Akce_UlozitFakturu);
    tlacitko(l1, "TB_ZavritFakturu", ui.Akce_ZavritFakturu);
    l1->addSeparator();
    tlacitko(l1, "TB_Tisk", ui.Akce_Tisk_Faktura, m_menuTisk);
    l1->addSeparator();
    auto* rok = new QLabel(l1);
    rok->setObjectName("Pa_AktualniRok");
    rok->setFixedWidth(45);
    rok->setFrameShape(QFrame::Box);
    rok->setAlignment(Qt::AlignCenter);
    l1->addWidget(rok);
    tlacitko(l1, "TB_ZmenaObdobi", ui.Akce_ZmenaObdobi);
    tlacitko(l1, "TB_NastaveniDodavatele", ui.Akce_NastaveniDodavatele);
    tlacitko(l1, "TB_Nastaveni", ui.Akce_NastaveniProgramu);
    l1->addSeparator();
    tlacitko(l1, "TB_PrehledFaktur", ui.Akce_PrehledFaktur);
    l1->addSeparator();
    tlacitko(l1, "TB_Napoveda", ui.Akce_Napoveda);
    tlacitko(l1, "TB_Domu", ui.Akce_Domu);
    tlacitko(l1, "TB_OProgramu", ui.Akce_OProgramu);

    QToolBar* l2 = ui.ToolBar2;
    l2->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tlacitko(l2, "TB_PolozkaEditace", ui.Akce_PolozkaEditace);
    l2->addSeparator();
    tlacitko(l2, "TB_PolozkaKopirovat", ui.Akce_PolozkaKopirovat);
    tlacitko(l2, "TB_PolozkaVyjmout", ui.Akce_PolozkaVyjmout);
    tlacitko(l2, "TB_PolozkaVlozit", ui.Akce_PolozkaVlozit);
    l2->addSeparator();
    tlacitko(l2, "TB_PolozkaSmazat", ui.Akce_PolozkaSmazat, m_menuVymaz);
    l2->addSeparator();
    tlacitko(l2, "TB_PolozkaNahoru", ui.Akce_PolozkaNahoru);
    tlacitko(l2, "TB_PolozkaDolu", ui.Akce_PolozkaDolu);

    // Input limits of the customer block and of the two amounts the user types.
    new TOmezeniVstupu(ui.Ed_ico, 8, TOmezeniVstupu::JenCislice);
    new TOmezeniVstupu(ui.Ed_dic, NejdelsiDIC, TOmezeniVstupu::LibovolneZnaky);
    new TOmezeniVstupu(ui.Ed_celkem_k_uhrade, -1, TOmezeniVstupu::Castka);
    new TOmezeniVstupu(ui.Ed_uhrada_vych_mena, -1, TOmezeniVstupu::Castka);

    // The recapitulation: read-only, no focus, no scroll bars, exactly its four rows.
    QTableWidget* r = ui.GridRekapitulace;
    r->setColumnCount(PocetSloupcuRekapitulace);
    r->setRowCount(PocetRadkuRekapitulace);
    r->verticalHeader()->hide();
    r->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    r->verticalHeader()->setDefaultSectionSize(VyskaRadkuMrizky);
    r->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    r->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    r->setEditTriggers(QAbstractItemView::NoEditTriggers);
    r->setSelectionMode(QAbstractItemView::NoSelection);
    r->setFocusPolicy(Qt::NoFocus);
    r->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    r->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row labels must be readable whole; with a wider font than the layout was made for,
    // the label column grows.
    int sirkaPopisu = 0;
    for (const char* popis : RadkyRekapitulace)
        sirkaPopisu = std::max(sirkaPopisu, r->fontMetrics().horizontalAdvance(QString::fromUtf8(popis)));
    int sirka = 0;
    for (int s = 0; s < PocetSloupcuRekapitulace; ++s) {
        r->setHorizontalHeaderItem(s,
                                   new QTableWidgetItem(QString::fromUtf8(SloupceRekapitulace[s].titulek)));
        const int sirkaSloupce =
            s == 0 ? std::max(SloupceRekapitulace[s].sirka, sirkaPopisu + 12) : SloupceRekapitulace[s].sirka;
        r->setColumnWidth(s, sirkaSloupce);
        sirka += sirkaSloupce;
        for (int radek = 0; radek < PocetRadkuRekapitulace; ++radek) {
            auto* bunka = new QTableWidgetItem;
            bunka->setTextAlignment(SloupceRekapitulace[s].zarovnani);
            r->setItem(radek, s, bunka);
        }
    }
    r->setFixedSize(sirka + 2 * r->frameWidth(), r->horizontalHeader()->sizeHint().height() +
                                                     PocetRadkuRekapitulace * VyskaRadkuMrizky +
                                                     2 * r->frameWidth());

    // The item grid: whole rows selected, never edited in place, rows numbered by the grid.
    QTableWidget* g = ui.Grid;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The item commands work on one row, the one highlighted.
    DrzZvyrazneniNaAktualnimRadku(g);
    g->setShowGrid(true);
    g->setItemDelegate(new TCelyTextBunky(g));
    // Rows are the unit of work here; Tab moves on to the next control instead of cell by cell.
    g->setTabKeyNavigation(false);
    g->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(VyskaRadkuMrizky);
    g->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->horizontalHeader()->setHighlightSections(false);
    m_rohMrizky = g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_rohMrizky) {
        m_rohMrizky->setObjectName("Grid_Roh");
        m_rohMrizky->installEventFilter(this);
    }

    ui.La_Soubor->installEventFilter(this);
    // The keys of the row commands reach the grid only on its tab (eventFilter).
    for (QAction* akce :
         {ui.Akce_PolozkaEditace, ui.Akce_PolozkaKopirovat, ui.Akce_PolozkaVyjmout, ui.Akce_PolozkaVlozit,
          ui.Akce_PolozkaSmazat, ui.Akce_PolozkaSmazatVse, ui.Akce_PolozkaDolu, ui.Akce_PolozkaNahoru})
        akce->installEventFilter(this);

    // The keyboard reaches the menus as on other desktops: F10 opens the menu bar, and Alt with
    // a letter opens the menu that underlines it; in a field it never types the letter.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName("Klavesa_F10");
    connect(f10, &QShortcut::activated, this,
            [this] { m_ui->MainMenu1->setActiveAction(m_ui->HMenu_Soubor->menuAction()); });
}

// Handlers are connected here, before FormCreate, so that the changes it makes run them.
void THlavni::PripojUdalosti() {
    Ui::THlavni& ui = *m_ui;
    // Every handler runs through SpustObsluhu: what it throws goes to the error dialog.
    const auto obsluha = [this](void (THlavni::*metoda)()) {
        return [this, metoda] { SpustObsluhu([this, metoda] { (this->*metoda)(); }); };
    };
    const auto akce = [&](QAction* a, void (THlavni::*metoda)()) {
        connect(a, &QAction::triggered, this, obsluha(metoda));
    };
    // Actions that share a handler, which tells them apart by the action it gets.
    const auto sdilenaAkce = [&](QAction* a, void (THlavni::*metoda)(QAction*)) {
        connect(a, &QAction::triggered, this,
                [this, a, metoda] { SpustObsluhu([this, a, metoda] { (this->*metoda)(a); }); });
    };

    // The change events of the editor mark the open invoice modified.
    const auto zmena = obsluha(&THlavni::Ed_cisloChange);
    for (QLineEdit* edit : {ui.Ed_cislo, ui.Ed_variabilni_symbol, ui.Ed_objednavka, ui.Ed_mena,
                            ui.Ed_odberatel, ui.Ed_provozovna, ui.Ed_ulice, ui.Ed_psc, ui.Ed_mesto,
                            ui.Ed_stat, ui.Ed_ico, ui.Ed_dic, ui.Ed_prijemce, ui.Ed_misto_vyskladneni,
                            ui.Ed_predmet, ui.Ed_text, ui.Ed_celkem_k_uhrade, ui.Ed_uhrada_vych_mena})
        connect(edit, &QLineEdit::textChanged, this, zmena);
    connect(ui.CB_forma_uhrady, &QComboBox::currentTextChanged, this, zmena);
    for (QLineEdit* castka : {ui.Ed_celkem_k_uhrade, ui.Ed_uhrada_vych_mena})
        connect(castka, &QLineEdit::editingFinished, this,
                [this, castka] { SpustObsluhu([this, castka] { UpravCastku(castka); }); });
    for (TVyberData* datum :
         {ui.Da_datum_vystaveni, ui.Da_datum_zdan_plneni, ui.Da_datum_splatnosti, ui.Da_datum_uhrady})
        connect(datum, &QDateEdit::dateChanged, this, zmena);
    // A rate changed by the user recomputes the rows taxed at it; a rate that the program sets
    // (an invoice read, the blank editor) changes nothing else.
    connect(ui.Ed_SazbaDPHZakl, &TSazbaDPH::ZmenaUzivatelem, this,
            [this] { SpustObsluhu([this] { Ed_SazbaDPHChange(0); }); });
    connect(ui.Ed_SazbaDPHSniz, &TSazbaDPH::ZmenaUzivatelem, this,
            [this] { SpustObsluhu([this] { Ed_SazbaDPHChange(1); }); });
    // A rate being typed is one that Uložit takes (as Enter would) before it writes the file.
    for (TSazbaDPH* sazba : {ui.Ed_SazbaDPHZakl, ui.Ed_SazbaDPHSniz})
        connect(sazba, &TSazbaDPH::ZmenaTextu, this, [this] { PovolUlozeni(); });
    connect(ui.Ed_SazbaDPHZakl, &TSazbaDPH::MimoRozsah, this,
            [this](const QString& text) { SpustObsluhu([&] { Ed_SazbaDPHMimoRozsah(0, text); }); });
    connect(ui.Ed_SazbaDPHSniz, &TSazbaDPH::MimoRozsah, this,
            [this](const QString& text) { SpustObsluhu([&] { Ed_SazbaDPHMimoRozsah(1, text); }); });
    connect(ui.ChBox_ZaokrouhlovatCenuKUhrade, &QCheckBox::toggled, this,
            obsluha(&THlavni::ChBox_ZaokrouhlovatCenuKUhradeClick));
    connect(ui.SB_DatumUhrady, &QToolButton::clicked, this, obsluha(&THlavni::SB_DatumUhradyClick));
    connect(ui.SB_VybratVzorOdberatele, &QToolButton::clicked, this,
            obsluha(&THlavni::SB_VybratVzorOdberateleClick));

    // The invoice's life in the window; both new-invoice actions share one handler.
    for (QAction* nova : {ui.Akce_NovaFaktura, ui.Akce_NovaFakturaOdvozena})
        sdilenaAkce(nova, &THlavni::Akce_NovaFakturaExecute);
    akce(ui.Akce_OtevritFakturu, &THlavni::Akce_OtevritFakturuExecute);
    akce(ui.Akce_UlozitFakturu, &THlavni::Akce_UlozitFakturuExecute);
    akce(ui.Akce_ZavritFakturu, &THlavni::Akce_ZavritFakturuExecute);
    akce(ui.Akce_ZobrazeniDatovehoSouboru, &THlavni::Akce_ZobrazeniDatovehoSouboruExecute);
    akce(ui.Akce_Konec, &THlavni::Akce_KonecExecute);

    // New and changed periods, the conversion and the payment check.
    akce(ui.Akce_ZalozeniNovehoObdobi, &THlavni::Akce_ZalozeniNovehoObdobiExecute);
    akce(ui.Akce_ZmenaObdobi, &THlavni::Akce_ZmenaObdobiExecute);
    akce(ui.Akce_KonverzeDatovychSouboru, &THlavni::Akce_KonverzeDatovychSouboruExecute);
    akce(ui.Akce_VypisQRCode, &THlavni::Akce_VypisQRCodeExecute);

    // The item grid.
    akce(ui.Akce_PolozkaEditace, &THlavni::Akce_PolozkaEditaceExecute);
    akce(ui.Akce_PolozkaKopirovat, &THlavni::Akce_PolozkaKopirovatExecute);
    akce(ui.Akce_PolozkaVyjmout, &THlavni::Akce_PolozkaVyjmoutExecute);
    akce(ui.Akce_PolozkaVlozit, &THlavni::Akce_PolozkaVlozitExecute);
    akce(ui.Akce_PolozkaSmazat, &THlavni::Akce_PolozkaSmazatExecute);
    akce(ui.Akce_PolozkaSmazatVse, &THlavni::Akce_PolozkaSmazatVseExecute);
    akce(ui.Akce_PolozkaNahoru, &THlavni::Akce_PolozkaNahoruExecute);
    akce(ui.Akce_PolozkaDolu, &THlavni::Akce_PolozkaDoluExecute);
    connect(ui.Grid, &QAbstractItemView::doubleClicked, this, obsluha(&THlavni::GridDblClick));
    // The row numbers are the grid's first column: a double-click there edits that row too.
    connect(ui.Grid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            obsluha(&THlavni::GridDblClick));
    connect(ui.HMenu_Polozky, &QMenu::aboutToShow, this, obsluha(&THlavni::HMenu_PolozkyClick));
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, obsluha(&THlavni::PovolPolozkyPodleKarty));

    // Overview of the period.
    akce(ui.Akce_PrehledFaktur, &THlavni::Akce_PrehledFakturExecute);

    // Settings, supplier data, help, about and the version check.
    akce(ui.Akce_NastaveniProgramu, &THlavni::Akce_NastaveniProgramuExecute);
    akce(ui.Akce_NastaveniDodavatele, &THlavni::Akce_NastaveniDodavateleExecute);
    akce(ui.Akce_Napoveda, &THlavni::Akce_NapovedaExecute);
    akce(ui.Akce_Domu, &THlavni::Akce_DomuExecute);
    akce(ui.Akce_OProgramu, &THlavni::Akce_OProgramuExecute);
    akce(ui.Akce_KontrolaNoveVerze, &THlavni::Akce_KontrolaNoveVerzeExecute);

    // Printing and the design of the templates share one handler.
    for (QAction* tisk : {ui.Akce_Tisk_Faktura, ui.Akce_Tisk_Proforma, ui.Akce_Tisk_Dobropis,
                          ui.Akce_Tisk_DodaciList, ui.Akce_Tisk_PrijmovyDoklad, ui.Akce_NastaveniTisku})
        sdilenaAkce(tisk, &THlavni::Akce_Tisk_FakturaExecute);
}

void THlavni::FormCreate() {
    Ui::THlavni& ui = *m_ui;
    // 1-2: caption and the program folder.
    setWindowTitle(QCoreApplication::applicationName());
    if (SlozkaProgramu.isEmpty()) SlozkaProgramu = QCoreApplication::applicationDirPath();
    if (!SlozkaProgramu.endsWith('/')) SlozkaProgramu += '/';
    // 3: the settings; an unreadable file is reported and the window starts with the defaults.
    SpustObsluhu([this] { NactiNastaveni(SlozkaProgramu, NastaveniProgramu, UdajeDodavatele); });
    // 4: the current period's folder; a failure is left to the numbering, which creates it again.
    QDir().mkpath(SlozkaProgramu + QString::number(NastaveniProgramu.AktualniRok));
    // 5-8: the year panel, the header labels, the payment forms and the other labels.
    ZobrazObdobi();
    ui.La_cislo->setText("Číslo faktury");
    ui.La_variabilni_symbol->setText("VS");
    ui.La_objednavka->setText("Objednávka");
    ui.La_forma_uhrady->setText("Forma úhrady");
    ui.CB_forma_uhrady->clear();
    ui.CB_forma_uhrady->addItem("PP");
    ui.CB_forma_uhrady->addItem("H");
    // Adding the first entry selects it; the box starts with none, like an empty text.
    ui.CB_forma_uhrady->setCurrentIndex(-1);
    ui.CB_forma_uhrady->setEditText(QString());
    ui.La_datum_vystaveni->setText("Datum vystavení");
    ui.La_datum_zdan_plneni->setText("Datum uskuteč. zdan.");
    ui.La_datum_splatnosti->setText("Datum splatnosti");
    ui.La_mena->setText("Měna");
    ui.La_SazbaDPH->setText("Sazba DPH zákl./sníž.");
    ui.La_odberatel->setText("Název");
    ui.La_provozovna->setText("Provozovna");
    ui.La_ulice->setText("Ulice, číslo");
    ui.La_psc_mesto->setText("PSČ, město");
    ui.La_stat->setText("Stát");
    ui.La_ico->setText("IČO");
    ui.La_dic->setText("DIČ");
    ui.La_prijemce->setText("Příjemce");
    ui.La_misto_vyskladneni->setText("Místo vyskladnění");
    ui.La_predmet->setText("Předmět faktury");
    ui.La_text->setText("Komentář");
    ui.La_celkem_k_uhrade->setText("Cena k úhradě");
    ui.La_datum_uhrady->setText("Datum úhrady");
    ui.La_uhrada_vych_mena->setText("Úhrada v " + NastaveniProgramu.VychoziMena);
    // 9: shortcuts of the item moves.
    ui.Akce_PolozkaDolu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    ui.Akce_PolozkaNahoru->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    // 10-12: the file label, the year panel's look, the hints.
    ui.La_Soubor->setText(QString());
    auto* rok = findChild<QLabel*>("Pa_AktualniRok");
    rok->setText(QString::number(NastaveniProgramu.AktualniRok));
    QFont pismo = rok->font();
    pismo.setBold(true);
    rok->setFont(pismo);
    // The toolbar draws its widgets' text in the button colour, so both roles carry the purple.
    QPalette paleta = rok->palette();
    paleta.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x80));
    paleta.setColor(QPalette::ButtonText, QColor(0x80, 0x00, 0x80));
    rok->setPalette(paleta);
    DoplnNapovedy();
    // 13: the item grid, 25 rows and 9 data columns after the row-number column "Č. ř.".
    QTableWidget* g = ui.Grid;
    g->setRowCount(PocetRadkuPolozek);
    g->verticalHeader()->setFixedWidth(35);
    if (m_rohMrizky) m_rohMrizky->setText("Č. ř.");
    g->setColumnCount(PocetSloupcuPolozek);
    int sirkaNavic = 0;
    for (int s = 0; s < PocetSloupcuPolozek; ++s) {
        g->setHorizontalHeaderItem(s, new QTableWidgetItem(QString::fromUtf8(SloupcePolozek[s].titulek)));
        // A quantity is a number of the same form as a unit price (up to four decimals, below
        // 10^12) and gets the room the unit price gets: in less, "1 234,00" shows as "1 …".
        const int sirka = s == SloupecPoctu
                              ? std::max(SloupcePolozek[s].sirka, SloupcePolozek[SloupecCeny].sirka)
                              : SloupcePolozek[s].sirka;
        sirkaNavic += sirka - SloupcePolozek[s].sirka;
        g->setColumnWidth(s, sirka);
        for (int radek = 0; radek < PocetRadkuPolozek; ++radek) {
            auto* bunka = new QTableWidgetItem;
            bunka->setTextAlignment(SloupcePolozek[s].zarovnani);
            g->setItem(radek, s, bunka);
        }
    }
    // The window at its least size still shows every column of the grid.
    setMinimumWidth(minimumWidth() + sirkaNavic);
    // 14-16: the first tab, the blank editor, the commands for "no invoice".
    ui.PageControl1->setCurrentIndex(0);
    VycistiFakturu();
    NastavAkce();
}

void THlavni::VycistiFakturu() {
    Ui::THlavni& ui = *m_ui;
    const TNastaveni& n = NastaveniProgramu;
    ui.Ed_cislo->clear();
    ui.Ed_variabilni_symbol->clear();
    ui.Ed_objednavka->clear();
    if (n.FormaUhrady == -1) {
        ui.CB_forma_uhrady->setCurrentIndex(-1);
        ui.CB_forma_uhrady->setEditText(QString());
    } else if (n.FormaUhrady >= 0 && n.FormaUhrady < ui.CB_forma_uhrady->count()) {
        // Selecting the entry that is already current would leave a text typed over it.
        ui.CB_forma_uhrady->setCurrentIndex(n.FormaUhrady);
        ui.CB_forma_uhrady->setEditText(ui.CB_forma_uhrady->itemText(n.FormaUhrady));
    }
    ui.Da_datum_vystaveni->Vyprazdni();
    ui.Da_datum_zdan_plneni->Vyprazdni();
    ui.Da_datum_splatnosti->Vyprazdni();
    ui.ChBox_ZaokrouhlovatCenuKUhrade->setChecked(n.ZaokrouhlovatCenuKUhrade);
    ui.Ed_mena->setText(n.VychoziMena);
    ui.Ed_SazbaDPHZakl->setValue(n.SazbaDPHZakl);
    ui.Ed_SazbaDPHSniz->setValue(n.SazbaDPHSniz);
    for (QLineEdit* edit :
         {ui.Ed_odberatel, ui.Ed_provozovna, ui.Ed_ulice, ui.Ed_psc, ui.Ed_mesto, ui.Ed_stat, ui.Ed_ico,
          ui.Ed_dic, ui.Ed_prijemce, ui.Ed_misto_vyskladneni, ui.Ed_predmet, ui.Ed_text})
        edit->clear();
    ui.Da_datum_uhrady->Vyprazdni();
    ui.Ed_uhrada_vych_mena->clear();
    for (int radek = 1; radek <= PocetRadkuRekapitulace; ++radek)
        for (int s = 0; s < PocetSloupcuRekapitulace; ++s) NastavBunkuRekapitulace(s, radek, QString());
    for (int radek = 1; radek <= PocetRadkuRekapitulace; ++radek)
        NastavBunkuRekapitulace(0, radek, QString::fromUtf8(RadkyRekapitulace[radek - 1]));
    NastavBunkuRekapitulace(1, 1, QString::number(ui.Ed_SazbaDPHZakl->value()));
    NastavBunkuRekapitulace(1, 2, QString::number(ui.Ed_SazbaDPHSniz->value()));
    NastavBunkuRekapitulace(1, 3, QStringLiteral("0"));
    ui.Ed_celkem_k_uhrade->clear();
    for (int radek = 1; radek <= PocetRadkuPolozek; ++radek)
        for (int s = 1; s <= PocetSloupcuPolozek; ++s) NastavBunkuPolozky(s, radek, QString());
    // Every invoice starts on its first item row, whichever row the one before was left on.
    QTableWidget* g = ui.Grid;
    g->setCurrentCell(0, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    g->scrollToTop();
    g->horizontalScrollBar()->setValue(0);
    Zmeneno = false;
    OtevrenySoubor.clear();
    ui.La_Soubor->setText(OtevrenySoubor);
    ObarviZmenu(false);
    ui.Akce_UlozitFakturu->setEnabled(false);
}

void THlavni::NastavAkce() {
    Ui::THlavni& ui = *m_ui;
    const bool otevrena = !OtevrenySoubor.isEmpty();
    for (QAction* akce : {ui.Akce_NovaFaktura, ui.Akce_NovaFakturaOdvozena, ui.Akce_OtevritFakturu,
                          ui.Akce_ZmenaObdobi, ui.Akce_ZalozeniNovehoObdobi, ui.Akce_KonverzeDatovychSouboru})
        akce->setEnabled(!otevrena);
    PovolUlozeni();
    ui.HMenu_Tisk->menuAction()->setEnabled(otevrena);
    for (QAction* akce :
         {ui.Akce_ZavritFakturu, ui.Akce_Tisk_Faktura, ui.Akce_Tisk_Proforma, ui.Akce_Tisk_Dobropis,
          ui.Akce_Tisk_DodaciList, ui.Akce_Tisk_PrijmovyDoklad, ui.Akce_NastaveniTisku, ui.Akce_PolozkaDolu,
          ui.Akce_PolozkaNahoru, ui.Akce_PolozkaVyjmout, ui.Akce_PolozkaSmazat, ui.Akce_PolozkaSmazatVse,
          ui.Akce_PolozkaVlozit, ui.Akce_PolozkaKopirovat, ui.Akce_PolozkaEditace, ui.Akce_VypisQRCode})
        akce->setEnabled(otevrena);
    ui.PageControl1->setVisible(otevrena);
    ZamerEditor();
}

void THlavni::ZamerEditor() {
    QTabWidget* karty = m_ui->PageControl1;
    QWidget* fokus = focusWidget();
    const bool vEditoru = fokus && karty->isAncestorOf(fokus);
    if (OtevrenySoubor.isEmpty() || karty->isHidden()) {
        // Hiding the editor leaves the keyboard on its field, which would go on taking keys.
        if (vEditoru) fokus->clearFocus();
        return;
    }
    if (vEditoru && fokus->isVisible()) return;
    QWidget* prvni = karty->currentIndex() == 1 ? static_cast<QWidget*>(m_ui->Grid) : m_ui->Ed_cislo;
    prvni->setFocus(Qt::OtherFocusReason);
}

void THlavni::OznacZmenu() {
    if (OtevrenySoubor.isEmpty()) return;
    Zmeneno = true;
    m_ui->Akce_UlozitFakturu->setEnabled(true);
    ObarviZmenu(true);
}

void THlavni::ZobrazObdobi() {
    if (auto* rok = findChild<QLabel*>("Pa_AktualniRok"))
        rok->setText(QString::number(NastaveniProgramu.AktualniRok));
}

void THlavni::DoplnNapovedy() {
    Ui::THlavni& ui = *m_ui;
    // The actions whose hint is their caption; the others carry their own hint or none.
    for (QAction* akce :
         {ui.Akce_NovaFaktura, ui.Akce_NovaFakturaOdvozena, ui.Akce_OtevritFakturu, ui.Akce_UlozitFakturu,
          ui.Akce_PolozkaEditace, ui.Akce_PolozkaKopirovat, ui.Akce_PolozkaVyjmout, ui.Akce_PolozkaVlozit,
          ui.Akce_PolozkaSmazat, ui.Akce_PolozkaSmazatVse, ui.Akce_PolozkaDolu, ui.Akce_PolozkaNahoru,
          ui.Akce_PrehledFaktur, ui.Akce_ZmenaObdobi, ui.Akce_NastaveniDodavatele, ui.Akce_NastaveniProgramu,
          ui.Akce_KonverzeDatovychSouboru, ui.Akce_ZobrazeniDatovehoSouboru, ui.Akce_Domu}) {
        if (!akce->statusTip().isEmpty()) continue;
        akce->setStatusTip(akce->text());
        akce->setToolTip(akce->text());
    }
    auto* rok = findChild<QLabel*>("Pa_AktualniRok");
    if (rok && rok->toolTip().isEmpty()) rok->setToolTip("Aktuální období");
}

void THlavni::NastavOtevrenySoubor(const QString& soubor) {
    OtevrenySoubor = soubor;
    m_ui->La_Soubor->setText(CestaOtevreneFaktury());
    if (soubor.isEmpty()) ZrusZmenu();
}

void THlavni::ZrusZmenu() {
    Zmeneno = false;
    PovolUlozeni();
    ObarviZmenu(false);
}

void THlavni::PovolUlozeni() {
    const bool napsano = m_ui->Ed_SazbaDPHZakl->JeNapsano() || m_ui->Ed_SazbaDPHSniz->JeNapsano();
    m_ui->Akce_UlozitFakturu->setEnabled(!OtevrenySoubor.isEmpty() && (Zmeneno || napsano));
}

int THlavni::SazbaDPHZaklFaktury() const {
    return m_ui->Ed_SazbaDPHZakl->value();
}

int THlavni::SazbaDPHSnizFaktury() const {
    return m_ui->Ed_SazbaDPHSniz->value();
}

void THlavni::Akce_KonecExecute() {
    close();
}

void THlavni::UkonciNaPrani() {
    // The question comes while every window still holds what the user typed there: "Zrušit"
    // leaves all of it as it was, an item being edited included.
    bool CanClose = true;
    FormCloseQuery(CanClose);
    if (!CanClose) return;
    // Every modal window is the one above the next; each gets the chance to ask its own question
    // (an unsaved template in the designer), and one that stays open keeps the program running.
    for (qsizetype zbyva = QApplication::topLevelWidgets().size(); zbyva > 0; --zbyva) {
        QWidget* modalni = QApplication::activeModalWidget();
        if (!modalni || modalni == this) break;
        if (!modalni->close() || modalni->isVisible()) return;
    }
    m_dotazZodpovezen = true;
    Akce_KonecExecute();
    m_dotazZodpovezen = false;
}

void THlavni::Ed_cisloChange() {
    OznacZmenu();
}

void THlavni::ChBox_ZaokrouhlovatCenuKUhradeClick() {
    PrepocitejRekapitulaci();
    OznacZmenu();
}

void THlavni::SB_DatumUhradyClick() {
    m_ui->Da_datum_uhrady->Vyprazdni();
    OznacZmenu();
}

void THlavni::La_SouborMouseEnter() {
    QFont pismo = m_ui->La_Soubor->font();
    pismo.setUnderline(true);
    m_ui->La_Soubor->setFont(pismo);
}

void THlavni::La_SouborMouseLeave() {
    QFont pismo = m_ui->La_Soubor->font();
    pismo.setBold(false);
    pismo.setItalic(false);
    pismo.setUnderline(false);
    pismo.setStrikeOut(false);
    m_ui->La_Soubor->setFont(pismo);
}

void THlavni::changeEvent(QEvent* udalost) {
    QMainWindow::changeEvent(udalost);
    // Back from a dialog the keyboard returns to the editor; it never lands on a command.
    if (udalost->type() == QEvent::ActivationChange && isActiveWindow()) ZamerEditor();
}

bool THlavni::eventFilter(QObject* objekt, QEvent* udalost) {
    // On the tab "Vstupní údaje" the grid and its current row are out of sight: Shift+Del or
    // Ctrl+Down pressed in a field there must not empty or move a row the user does not see.
    if (udalost->type() == QEvent::Shortcut && qobject_cast<QAction*>(objekt) &&
        m_ui->PageControl1->currentWidget() != m_ui->TabSheet2)
        return true;
    if (objekt == m_ui->La_Soubor) {
        if (udalost->type() == QEvent::Enter) SpustObsluhu([this] { La_SouborMouseEnter(); });
        if (udalost->type() == QEvent::Leave) SpustObsluhu([this] { La_SouborMouseLeave(); });
        // A click is a left button let go over the label it was pressed on.
        if (udalost->type() == QEvent::MouseButtonRelease) {
            const auto* mys = static_cast<QMouseEvent*>(udalost);
            if (mys->button() == Qt::LeftButton &&
                m_ui->La_Soubor->rect().contains(mys->position().toPoint()))
                SpustObsluhu([this] { La_SouborClick(); });
        }
    } else if (objekt == m_rohMrizky && udalost->type() == QEvent::Paint) {
        // The corner above the row numbers carries the column's title, drawn like a header.
        QStylePainter p(m_rohMrizky);
        QStyleOptionHeader volby;
        volby.initFrom(m_rohMrizky);
        volby.rect = m_rohMrizky->rect();
        volby.text = m_rohMrizky->text();
        volby.textAlignment = Qt::AlignCenter;
        volby.position = QStyleOptionHeader::OnlyOneSection;
        volby.state |= QStyle::State_Raised;
        p.drawControl(QStyle::CE_Header, volby);
        return true;
    }
    return QMainWindow::eventFilter(objekt, udalost);
}

void THlavni::ObarviZmenu(bool zmeneno) {
    QLabel* panel = m_ui->Pa_zmena;
    if (zmeneno) {
        QPalette paleta = panel->palette();
        paleta.setColor(QPalette::Window, Qt::red);
        panel->setPalette(paleta);
        panel->setAutoFillBackground(true);
    } else {
        panel->setPalette(QPalette());
        panel->setAutoFillBackground(false);
    }
}

bool THlavni::PotvrdNapsanaPole() {
    const Ui::THlavni& ui = *m_ui;
    // A shortcut reaches the window while a date waits for the rest of its part ("30" over a
    // February date): the command must read the date the field shows, and what is typed after
    // it begins a new date instead of finishing the one the command already took.
    for (TVyberData* datum :
         {ui.Da_datum_vystaveni, ui.Da_datum_zdan_plneni, ui.Da_datum_splatnosti, ui.Da_datum_uhrady})
        datum->PotvrdNapsane();
    return PotvrdNapsaneSazby();
}

bool THlavni::OverPoleCastek() {
    const Ui::THlavni& ui = *m_ui;
    for (const auto& [edit, popisek] : {std::pair{ui.Ed_celkem_k_uhrade, ui.La_celkem_k_uhrade},
                                        std::pair{ui.Ed_uhrada_vych_mena, ui.La_uhrada_vych_mena}}) {
        // Only what the user typed is held to the limit of typed amounts.
        const CastkaPole castka = PrectiCastkuPole(popisek->text(), edit->text(), edit->isModified());
        if (castka.chyba.isEmpty()) {
            if (castka.tvar != edit->text()) edit->setText(castka.tvar);
            continue;
        }
        ZobrazZpravu(castka.chyba);
        ui.PageControl1->setCurrentIndex(0);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    return true;
}

void THlavni::UpravCastku(QLineEdit* edit) {
    // Passing through the field changes nothing; a text that is no amount waits for the save.
    if (!edit->isModified()) return;
    const QLabel* popisek =
        edit == m_ui->Ed_celkem_k_uhrade ? m_ui->La_celkem_k_uhrade : m_ui->La_uhrada_vych_mena;
    const CastkaPole castka = PrectiCastkuPole(popisek->text(), edit->text(), true);
    if (castka.chyba.isEmpty() && castka.tvar != edit->text()) edit->setText(castka.tvar);
}

QLineEdit* THlavni::TextovePole(PoleFaktury pole) const {
    const Ui::THlavni& ui = *m_ui;
    switch (pole) {
    case PoleFaktury::cislo:
        return ui.Ed_cislo;
    case PoleFaktury::variabilni_symbol:
        return ui.Ed_variabilni_symbol;
    case PoleFaktury::objednavka:
        return ui.Ed_objednavka;
    case PoleFaktury::mena:
        return ui.Ed_mena;
    case PoleFaktury::odberatel:
        return ui.Ed_odberatel;
    case PoleFaktury::provozovna:
        return ui.Ed_provozovna;
    case PoleFaktury::ulice:
        return ui.Ed_ulice;
    case PoleFaktury::psc:
        return ui.Ed_psc;
    case PoleFaktury::mesto:
        return ui.Ed_mesto;
    case PoleFaktury::stat:
        return ui.Ed_stat;
    case PoleFaktury::ico:
        return ui.Ed_ico;
    case PoleFaktury::dic:
        return ui.Ed_dic;
    case PoleFaktury::prijemce:
        return ui.Ed_prijemce;
    case PoleFaktury::misto_vyskladneni:
        return ui.Ed_misto_vyskladneni;
    case PoleFaktury::predmet:
        return ui.Ed_predmet;
    case PoleFaktury::text:
        return ui.Ed_text;
    case PoleFaktury::celkem_k_uhrade:
        return ui.Ed_celkem_k_uhrade;
    case PoleFaktury::uhrada_vych_mena:
        return ui.Ed_uhrada_vych_mena;
    default:
        return nullptr;
    }
}

TVyberData* THlavni::DatumovePole(PoleFaktury pole) const {
    const Ui::THlavni& ui = *m_ui;
    switch (pole) {
    case PoleFaktury::datum_vystaveni:
        return ui.Da_datum_vystaveni;
    case PoleFaktury::datum_zdan_plneni:
        return ui.Da_datum_zdan_plneni;
    case PoleFaktury::datum_splatnosti:
        return ui.Da_datum_splatnosti;
    case PoleFaktury::datum_uhrady:
        return ui.Da_datum_uhrady;
    default:
        return nullptr;
    }
}

QSpinBox* THlavni::SazbovePole(PoleFaktury pole) const {
    switch (pole) {
    case PoleFaktury::sazba_dph_zakl:
        return m_ui->Ed_SazbaDPHZakl;
    case PoleFaktury::sazba_dph_sniz:
        return m_ui->Ed_SazbaDPHSniz;
    default:
        return nullptr;
    }
}

SnimekFaktury THlavni::SnimekEditoru() const {
    const Ui::THlavni& ui = *m_ui;
    SnimekFaktury s;
    s.cislo = ui.Ed_cislo->text();
    s.variabilni_symbol = ui.Ed_variabilni_symbol->text();
    s.objednavka = ui.Ed_objednavka->text();
    s.datum_vystaveni = ui.Da_datum_vystaveni->Datum();
    s.datum_zdan_plneni = ui.Da_datum_zdan_plneni->Datum();
    s.datum_splatnosti = ui.Da_datum_splatnosti->Datum();
    s.forma_uhrady = ui.CB_forma_uhrady->currentText();
    s.mena = ui.Ed_mena->text();
    s.sazba_dph_zakl = ui.Ed_SazbaDPHZakl->value();
    s.sazba_dph_sniz = ui.Ed_SazbaDPHSniz->value();
    s.zaokrouhlovat = ui.ChBox_ZaokrouhlovatCenuKUhrade->isChecked();
    s.odberatel = ui.Ed_odberatel->text();
    s.provozovna = ui.Ed_provozovna->text();
    s.ulice = ui.Ed_ulice->text();
    s.psc = ui.Ed_psc->text();
    s.mesto = ui.Ed_mesto->text();
    s.stat = ui.Ed_stat->text();
    s.ico = ui.Ed_ico->text();
    s.dic = ui.Ed_dic->text();
    s.prijemce = ui.Ed_prijemce->text();
    s.misto_vyskladneni = ui.Ed_misto_vyskladneni->text();
    for (int radek = 1; radek <= PocetRadkuPolozek; ++radek)
        for (int sl = 1; sl <= PocetSloupcuPolozek; ++sl)
            s.polozky[radek - 1][sl - 1] = BunkaPolozky(sl, radek);
    for (int radek = 1; radek <= PocetRadkuRekapitulace; ++radek)
        for (int sl = 0; sl < PocetSloupcuRekapitulace; ++sl)
            s.rekapitulace[radek - 1][sl] = BunkaRekapitulace(sl, radek);
    s.predmet = ui.Ed_predmet->text();
    s.text = ui.Ed_text->text();
    s.celkem_k_uhrade = ui.Ed_celkem_k_uhrade->text();
    s.datum_uhrady = ui.Da_datum_uhrady->Datum();
    s.uhrada_vych_mena = ui.Ed_uhrada_vych_mena->text();
    return s;
}

EditorFaktury& THlavni::Editor() {
    return *m_editor;
}

QString THlavni::BunkaPolozky(int sloupec, int radek) const {
    return Bunka(m_ui->Grid, sloupec, radek, 1, "mřížky položek")->text();
}

void THlavni::NastavBunkuPolozky(int sloupec, int radek, const QString& text) {
    Bunka(m_ui->Grid, sloupec, radek, 1, "mřížky položek")->setText(text);
}

QString THlavni::BunkaRekapitulace(int sloupec, int radek) const {
    return Bunka(m_ui->GridRekapitulace, sloupec, radek, 0, "rekapitulace")->text();
}

void THlavni::NastavBunkuRekapitulace(int sloupec, int radek, const QString& text) {
    Bunka(m_ui->GridRekapitulace, sloupec, radek, 0, "rekapitulace")->setText(text);
}
