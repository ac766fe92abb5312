/*
 * Tests the report preview window through its real widgets: the page buttons, the page spin box,
 * the zoom box, keys, the mouse wheel, PDF export, printing, page set-up and localized texts, plus
 * the settings file that remembers the zoom. Each test fills in a Scenar and calls Nastav, which
 * installs a handler for the modal windows, so showPreview never blocks. The preview's own checks
 * run in vNahledu, and any further dialog it opens is answered by jineOkno. The handler records
 * each window's object name, and the tests compare that list to prove which dialogs appeared and
 * in what order.
 */
#include "report_fixture.h"

#include "dialogs/interakce.h"
#include "invoice/soubory.h"
#include "report/report.h"
#include "report/report_error.h"
#include "report/report_localization.h"
#include "report/report_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "tests/pdf_pomoc.h"

namespace {

using namespace report_fixture;

// Finds a button by object name and clicks it. A failed ASSERT here returns only from this helper,
// so the calling test goes on and reports later failures too.
void Klikni(QDialog& okno, const char* jmeno) {
    QAbstractButton* tlacitko = okno.findChild<QAbstractButton*>(jmeno);
    ASSERT_NE(tlacitko, nullptr) << jmeno;
    tlacitko->click();
}

// Answers the windows of one preview: the preview itself runs `vNahledu`, the other windows
// are answered by name.
struct Scenar {
    std::function<void(ReportPreview&)> vNahledu;
    std::function<int(QDialog&)> jineOkno;
    QStringList okna;

    void Nastav() {
        // The lambda captures this, so it reads vNahledu and jineOkno at the moment a window
        // opens. A test can swap those functions after Nastav and the new ones apply, but the
        // Scenar must outlive every showPreview call that uses it.
        Interakce::NastavScenar({[this](QDialog& okno) {
                                     okna.append(okno.objectName());
                                     if (auto* nahled = qobject_cast<ReportPreview*>(&okno)) {
                                         vNahledu(*nahled);
                                         // The preview counts as accepted once vNahledu returns,
                                         // so showPreview comes back without user input.
                                         return int(QDialog::Accepted);
                                     }
                                     // A window that is neither the preview nor handled by
                                     // jineOkno fails the test and is rejected, which keeps
                                     // unexpected dialogs from passing unnoticed.
                                     if (jineOkno) return jineOkno(okno);
                                     ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                                     return int(QDialog::Rejected);
                                 },
                                 nullptr, nullptr});
    }
};

class ReportNahled : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
        report.clearVariables();
        report.setVariable("Nadpis", StringExpression("Přehled odeslaných faktur - rok 2026"));
        report.setVariable("VychoziMena", StringExpression("CZK"));
        // The report keeps the bound dataset, which is why radky is declared before report and
        // therefore destroyed after it.
        report.bindDataset(*radky);
        report.pdfExport().title = "Tarvolin";
        // This file name comes back as the name offered by the PDF export dialog, "nový
        // soubor.pdf".
        report.pdfExport().fileName = "nový soubor";
        // Each test writes its settings into its own temporary folder, so a zoom remembered in one
        // test never reaches another.
        report.setSettingsFile(slozka.filePath("FastReport.ini"));
    }
    // Localization is process-wide, so a language loaded by one test is reset here before the next
    // test runs.
    void TearDown() override { ReportLocalization::reset(); }

    QTemporaryDir slozka;
    // 120 overview rows fill three A4 portrait pages, which is the page count the tests expect.
    std::unique_ptr<ReportMemoryDataset> radky = OverviewRows(120);
    Report report;
};

