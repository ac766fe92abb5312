/*
 * Edits one invoice item row in a fixed-size dialog. NactiRadek fills the fields and takes two
 * snapshots of them: m_otevreny for JeRadekZmenen, and m_poVypoctu for deciding whether saving
 * must compute first. Every button, menu item and filtered event runs its handler through
 * SpustObsluhu, so an exception reaches the error dialog instead of Qt. A calculation returns a
 * VysledekEditace: Zastav reports it when it did not go through, and otherwise Zapis writes it and
 * refreshes m_poVypoctu. Every close ends in done, which asks FormCloseQuery, and through it
 * PripravUlozeni, whether the dialog may close.
 */
#include "dialogs/editace_polozky_f.h"

#include "archive/seznam_polozek_f.h"
#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/sluzby_dialogy.h"
#include "dialogs/zpravy.h"
#include "invoice/funkce.h"
#include "invoice/typy_plneni.h"
#include "ui_editace_polozky_f.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>

namespace {

// The fields that only the program writes.
void JenProCteni(QLineEdit* pole) {
    // The grey base sets the computed fields apart from the ones the user types into, besides
    // making them read-only.
    pole->setReadOnly(true);
    QPalette paleta = pole->palette();
    paleta.setColor(QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    pole->setPalette(paleta);
}

// Space, Enter, F4 and Alt+Down open a list wherever the desktop offers one.
bool OtviraNabidku(const QKeyEvent& klavesa) {
    // The keypad flag is masked out so that Enter on the numeric keypad counts like Return; any
    // other modifier must match exactly, so Shift+Space or Ctrl+F4 returns false.
    const Qt::KeyboardModifiers modifikatory = klavesa.modifiers() & ~Qt::KeypadModifier;
    switch (klavesa.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        return modifikatory == Qt::NoModifier;
    case Qt::Key_Down:
        return modifikatory == Qt::AltModifier;
    default:
        return false;
    }
}

} // namespace

Teditace_polozky::Teditace_polozky(QWidget* owner)
    : QDialog(owner)
    , m_ui(new Ui::Teditace_polozky) {
    Ui::Teditace_polozky& ui = *m_ui;
    ui.setupUi(this);
    // CustomizeWindowHint with only these hints leaves out the minimise and maximise buttons; with
    // setFixedSize the dialog cannot be resized either.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(523, 339);

    const QStyle* styl = style();
    ui.SB_VybratVzorOdberatele->setIcon(styl->standardIcon(QStyle::SP_FileDialogContentsView));
    ui.SB_MenuDPH->setIcon(styl->standardIcon(QStyle::SP_ArrowDown));
    ui.Tl_Vypocet->setIcon(styl->standardIcon(QStyle::SP_DialogApplyButton));
    ui.Tl_VypocetShora->setIcon(styl->standardIcon(QStyle::SP_ArrowUp));
    ui.Tl_Ok->setIcon(styl->standardIcon(QStyle::SP_DialogSaveButton));
    ui.Tl_Storno->setIcon(styl->standardIcon(QStyle::SP_DialogCancelButton));
    // Enter anywhere calculates; it never saves.
    ui.Tl_Vypocet->setDefault(true);

    for (QLineEdit* pole :
         {ui.Ed_DPH_sazba, ui.Ed_PopiskaPlneni, ui.Ed_CenaCelkem, ui.Ed_DPH_castka, ui.Ed_CenaVcetneDPH})
        JenProCteni(pole);
    // The code of the supply type is kept in this hidden field and goes into cell 5 of the row;
    // the user sees only its description in Ed_PopiskaPlneni.
    ui.Ed_TypPlneni->setReadOnly(true);
    ui.Ed_TypPlneni->setVisible(false);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // One action per supply type, with its index 0 to 2 kept as data; MenuItem1Click and
    // SB_MenuDPHClick use that index into TypyPlneni. The texts are left empty here because
    // NastavPopiskyMenu writes them from the current rates.
    for (int t = 0; t < 3; ++t) {
        QAction* polozka = PopupMenu1->addAction(QString());
        polozka->setObjectName(QStringLiteral("MenuItem%1").arg(t + 1));
        polozka->setData(t);
        connect(polozka, &QAction::triggered, this,
                [this, polozka] { SpustObsluhu([this, polozka] { MenuItem1Click(polozka); }); });
    }
    NastavPopiskyMenu();

    // Turns a member function into a slot that runs it under SpustObsluhu, so that an exception
    // from any button handler is shown and never unwinds through Qt.
    const auto obsluha = [this](void (Teditace_polozky::*metoda)()) {
        return [this, metoda] { SpustObsluhu([this, metoda] { (this->*metoda)(); }); };
    };
    connect(ui.SB_MenuDPH, &QToolButton::clicked, this, obsluha(&Teditace_polozky::SB_MenuDPHClick));
    connect(ui.SB_VybratVzorOdberatele, &QToolButton::clicked, this,
            obsluha(&Teditace_polozky::SB_VybratVzorOdberateleClick));
    connect(ui.Tl_Vypocet, &QPushButton::clicked, this, obsluha(&Teditace_polozky::Tl_VypocetClick));
    connect(ui.Tl_VypocetShora, &QPushButton::clicked, this,
            obsluha(&Teditace_polozky::Tl_VypocetShoraClick));
    connect(ui.Tl_VyprazdnitCenoveUdaje, &QPushButton::clicked, this,
            obsluha(&Teditace_polozky::Tl_VyprazdnitCenoveUdajeClick));
    connect(ui.Tl_VyprazdnitVse, &QPushButton::clicked, this,
            obsluha(&Teditace_polozky::Tl_VyprazdnitVseClick));
    // Uložit and Storno only accept or reject; both end in done, where the checks run.
    connect(ui.Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
    // A click into the type's description or the rate offers the supply types too.
    ui.Ed_PopiskaPlneni->installEventFilter(this);
    ui.Ed_DPH_sazba->installEventFilter(this);

    // Only MenuItem1Click, Zapis and Tl_VyprazdnitCenoveUdajeClick enable it again; loading a row
    // does not.
    ui.Tl_Ok->setEnabled(false);
    ui.Ed_OznaceniDodavky->setFocus();
}

Teditace_polozky::~Teditace_polozky() = default;

void Teditace_polozky::NactiRadek(const RadekPolozky& radek) {
    Ui::Teditace_polozky& ui = *m_ui;
    // Cells 0 to 8 go to the fields in the same order that Radek returns them, so a loaded row
    // reads back unchanged except for an empty rate.
    ui.Ed_OznaceniDodavky->setText(radek[0]);
    ui.Ed_MJ->setText(radek[1]);
    ui.Ed_PocetMJ->setText(radek[2]);
    ui.Ed_CenaMJ->setText(radek[3]);
    ui.Ed_CenaCelkem->setText(radek[4]);
    ui.Ed_TypPlneni->setText(radek[5]);
    // The description is derived from the type code and is not stored in the row; an empty code
    // leaves it empty.
    ui.Ed_PopiskaPlneni->setText(radek[5].isEmpty() ? QString() : PopisTypuPlneni(radek[5]));
    ui.Ed_DPH_sazba->setText(radek[6].isEmpty() ? QStringLiteral("0") : radek[6]);
    ui.Ed_DPH_castka->setText(radek[7]);
    ui.Ed_CenaVcetneDPH->setText(radek[8]);
    // Long texts show from their start.
    for (QLineEdit* pole : findChildren<QLineEdit*>()) pole->setCursorPosition(0);
    // A row opened from a file keeps its amounts unless its numbers or type are changed here,
    // even when they were written elsewhere.
    m_otevreny = Radek();
    // Both snapshots are taken from the fields after they are filled, so the "0" shown for an
    // empty rate does not make JeRadekZmenen report a change.
    m_poVypoctu = m_otevreny;
}

RadekPolozky Teditace_polozky::Radek() const {
    const Ui::Teditace_polozky& ui = *m_ui;
    return {ui.Ed_OznaceniDodavky->text(), ui.Ed_MJ->text(),         ui.Ed_PocetMJ->text(),
            ui.Ed_CenaMJ->text(),          ui.Ed_CenaCelkem->text(), ui.Ed_TypPlneni->text(),
            ui.Ed_DPH_sazba->text(),       ui.Ed_DPH_castka->text(), ui.Ed_CenaVcetneDPH->text()};
}

// Only the menu labels follow the new rates at once; the amounts already in the fields stay until
// the next calculation.
void Teditace_polozky::NastavSazby(int sazbaZakl, int sazbaSniz) {
    m_sazbaZakl = sazbaZakl;
    m_sazbaSniz = sazbaSniz;
    NastavPopiskyMenu();
}

void Teditace_polozky::NastavArchiv(const QString& slozkaProgramu, const QStringList& obdobi) {
    m_slozkaProgramu = slozkaProgramu;
    m_obdobi = obdobi;
}

void Teditace_polozky::NastavPopiskyMenu() {
    for (QAction* polozka : PopupMenu1->actions())
        polozka->setText(PopiskaTypuPlneni(polozka->data().toInt(), m_sazbaZakl, m_sazbaSniz));
}

bool Teditace_polozky::JeRadekZmenen() const {
    return Radek() != m_otevreny;
}

// The close check comes first and the number check runs only when it passes; either failure is
// shown as information and keeps the dialog open. When UlozeniPocita finds nothing to compute, the
// row is taken as it stands and no field is touched; otherwise Výpočet runs, and its failure is
// shown as a plain message.
bool Teditace_polozky::PripravUlozeni() {
    const QString pocet = m_ui->Ed_PocetMJ->text(), cena = m_ui->Ed_CenaMJ->text();
    VysledekEditace kontrola = KontrolaUlozeni(pocet, cena);
    if (kontrola.Probehl()) kontrola = KontrolaCisel(pocet, cena);
    if (Zastav(kontrola, true)) return false;
    if (!UlozeniPocita(Radek(), m_poVypoctu)) return true;
    const VysledekEditace v =
        VypoctiPolozku(pocet, cena, m_ui->Ed_TypPlneni->text(), m_sazbaZakl, m_sazbaSniz);
    if (Zastav(v, false)) return false;
    Zapis(v);
    return true;
}

void Teditace_polozky::done(int vysledek) {
    // CanClose starts false, so an exception thrown in FormCloseQuery also leaves the dialog open.
    bool CanClose = false;
    // A check that fails with an error keeps the dialog open, with the row as it was.
    SpustObsluhu([&] { FormCloseQuery(vysledek, CanClose); });
    if (CanClose) QDialog::done(vysledek);
}

void Teditace_polozky::FormCloseQuery(int vysledek, bool& CanClose) {
    // Only OK runs PripravUlozeni; every other result runs just KontrolaUlozeni on the quantity
    // and the price.
    if (vysledek == QDialog::Accepted) {
        CanClose = PripravUlozeni();
        return;
    }
    // Every way of closing is checked, Storno and the close box too; the numbers only when the
    // row is saved, since Storno throws the texts away.
    CanClose = !Zastav(KontrolaUlozeni(m_ui->Ed_PocetMJ->text(), m_ui->Ed_CenaMJ->text()), true);
}

bool Teditace_polozky::eventFilter(QObject* objekt, QEvent* udalost) {
    // The supply type by keyboard alone: Tab reaches its field, and the keys that open a list
    // elsewhere open the menu of the types (Enter too: in this field it chooses, not calculates).
    if (objekt == m_ui->Ed_PopiskaPlneni && udalost->type() == QEvent::KeyPress &&
        OtviraNabidku(*static_cast<QKeyEvent*>(udalost))) {
        SpustObsluhu([this] { SB_MenuDPHClick(); });
        return true;
    }
    // A left click opens the menu but is still passed on, so the field also takes the click for
    // focus and cursor placement; only the key press above is consumed.
    if ((objekt == m_ui->Ed_PopiskaPlneni || objekt == m_ui->Ed_DPH_sazba) &&
        udalost->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(udalost)->button() == Qt::LeftButton)
        SpustObsluhu([this] { SB_MenuDPHClick(); });
    return QDialog::eventFilter(objekt, udalost);
}

void Teditace_polozky::MenuItem1Click(QAction* polozka) {
    Ui::Teditace_polozky& ui = *m_ui;
    const int t = polozka->data().toInt();
    // The index comes from the action's data, which the constructor sets to 0, 1 or 2.
    const TItem& typ = TypyPlneni[t];
    ui.Ed_TypPlneni->setText(typ.Kod);
    ui.Ed_PopiskaPlneni->setText(typ.Popis);
    ui.Ed_PopiskaPlneni->setCursorPosition(0);
    // The rate follows from the code and the invoice's two rates through SazbaTypuPlneni.
    ui.Ed_DPH_sazba->setText(QString::number(SazbaTypuPlneni(typ.Kod, m_sazbaZakl, m_sazbaSniz)));
    // A row with its amounts filled follows the new type at once.
    if (!ui.Ed_CenaVcetneDPH->text().isEmpty()) Tl_VypocetClick();
    // Uložit is enabled even when the recalculation above stopped with a message.
    ui.Tl_Ok->setEnabled(true);
}

void Teditace_polozky::SB_MenuDPHClick() {
    const QPoint pole = m_ui->Ed_PopiskaPlneni->mapTo(this, QPoint(0, 0));
    // popup does not block, so the current type can be highlighted after it is shown. The position
    // is the field's offset inside the dialog added to the frame's top-left corner, plus a fixed
    // offset.
    PopupMenu1->popup(frameGeometry().topLeft() + pole + QPoint(4, 50));
    // The current type stands highlighted, so that the arrows go on from it.
    for (QAction* polozka : PopupMenu1->actions())
        if (TypyPlneni[polozka->data().toInt()].Kod == m_ui->Ed_TypPlneni->text())
            PopupMenu1->setActiveAction(polozka);
}

// The catalogue runs through Interakce::Spust, so a test script can answer it. On acceptance the
// name, unit and unit price come from the chosen item and the quantity is set to 1. The type and
// every computed field are cleared, so a type and a calculation are needed again; Uložit is not
// enabled here.
void Teditace_polozky::SB_VybratVzorOdberateleClick() {
    Ui::Teditace_polozky& ui = *m_ui;
    Tseznam_polozek katalog(this, m_slozkaProgramu, m_obdobi);
    katalog.setWindowTitle(QStringLiteral("Seznam položek"));
    if (Interakce::Spust(katalog) != QDialog::Accepted) return;
    ui.Ed_OznaceniDodavky->setText(katalog.polozka);
    ui.Ed_OznaceniDodavky->setCursorPosition(0);
    ui.Ed_MJ->setText(katalog.mj);
    ui.Ed_PocetMJ->setText(QStringLiteral("1"));
    ui.Ed_CenaMJ->setText(FormatujPocet(katalog.cena_mj));
    for (QLineEdit* pole : {ui.Ed_CenaCelkem, ui.Ed_TypPlneni, ui.Ed_PopiskaPlneni, ui.Ed_DPH_sazba,
                            ui.Ed_DPH_castka, ui.Ed_CenaVcetneDPH})
        pole->clear();
    ui.Ed_PocetMJ->setFocus();
}

// Computes forward from the quantity, the unit price and the type; a failure is shown as a plain
// message and puts the focus on its field.
void Teditace_polozky::Tl_VypocetClick() {
    const Ui::Teditace_polozky& ui = *m_ui;
    const VysledekEditace v = VypoctiPolozku(ui.Ed_PocetMJ->text(), ui.Ed_CenaMJ->text(),
                                             ui.Ed_TypPlneni->text(), m_sazbaZakl, m_sazbaSniz);
    if (Zastav(v, false)) return;
    Zapis(v);
}

void Teditace_polozky::Tl_VypocetShoraClick() {
    Ui::Teditace_polozky& ui = *m_ui;
    const VysledekEditace kontrola = KontrolaVypoctuShora(ui.Ed_PocetMJ->text(), ui.Ed_TypPlneni->text());
    // An empty quantity gets its own handling; any other failure of the check goes through Zastav
    // below.
    if (!kontrola.Probehl() && ui.Ed_PocetMJ->text().isEmpty()) {
        // The quantity most often wanted, ready to be typed over; the user starts again.
        ZobrazZpravu(kontrola.zprava);
        ui.Ed_PocetMJ->setText(QStringLiteral("1"));
        ui.Ed_PocetMJ->selectAll();
        ui.Ed_PocetMJ->setFocus();
        return;
    }
    if (Zastav(kontrola, false)) return;
    // The prompt starts from the current final amount; a cancelled prompt changes nothing.
    double castka = TextNaCislo(ui.Ed_CenaVcetneDPH->text());
    // The prompt takes a digit more than a row does, so that an amount too large is refused with
    // a message instead of being cut to the bound while it is typed.
    const double mez = 10 * MezCastky - 0.01;
    if (!ZadejCislo(castka, -mez, mez, ui.Tl_VypocetShora->text(),
                    QStringLiteral("Zadejte konečnou částku.")))
        return;
    const VysledekEditace v =
        VypoctiPolozkuShora(ui.Ed_PocetMJ->text(), ui.Ed_TypPlneni->text(), m_sazbaZakl, m_sazbaSniz, castka);
    if (Zastav(v, false)) return;
    Zapis(v);
}

// Only the item's name is kept; the snapshots stay as they were, so the cleared row differs from
// both of them.
void Teditace_polozky::Tl_VyprazdnitCenoveUdajeClick() {
    Ui::Teditace_polozky& ui = *m_ui;
    for (QLineEdit* pole : {ui.Ed_MJ, ui.Ed_PocetMJ, ui.Ed_CenaMJ, ui.Ed_CenaCelkem, ui.Ed_TypPlneni,
                            ui.Ed_PopiskaPlneni, ui.Ed_DPH_sazba, ui.Ed_DPH_castka, ui.Ed_CenaVcetneDPH})
        pole->clear();
    ui.Tl_Ok->setEnabled(true);
}

void Teditace_polozky::Tl_VyprazdnitVseClick() {
    Tl_VyprazdnitCenoveUdajeClick();
    m_ui->Ed_OznaceniDodavky->clear();
}

bool Teditace_polozky::Zastav(const VysledekEditace& vysledek, bool informace) {
    // Only a result that did not go through shows a message; informace chooses between
    // ZobrazInformaci and ZobrazZpravu.
    if (vysledek.Probehl()) return false;
    if (informace)
        ZobrazInformaci(vysledek.zprava);
    else
        ZobrazZpravu(vysledek.zprava);
    // Only the quantity and the unit price can take the focus; PoleEditace::Zadne leaves it where
    // it is.
    if (QLineEdit* pole = Pole(vysledek.fokus)) pole->setFocus();
    return true;
}

void Teditace_polozky::Zapis(const VysledekEditace& vysledek) {
    Ui::Teditace_polozky& ui = *m_ui;
    // Only the six number fields are written; the name, the unit and the type stay as the user
    // left them.
    ui.Ed_PocetMJ->setText(vysledek.PocetMJ);
    ui.Ed_CenaMJ->setText(vysledek.CenaMJ);
    ui.Ed_CenaCelkem->setText(vysledek.CenaCelkem);
    ui.Ed_DPH_sazba->setText(vysledek.DPH_sazba);
    ui.Ed_DPH_castka->setText(vysledek.DPH_castka);
    ui.Ed_CenaVcetneDPH->setText(vysledek.CenaVcetneDPH);
    // The snapshot is taken after writing, so that saving right after a calculation does not
    // compute again.
    m_poVypoctu = Radek();
    ui.Tl_Ok->setEnabled(true);
}

// Maps the field named in a result to its line edit; Zadne gives nullptr.
QLineEdit* Teditace_polozky::Pole(PoleEditace pole) const {
    switch (pole) {
    case PoleEditace::PocetMJ:
        return m_ui->Ed_PocetMJ;
    case PoleEditace::CenaMJ:
        return m_ui->Ed_CenaMJ;
    case PoleEditace::Zadne:
        break;
    }
    return nullptr;
}
