/*
 * The settings dialog's controls are filled by Napln and read back by Texty. Every user change to
 * an edit, the payment form or the rounding box goes through SpustObsluhu to a handler that
 * enables "Uložit". Napln must come after the constructor's connections, and it disables "Uložit"
 * itself as its last step. Every ending of the dialog passes through done, which closes it only
 * when FormCloseQuery allows.
 */
#include "dialogs/nastaveni_programu_f.h"

#include "app/omezeni_vstupu.h"
#include "dialogs/chyby.h"
#include "dialogs/zpravy.h"
#include "ui_nastaveni_programu_f.h"

#include <QStyle>
#include <array>
#include <utility>

Tnastaveni_programu::Tnastaveni_programu(QWidget* owner)
    : QDialog(owner)
    , m_ui(new Ui::Tnastaveni_programu) {
    Ui::Tnastaveni_programu& ui = *m_ui;
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(463, 331);
    ui.Tl_Ok->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui.Tl_Storno->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // The currency field takes up to 3 characters of any kind; the payment term and both VAT rates
    // take up to 2 digits each.
    new TOmezeniVstupu(ui.Ed_VychoziMena, 3, TOmezeniVstupu::LibovolneZnaky);
    new TOmezeniVstupu(ui.Ed_DobaSplatnosti, 2, TOmezeniVstupu::JenCislice);
    new TOmezeniVstupu(ui.Ed_SazbaDPHZakl, 2, TOmezeniVstupu::JenCislice);
    new TOmezeniVstupu(ui.Ed_SazbaDPHSniz, 2, TOmezeniVstupu::JenCislice);

    // The four edits share one handler, so a change in any of them enables saving.
    const auto zmena = [this] { SpustObsluhu([this] { Ed_VychoziMenaChange(); }); };
    for (QLineEdit* edit : {ui.Ed_VychoziMena, ui.Ed_DobaSplatnosti, ui.Ed_SazbaDPHZakl, ui.Ed_SazbaDPHSniz})
        connect(edit, &QLineEdit::textChanged, this, zmena);
    // activated fires only on a choice by the user, not on setCurrentIndex, whereas toggled below
    // also fires when Napln calls setChecked.
    connect(ui.CBox_FormaUhrady, &QComboBox::activated, this,
            [this] { SpustObsluhu([this] { CBox_FormaUhradySelect(); }); });
    connect(ui.ChBox_ZaokrouhlovatCenuKUhrade, &QCheckBox::toggled, this,
            [this] { SpustObsluhu([this] { ChBox_ZaokrouhlovatCenuKUhradeClick(); }); });
    connect(ui.Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
}

Tnastaveni_programu::~Tnastaveni_programu() = default;

void Tnastaveni_programu::Napln(const TextyNastaveni& t) {
    Ui::Tnastaveni_programu& ui = *m_ui;
    ui.Ed_VychoziMena->setText(t.VychoziMena);
    ui.CBox_FormaUhrady->clear();
    ui.CBox_FormaUhrady->addItem(QStringLiteral("PP"));
    ui.CBox_FormaUhrady->addItem(QStringLiteral("H"));
    // An index outside the items leaves the combo with no choice: a stored 2 with the two items
    // "PP" and "H" gives -1.
    ui.CBox_FormaUhrady->setCurrentIndex(
        t.FormaUhrady >= 0 && t.FormaUhrady < ui.CBox_FormaUhrady->count() ? t.FormaUhrady : -1);
    ui.Ed_SazbaDPHZakl->setText(t.SazbaDPHZakl);
    ui.Ed_SazbaDPHSniz->setText(t.SazbaDPHSniz);
    ui.Ed_DobaSplatnosti->setText(t.DobaSplatnosti);
    ui.ChBox_ZaokrouhlovatCenuKUhrade->setChecked(t.ZaokrouhlovatCenuKUhrade);
    // The filling itself raised the change events; only the user's changes count.
    ui.Tl_Ok->setEnabled(false);
}

TextyNastaveni Tnastaveni_programu::Texty() const {
    const Ui::Tnastaveni_programu& ui = *m_ui;
    TextyNastaveni t;
    t.VychoziMena = ui.Ed_VychoziMena->text();
    t.FormaUhrady = ui.CBox_FormaUhrady->currentIndex();
    t.DobaSplatnosti = ui.Ed_DobaSplatnosti->text();
    t.SazbaDPHZakl = ui.Ed_SazbaDPHZakl->text();
    t.SazbaDPHSniz = ui.Ed_SazbaDPHSniz->text();
    t.ZaokrouhlovatCenuKUhrade = ui.ChBox_ZaokrouhlovatCenuKUhrade->isChecked();
    return t;
}

bool Tnastaveni_programu::FormCloseQuery(int vysledek) {
    // Storno, Esc and the close box close the dialog without any check; only a confirmation
    // validates.
    if (vysledek != QDialog::Accepted) return true;
    Ui::Tnastaveni_programu& ui = *m_ui;
    struct Kolonka {
        QLineEdit* edit;
        QLabel* popisek;
        bool celeCislo;
    };
    const std::array<Kolonka, 4> kolonky = {{
        {ui.Ed_VychoziMena, ui.La_VychoziMena, false},
        {ui.Ed_DobaSplatnosti, ui.La_DobaSplatnosti, true},
        {ui.Ed_SazbaDPHZakl, ui.La_SazbaDPHZakl, true},
        {ui.Ed_SazbaDPHSniz, ui.La_SazbaDPHSniz, true},
    }};
    // The fields are checked in the table's order, and only the first faulty one is reported and
    // focused.
    for (const Kolonka& k : kolonky) {
        const QString chyba = ChybaKolonky(k.edit->text(), k.popisek->text(), k.celeCislo);
        if (chyba.isEmpty()) continue;
        ZobrazInformaci(chyba);
        k.edit->setFocus();
        return false;
    }
    return true;
}

void Tnastaveni_programu::done(int vysledek) {
    bool zavrit = false;
    // zavrit starts false, so the dialog stays open unless the check runs and returns true.
    SpustObsluhu([&] { zavrit = FormCloseQuery(vysledek); });
    if (zavrit) QDialog::done(vysledek);
}

void Tnastaveni_programu::Ed_VychoziMenaChange() {
    m_ui->Tl_Ok->setEnabled(true);
}

void Tnastaveni_programu::CBox_FormaUhradySelect() {
    m_ui->Tl_Ok->setEnabled(true);
}

void Tnastaveni_programu::ChBox_ZaokrouhlovatCenuKUhradeClick() {
    m_ui->Tl_Ok->setEnabled(true);
}
