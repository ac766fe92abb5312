/*
 * Shared base of dialogs that list one period chosen in a combo box and narrowed by a filter edit.
 * Choosing a period leads to NactiRok, which rebuilds the table from DefinicePoli and lets the
 * derived NaplnTabulku fill it. The table's filter callback asks the derived ProchaziRadek, using
 * the edit's current text. PripojObdobiAFiltr must run before any other member, because they all
 * use m_rok and m_filtr.
 */
#include "archive/seznam_z_obdobi.h"

#include "archive/seznamy.h"
#include "dialogs/chyby.h"

#include <QComboBox>
#include <QLineEdit>

TSeznamZObdobi::TSeznamZObdobi(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi)
    : TSeznamovyDialog(owner)
    , m_slozkaProgramu(slozkaProgramu)
    , m_obdobi(obdobi) {}

void TSeznamZObdobi::PripojObdobiAFiltr(QComboBox* CBox_Rok, QLineEdit* Ed_Filtr) {
    m_rok = CBox_Rok;
    m_filtr = Ed_Filtr;
    connect(m_rok, &QComboBox::activated, this, [this] { SpustObsluhu([this] { CBox_RokSelect(); }); });
    connect(m_filtr, &QLineEdit::textChanged, this, [this] { SpustObsluhu([this] { Ed_FiltrChange(); }); });
    // The callback reads the edit's text on every call, so it always uses the text that is in the
    // edit at that moment.
    MDataset1.setFilterCallback([this](const MemTable& tabulka, int radek) {
        return ProchaziRadek(tabulka, radek, m_filtr->text());
    });
}

void TSeznamZObdobi::NaplnObdobi() {
    m_rok->clear();
    // The periods are added in reverse: {"2024", "2025"} puts 2025 at index 0 and 2024 below it.
    for (auto it = m_obdobi.crbegin(); it != m_obdobi.crend(); ++it) m_rok->addItem(*it);
    if (m_rok->count() > 0) m_rok->setCurrentIndex(0);
}

void TSeznamZObdobi::FormClose() {
    TSeznamovyDialog::FormClose();
    // The definitions are cleared only after the base class has closed the table.
    DefinicePoli.clear();
}

void TSeznamZObdobi::CBox_RokSelect() {
    NactiRok(m_rok->currentText());
}

void TSeznamZObdobi::Ed_FiltrChange() {
    // The filter flag is set before the table is reopened, so the reopened table runs with the new
    // setting.
    MDataset1.setFiltered(FiltrJeZapnuty(m_filtr->text()));
    MDataset1.close();
    MDataset1.open();
}

void TSeznamZObdobi::NactiRok(const QString& rok) {
    // A new period always starts unfiltered.
    m_filtr->setText(QString());
    MDataset1.clear();
    MDataset1.close();
    MDataset1.setFieldDefs(DefinicePoli);
    MDataset1.createTable();
    MDataset1.open();
    // The guard lives until NactiRok returns, so it covers the whole scan.
    const ControlsDisabled bezPrekreslovani(MDataset1);
    NaplnTabulku(rok);
}
