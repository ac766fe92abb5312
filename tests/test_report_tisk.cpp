// The print path as a user walks it: the preview's "Tisk", the system's print dialog filled in and
// confirmed, and what reaches the printer read back from the PDF it wrote. Every job holds the
// pages the user chose, in the order chosen, on the paper the preview shows.

#include "archiv_pomoc.h"
#include "archive/prehled_f.h"
#include "pdf_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "report/report.h"
#include "report/report_error.h"
#include "report/report_preview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;

const QSizeF A4(210, 297), A4NaSirku(297, 210), A5(148, 210), A5NaSirku(210, 148), Letter(215.9, 279.4);

bool StejnyPapir(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}

// Every sheet of a PDF is the paper given.
void OverPapir(const QString& cesta, const QSizeF& papir, const std::string& popis) {
    const QList<QSizeF> velikosti = VelikostiStran(cesta);
    EXPECT_FALSE(velikosti.isEmpty()) << popis;
    for (const QSizeF& v : velikosti)
        EXPECT_TRUE(StejnyPapir(v, papir)) << popis << ": " << v.width() << " × " << v.height() << " mm";
}

// The page numbers that the sheets of a PDF print ("strana 3 z 7"), in the order of the sheets,
// each with the number of pages the sheet names.
QStringList StranyPdf(const QString& cesta) {
    static const QRegularExpression cislo("strana (\\d+) z (\\d+)");
    QStringList strany;
    for (int s = 1; s <= PocetStranPdf(cesta); ++s) {
        const QRegularExpressionMatch m = cislo.match(TextPdf(cesta, s));
        strany << (m.hasMatch() ? m.captured(1) + "/" + m.captured(2) : QString("?"));
    }
    return strany;
}

// What StranyPdf reads from all `stran` pages of a report, printed in their order or from the
// last.
QStringList VsechnyStrany(int stran, bool obracene = false) {
    QStringList strany;
    for (int c = 1; c <= stran; ++c) strany << QString("%1/%2").arg(c).arg(stran);
    if (obracene) std::reverse(strany.begin(), strany.end());
    return strany;
}

// What a user does in the print dialog before pressing its "Tisk": the file of the PDF printer,
// the pages from–to, "Obrácený", and what "Vlastnosti" → "Strana" does to the printer's paper.
struct VolbyTisku {
    QString soubor;
    int od = 0;
    int po = 0;
    bool obracene = false;
    std::function<void(QPrinter&)> vlastnosti = {};
};

// What "Vlastnosti" → "Strana" → "Na šířku" and "Na výšku" do to the printer.
void Otoc(QPrinter& tiskarna) {
    tiskarna.setPageOrientation(QPageLayout::Landscape);
}
void Narovnej(QPrinter& tiskarna) {
    tiskarna.setPageOrientation(QPageLayout::Portrait);
}

template <class T> T* Prvek(QWidget& okno, const char* jmeno) {
    T* prvek = okno.findChild<T*>(jmeno);
    EXPECT_NE(prvek, nullptr) << jmeno;
    return prvek;
}

QPushButton* TlacitkoOk(QWidget& okno) {
    auto* tlacitka = okno.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_NE(tlacitka, nullptr);
    return tlacitka ? tlacitka->button(QDialogButtonBox::Ok) : nullptr;
}

// Opens the dialog's options, fills them in and presses "Tisk"; the dialog's result.
int Vytiskni(QPrintDialog& dialog, const VolbyTisku& volby) {
    dialog.show();
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->text().startsWith("&Nastavení")) b->click();
    if (volby.vlastnosti) volby.vlastnosti(*dialog.printer());
    Prvek<QLineEdit>(dialog, "filename")->setText(volby.soubor);
    if (volby.od > 0) {
        Prvek<QRadioButton>(dialog, "printRange")->click();
        Prvek<QSpinBox>(dialog, "from")->setValue(volby.od);
        Prvek<QSpinBox>(dialog, "to")->setValue(volby.po);
    }
    if (volby.obracene) Prvek<QCheckBox>(dialog, "reverse")->click();
    if (QPushButton* tisk = TlacitkoOk(dialog)) tisk->click();
    return dialog.result();
}

// Records and answers the windows of one preview: the preview runs `nahled`, each print dialog
// the next answer of `tisky`, the page set-up `vzhled`; message boxes are confirmed and kept.
struct Okna : tisk_pomoc::Zaznamnik {
    Okna()
        : Zaznamnik([this](QDialog& okno) { return odpovez(okno); }) {}

