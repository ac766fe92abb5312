#include "archive/otevrit_fkt_f.h"

#include "archive/otevrit_cteni.h"
#include "archive/seznamy.h"
#include "dialogs/chyby.h"
#include "ui_otevrit_fkt_f.h"

Totevrit_fkt::Totevrit_fkt(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi)
    : TSeznamovyDialog(owner)
    , m_ui(new Ui::Totevrit_fkt)
    , m_slozkaProgramu(slozkaProgramu)
    , m_obdobi(obdobi) {
    m_ui->setupUi(this);
    setFixedSize(820, 532);
    connect(m_ui->Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ui->CBox_Rok, &QComboBox::activated, this,
            [this] { SpustObsluhu([this] { CBox_RokSelect(); }); });
    connect(m_ui->Ed_Filtr, &QLineEdit::textChanged, this,
            [this] { SpustObsluhu([this] { Ed_FiltrChange(); }); });
    MDataset1.setFilterCallback(
        [this](const MemTable& tabulka, int radek) { return MDataset1FilterRecord(tabulka, radek); });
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
    m_ui->Tl_Ok->setEnabled(false);
    m_ui->CBox_Rok->clear();
    for (auto it = m_obdobi.crbegin(); it != m_obdobi.crend(); ++it) m_ui->CBox_Rok->addItem(*it);
    if (m_ui->CBox_Rok->count() > 0) m_ui->CBox_Rok->setCurrentIndex(0);
    // An unreadable file is shown by the error dialog; the list then opens with the rows read
    // before it.
    SpustObsluhu([this] { CBox_RokSelect(); });
}

void Totevrit_fkt::FormClose() {
    TSeznamovyDialog::FormClose();
    DefinicePoli.clear();
}

void Totevrit_fkt::DataSource1DataChange() {
    m_ui->La_Pocitadlo->setText(Pocitadlo());
    soubor = MDataset1.currentRow() >= 0 ? MDataset1.value("soubor").toString() : QString();
    m_ui->Tl_Ok->setEnabled(MDataset1.recordCount() > 0);
}

void Totevrit_fkt::CBox_RokSelect() {
    NactiRok(m_ui->CBox_Rok->currentText());
}

void Totevrit_fkt::Ed_FiltrChange() {
    MDataset1.setFiltered(FiltrJeZapnuty(m_ui->Ed_Filtr->text()));
    MDataset1.close();
    MDataset1.open();
}

bool Totevrit_fkt::MDataset1FilterRecord(const MemTable& tabulka, int radek) const {
    return otevrit_fkt_f::ProchaziRadek(tabulka, radek, m_ui->Ed_Filtr->text());
}

void Totevrit_fkt::NactiRok(const QString& rok) {
    // A new period always starts unfiltered.
    m_ui->Ed_Filtr->setText(QString());
    MDataset1.clear();
    MDataset1.close();
    MDataset1.setFieldDefs(DefinicePoli);
    MDataset1.createTable();
    MDataset1.open();
    const ControlsDisabled bezPrekreslovani(MDataset1);
    otevrit_fkt_f::NaplnTabulku(MDataset1, m_slozkaProgramu, rok);
}
