/*
 * Builds the dialog for choosing an archived invoice of one period as a template. The constructor
 * wires OK and Storno, hands the period combo box and the filter edit to TSeznamZObdobi, then
 * calls FormCreate. FormCreate sets the grid columns and field definitions, fills the periods and
 * runs CBox_RokSelect under SpustObsluhu. Reading the rows and the per-row filter rule are
 * delegated to otevrit_fkt_f. DataSource1DataChange keeps the counter, `soubor` and the OK button
 * in step with the current row.
 */
#include "archive/otevrit_fkt_f.h"

#include "archive/otevrit_cteni.h"
#include "archive/seznamy.h"
#include "dialogs/chyby.h"
#include "ui_otevrit_fkt_f.h"

Totevrit_fkt::Totevrit_fkt(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi)
    : TSeznamZObdobi(owner, slozkaProgramu, obdobi)
    , m_ui(new Ui::Totevrit_fkt) {
    m_ui->setupUi(this);
    setFixedSize(820, 532);
    connect(m_ui->Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
    PripojObdobiAFiltr(m_ui->CBox_Rok, m_ui->Ed_Filtr);
    FormCreate();
    m_ui->CBox_Rok->setFocus();
}

Totevrit_fkt::~Totevrit_fkt() = default;

QString Totevrit_fkt::CBox_RokText() const {
    return m_ui->CBox_Rok->currentText();
}

void Totevrit_fkt::FormCreate() {
    setWindowTitle("Vybrat fakturu z archivu");
    PripojMrizku(m_ui->DBGrid1, otevrit_f::Sloupce());
    DefinicePoli = otevrit_f::DefinicePoli();
    // OK starts disabled and is enabled by DataSource1DataChange only once the table holds at
    // least one row.
    m_ui->Tl_Ok->setEnabled(false);
    NaplnObdobi();
    // An unreadable file is shown by the error dialog; the list then opens with the rows read
    // before it.
    SpustObsluhu([this] { CBox_RokSelect(); });
}

void Totevrit_fkt::DataSource1DataChange() {
    m_ui->La_Pocitadlo->setText(Pocitadlo());
    // With no current row `soubor` is reset to empty, so a stale name from an earlier period
    // cannot survive a reload.
    soubor = MDataset1.currentRow() >= 0 ? MDataset1.value("soubor").toString() : QString();
    m_ui->Tl_Ok->setEnabled(MDataset1.recordCount() > 0);
}

void Totevrit_fkt::NaplnTabulku(const QString& rok) {
    otevrit_fkt_f::NaplnTabulku(MDataset1, m_slozkaProgramu, rok);
}

bool Totevrit_fkt::ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) const {
    return otevrit_fkt_f::ProchaziRadek(tabulka, radek, filtr);
}