    std::function<void(ReportPreview&)> nahled;
    QList<std::function<int(QPrintDialog&)>> tisky;
    std::function<int(QPageSetupDialog&)> vzhled;
    QStringList zpravy;

    int odpovez(QDialog& okno) {
        if (auto* n = qobject_cast<ReportPreview*>(&okno)) {
            if (nahled) nahled(*n);
            return int(QDialog::Accepted);
        }
        if (auto* d = qobject_cast<QPrintDialog*>(&okno)) {
            if (!tisky.isEmpty()) return tisky.takeFirst()(*d);
        } else if (auto* v = qobject_cast<QPageSetupDialog*>(&okno)) {
            if (vzhled) return vzhled(*v);
        } else if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
            zpravy << box->text();
            return int(QMessageBox::Ok);
        }
        ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
        return int(QDialog::Rejected);
    }
};

void Klikni(ReportPreview& nahled, const char* tlacitko) {
    if (auto* b = Prvek<QAbstractButton>(nahled, tlacitko)) b->click();
}

// The page set-up confirmed with a paper: what its OK does to the printer.
std::function<int(QPageSetupDialog&)> Vzhled(QPageSize::PageSizeId papir,
                                             QPageLayout::Orientation orientace) {
    return [=](QPageSetupDialog& dialog) {
        dialog.printer()->setPageSize(QPageSize(papir));
        dialog.printer()->setPageOrientation(orientace);
        return int(QDialog::Accepted);
    };
}

QStringList Polozka(const QString& popis) {
    return {popis, "ks", "1,00", "1 000,00", "1 000,00", "21", "210,00", "1 210,00"};
}

// An invoice of 25 items of 16 lines each: seven pages upright, ten on a turned sheet.
std::unique_ptr<ReportMemoryDataset> DlouhePolozky() {
    QList<QStringList> radky;
    for (int i = 1; i <= 25; ++i) {
        QStringList r;
        for (int k = 1; k <= 16; ++k) r << QString("Položka%1 řádek %2").arg(i).arg(k);
        radky << Polozka(r.join('\n'));
    }
    return ItemTable(radky);
}

class TiskReportu : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadWithInvoiceData(report, TemplatePath("Faktura.fr3"), *polozky));
        report.setSettingsFile(slozka.filePath("FastReport.ini"));
    }
    // The number of pages of the invoice on a paper.
    int StranNa(const QSizeF& papir) {
        Report srovnani;
        EXPECT_TRUE(LoadWithInvoiceData(srovnani, TemplatePath("Faktura.fr3"), *polozky));
        srovnani.setPageSetup(papir, QMarginsF(10, 10, 10, 10));
        return srovnani.pageCount();
    }
    QString Soubor(const QString& jmeno) { return slozka.filePath(jmeno + ".pdf"); }

    QTemporaryDir slozka;
    std::unique_ptr<ReportMemoryDataset> polozky = DlouhePolozky();
    Report report;
};

// Pages chosen by number and a paper turned in the same dialog: nothing goes to the printer on
// the numbers of the old paper. The report is laid out on the turned sheet and shown, a message
// names its pages, and the dialog asks again with its range reaching the new last page, where
// the totals now stand.
TEST_F(TiskReportu, RozsahSOtocenimPapiruSeVybereZnovu) {
    const int stojato = StranNa(A4), naSirku = StranNa(A4NaSirku);
    ASSERT_EQ(stojato, 7);
    ASSERT_GT(naSirku, stojato);
    Okna o;
    int stranVNahledu = 0;
    QString popisek;
    o.nahled = [&](ReportPreview& n) {
        Klikni(n, "printButton");
        stranVNahledu = n.pageCount();
        popisek = Prvek<QLabel>(n, "pageCountLabel")->text();
    };
    o.tisky << [&](QPrintDialog& d) {
        return Vytiskni(d, {.soubor = Soubor("prvni"), .od = stojato, .po = stojato, .vlastnosti = Otoc});
    };
    o.tisky << [&](QPrintDialog& d) {
        // The dialog offers the turned sheet and all its pages.
        EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Landscape);
        d.show();
        EXPECT_EQ(Prvek<QSpinBox>(d, "to")->maximum(), naSirku);
        EXPECT_TRUE(Prvek<QRadioButton>(d, "printAll")->isChecked());
        return Vytiskni(d, {.soubor = Soubor("druhy"), .od = naSirku, .po = naSirku});
    };
    report.showPreview();
    EXPECT_EQ(o.jmena(), QStringList({"ReportPreview", "printDialog", "Zprava", "printDialog"}));
    ASSERT_EQ(o.zpravy.size(), 1);
    EXPECT_TRUE(o.zpravy[0].contains(QString("má nyní na zvoleném papíře %1 str.").arg(naSirku)))
        << o.zpravy[0].toStdString();
    EXPECT_FALSE(QFile::exists(Soubor("prvni")));
    EXPECT_EQ(StranyPdf(Soubor("druhy")), QStringList({QString("%1/%1").arg(naSirku)}));
    OverPapir(Soubor("druhy"), A4NaSirku, "druhý tisk");
    EXPECT_TRUE(TextPdf(Soubor("druhy")).contains("Slovy:"));
    EXPECT_EQ(stranVNahledu, naSirku);
    EXPECT_EQ(popisek, QString("Stránka 1 z %1").arg(naSirku));
}