TEST_F(ReportNahled, ListujeStrankamiAZvetsuje) {
    Scenar s;
    bool probehl = false;
    s.vNahledu = [&](ReportPreview& n) {
        probehl = true;
        EXPECT_EQ(n.pageCount(), 3);
        EXPECT_EQ(n.currentPage(), 1);
        // On page 1 there is no previous page, so that button is disabled; on the last page the
        // next button is disabled in the same way.
        EXPECT_FALSE(n.findChild<QToolButton*>("previousPageButton")->isEnabled());
        Klikni(n, "nextPageButton");
        EXPECT_EQ(n.currentPage(), 2);
        Klikni(n, "lastPageButton");
        EXPECT_EQ(n.currentPage(), 3);
        EXPECT_FALSE(n.findChild<QToolButton*>("nextPageButton")->isEnabled());
        EXPECT_EQ(n.findChild<QLabel*>("pageCountLabel")->text(), "Stránka 3 z 3");
        n.findChild<QSpinBox*>("pageSpin")->setValue(2);
        EXPECT_EQ(n.currentPage(), 2);
        Klikni(n, "firstPageButton");
        EXPECT_EQ(n.currentPage(), 1);

        QComboBox* lupa = n.findChild<QComboBox*>("zoomBox");
        const QLabel* stranka = n.findChild<QLabel*>("pageView");
        lupa->setCurrentIndex(lupa->findData(100));
        EXPECT_EQ(n.zoom(), 100);
        const int sirka100 = stranka->pixmap().width();
        // At 100 % the pixmap is the A4 width of 210 mm at 96 dpi: 210 / 25.4 * 96 ≈ 794 px,
        // allowed to differ by 2 px.
        EXPECT_NEAR(sirka100, 210 / 25.4 * 96, 2);
        lupa->setCurrentIndex(lupa->findData(200));
        EXPECT_EQ(n.zoom(), 200);
        EXPECT_NEAR(stranka->pixmap().width(), 2 * sirka100, 2);
        // A whole page fits the room the window gives it.
        n.resize(900, 760);
        n.show();
        // The window is shown and its layout activated first, so the viewport has its final size
        // before whole-page zoom measures it.
        n.layout()->activate();
        lupa->setCurrentIndex(lupa->findData(ReportPreview::ZoomWholePage));
        const QWidget* plocha = n.findChild<QScrollArea*>("pageArea")->viewport();
        EXPECT_LE(stranka->pixmap().height(), plocha->height());
        // The page must fit the viewport but lose no more than 20 px to rounding or margins.
        EXPECT_GT(stranka->pixmap().height(), plocha->height() - 20);
        n.hide();
    };
    s.Nastav();
    report.showPreview();
    EXPECT_TRUE(probehl);
    EXPECT_EQ(s.okna, QStringList({"ReportPreview"}));
}

// Keys as the user presses them: to whatever has the keyboard in the shown window.
void Stiskni(int klavesa) {
    QWidget* komu = QApplication::focusWidget();
    ASSERT_NE(komu, nullptr);
    // Sends a press and then a release, the same pair a real key produces, straight to the focused
    // widget without posting them.
    QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier);
    QApplication::sendEvent(komu, &stisk);
    QKeyEvent pusteni(QEvent::KeyRelease, klavesa, Qt::NoModifier);
    QApplication::sendEvent(komu, &pusteni);
}

