#include "printing/modul_fr_dm.h"

#include "app/hlavni_f.h"
#include "archive/memtable.h"
#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "printing/report_localization.h"

#include <QCoreApplication>
#include <QFileDialog>

Tmodul_fr* modul_fr = nullptr;

DesignerAnswer OtazkaNavrhare(const QString& titulek, const QString& otazka, bool sezrusenim) {
    switch (ZobrazDotaz(titulek, otazka, sezrusenim ? 3 : 2)) {
    case OdpovedAno:
        return DesignerAnswer::Yes;
    case OdpovedNe:
        return DesignerAnswer::No;
    default:
        return sezrusenim ? DesignerAnswer::Cancel : DesignerAnswer::No;
    }
}

QString VyberSouboruNavrhare(const QString& titulek, const QString& filtr) {
    QFileDialog okno(nullptr, titulek, QString(), filtr);
    okno.setObjectName("VyberObrazku");
    okno.setFileMode(QFileDialog::ExistingFile);
    okno.setAcceptMode(QFileDialog::AcceptOpen);
    PripojKAktivnimuOknu(okno);
    if (Interakce::Spust(okno) != QDialog::Accepted || okno.selectedFiles().isEmpty()) return QString();
    return okno.selectedFiles().constFirst();
}

DatasetBridge::DatasetBridge(Report& report)
    : m_report(report) {}

DatasetBridge::~DatasetBridge() {
    setDataSet(nullptr);
}

void DatasetBridge::setDataSet(MemTable* table) {
    if (table && table == m_table) return;
    if (table && m_table)
        throw Chyba(QString("Datová sada „%1“ je již připojena k jiné tabulce.").arg(userName()));
    QObject::disconnect(m_destroyed);
    m_report.unbindDataset();
    m_adapter.reset();
    m_table = table;
    if (!table) return;
    m_adapter = std::make_unique<MemTableDataset>(*table);
    m_report.bindDataset(*m_adapter);
    m_destroyed = QObject::connect(table, &QObject::destroyed, [this] { setDataSet(nullptr); });
}

DatasetLease::DatasetLease(DatasetBridge& bridge, MemTable& table)
    : m_bridge(bridge)
    , m_table(&table) {
    m_bridge.setDataSet(&table);
}

DatasetLease::~DatasetLease() {
    if (m_bridge.dataSet() == m_table) m_bridge.setDataSet(nullptr);
}

Tmodul_fr::Tmodul_fr(const QString& slozkaProgramu, QObject* vlastnik)
    : QObject(vlastnik)
    , SlozkaProgramu(slozkaProgramu) {
    setObjectName("modul_fr");
    modul_fr = this;
    DataModuleCreate();
}

Tmodul_fr::~Tmodul_fr() {
    if (modul_fr == this) modul_fr = nullptr;
}

void Tmodul_fr::DataModuleCreate() {
    // 1: the program folder.
    if (SlozkaProgramu.isEmpty()) SlozkaProgramu = QCoreApplication::applicationDirPath();
    if (!SlozkaProgramu.endsWith('/')) SlozkaProgramu += '/';
    // 2: the report's own preferences. Each step reports its own failure, so that a broken file
    // leaves the module usable with the defaults.
    SpustObsluhu([this] { frxReport1.setSettingsFile(SlozkaProgramu + "FastReport.ini"); });
    // 3-5: the texts of the preview and the designer in the language of the settings.
    const QString jazyk = Hlavni ? Hlavni->Nastaveni().Jazyk : VychoziNastaveni().Jazyk;
    SpustObsluhu([&] {
        if (jazyk == QLatin1String("Czech")) {
            if (!ReportLocalization::load(SlozkaProgramu + "Lokalizace/Czech.xml"))
                ZobrazZpravu(QString::fromUtf8(ZpravaChybiCeskaLokalizace));
        } else if (jazyk == QLatin1String("Slovak")) {
            if (!ReportLocalization::load(SlozkaProgramu + "Lokalizace/Slovak.xml"))
                ZobrazZpravu(QString::fromUtf8(ZpravaChybiSlovenskaLokalizace));
        }
    });
    frxReport1.setDesignerQuestion(OtazkaNavrhare);
    frxReport1.setDesignerFileChooser(VyberSouboruNavrhare);
    // 6: what the PDF export writes into the document and offers as its name.
    PdfExportOptions& pdf = frxReport1.pdfExport();
    pdf.title = QCoreApplication::applicationName();
    pdf.author.clear();
    pdf.producer = QString::fromUtf8(VyrobceProgramu);
    pdf.creator = QCoreApplication::applicationName();
    pdf.fileName = QStringLiteral("nový soubor");
    pdf.overwritePrompt = true;
}
