/*
 * Tests the print module Tmodul_fr and the bridge that lends a MemTable to a report. TiskoveOkno
 * is given a settings text and exposes the module it creates, its folder and its report. Zaznamnik
 * collects the dialogs shown meanwhile, each with a name, title and text. Jazyk builds the
 * settings text that picks the language. The module tests check the localization loaded for each
 * language, the dialogs shown for missing or broken localization files, the PDF export and report
 * settings, and the global modul_fr pointer. The bridge tests check that DatasetLease attaches a
 * table for one job and detaches it when its scope ends.
 */
#include "tisk_pomoc.h"

#include "archive/memtable.h"
#include "invoice/chyba.h"
#include "printing/modul_fr_dm.h"
#include "report/report_localization.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace tisk_pomoc;

QByteArray Jazyk(const QByteArray& jazyk) {
    return "[Nastaveni]\nAktualniRok=2024\nJazyk=" + jazyk + "\n";
}

TEST(Tmodul_fr, LokalizacePodleJazykaNastaveni) {
    struct Pripad {
        const char* jazyk;
        const char* nactenyJazyk;
        const char* tisk; // the text of the print button after the module is created
    };
    // For each language the localization loads without any dialog, and the global modul_fr points
    // at the module just made.
    for (const Pripad& p : {Pripad{"Czech", "Czech", "Tisk"}, {"Slovak", "Slovak", "Tlač"}}) {
        BezLokalizace uklid;
        // The localization is global state, so each case resets it first; uklid, declared first,
        // is destroyed after the window and the recorder.
        ReportLocalization::reset();
        Zaznamnik zaznam;
        TiskoveOkno o(Jazyk(p.jazyk));
        EXPECT_TRUE(zaznam.okna.isEmpty()) << p.jazyk;
        EXPECT_EQ(ReportLocalization::language().toStdString(), p.nactenyJazyk);
        EXPECT_EQ(ReportLocalization::text("print").toStdString(), p.tisk);
        EXPECT_EQ(modul_fr, o.modul.get());
    }
}

TEST(Tmodul_fr, ChybejiciSouborLokalizaceOhlasiZprava) {
    struct Pripad {
        const char* jazyk;
        const char* zprava;
    };
    for (const Pripad& p :
         {Pripad{"Czech", "Nebyl nalezen soubor pro lokalizaci programu do českého jazyka!"},
          {"Slovak", "Nebol nájdený súbor pre lokalizáciu programu do slovenského jazyka!"}}) {
        BezLokalizace uklid;
        ReportLocalization::reset();
        Zaznamnik zaznam;
        // With false as the second argument, the module shows exactly one dialog, named Zprava,
        // whose text is in the chosen language.
        TiskoveOkno o(Jazyk(p.jazyk), false);
        ASSERT_EQ(zaznam.okna.size(), 1) << p.jazyk;
        EXPECT_EQ(zaznam.okna[0].jmeno, "Zprava");
        EXPECT_EQ(zaznam.okna[0].titulek, "Tarvolin");
        EXPECT_EQ(zaznam.okna[0].text.toStdString(), p.zprava);
        // The built-in texts stay.
        EXPECT_EQ(ReportLocalization::language(), "Czech");
        EXPECT_EQ(ReportLocalization::text("print"), "Tisk");
        // The rest of the set-up is done all the same.
        EXPECT_EQ(o.report().pdfExport().fileName, "nový soubor");
    }
}

TEST(Tmodul_fr, JinyJazykBezLokalizaceIBezZpravy) {
    // Only the exact names Czech and Slovak select a localization. 'czech' differs in case, and
    // other names fall back to the built-in Czech texts without a dialog.
    for (const char* jazyk : {"czech", "English", "Klingon"}) {
        BezLokalizace uklid;
        ReportLocalization::reset();
        Zaznamnik zaznam;
        TiskoveOkno o(Jazyk(jazyk));
        EXPECT_TRUE(zaznam.okna.isEmpty()) << jazyk;
        EXPECT_EQ(ReportLocalization::language(), "Czech");
        EXPECT_EQ(ReportLocalization::text("print"), "Tisk");
    }
}

TEST(Tmodul_fr, PoskozenySouborLokalizaceJeChybaAModulZustanePouzitelny) {
    Okno o(Jazyk("Slovak"));
    // A truncated XML file is written where the module looks for the Slovak localization.
    QDir().mkpath(o.slozka.path() + "/Lokalizace");
    QFile f(o.slozka.path() + "/Lokalizace/Slovak.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<localization><text>");
    f.close();
    BezLokalizace uklid;
    Zaznamnik zaznam;
    Tmodul_fr modul(o.slozka.path());
    // The broken file yields one error dialog that names the file, and construction still
    // completes with the PDF export set up.
    ASSERT_EQ(zaznam.jmena(), QStringList{"ChybovyDialog"});
    EXPECT_TRUE(zaznam.okna[0].text.contains("Slovak.xml")) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(modul.frxReport1.pdfExport().title, "Tarvolin");
}