// Sends one wheel event at the widget's centre with angleDelta (0, uhel); 120 is one notch of a
// standard wheel, and its sign gives the direction.
void Kolecko(QWidget& komu, int uhel, Qt::KeyboardModifiers modifikatory) {
    const QPointF stred = QRectF(komu.rect()).center();
    QWheelEvent kolecko(stred, komu.mapToGlobal(stred), QPoint(), QPoint(0, uhel), Qt::NoButton, modifikatory,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(&komu, &kolecko);
}

void Zobraz(ReportPreview& n) {
    n.show();
    n.activateWindow();
    // Processing events lets showing, activation and focus take effect before the test reads sizes
    // or sends keys.
    QApplication::processEvents();
}

// Without a remembered zoom the window is tall and the page is seen whole; with a remembered fit
// the page fills the room the shown window gives it.
TEST_F(ReportNahled, OtevreSeSeStrankouPrizpusobenouOknu) {
    struct Pripad {
        const char* nastaveni;
        int lupa;
    };
    int pripad = 0;
    // An empty settings string means no file is written at all. Zoom=-1 in the file opens with
    // whole-page zoom, and Zoom=-2 opens with page-width zoom.
    for (const Pripad& p : {Pripad{"", ReportPreview::ZoomWholePage},
                            {"[Preview]\nZoom=-1\n", ReportPreview::ZoomWholePage},
                            {"[Preview]\nZoom=-2\n", ReportPreview::ZoomPageWidth}}) {
        // Each case gets its own file, lupa0.ini, lupa1.ini and so on, so the case without a file
        // never finds one written by an earlier case.
        const QString ini = slozka.filePath(QString("lupa%1.ini").arg(pripad++));
        if (p.nastaveni[0]) ZapisSouborAtomicky(ini, p.nastaveni);
        report.setSettingsFile(ini);
        Scenar s;
        s.vNahledu = [&](ReportPreview& n) {
            EXPECT_EQ(n.zoom(), p.lupa);
            const QRect obrazovka = QGuiApplication::primaryScreen()->availableGeometry();
            // The window opens at no less than 80 % of the available screen height.
            EXPECT_GE(n.height(), obrazovka.height() * 8 / 10);
            Zobraz(n);
            const QLabel* stranka = n.findChild<QLabel*>("pageView");
            const QWidget* plocha = n.findChild<QScrollArea*>("pageArea")->viewport();
            if (p.lupa == ReportPreview::ZoomWholePage) {
                EXPECT_LE(stranka->pixmap().height(), plocha->height()) << p.nastaveni;
                EXPECT_GT(stranka->pixmap().height(), plocha->height() - 20) << p.nastaveni;
                EXPECT_LE(stranka->pixmap().width(), plocha->width()) << p.nastaveni;
            } else {
                // At page width the page matches the viewport width within 20 px and never exceeds
                // it.
                EXPECT_NEAR(stranka->pixmap().width(), plocha->width(), 20) << p.nastaveni;
                EXPECT_LE(stranka->pixmap().width(), plocha->width()) << p.nastaveni;
            }
            n.hide();
        };
        s.Nastav();
        report.showPreview();
        EXPECT_EQ(s.okna, QStringList({"ReportPreview"}));
    }
}

// The keys page through the report from the moment it opens, also after a click on the chrome;
// Ctrl with the wheel zooms, the wheel alone scrolls.
TEST_F(ReportNahled, KlavesyAKoleckoOdOtevreni) {
    Scenar s;
    s.vNahledu = [&](ReportPreview& n) {
        Zobraz(n);
        // Focus starts on the page area, so keys act on the report without the user clicking it
        // first.
        EXPECT_EQ(QApplication::focusWidget(), n.findChild<QScrollArea*>("pageArea"));
        Stiskni(Qt::Key_PageDown);
        EXPECT_EQ(n.currentPage(), 2);
        // The page buttons have Qt::NoFocus, so this click leaves focus on the page area and the
        // next PageUp still turns pages.
        Klikni(n, "nextPageButton");
        EXPECT_EQ(n.currentPage(), 3);
        Stiskni(Qt::Key_PageUp);
        EXPECT_EQ(n.currentPage(), 2);
        Stiskni(Qt::Key_End);
        EXPECT_EQ(n.currentPage(), 3);
        Stiskni(Qt::Key_Home);
        EXPECT_EQ(n.currentPage(), 1);

        QWidget* plocha = n.findChild<QScrollArea*>("pageArea")->viewport();
        const int celaStranka = n.shownPercent();
        Kolecko(*plocha, 120, Qt::ControlModifier);
        EXPECT_GT(n.zoom(), celaStranka);
        // Zooming from whole page begins at the percentage actually shown, so afterwards zoom()
        // holds a plain percentage equal to shownPercent().
        EXPECT_EQ(n.zoom(), n.shownPercent());
        n.setZoom(100);
        Kolecko(*plocha, 120, Qt::ControlModifier);
        // One notch changes the zoom by 25 points: from 100 up to 125, then two notches down to
        // 75.
        EXPECT_EQ(n.zoom(), 125);
        Kolecko(*plocha, -120, Qt::ControlModifier);
        Kolecko(*plocha, -120, Qt::ControlModifier);
        EXPECT_EQ(n.zoom(), 75);
        // Without Ctrl the wheel scrolls, so the zoom stays at 75.
        Kolecko(*plocha, -120, Qt::NoModifier);
        EXPECT_EQ(n.zoom(), 75);
        n.hide();
    };
    s.Nastav();
    report.showPreview();
}

TEST_F(ReportNahled, TlacitkaMajiTipyAObrazkyStranek) {
    Scenar s;
    s.vNahledu = [](ReportPreview& n) {
        for (const char* jmeno : {"printButton", "exportPdfButton", "pageSetupButton", "firstPageButton",
                                  "previousPageButton", "nextPageButton", "lastPageButton", "closeButton"}) {
            const QAbstractButton* tlacitko = n.findChild<QAbstractButton*>(jmeno);
            EXPECT_FALSE(tlacitko->toolTip().isEmpty()) << jmeno;
        }
        EXPECT_FALSE(n.findChild<QComboBox*>("zoomBox")->toolTip().isEmpty());
        // The first 14 characters, "Další stránka " with its trailing space, are followed by more
        // text in the tooltip.
        EXPECT_EQ(n.findChild<QToolButton*>("nextPageButton")->toolTip().left(14), "Další stránka ");
        for (const char* jmeno :
             {"firstPageButton", "previousPageButton", "nextPageButton", "lastPageButton"}) {
            const QToolButton* tlacitko = n.findChild<QToolButton*>(jmeno);
            EXPECT_FALSE(tlacitko->icon().isNull()) << jmeno;
            EXPECT_EQ(tlacitko->toolButtonStyle(), Qt::ToolButtonIconOnly) << jmeno;
            // Icon-only buttons that never take focus leave the keyboard with the page area.
            EXPECT_EQ(tlacitko->focusPolicy(), Qt::NoFocus) << jmeno;
        }
    };
    s.Nastav();
    report.showPreview();
}

TEST_F(ReportNahled, PosledniLupaSePamatujeVNastaveni) {
    Scenar s;
    s.vNahledu = [](ReportPreview& n) { n.setZoom(150); };
    s.Nastav();
    report.showPreview();
    // The zoom is written to the settings file when the preview closes.
    EXPECT_TRUE(PrectiSoubor(slozka.filePath("FastReport.ini")).contains("Zoom=150"));
    EXPECT_FALSE(PrectiSoubor(slozka.filePath("FastReport.ini")).startsWith("\xEF\xBB\xBF"));

    Report dalsi;
    // A second report with a minimal template reads the same settings file and opens at the zoom
    // the first one saved.
    dalsi.loadFromText("<report><band kind=\"title\"/></report>", "x.fr3");
    dalsi.setSettingsFile(slozka.filePath("FastReport.ini"));
    int lupa = 0;
    // The same Scenar serves this preview, because its handler reads the replaced vNahledu when
    // the window opens.
    s.vNahledu = [&](ReportPreview& n) { lupa = n.zoom(); };
    dalsi.showPreview();
    EXPECT_EQ(lupa, 150);
}

// A preferences file that cannot be written is reported, and the page still follows the zoom.
TEST_F(ReportNahled, LupaPlatiIKdyzNastaveniNelzeUlozit) {
    const QString ini = slozka.filePath("FastReport.ini");
    ZapisSouborAtomicky(ini, "[Preview]\nZoom=100\n");
    // Removing every write permission makes saving the zoom fail when the zoom box changes.
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    report.setSettingsFile(ini);
    Scenar s;
    s.jineOkno = [](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "ChybovyDialog");
        // The error message is answered with OK; the test expects exactly one such window after
        // the preview.
        return int(QMessageBox::Ok);
    };
    s.vNahledu = [](ReportPreview& n) {
        const QLabel* stranka = n.findChild<QLabel*>("pageView");
        const int sirka100 = stranka->pixmap().width();
        QComboBox* lupa = n.findChild<QComboBox*>("zoomBox");
        lupa->setCurrentIndex(lupa->findData(200));
        EXPECT_EQ(n.zoom(), 200);
        EXPECT_NEAR(stranka->pixmap().width(), 2 * sirka100, 2);
    };
    s.Nastav();
    report.showPreview();
    EXPECT_EQ(s.okna, QStringList({"ReportPreview", "ChybovyDialog"}));
    // The file still holds the old value, yet the page above doubled in width, so the zoom takes
    // effect even when saving fails.
    EXPECT_TRUE(PrectiSoubor(ini).contains("Zoom=100"));
}