// Pages beyond the end of a layout never give an empty sheet: chosen on a turned sheet and
// printed after turning back upright, they are chosen again within the upright pages; asked of
// the engine directly, they are refused with the number of pages, and nothing is printed.
TEST_F(TiskReportu, StranyZaKoncemNedajiPrazdnyList) {
    const int stojato = StranNa(A4), naSirku = StranNa(A4NaSirku);
    ASSERT_LT(stojato, naSirku - 1);
    Okna o;
    int stranPoVzhledu = 0;
    o.nahled = [&](ReportPreview& n) {
        Klikni(n, "pageSetupButton");
        stranPoVzhledu = n.pageCount();
        Klikni(n, "printButton");
    };
    o.vzhled = Vzhled(QPageSize::A4, QPageLayout::Landscape);
    o.tisky << [&](QPrintDialog& d) {
        EXPECT_EQ(d.printer()->pageLayout().orientation(), QPageLayout::Landscape);
        return Vytiskni(
            d, {.soubor = Soubor("konec"), .od = stojato + 1, .po = naSirku, .vlastnosti = Narovnej});
    };
    o.tisky << [&](QPrintDialog& d) {
        d.show();
        EXPECT_EQ(Prvek<QSpinBox>(d, "to")->maximum(), stojato);
        EXPECT_EQ(Prvek<QSpinBox>(d, "from")->maximum(), stojato);
        return int(QDialog::Rejected);
    };
    report.showPreview();
    EXPECT_EQ(stranPoVzhledu, naSirku);
    EXPECT_EQ(o.jmena(),
              QStringList({"ReportPreview", "pageSetupDialog", "printDialog", "Zprava", "printDialog"}));
    ASSERT_EQ(o.zpravy.size(), 1);
    EXPECT_TRUE(o.zpravy[0].contains(QString("%1 str.").arg(stojato))) << o.zpravy[0].toStdString();
    EXPECT_FALSE(QFile::exists(Soubor("konec")));
    EXPECT_EQ(report.pageCount(), stojato);

    // The engine itself: a range past the end, and a range chosen before the paper was turned.
    struct Pripad {
        const char* nazev;
        int od, po;
        QPageLayout::Orientation orientace;
        QString zprava;
    };
    const QList<Pripad> pripady = {
        {"za koncem", stojato + 1, stojato + 2, QPageLayout::Portrait,
         QString("Sestava má %1 str., stránky %2-%3 v ní nejsou.")
             .arg(stojato)
             .arg(stojato + 1)
             .arg(stojato + 2)},
        {"přes konec", stojato, stojato + 2, QPageLayout::Portrait,
         QString("Sestava má %1 str., stránky %2-%3 v ní nejsou.")
             .arg(stojato)
             .arg(stojato)
             .arg(stojato + 2)},
        {"jiný papír", 1, 1, QPageLayout::Landscape,
         QString("má nyní na zvoleném papíře %1 str.").arg(naSirku)},
    };
    for (const Pripad& p : pripady) {
        report.clearPageSetup();
        ASSERT_EQ(report.pageCount(), stojato);
        QPrinter tiskarna(QPrinter::HighResolution);
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(Soubor(p.nazev));
        tiskarna.setPageSize(QPageSize(QPageSize::A4));
        tiskarna.setPageOrientation(p.orientace);
        tiskarna.setPrintRange(QPrinter::PageRange);
        tiskarna.setFromTo(p.od, p.po);
        try {
            report.print(tiskarna);
            ADD_FAILURE() << p.nazev << ": vytištěno";
        } catch (const ReportError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(p.zprava)) << p.nazev << ": " << e.what();
        }
        EXPECT_FALSE(QFile::exists(Soubor(p.nazev))) << p.nazev;
    }
    // The turned paper stays laid out, so that the pages are chosen on it.
    EXPECT_EQ(report.pageCount(), naSirku);
}