TEST(Tmodul_fr, NastaveniSestavyAExportuPDF) {
    TiskoveOkno o;
    // Slozka returns the folder with a trailing slash; the report settings ini lives in the same
    // folder.
    EXPECT_EQ(o.modul->Slozka(), o.slozka.path() + "/");
    EXPECT_EQ(o.report().settings().file(), o.slozka.path() + "/FastReport.ini");
    const PdfExportOptions& pdf = o.report().pdfExport();
    // The PDF title follows the application name.
    EXPECT_EQ(pdf.title, QCoreApplication::applicationName());
    EXPECT_EQ(pdf.title, "Tarvolin");
    EXPECT_EQ(pdf.author, "");
    EXPECT_EQ(pdf.producer, "Vývojáři programu Tarvolin");
    EXPECT_EQ(pdf.fileName, "nový soubor");
    EXPECT_TRUE(pdf.overwritePrompt);
    EXPECT_EQ(o.modul->frxDBDataset1.userName(), "frxDBDataset1");
    // The dataset component starts with no table attached.
    EXPECT_EQ(o.modul->frxDBDataset1.dataSet(), nullptr);
}

TEST(Tmodul_fr, PredvolbySestavyVSouboruFastReportIni) {
    TiskoveOkno o;
    // The ini file is written before a second module is built, which shows that the module reads
    // report presets from it when it is constructed.
    QFile f(o.cesta("FastReport.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Preview]\nZoom=150\n");
    f.close();
    Tmodul_fr druhy(o.slozka.path());
    // 100 is the fallback for a missing key; the file's 150 is returned instead.
    EXPECT_EQ(druhy.frxReport1.settings().intValue("Preview", "Zoom", 100), 150);
}

TEST(Tmodul_fr, GlobalniModulPoZruseni) {
    TiskoveOkno o;
    EXPECT_EQ(modul_fr, o.modul.get());
    // Destroying the module clears the global pointer, so code that uses modul_fr can test it for
    // null.
    o.modul.reset();
    EXPECT_EQ(modul_fr, nullptr);
}

// A table with one text field and `radky` rows.
std::unique_ptr<MemTable> Tabulka(int radky) {
    auto t = std::make_unique<MemTable>();
    t->setFieldDefs({{"Text", FieldType::String, 10, false}});
    t->createTable();
    t->open();
    for (int i = 0; i < radky; ++i) {
        t->append();
        t->setField("Text", QString::number(i));
        t->post();
    }
    return t;
}

TEST(DatasetBridge, ZapujckaPripojiTabulkuAUvolniMostIPriChybe) {
    Report report;
    DatasetBridge most(report);
    auto t = Tabulka(3);
    try {
        // The lease attaches the table to the bridge and the report; when the throw leaves the
        // scope, its destructor detaches both.
        const DatasetLease zapujcka(most, *t);
        EXPECT_EQ(most.dataSet(), t.get());
        ASSERT_NE(report.dataset(), nullptr);
        EXPECT_EQ(report.dataset()->rowCount(), 3);
        throw Chyba("chyba úlohy");
    } catch (const Chyba&) {
    }
    EXPECT_EQ(most.dataSet(), nullptr);
    EXPECT_EQ(report.dataset(), nullptr);
}

TEST(DatasetBridge, CiziTabulkuMostNevymeni) {
    Report report;
    DatasetBridge most(report);
    auto prvni = Tabulka(1);
    auto druha = Tabulka(2);
    most.setDataSet(prvni.get());
    // A lease on a different table while one is attached throws and leaves the existing attachment
    // untouched.
    EXPECT_THROW(DatasetLease(most, *druha), Chyba);
    EXPECT_EQ(most.dataSet(), prvni.get());
    EXPECT_EQ(report.dataset()->rowCount(), 1);
    // The same table again is harmless, and the job's end frees the bridge.
    { const DatasetLease zapujcka(most, *prvni); }
    EXPECT_EQ(most.dataSet(), nullptr);
    { const DatasetLease zapujcka(most, *druha); }
    EXPECT_EQ(most.dataSet(), nullptr);
}

TEST(DatasetBridge, ZrusenaTabulkaUvolniMost) {
    Report report;
    DatasetBridge most(report);
    auto t = Tabulka(2);
    most.setDataSet(t.get());
    // Destroying the attached table detaches it from the bridge and the report without any further
    // call.
    t.reset();
    EXPECT_EQ(most.dataSet(), nullptr);
    EXPECT_EQ(report.dataset(), nullptr);
    auto dalsi = Tabulka(1);
    most.setDataSet(dalsi.get());
    EXPECT_EQ(report.dataset()->rowCount(), 1);
    // Passing nullptr detaches explicitly.
    most.setDataSet(nullptr);
    EXPECT_EQ(report.dataset(), nullptr);
}

} // namespace