TEST_F(ReportNahled, ExportDoPdfSeZeptaNaPrepsani) {
    const QString cesta = slozka.filePath("prehled.pdf");
    ZapisSouborAtomicky(cesta, "puvodni");
    // The file exists in both passes, because "No" keeps it, so both ask about overwriting. The
    // "Yes" pass runs last and leaves the exported PDF for the check after the loop.
    for (const int odpoved : {int(QMessageBox::No), int(QMessageBox::Yes)}) {
        Scenar s;
        QString nabidnuto;
        s.vNahledu = [](ReportPreview& n) { Klikni(n, "exportPdfButton"); };
        s.jineOkno = [&](QDialog& okno) {
            if (auto* soubor = qobject_cast<QFileDialog*>(&okno)) {
                // Records the name the dialog offers before the test replaces it with the target
                // path.
                nabidnuto = soubor->selectedFiles().value(0);
                soubor->selectFile(cesta);
                return int(QDialog::Accepted);
            }
            EXPECT_EQ(okno.objectName(), "overwriteQuestion");
            return odpoved;
        };
        s.Nastav();
        report.showPreview();
        EXPECT_EQ(s.okna, QStringList({"ReportPreview", "pdfFileDialog", "overwriteQuestion"}));
        EXPECT_TRUE(nabidnuto.endsWith("nový soubor.pdf")) << nabidnuto.toStdString();
        if (odpoved == QMessageBox::No) {
            EXPECT_EQ(PrectiSoubor(cesta), "puvodni");
        }
    }
    EXPECT_TRUE(TextPdf(cesta).contains("Přehled odeslaných faktur - rok 2026"));
}

