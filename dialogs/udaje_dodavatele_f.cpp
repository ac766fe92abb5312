/*
 * Shows and edits the supplier's details. The table PoleDodavatele pairs each edit of the form
 * with the record field it holds. Napln copies record to edits and Udaje copies edits to a new
 * record, both by walking that table, so a field joins both directions through one entry. The
 * account and bank-code edits get input limits.
 */
#include "dialogs/udaje_dodavatele_f.h"

#include "app/omezeni_vstupu.h"
#include "ui_udaje_dodavatele_f.h"

#include <QStyle>
#include <array>

namespace {

// Each edit with the field of the record it holds.
using Pole = std::pair<QLineEdit * Ui::Tudaje_dodavatele::*, QString TDodavatel::*>;
// Sixteen pairs, each edit and each field once. A TDodavatel field not listed here is neither
// shown nor returned.
const std::array<Pole, 16> PoleDodavatele = {{
    {&Ui::Tudaje_dodavatele::Ed_Nazev, &TDodavatel::Nazev},
    {&Ui::Tudaje_dodavatele::Ed_Jmeno, &TDodavatel::Jmeno},
    {&Ui::Tudaje_dodavatele::Ed_Ulice, &TDodavatel::Ulice},
    {&Ui::Tudaje_dodavatele::Ed_Mesto, &TDodavatel::Mesto},
    {&Ui::Tudaje_dodavatele::Ed_ICO, &TDodavatel::ICO},
    {&Ui::Tudaje_dodavatele::Ed_DIC, &TDodavatel::DIC},
    {&Ui::Tudaje_dodavatele::Ed_Registrace, &TDodavatel::Registrace},
    {&Ui::Tudaje_dodavatele::Ed_Banka, &TDodavatel::Banka},
    {&Ui::Tudaje_dodavatele::Ed_Ucet, &TDodavatel::Ucet},
    {&Ui::Tudaje_dodavatele::Ed_SmerKod, &TDodavatel::SmerKod},
    {&Ui::Tudaje_dodavatele::Ed_BIC, &TDodavatel::BIC},
    {&Ui::Tudaje_dodavatele::Ed_Tel, &TDodavatel::Tel},
    {&Ui::Tudaje_dodavatele::Ed_Mobil, &TDodavatel::Mobil},
    {&Ui::Tudaje_dodavatele::Ed_Email, &TDodavatel::Email},
    {&Ui::Tudaje_dodavatele::Ed_WWW, &TDodavatel::WWW},
    {&Ui::Tudaje_dodavatele::Ed_Osoba, &TDodavatel::Osoba},
}};

} // namespace

Tudaje_dodavatele::Tudaje_dodavatele(QWidget* owner)
    : QDialog(owner)
    , m_ui(new Ui::Tudaje_dodavatele) {
    Ui::Tudaje_dodavatele& ui = *m_ui;
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(490, 485);
    ui.Tl_Ok->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui.Tl_Storno->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The prefix and the number, "19-2000145399": six digits, the dash and ten digits at most.
    new TOmezeniVstupu(ui.Ed_Ucet, 17, TOmezeniVstupu::CisloUctu);
    // The bank code takes up to 4 digits.
    new TOmezeniVstupu(ui.Ed_SmerKod, 4, TOmezeniVstupu::JenCislice);
    connect(ui.Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
}

Tudaje_dodavatele::~Tudaje_dodavatele() = default;

void Tudaje_dodavatele::Napln(const TDodavatel& dodavatel) {
    // Applies each member pointer to the form to reach the edit, and each field pointer to the
    // record to get its text.
    for (const Pole& p : PoleDodavatele) ((*m_ui).*p.first)->setText(dodavatel.*p.second);
}

TDodavatel Tudaje_dodavatele::Udaje() const {
    // Udaje starts from a default record, so a field outside the table keeps its default rather
    // than the value Napln was given.
    TDodavatel dodavatel;
    for (const Pole& p : PoleDodavatele) dodavatel.*p.second = ((*m_ui).*p.first)->text();
    return dodavatel;
}
