#include "archive/otevrit_odber_f.h"

#include "archive/otevrit_odber_cteni.h"
#include "dialogs/chyby.h"
#include "ui_otevrit_odber_f.h"

Totevrit_odber::Totevrit_odber(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi)
    : TSeznamovyDialog(owner)
    , m_ui(new Ui::Totevrit_odber)
    , m_slozkaProgramu(slozkaProgramu)
    , m_obdobi(obdobi) {
    m_ui->setupUi(this);
    setFixedSize(696, 532);
    connect(m_ui->Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    m_ui->DBGrid1->setFocus();
}

Totevrit_odber::~Totevrit_odber() = default;

void Totevrit_odber::FormCreate() {
    setWindowTitle("Vybrat odběratele z archivu");
    MDataset1.setFieldDefs(otevrit_odber_f::DefinicePoli());
    MDataset1.createTable();
    MDataset1.open();
    PripojMrizku(m_ui->DBGrid1, otevrit_odber_f::Sloupce());
    // An unreadable file is shown by the error dialog; the list then opens empty, since the
    // customers are listed only after every file has been read.
    // The steps after a failed scan are skipped, so OK then keeps the state of the layout.
    bool naceteno = false;
    SpustObsluhu([&] {
        NactiOdberatele();
        naceteno = true;
    });
    if (naceteno) m_ui->Tl_Ok->setEnabled(MDataset1.recordCount() > 0);
}

void Totevrit_odber::DataSource1DataChange() {
    m_ui->La_Pocitadlo->setText(Pocitadlo());
    soubor = MDataset1.currentRow() >= 0 ? MDataset1.value("soubor").toString() : QString();
}

void Totevrit_odber::NactiOdberatele() {
    const ControlsDisabled bezPrekreslovani(MDataset1);
    otevrit_odber_f::NactiOdberatele(MDataset1, m_slozkaProgramu, m_obdobi);
}