// A named document offers its name as the file name, with what no file name may hold replaced,
// and carries it as the PDF's title.
TEST_F(ReportNahled, ExportNabidneNazevDokladu) {
    // The slash cannot appear in a file name; the offered name replaces it with a dash, while the
    // window title and the PDF title keep it.
    report.setDocumentName("Faktura 2026/001");
    const QString cesta = slozka.filePath("doklad.pdf");
    Scenar s;
    QString nabidnuto, titulek;
    s.vNahledu = [&](ReportPreview& n) {
        titulek = n.windowTitle();
        Klikni(n, "exportPdfButton");
    };
    s.jineOkno = [&](QDialog& okno) {
        // The file dialog is the only window expected after the preview here, so it is cast
        // without a check.
        auto& soubor = static_cast<QFileDialog&>(okno);
        nabidnuto = QFileInfo(soubor.selectedFiles().value(0)).fileName();
        soubor.selectFile(cesta);
        return int(QDialog::Accepted);
    };
    s.Nastav();
    report.showPreview();
    EXPECT_EQ(titulek, "Náhled - Faktura 2026/001");
    EXPECT_EQ(nabidnuto, "Faktura 2026-001.pdf");
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {cesta}));
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Faktura 2026/001\n"))) << info.toStdString();
    // The next template is another document.
    ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
    // Loading a template clears the document name, so one document's name never labels the next.
    EXPECT_EQ(report.documentName(), "");
}

