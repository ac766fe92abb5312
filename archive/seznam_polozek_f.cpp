#include "archive/seznam_polozek_f.h"

#include "archive/seznam_polozek_cteni.h"
#include "archive/seznamy.h"
#include "dialogs/chyby.h"
#include "ui_seznam_polozek_f.h"

Tseznam_polozek::Tseznam_polozek(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi)
    : TSeznamovyDialog(owner)
    , m_ui(new Ui::Tseznam_polozek)
    , m_slozkaProgramu(slozkaProgramu)
    , m_obdobi(obdobi) {
    m_ui->setupUi(this);
    setFixedSize(597, 532);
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

Tseznam_polozek::~Tseznam_polozek() = default;

void Tseznam_polozek::FormCreate() {
    m_ui->La_Pocitadlo->setText(TextPocitadla(0, 0));
    PripojMrizku(m_ui->DBGrid1, seznam_polozek_f::Sloupce());
    DefinicePoli = seznam_polozek_f::DefinicePoli();
    m_ui->Tl_Ok->setEnabled(false);
    m_ui->CBox_Rok->clear();
    for (auto it = m_obdobi.crbegin(); it != m_obdobi.crend(); ++it) m_ui->CBox_Rok->addItem(*it);
    if (m_ui->CBox_Rok->count() > 0) m_ui->CBox_Rok->setCurrentIndex(0);
    // An unreadable file is shown by the error dialog; the list then opens empty, since the
    // items are listed only after every file of the period has been read.
    SpustObsluhu([this] { CBox_RokSelect(); });
}

void Tseznam_polozek::FormClose() {
    TSeznamovyDialog::FormClose();
    DefinicePoli.clear();
}

void Tseznam_polozek::DataSource1DataChange() {
    m_ui->La_Pocitadlo->setText(Pocitadlo());
    const bool radek = MDataset1.currentRow() >= 0;
    polozka = radek ? MDataset1.value("polozka").toString() : QString();
    mj = radek ? MDataset1.value("mj").toString() : QString();
    cena_mj = radek ? MDataset1.value("cena_mj").toDouble() : 0;
    m_ui->Tl_Ok->setEnabled(MDataset1.recordCount() > 0);
}

void Tseznam_polozek::CBox_RokSelect() {
    NactiRok(m_ui->CBox_Rok->currentText());
}

void Tseznam_polozek::Ed_FiltrChange() {
    MDataset1.setFiltered(FiltrJeZapnuty(m_ui->Ed_Filtr->text()));
    MDataset1.close();
    MDataset1.open();
}

bool Tseznam_polozek::MDataset1FilterRecord(const MemTable& tabulka, int radek) const {
    return seznam_polozek_f::ProchaziRadek(tabulka, radek, m_ui->Ed_Filtr->text());
}

void Tseznam_polozek::NactiRok(const QString& rok) {
    // A new period always starts unfiltered.
    m_ui->Ed_Filtr->setText(QString());
    MDataset1.clear();
    MDataset1.close();
    MDataset1.setFieldDefs(DefinicePoli);
    MDataset1.createTable();
    MDataset1.open();
    const ControlsDisabled bezPrekreslovani(MDataset1);
    seznam_polozek_f::NaplnTabulku(MDataset1, m_slozkaProgramu, rok);
}