// A print starts on the paper the preview shows, however it came there (the page set-up, or the
// paper of the last print): the dialog offers it, and "Tisk" without a change prints on it;
// the page set-up offers it too.
TEST_F(TiskReportu, DialogNabidnePapirNahledu) {
    struct Pripad {
        const char* nazev;
        std::function<int(QPageSetupDialog&)> vzhled; // the paper set up before the print
        std::function<void(QPrinter&)> vlastnosti;    // or the paper of a print before
        QSizeF papir;
        QPageSize::PageSizeId id;
    };
    const auto papirTisku = [](QPageSize::PageSizeId id, QPageLayout::Orientation orientace) {
        return [=](QPrinter& t) {
            t.setPageSize(QPageSize(id));
            t.setPageOrientation(orientace);
        };
    };
    const QList<Pripad> pripady = {
        {"vzhled A5", Vzhled(QPageSize::A5, QPageLayout::Portrait), {}, A5, QPageSize::A5},
        {"vzhled Letter", Vzhled(QPageSize::Letter, QPageLayout::Portrait), {}, Letter, QPageSize::Letter},
        {"vzhled na šířku", Vzhled(QPageSize::A4, QPageLayout::Landscape), {}, A4NaSirku, QPageSize::A4},
        {"vzhled A5 na šířku", Vzhled(QPageSize::A5, QPageLayout::Landscape), {}, A5NaSirku, QPageSize::A5},
        {"tisk A5", {}, papirTisku(QPageSize::A5, QPageLayout::Portrait), A5, QPageSize::A5},
        {"tisk Letter", {}, papirTisku(QPageSize::Letter, QPageLayout::Portrait), Letter, QPageSize::Letter},
        {"tisk na šířku", {}, papirTisku(QPageSize::A4, QPageLayout::Landscape), A4NaSirku, QPageSize::A4},
        {"tisk Letter na šířku",
         {},
         papirTisku(QPageSize::Letter, QPageLayout::Landscape),
         QSizeF(279.4, 215.9),
         QPageSize::Letter},
    };
    for (const Pripad& p : pripady) {
        const std::string popis = p.nazev;
        report.clearPageSetup();
        Okna o;
        int stran = 0;
        QPageLayout nabidnuto;
        QString vzhledNabidl;
        bool vzhledNaSirku = false;
        o.nahled = [&](ReportPreview& n) {
            Klikni(n, p.vzhled ? "pageSetupButton" : "printButton");
            Klikni(n, "printButton");
            stran = n.pageCount();
            // The page set-up after it offers the same paper.
            Klikni(n, "pageSetupButton");
        };
        if (p.vlastnosti)
            o.tisky << [&](QPrintDialog& d) {
                return Vytiskni(
                    d, {.soubor = Soubor(QString(p.nazev) + " předtím"), .vlastnosti = p.vlastnosti});
            };
        o.tisky << [&](QPrintDialog& d) {
            nabidnuto = d.printer()->pageLayout();
            return Vytiskni(d, {.soubor = Soubor(p.nazev)});
        };
        const auto vzhled = p.vzhled;
        o.vzhled = [&, vzhled](QPageSetupDialog& d) {
            if (vzhled && o.jmena().count("pageSetupDialog") == 1) return vzhled(d);
            auto* seznam = Prvek<QComboBox>(d, "pageSizeCombo");
            vzhledNabidl = seznam ? seznam->currentText() : QString();
            vzhledNaSirku = Prvek<QRadioButton>(d, "landscape")->isChecked();
            return int(QDialog::Rejected);
        };
        report.showPreview();
        EXPECT_EQ(nabidnuto.pageSize().id(), p.id) << popis;
        EXPECT_EQ(nabidnuto.orientation(),
                  p.papir.width() > p.papir.height() ? QPageLayout::Landscape : QPageLayout::Portrait)
            << popis;
        EXPECT_EQ(PocetStranPdf(Soubor(p.nazev)), stran) << popis;
        OverPapir(Soubor(p.nazev), p.papir, popis);
        EXPECT_EQ(vzhledNabidl, QPageSize(p.id).name()) << popis;
        EXPECT_EQ(vzhledNaSirku, p.papir.width() > p.papir.height()) << popis;
    }
}