TEST_F(ReportNahled, ExportBezPriponyJiDoplniAZrusenyNicNezapise) {
    Scenar s;
    QString zvoleno = slozka.filePath("bez_pripony");
    s.vNahledu = [](ReportPreview& n) { Klikni(n, "exportPdfButton"); };
    s.jineOkno = [&](QDialog& okno) {
        static_cast<QFileDialog&>(okno).selectFile(zvoleno);
        return int(QDialog::Accepted);
    };
    s.Nastav();
    report.showPreview();
    // A name chosen without an extension gets ".pdf" appended, so the file appears as
    // bez_pripony.pdf.
    EXPECT_TRUE(QFile::exists(zvoleno + ".pdf"));

    zvoleno = slozka.filePath("zruseno.pdf");
    // The same Scenar handles the second preview; this time the file dialog is rejected, and no
    // file may be written.
    s.jineOkno = [&](QDialog& okno) {
        static_cast<QFileDialog&>(okno).selectFile(zvoleno);
        return int(QDialog::Rejected);
    };
    report.showPreview();
    EXPECT_FALSE(QFile::exists(zvoleno));
}

TEST_F(ReportNahled, TiskPresSystemovyDialog) {
    const QString cesta = slozka.filePath("tisk.pdf");
    Scenar s;
    s.vNahledu = [](ReportPreview& n) { Klikni(n, "printButton"); };
    s.jineOkno = [&](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "printDialog");
        QPrinter* tiskarna = static_cast<QPrintDialog&>(okno).printer();
        // Printing goes to a PDF file so the printed text can be read back and checked.
        tiskarna->setOutputFormat(QPrinter::PdfFormat);
        tiskarna->setOutputFileName(cesta);
        tiskarna->setPrintRange(QPrinter::PageRange);
        // Only pages 2 to 3 of 3 are printed, so the footer of page 1 must be absent.
        tiskarna->setFromTo(2, 3);
        return int(QDialog::Accepted);
    };
    s.Nastav();
    report.showPreview();
    const QString text = TextPdf(cesta);
    EXPECT_TRUE(text.contains("strana 2 z 3"));
    EXPECT_TRUE(text.contains("strana 3 z 3"));
    EXPECT_FALSE(text.contains("strana 1 z 3"));
}

TEST_F(ReportNahled, VzhledStrankyZmeniPapirASestavuPripraviZnovu) {
    Scenar s;
    int stranPred = 0, stranPo = 0;
    s.vNahledu = [&](ReportPreview& n) {
        stranPred = n.pageCount();
        Klikni(n, "pageSetupButton");
        stranPo = n.pageCount();
    };
    s.jineOkno = [](QDialog& okno) {
        EXPECT_EQ(okno.objectName(), "pageSetupDialog");
        // Turning the paper to landscape makes the report prepare again: the page becomes 297 ×
        // 210 mm and holds fewer rows, so the count rises above 3.
        static_cast<QPageSetupDialog&>(okno).printer()->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Accepted);
    };
    s.Nastav();
    report.showPreview();
    EXPECT_NEAR(report.pageSize().width(), 297, 0.5);
    EXPECT_NEAR(report.pageSize().height(), 210, 0.5);
    EXPECT_GT(stranPo, stranPred);
    // Reloading the template restores its own 210 mm width, so a changed page set-up does not
    // outlast the load.
    ASSERT_TRUE(report.loadFromFile(TemplatePath("PrehledFaktur.fr3")));
    EXPECT_NEAR(report.pageSize().width(), 210, 0.01);
}

