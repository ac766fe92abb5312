#include "archive/otevrit_f.h"

#include "archive/otevrit_cteni.h"
#include "dialogs/chyby.h"
#include "ui_otevrit_f.h"

Totevrit::Totevrit(QWidget* owner, const QString& slozkaProgramu, int aktualniRok)
    : TSeznamovyDialog(owner)
    , m_ui(new Ui::Totevrit)
    , m_slozkaProgramu(slozkaProgramu)
    , m_aktualniRok(aktualniRok) {
    m_ui->setupUi(this);
    setFixedSize(820, 532);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    connect(m_ui->Tl_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->Tl_Storno, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
    m_ui->DBGrid1->setFocus();
}

Totevrit::~Totevrit() = default;

void Totevrit::FormCreate() {
    setWindowTitle("Otevřít fakturu - rok " + QString::number(m_aktualniRok));
    PripojMrizku(m_ui->DBGrid1, otevrit_f::Sloupce());
    MDataset1.setFieldDefs(otevrit_f::DefinicePoli());
    MDataset1.createTable();
    MDataset1.open();
    // An unreadable file is shown by the error dialog; the list then opens with the rows read
    // before it.
    // The steps after a failed scan are skipped, so OK then keeps the state of the layout.
    bool naceteno = false;
    SpustObsluhu([&] {
        NactiRok(QString::number(m_aktualniRok));
        naceteno = true;
    });
    if (naceteno) m_ui->Tl_Ok->setEnabled(MDataset1.recordCount() > 0);
}

void Totevrit::DataSource1DataChange() {
    m_ui->La_Pocitadlo->setText(Pocitadlo());
    soubor = MDataset1.currentRow() >= 0 ? MDataset1.value("soubor").toString() : QString();
}

void Totevrit::NactiRok(const QString& rok) {
    const ControlsDisabled bezPrekreslovani(MDataset1);
    otevrit_f::NaplnTabulku(MDataset1, m_slozkaProgramu, rok);
}