// The print dialog's own page settings ("Vlastnosti") offer the paper shown also where they start
// at another one, as a print queue's settings start at the queue's default paper; confirmed there
// and printed, the paper shown goes to the printer.
TEST_F(TiskReportu, VlastnostiNabidnouPapirNahledu) {
    Okna o;
    o.nahled = [&](ReportPreview& n) {
        Klikni(n, "pageSetupButton");
        Klikni(n, "printButton");
    };
    o.vzhled = Vzhled(QPageSize::A5, QPageLayout::Landscape);
    QString nabidnuto;
    bool naSirku = false;
    o.tisky << [&](QPrintDialog& d) {
        // Qt builds the page settings when the dialog is first confirmed or they are opened.
        d.accept();
        QDialog* vlastnosti = nullptr;
        for (QDialog* okno : d.findChildren<QDialog*>())
            if (okno->findChild<QComboBox*>("pageSizeCombo")) vlastnosti = okno;
        if (!vlastnosti) {
            ADD_FAILURE() << "vlastnosti nenalezeny";
            return int(QDialog::Rejected);
        }
        auto* seznam = Prvek<QComboBox>(*vlastnosti, "pageSizeCombo");
        seznam->setCurrentIndex(seznam->findText(QPageSize(QPageSize::A4).name()));
        Prvek<QRadioButton>(*vlastnosti, "portrait")->click();
        vlastnosti->show();
        nabidnuto = seznam->currentText();
        naSirku = Prvek<QRadioButton>(*vlastnosti, "landscape")->isChecked();
        if (QPushButton* ok = TlacitkoOk(*vlastnosti)) ok->click();
        EXPECT_FALSE(vlastnosti->isVisible());
        return Vytiskni(d, {.soubor = Soubor("vlastnosti")});
    };
    report.showPreview();
    EXPECT_EQ(nabidnuto, QPageSize(QPageSize::A5).name());
    EXPECT_TRUE(naSirku);
    EXPECT_EQ(PocetStranPdf(Soubor("vlastnosti")), StranNa(A5NaSirku));
    OverPapir(Soubor("vlastnosti"), A5NaSirku, "vlastnosti");
}

// "Obrácený" prints the pages chosen from the last, and the next print starts unticked with one
// copy of all pages in their order.
TEST_F(TiskReportu, ObracenePoradiAJehoKonec) {
    const int stran = StranNa(A4);
    Okna o;
    o.nahled = [&](ReportPreview& n) {
        for (int i = 0; i < 3; ++i) Klikni(n, "printButton");
    };
    struct Zacatek {
        bool obracene;
        QPrinter::PageOrder poradi;
        int kopii;
        bool vse;
    };
    QList<Zacatek> zacatky;
    const auto tisk = [&](const VolbyTisku& volby) {
        return [&, volby](QPrintDialog& d) {
            d.show();
            zacatky.append({Prvek<QCheckBox>(d, "reverse")->isChecked(), d.printer()->pageOrder(),
                            Prvek<QSpinBox>(d, "copies")->value(),
                            Prvek<QRadioButton>(d, "printAll")->isChecked()});
            return Vytiskni(d, volby);
        };
    };
    o.tisky << tisk({.soubor = Soubor("obracene 2-4"), .od = 2, .po = 4, .obracene = true});
    o.tisky << tisk({.soubor = Soubor("v poradi")});
    o.tisky << tisk({.soubor = Soubor("obracene vse"), .obracene = true});
    report.showPreview();
    const auto strany = [&](std::initializer_list<int> cisla) {
        QStringList s;
        for (int c : cisla) s << QString("%1/%2").arg(c).arg(stran);
        return s;
    };
    EXPECT_EQ(StranyPdf(Soubor("obracene 2-4")), strany({4, 3, 2}));
    EXPECT_EQ(StranyPdf(Soubor("v poradi")), VsechnyStrany(stran));
    EXPECT_EQ(StranyPdf(Soubor("obracene vse")), VsechnyStrany(stran, true));
    ASSERT_EQ(zacatky.size(), 3);
    for (const Zacatek& z : zacatky) {
        EXPECT_FALSE(z.obracene);
        EXPECT_EQ(z.poradi, QPrinter::FirstPageFirst);
        EXPECT_EQ(z.kopii, 1);
        EXPECT_TRUE(z.vse);
    }
}