// The page set-up's landscape reaches the printer as A4 turned, which a print queue takes for
// a landscape sheet, not as a paper of its own size that it would shrink onto a portrait one.
TEST_F(ReportNahled, NaSirkuZVzhleduStrankyTiskneNaSirku) {
    const QString cesta = slozka.filePath("na_sirku.pdf");
    QPageLayout tiskarnou;
    Scenar s;
    int stran = 0;
    s.vNahledu = [&](ReportPreview& n) {
        Klikni(n, "pageSetupButton");
        // The page count after the landscape set-up is what the printed PDF must match.
        stran = n.pageCount();
        Klikni(n, "printButton");
    };
    s.jineOkno = [&](QDialog& okno) {
        // The same handler serves both dialogs and tells them apart by object name.
        QPrinter* tiskarna = okno.objectName() == "pageSetupDialog"
                                 ? static_cast<QPageSetupDialog&>(okno).printer()
                                 : static_cast<QPrintDialog&>(okno).printer();
        if (okno.objectName() == "pageSetupDialog") {
            tiskarna->setPageOrientation(QPageLayout::Landscape);
        } else {
            // The layout is captured before output is redirected, to check that the printer
            // receives A4 in landscape orientation.
            tiskarnou = tiskarna->pageLayout();
            tiskarna->setOutputFormat(QPrinter::PdfFormat);
            tiskarna->setOutputFileName(cesta);
        }
        return int(QDialog::Accepted);
    };
    s.Nastav();
    report.showPreview();
    EXPECT_EQ(s.okna, QStringList({"ReportPreview", "pageSetupDialog", "printDialog"}));
    EXPECT_EQ(tiskarnou.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(tiskarnou.orientation(), QPageLayout::Landscape);
    const QString info = QString::fromUtf8(Nastroj("pdfinfo", {cesta}));
    const QRegularExpressionMatch m =
        QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    // 841.9 × 595.3 pt is A4 with width and height swapped: 297 mm * 72 / 25.4 ≈ 841.9 pt.
    EXPECT_NEAR(m.captured(1).toDouble(), 841.9, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 595.3, 1);
    EXPECT_EQ(PocetStranPdf(cesta), stran);
}

TEST_F(ReportNahled, TextyZeSouboruLokalizace) {
    // A file that does not exist makes load return false and leaves the built-in Czech texts, so
    // "print" stays "Tisk".
    EXPECT_FALSE(ReportLocalization::load(slozka.filePath("Lokalizace/Czech.xml")));
    EXPECT_EQ(ReportLocalization::text("print"), "Tisk");
    ASSERT_TRUE(ReportLocalization::load(SourceDir() + "/report/Lokalizace/Slovak.xml"));
    EXPECT_EQ(ReportLocalization::language(), "Slovak");
    Scenar s;
    QString tisk, stranka, tip;
    s.vNahledu = [&](ReportPreview& n) {
        tisk = n.findChild<QPushButton*>("printButton")->text();
        tip = n.findChild<QPushButton*>("printButton")->toolTip();
        stranka = n.findChild<QLabel*>("pageCountLabel")->text();
    };
    s.Nastav();
    report.showPreview();
    EXPECT_EQ(tisk, "Tlač");
    EXPECT_EQ(tip, "Vytlačiť zostavu na tlačiarni");
    // The page label uses the Slovak wording once the Slovak file is loaded.
    EXPECT_EQ(stranka, "Strana 1 z 3");
    ASSERT_TRUE(ReportLocalization::load(SourceDir() + "/report/Lokalizace/Czech.xml"));
    EXPECT_EQ(ReportLocalization::text("pageSetup"), "Vzhled stránky");

    ZapisSouborAtomicky(slozka.filePath("Vadny.xml"), "<localization><text>bez id</text></localization>");
    // A text without an id makes load throw ReportError, and the Czech texts loaded before it
    // remain active.
    EXPECT_THROW(ReportLocalization::load(slozka.filePath("Vadny.xml")), ReportError);
    EXPECT_EQ(ReportLocalization::language(), "Czech");
}

TEST(ReportNastaveni, ZachovaJineSekceAKlice) {
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath("FastReport.ini");
    ZapisSouborAtomicky(cesta, "[Designer]\nGrid=1\n");
    ReportSettings nastaveni;
    nastaveni.setFile(cesta);
    // Section and key names are matched regardless of case: "designer" and "grid" find [Designer]
    // Grid.
    EXPECT_EQ(nastaveni.value("designer", "grid"), "1");
    // setValue writes to the file at once, since a fresh ReportSettings reading the same path sees
    // 75 and the untouched [Designer] key.
    nastaveni.setValue("Preview", "Zoom", "75");
    ReportSettings znovu;
    znovu.setFile(cesta);
    EXPECT_EQ(znovu.intValue("preview", "ZOOM", 100), 75);
    EXPECT_EQ(znovu.value("Designer", "Grid"), "1");
    // A key that is missing yields the default passed in, here 5.
    EXPECT_EQ(znovu.intValue("Preview", "Chybi", 5), 5);
}

} // namespace
