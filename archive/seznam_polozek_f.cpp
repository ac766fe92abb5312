/*
 * Builds the item catalogue dialog and fills it with the newest period as it opens. The
 * constructor sets up the layout and the OK and Storno buttons, then hooks up the period box and
 * the filter edit, then calls FormCreate. FormCreate sets up the grid and field definitions and
 * loads the first period. After every change of the table or of the current row,
 * DataSource1DataChange copies the current row into the public fields. The two overrides pass the
 * base class's scan and row filter on to seznam_polozek_f.
 */
#include "archive/seznam_polozek_f.h"

#include "archive/seznam_polozek_cteni.h"
#include "archive/seznamy.h"
#include "dialogs/chyby.h"
#include "ui_seznam_polozek_f.h"

Tseznam_polozek::Tseznam_polozek(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi)
    : TSeznamZObdobi(owner, slozkaProgramu, obdobi)
    , m_ui(new Ui::Tseznam_polozek) {
    m_ui->setupUi(this);
    // This is a fixed size, but PripojMrizku may still widen it to the layout's minimum width.
    setFixedSize(597, 532);
    connect(m_ui->Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
    // This call must come before FormCreate, since NaplnObdobi and CBox_RokSelect use the combo
    // box and the edit that it stores.
    PripojObdobiAFiltr(m_ui->CBox_Rok, m_ui->Ed_Filtr);
    FormCreate();
    m_ui->CBox_Rok->setFocus();
}

Tseznam_polozek::~Tseznam_polozek() = default;

void Tseznam_polozek::FormCreate() {
    m_ui->La_Pocitadlo->setText(TextPocitadla(0, 0));
    PripojMrizku(m_ui->DBGrid1, seznam_polozek_f::Sloupce());
    // The field definitions must be set before CBox_RokSelect runs, because NactiRok builds the
    // table from them.
    DefinicePoli = seznam_polozek_f::DefinicePoli();
    // OK stays disabled until DataSource1DataChange finds at least one row.
    m_ui->Tl_Ok->setEnabled(false);
    NaplnObdobi();
    // An unreadable file is shown by the error dialog; the list then opens empty, since the
    // items are listed only after every file of the period has been read.
    SpustObsluhu([this] { CBox_RokSelect(); });
}

void Tseznam_polozek::DataSource1DataChange() {
    m_ui->La_Pocitadlo->setText(Pocitadlo());
    // A negative currentRow means no row is current; the fields then become empty texts and 0.
    const bool radek = MDataset1.currentRow() >= 0;
    polozka = radek ? MDataset1.value("polozka").toString() : QString();
    mj = radek ? MDataset1.value("mj").toString() : QString();
    cena_mj = radek ? MDataset1.value("cena_mj").toDouble() : 0;
    m_ui->Tl_Ok->setEnabled(MDataset1.recordCount() > 0);
}

void Tseznam_polozek::NaplnTabulku(const QString& rok) {
    seznam_polozek_f::NaplnTabulku(MDataset1, m_slozkaProgramu, rok);
}

bool Tseznam_polozek::ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) const {
    return seznam_polozek_f::ProchaziRadek(tabulka, radek, filtr);
}