// The overview's print: its list on the paper set up in the preview, reversed when asked, and
// the next print offers that paper again with the pages in their order.
TEST(TiskReportuPrehledu, PapirNahleduAObracenePoradi) {
    ProgramovaSlozka p;
    for (int i = 1; i <= 60; ++i)
        p.Zapis("2026", QString("2026%1.json").arg(i, 3, 10, QChar('0')),
                Faktura(QString("2026%1").arg(i, 3, 10, QChar('0'))));
    tisk_pomoc::BezLokalizace uklid;
    tisk_pomoc::KopirujVse(p.Cesta());
    Tmodul_fr modul(p.Cesta());
    Tprehled prehled(nullptr, p.Cesta(), 2026, "CZK");
    const QString obracene = p.Cesta() + "obracene.pdf", vPoradi = p.Cesta() + "v poradi.pdf";
    Okna o;
    int stran = 0;
    o.nahled = [&](ReportPreview& n) {
        Klikni(n, "pageSetupButton");
        stran = n.pageCount();
        Klikni(n, "printButton");
        Klikni(n, "printButton");
    };
    o.vzhled = Vzhled(QPageSize::A5, QPageLayout::Portrait);
    QList<QPageLayout> nabidnuto;
    o.tisky << [&](QPrintDialog& d) {
        nabidnuto << d.printer()->pageLayout();
        return Vytiskni(d, {.soubor = obracene, .obracene = true});
    };
    o.tisky << [&](QPrintDialog& d) {
        nabidnuto << d.printer()->pageLayout();
        d.show();
        EXPECT_FALSE(Prvek<QCheckBox>(d, "reverse")->isChecked());
        return Vytiskni(d, {.soubor = vPoradi});
    };
    auto* akce = prehled.findChild<QAction*>("Akce_Tisk");
    ASSERT_NE(akce, nullptr);
    akce->trigger();
    ASSERT_GE(stran, 2);
    EXPECT_EQ(StranyPdf(obracene), VsechnyStrany(stran, true));
    EXPECT_EQ(StranyPdf(vPoradi), VsechnyStrany(stran));
    OverPapir(obracene, A5, "obráceně");
    OverPapir(vPoradi, A5, "v pořadí");
    ASSERT_EQ(nabidnuto.size(), 2);
    for (const QPageLayout& n : nabidnuto) {
        EXPECT_EQ(n.pageSize().id(), QPageSize::A5);
        EXPECT_EQ(n.orientation(), QPageLayout::Portrait);
    }
}

