#include "printing/modul_fr_dm.h"

#include "app/hlavni_f.h"
#include "archive/memtable.h"
#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "report/report_host.h"
#include "report/report_localization.h"

#include <QCoreApplication>

Tmodul_fr* modul_fr = nullptr;

void PripojReportKProgramu() {
    ReportHost::set({
        [](QDialog& okno) { return Interakce::Spust(okno); },
        [](const std::function<void()>& obsluha) { SpustObsluhu(obsluha); },
        [](const QString& zprava) { ZobrazZpravu(zprava); },
        [](const QString& titulek, const QString& otazka, bool sZrusenim) {
            // Yes/No with the warning icon, Yes/No/Cancel with the question icon.
            // The answers in the language of the designer's and the preview's texts.
            const QStringList tlacitka = {ReportLocalization::text("yes"), ReportLocalization::text("no"),
                                          ReportLocalization::text("cancel")};
            switch (ZobrazDotaz(titulek, otazka, sZrusenim ? 3 : 2, tlacitka)) {
            case OdpovedAno:
                return ReportHost::Answer::Yes;
            case OdpovedNe:
                return ReportHost::Answer::No;
            default:
                return ReportHost::Answer::Cancel;
            }
        },
    });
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
    // 6: what the PDF export writes into the document and offers as its name.
    PdfExportOptions& pdf = frxReport1.pdfExport();
    pdf.title = QCoreApplication::applicationName();
    pdf.author.clear();
    pdf.producer = QString::fromUtf8(VyrobceProgramu);
    pdf.creator = QCoreApplication::applicationName();
    pdf.fileName = QStringLiteral("nový soubor");
    pdf.overwritePrompt = true;
}