// The invoice's print from the main window: the last page chosen upright and the sheet
// turned in "Vlastnosti" prints nothing until the pages are chosen again on the turned sheet.
TEST(TiskReportuFaktury, PosledniStranaPoOtoceniPapiru) {
    QFile vzor(QStringLiteral(TARVOLIN_TEST_DATA "/faktura/vyplnena.json"));
    ASSERT_TRUE(vzor.open(QIODevice::ReadOnly));
    QJsonObject faktura = QJsonDocument::fromJson(vzor.readAll()).object();
    QJsonArray tabulka = faktura["tabulka"].toArray();
    for (int i = 0; i < tabulka.size(); ++i) {
        QJsonObject radek = tabulka[i].toObject();
        QStringList slova;
        for (int k = 1; k <= 60; ++k) slova << QString("P%1slovo%2").arg(i + 1).arg(k);
        radek["polozka"] = slova.join(' ');
        tabulka[i] = radek;
    }
    faktura["tabulka"] = tabulka;
    tisk_pomoc::TiskoveOkno okno;
    const QString soubor = okno.cesta("dlouha.json");
    QFile f(soubor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(faktura).toJson());
    f.close();
    okno.h().NactiFakturu(soubor);
    okno.Otevri();

    Okna o;
    int stojato = 0, naSirku = 0;
    o.nahled = [&](ReportPreview& n) {
        stojato = n.pageCount();
        Klikni(n, "printButton");
        naSirku = n.pageCount();
    };
    o.tisky << [&](QPrintDialog& d) {
        return Vytiskni(
            d, {.soubor = okno.cesta("prvni.pdf"), .od = stojato, .po = stojato, .vlastnosti = Otoc});
    };
    o.tisky << [&](QPrintDialog& d) {
        d.show();
        EXPECT_EQ(Prvek<QSpinBox>(d, "to")->maximum(), okno.report().pageCount());
        const int posledni = okno.report().pageCount();
        return Vytiskni(d, {.soubor = okno.cesta("druhy.pdf"), .od = posledni, .po = posledni});
    };
    okno.akce("Akce_Tisk_Faktura")->trigger();
    ASSERT_GE(stojato, 2);
    EXPECT_GT(naSirku, stojato);
    EXPECT_EQ(o.jmena(), QStringList({"ReportPreview", "printDialog", "Zprava", "printDialog"}));
    EXPECT_FALSE(QFile::exists(okno.cesta("prvni.pdf")));
    EXPECT_EQ(StranyPdf(okno.cesta("druhy.pdf")), QStringList({QString("%1/%1").arg(naSirku)}));
    OverPapir(okno.cesta("druhy.pdf"), A4NaSirku, "faktura");
    EXPECT_TRUE(TextPdf(okno.cesta("druhy.pdf")).contains("Slovy:"));
}

// The print dialog's "Sada stran" on a print queue: the odd or even pages are those of the
// report's numbering among the pages chosen, also in reverse order and where the range starts on
// an even page (Qt's dialog then asks the queue for the other set, which the queue would apply to
// the pages of the job as it holds them). The queue is left nothing to pick, and a set that
// leaves no page prints nothing.
TEST(StranyTisku, LicheASudeStranyPodleCislaVSestave) {
    struct Pripad {
        const char* nazev;
        int stran;
        QStringList fronta; // what the dialog leaves for the queue
        QString rozsah;     // the pages chosen by number, empty for all
        bool obracene;
        QList<int> strany;  // what goes to the printer, in its order
        QString chyba;
    };
    const QStringList jine = {"job-priority", "50"};
    const QList<Pripad> pripady = {
        {"liché z 2–5 obráceně", 7, QStringList{"page-set", "even"} + jine, "2-5", true, {5, 3}, {}},
        {"liché ze šesti obráceně", 6, QStringList{"page-set", "odd"} + jine, {}, true, {5, 3, 1}, {}},
        {"sudé z 1–7", 7, QStringList{"page-set", "even"} + jine, "1-7", false, {2, 4, 6}, {}},
        {"liché z polí 2,5,7", 7, QStringList{"page-ranges", "2,5,7", "page-set", "even"} + jine, "2,5,7", false,
         {5, 7}, {}},
        {"sudé z polí 2,5,7 obráceně", 7, QStringList{"page-ranges", "2,5,7", "page-set", "odd"} + jine, "2,5,7",
         true, {2}, {}},
        {"všechny obráceně", 3, jine, {}, true, {3, 2, 1}, {}},
        {"sudé ze strany 3", 7, QStringList{"page-set", "even"} + jine, "3", false, {},
         "Mezi stránkami 3 není žádná sudá. Nic nebylo vytištěno."},
        {"sudé z jediné strany", 1, QStringList{"page-set", "even"} + jine, {}, false, {},
         "Mezi stránkami 1-1 není žádná sudá. Nic nebylo vytištěno."},
    };
    for (const Pripad& p : pripady) {
        const QPageRanges rozsah = QPageRanges::fromString(p.rozsah);
        QStringList fronta = p.fronta;
        const ReportPageSet sada = TakePageChoiceFromQueue(fronta, !rozsah.isEmpty() && rozsah.firstPage() % 2 == 0);
        EXPECT_EQ(fronta, jine) << p.nazev;
        try {
            EXPECT_EQ(ReportPagesToPrint(p.stran, rozsah, sada, p.obracene), p.strany) << p.nazev;
            EXPECT_TRUE(p.chyba.isEmpty()) << p.nazev;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), p.chyba) << p.nazev;
        }
    }
}

} // namespace
