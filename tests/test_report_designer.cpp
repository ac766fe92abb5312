#include "navrhar_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "invoice/soubory.h"
#include "report/report.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_error.h"
#include "report/report_localization.h"
#include "report/report_template.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <QWheelEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using namespace navrhar_pomoc;
using navrhar_pomoc::Klikni;
using tisk_pomoc::Klikni;
using tisk_pomoc::Zaznamnik;

// A small template that prints its title and the item rows.
const QByteArray Mala = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<report>\n"
                        "  <band kind=\"title\" name=\"Hlava\" height=\"10\">\n"
                        "    <text name=\"Nadpis\" w=\"150\" h=\"7\">[Nadpis]</text>\n"
                        "  </band>\n"
                        "  <band kind=\"data\" height=\"5\" dataset=\"frxDBDataset1\">\n"
                        "    <text name=\"Dodavka\" w=\"150\" h=\"5\">[frxDBDataset1.\"Dodavka\"]</text>\n"
                        "  </band>\n"
                        "</report>\n";

// The texts the prepared pages show, in order.
QStringList Texty(const PreparedReport* report) {
    QStringList texty;
    if (!report) return texty;
    for (const PreparedPage& strana : report->pages)
        for (const PreparedItem& i : strana.items) texty << i.lines.join(' ');
    return texty;
}

// The small template as the print job leaves it before it opens the designer.
class Navrhar : public testing::Test, public PredlohaSFakturou {
protected:
    void SetUp() override { ASSERT_TRUE(Nacti("Predloha.fr3", Mala)); }
    // Counts how often the designer closed.
    void Sleduj(ReportDesigner& d) {
        QObject::connect(&d, &QDialog::finished, [this] { ++zavreno; });
    }
    void ZavriTlacitkem(ReportDesigner& d) { d.findChild<QPushButton*>("closeButton")->click(); }

    int zavreno = 0;
};

TEST_F(Navrhar, OtevreTextPredlohySNahledem) {
    ReportDesigner d(report);
    EXPECT_EQ(d.objectName(), "ReportDesigner");
    EXPECT_EQ(d.windowTitle(), "Návrh předlohy - Predloha.fr3");
    EXPECT_EQ(d.fileName(), soubor);
    EXPECT_EQ(d.text().toUtf8(), Mala);
    EXPECT_FALSE(d.isModified());
    EXPECT_FALSE(d.findChild<QPushButton*>("saveButton")->isEnabled());
    EXPECT_EQ(d.errorText(), "");
    EXPECT_EQ(d.pageCount(), 1);
    // The job's variables and rows: the title and the filled item rows.
    const QStringList texty = Texty(d.preparedReport());
    ASSERT_FALSE(texty.isEmpty());
    EXPECT_EQ(texty[0], "Faktura");
    EXPECT_TRUE(texty.contains("Doprava materiálu")) << texty.join('|').toStdString();
    auto* zasobnik = d.findChild<QStackedWidget*>("previewStack");
    EXPECT_EQ(zasobnik->currentWidget()->objectName(), "pageArea");
    EXPECT_FALSE(d.findChild<QLabel*>("pageView")->pixmap().isNull());
}

TEST_F(Navrhar, UpravaTextuObnoviNahled) {
    ReportDesigner d(report);
    d.setText(d.text().replace("[Nadpis]", "Doklad: [Nadpis] [CisloDokladu]"));
    EXPECT_TRUE(d.isModified());
    EXPECT_TRUE(d.findChild<QPushButton*>("saveButton")->isEnabled());
    EXPECT_TRUE(d.findChild<QLabel*>("statusLabel")->text().contains("změněno"));
    // The preview follows once the typing pauses.
    EXPECT_TRUE(d.previewPending());
    EXPECT_EQ(Texty(d.preparedReport())[0], "Faktura");
    d.refreshPreview();
    EXPECT_FALSE(d.previewPending());
    EXPECT_EQ(Texty(d.preparedReport())[0], "Doklad: Faktura 2026001");
    // Nothing reaches the file before Save.
    EXPECT_EQ(Obsah(soubor), Mala);
}

TEST_F(Navrhar, ChybaTextuMistoNahleduSObjektemARadkem) {
    struct Pripad {
        const char* najdi;
        const char* nahrad;
        QStringList vChybe;
        int radek;
    };
    for (const Pripad& p : {
             Pripad{"[Nadpis]",
                    "[Neznama]",
                    {"Predloha.fr3", "objekt „Nadpis“", "[Neznama]", "neznámá proměnná"},
                    4},
             Pripad{"[frxDBDataset1.\"Dodavka\"]",
                    "[frxDBDataset1.\"Nic\"]",
                    {"objekt „Dodavka“", "[frxDBDataset1.\"Nic\"]", "nemá pole „Nic“"},
                    7},
             // A text that does not read names its line: the file does not hold it yet.
             Pripad{"[Nadpis]", "[Nadpis +]", {"řádku 4", "objekt „Nadpis“"}, 4},
             Pripad{"</band>\n  <band kind=\"data\"", "\n  <band kind=\"data\"", {"řádku"}, 0},
             Pripad{"kind=\"title\"", "kind=\"nadpis\"", {"pás „Hlava“", "neznámý druh pásu"}, 3},
             // Found once the whole text is read: the line of the band concerned, not the last.
             Pripad{"  <band kind=\"data\"",
                    "  <band kind=\"title\" height=\"3\"/>\n  <band kind=\"data\"",
                    {"řádku 6", "pás „Titulek sestavy“ je v předloze dvakrát"},
                    6},
             Pripad{"kind=\"data\" height=\"5\" dataset=\"frxDBDataset1\"",
                    "kind=\"header\" height=\"5\"",
                    {"řádku 6", "pás „Záhlaví dat“ potřebuje pás „Data“"},
                    6},
         }) {
        ReportDesigner d(report);
        d.setText(d.text().replace(p.najdi, p.nahrad));
        d.refreshPreview();
        for (const QString& cast : p.vChybe)
            EXPECT_TRUE(d.errorText().contains(cast))
                << d.errorText().toStdString() << " / " << cast.toStdString();
        if (p.radek > 0) {
            EXPECT_EQ(d.errorLine(), p.radek) << d.errorText().toStdString();
        }
        EXPECT_GT(d.errorLine(), 0) << d.errorText().toStdString();
        EXPECT_EQ(d.preparedReport(), nullptr);
        auto* zasobnik = d.findChild<QStackedWidget*>("previewStack");
        EXPECT_EQ(zasobnik->currentWidget()->objectName(), "errorPage");
        const QString ukazano = d.findChild<QPlainTextEdit*>("errorView")->toPlainText();
        EXPECT_TRUE(ukazano.startsWith(d.errorText()));
        EXPECT_TRUE(ukazano.contains(QString("řádku %1").arg(d.errorLine())));
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("sourceEdit")->extraSelections().size(), 1);
        // Mended, the preview comes back and the mark goes.
        d.setText(QString::fromUtf8(Mala));
        d.refreshPreview();
        EXPECT_EQ(d.errorText(), "");
        EXPECT_EQ(zasobnik->currentWidget()->objectName(), "pageArea");
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>("sourceEdit")->extraSelections().isEmpty());
    }
}

TEST_F(Navrhar, UlozeniZapiseTextCelyNaJednou) {
    ReportDesigner d(report);
    const QString novy = d.text().replace("[Nadpis]", "Nový [Nadpis]");
    d.setText(novy);
    Zaznamnik zaznam;
    d.findChild<QPushButton*>("saveButton")->click();
    EXPECT_TRUE(zaznam.okna.isEmpty());
    EXPECT_EQ(Obsah(soubor), novy.toUtf8());
    EXPECT_FALSE(d.isModified());
    EXPECT_FALSE(d.findChild<QPushButton*>("saveButton")->isEnabled());
    // Only the template is in the folder: the write went through a temporary file.
    EXPECT_EQ(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Predloha.fr3"});
    // The saved text loads.
    Report znovu;
    EXPECT_TRUE(znovu.loadFromFile(soubor));
}

TEST_F(Navrhar, RozbityTextSeNeulozi) {
    ReportDesigner d(report);
    d.setText(d.text().replace("</report>", "</rep>"));
    Zaznamnik zaznam;
    EXPECT_FALSE(d.save());
    ASSERT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    EXPECT_TRUE(zaznam.okna[0].text.startsWith("Předlohu nelze uložit, protože ji nelze načíst:\n"));
    EXPECT_TRUE(zaznam.okna[0].text.contains("(řádek 9)")) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(Obsah(soubor), Mala);
    EXPECT_TRUE(d.isModified());
    EXPECT_NE(d.errorText(), "");
}

TEST_F(Navrhar, TextBezDatUlohySeUloziJenPoPotvrzeni) {
    for (bool potvrdit : {false, true}) {
        Zapis(soubor, Mala);
        ReportDesigner d(report);
        const QString novy = d.text().replace("[Nadpis]", "[Neznama]");
        d.setText(novy);
        Zaznamnik zaznam(
            [potvrdit](QDialog& o) { return Klikni(o, potvrdit ? QMessageBox::Yes : QMessageBox::No); });
        EXPECT_EQ(d.save(), potvrdit);
        ASSERT_EQ(zaznam.jmena(), QStringList{"Dotaz"});
        EXPECT_TRUE(zaznam.okna[0].text.contains("neznámá proměnná „Neznama“"));
        EXPECT_TRUE(zaznam.okna[0].text.endsWith("Chcete ji přesto uložit?"));
        EXPECT_EQ(Obsah(soubor), potvrdit ? novy.toUtf8() : Mala);
        EXPECT_EQ(d.isModified(), !potvrdit);
    }
}

TEST_F(Navrhar, SouborJenProCteniSeNeprepise) {
    ReportDesigner d(report);
    d.setText(d.text().replace("[Nadpis]", "Jiný [Nadpis]"));
    QFile::setPermissions(soubor, QFile::ReadOwner);
    Zaznamnik zaznam;
    d.findChild<QPushButton*>("saveButton")->click();
    ASSERT_EQ(zaznam.jmena(), QStringList{"ChybovyDialog"});
    EXPECT_TRUE(zaznam.okna[0].text.contains("jen pro čtení")) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(Obsah(soubor), Mala);
    EXPECT_TRUE(d.isModified());
    QFile::setPermissions(soubor, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(Navrhar, ZavreniBezZmenSeNepta) {
    ReportDesigner d(report);
    Sleduj(d);
    Zaznamnik zaznam;
    ZavriTlacitkem(d);
    EXPECT_TRUE(zaznam.okna.isEmpty());
    EXPECT_EQ(zavreno, 1);
}

TEST_F(Navrhar, ZavreniSeZmenamiSeZepta) {
    struct Pripad {
        QMessageBox::StandardButton odpoved;
        bool zavreno;
        bool ulozeno;
    };
    for (const Pripad& p : {Pripad{QMessageBox::Cancel, false, false},
                            {QMessageBox::No, true, false},
                            {QMessageBox::Yes, true, true}}) {
        Zapis(soubor, Mala);
        zavreno = 0;
        ReportDesigner d(report);
        Sleduj(d);
        const QString novy = d.text().replace("[Nadpis]", "Změněný [Nadpis]");
        d.setText(novy);
        Zaznamnik zaznam([&](QDialog& okno) {
            EXPECT_EQ(okno.windowTitle(), "Návrh předlohy - Predloha.fr3");
            return Klikni(okno, p.odpoved);
        });
        ZavriTlacitkem(d);
        ASSERT_EQ(zaznam.jmena(), QStringList{"Dotaz"}) << p.odpoved;
        EXPECT_EQ(zaznam.okna[0].text, "Předloha byla změněna. Chcete změny uložit?");
        EXPECT_EQ(zavreno, p.zavreno ? 1 : 0) << p.odpoved;
        EXPECT_EQ(Obsah(soubor), p.ulozeno ? novy.toUtf8() : Mala) << p.odpoved;
        if (!p.zavreno) {
            EXPECT_EQ(d.text(), novy);
        }
    }
}

TEST_F(Navrhar, UlozeniPriZavreniRozbiteTextuNechaOknoOtevrene) {
    ReportDesigner d(report);
    Sleduj(d);
    d.setText(d.text().replace("<report>", "<report"));
    Zaznamnik zaznam([](QDialog& okno) {
        return okno.objectName() == "Dotaz" ? Klikni(okno, QMessageBox::Yes) : int(QMessageBox::Ok);
    });
    d.reject(); // Esc and the close box
    EXPECT_EQ(zaznam.jmena(), QStringList({"Dotaz", "Zprava"}));
    EXPECT_EQ(zavreno, 0);
    EXPECT_EQ(Obsah(soubor), Mala);
}

TEST_F(Navrhar, KonceRadkuCRLFZustanou) {
    QByteArray crlf = Mala;
    crlf.replace("\n", "\r\n");
    Zapis(soubor, crlf);
    ReportDesigner d(report);
    EXPECT_FALSE(d.text().contains('\r'));
    EXPECT_FALSE(d.isModified());
    d.setText(d.text().replace("[Nadpis]", "X [Nadpis]"));
    Zaznamnik zaznam;
    ASSERT_TRUE(d.save());
    QByteArray ocekavano = crlf;
    ocekavano.replace("[Nadpis]", "X [Nadpis]");
    EXPECT_EQ(Obsah(soubor), ocekavano);
}

TEST_F(Navrhar, SouborMimoUTF8NelzeUpravit) {
    Zapis(soubor, QByteArray(Mala).replace("<report>", "<report>\n<!-- \xE8\x65 -->"));
    EXPECT_THROW(ReportDesigner d(report), ReportError);
}

TEST(ReportDesigner, BezPredlohyNelzeOtevrit) {
    Report report;
    EXPECT_THROW(ReportDesigner d(report), ReportError);
}

TEST_F(Navrhar, SestavaOtevreNavrharPresRozhrani) {
    Zaznamnik zaznam([](QDialog& okno) {
        auto* d = qobject_cast<ReportDesigner*>(&okno);
        EXPECT_NE(d, nullptr);
        if (d) {
            EXPECT_EQ(Texty(d->preparedReport())[0], "Faktura");
        }
        return int(QDialog::Rejected);
    });
    report.showDesigner();
    EXPECT_EQ(zaznam.jmena(), QStringList{"ReportDesigner"});
    EXPECT_EQ(report.templateFile(), soubor);
}

TEST_F(Navrhar, TextyZLokalizace) {
    tisk_pomoc::BezLokalizace uklid;
    {
        ReportDesigner d(report);
        EXPECT_EQ(d.findChild<QPushButton*>("saveButton")->text(), "Uložit");
        EXPECT_EQ(d.findChild<QPushButton*>("closeButton")->text(), "Zavřít");
        EXPECT_EQ(d.findChild<QCheckBox*>("frameLeftCheck")->text(), "Vlevo");
    }
    ASSERT_TRUE(ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/Slovak.xml"));
    ReportDesigner d(report);
    EXPECT_EQ(d.windowTitle(), "Návrh predlohy - Predloha.fr3");
    EXPECT_EQ(d.findChild<QPushButton*>("saveButton")->text(), "Uložiť");
    EXPECT_EQ(d.findChild<QPushButton*>("refreshButton")->text(), "Obnoviť náhľad");
    EXPECT_EQ(d.findChild<QPushButton*>("closeButton")->text(), "Zavrieť");
    EXPECT_EQ(d.findChild<QCheckBox*>("frameLeftCheck")->text(), "Vľavo");
    EXPECT_EQ(d.findChild<QCheckBox*>("frameTopCheck")->text(), "Hore");
    d.setText(d.text() + " ");
    Zaznamnik zaznam([](QDialog& o) { return Klikni(o, QMessageBox::Cancel); });
    d.reject();
    ASSERT_EQ(zaznam.okna.size(), 1);
    EXPECT_EQ(zaznam.okna[0].text, "Predloha bola zmenená. Chcete zmeny uložiť?");
}

// The designer on a copy of the invoice template, with the invoice's data, shown at real size.
class NavrharFaktury : public testing::Test, public NavrharNaKopii {
protected:
    void SetUp() override { ASSERT_TRUE(Otevri("Faktura.fr3", Zobrazeni::VeSkutecneVelikosti)); }
    QAction& akce(const char* jmeno) { return *d->findChild<QAction*>(jmeno); }
    // The item of the list of variables and fields whose text starts so; null when none does.
    QListWidgetItem* Polozka(const QString& zacatek) {
        auto* seznam = d->findChild<QListWidget*>("fieldList");
        for (int i = 0; i < seznam->count(); ++i)
            if (seznam->item(i)->text().startsWith(zacatek)) return seznam->item(i);
        return nullptr;
    }
    void Dvojklik(QListWidgetItem* polozka) {
        QListWidget* seznam = polozka->listWidget();
        seznam->scrollToItem(polozka);
        const QPoint kde = seznam->visualItemRect(polozka).center();
        // A double click as the system sends it: a click, then a press that counts double.
        QTest::mouseClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
        QTest::mouseDClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    }
    void Klavesa(int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
        QTest::keyClick(&view(), Qt::Key(klavesa), modifikatory);
    }
};

TEST_F(NavrharFaktury, StrankaUkazujePasyAObjektyPredlohy) {
    EXPECT_EQ(d->findChild<QTabWidget*>("tabs")->currentWidget()->objectName(), "designTab");
    ASSERT_NE(d->pageTemplate(), nullptr);
    EXPECT_EQ(d->pageTemplate()->bands.size(), 7);
    // Each object stands on its band where the template places it.
    const QRectF nadpis = view().objectSceneRect(view().objectNamed("Nadpis"));
    EXPECT_EQ(nadpis, QRectF(10, 10, 125, 9));
    const ObjectRef qr = view().objectNamed("QRPlatba");
    EXPECT_EQ(view().objectSceneRect(qr).topLeft(), view().bandOrigin(qr.band) + QPointF(3, 8));
    EXPECT_FALSE(d->isModified());
    EXPECT_EQ(d->windowTitle(), "Návrh předlohy - Faktura.fr3");
    // Ctrl+wheel zooms, the page width and real size come back from the tool bar.
    const QPointF stred = view().viewport()->rect().center();
    QWheelEvent kolecko(stred, view().viewport()->mapToGlobal(stred), QPoint(), QPoint(0, 240), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view().viewport(), &kolecko);
    EXPECT_NEAR(view().zoom(), 1.15 * 1.15, 1e-9);
    akce("zoomWidthAction").trigger();
    EXPECT_NEAR(view().sceneRect().width() * view().transform().m11(), view().viewport()->width() - 4, 1);
    akce("zoomRealAction").trigger();
    EXPECT_EQ(view().zoom(), 1.0);
}

// The page shows the bands where they print: the page footer on the bottom margin, the others
// from the top margin in the order the layout prints them, whatever their order in the file.
TEST(ReportDesignView, PasyStojiKdeSeTisknou) {
    const QByteArray pozpatku = "<report>\n"
                                "  <band kind=\"pagefooter\" height=\"6\"/>\n"
                                "  <band kind=\"data\" height=\"5\" dataset=\"frxDBDataset1\"/>\n"
                                "  <band kind=\"title\" height=\"20\"/>\n"
                                "</report>\n";
    struct Pripad {
        QString nazev;
        QByteArray text;
    };
    QList<Pripad> pripady = {{"Pozpatku.fr3", pozpatku}};
    for (const char* nazev : {"Faktura.fr3", "DodaciList.fr3", "PrijmovyDoklad.fr3", "PrehledFaktur.fr3"})
        pripady.append({nazev, PrectiSoubor(TemplatePath(nazev))});
    for (const Pripad& p : pripady) {
        auto t = std::make_shared<ReportTemplate>(*ParseReportTemplate(p.text, p.nazev));
        ReportDesignView view;
        view.setTemplate(t);
        QList<int> poradi;
        for (int b = 0; b < t->bands.size(); ++b)
            if (t->bands[b].kind != ReportBand::Kind::PageFooter) poradi.append(b);
        std::sort(poradi.begin(), poradi.end(),
                  [&](int a, int b) { return t->bands[a].kind < t->bands[b].kind; });
        double y = t->margins.top();
        for (int b : poradi) {
            EXPECT_EQ(view.bandOrigin(b), QPointF(t->margins.left(), y)) << p.nazev.toStdString() << " " << b;
            y += t->bands[b].height + ReportDesignView::BandGap;
        }
        if (const ReportBand* paticka = t->band(ReportBand::Kind::PageFooter)) {
            const int b = int(paticka - t->bands.data());
            EXPECT_EQ(
                view.bandOrigin(b),
                QPointF(t->margins.left(), t->pageSize.height() - t->margins.bottom() - paticka->height))
                << p.nazev.toStdString();
            EXPECT_LE(y, view.bandOrigin(b).y() + ReportDesignView::BandGap) << p.nazev.toStdString();
        }
    }
}

TEST_F(NavrharFaktury, PatickaStrankyNaDolnimOkraji) {
    const ObjectRef strana = view().objectNamed("Strana");
    const ReportBand& paticka = d->pageTemplate()->bands[strana.band];
    ASSERT_EQ(paticka.kind, ReportBand::Kind::PageFooter);
    EXPECT_EQ(view().bandOrigin(strana.band), QPointF(10, 297 - 10 - 8));
    // Its objects are drawn there: a click picks the page number, and a drag moves it in its band.
    const QRectF r = Ukaz("Strana");
    EXPECT_EQ(r, QRectF(160, 281.5, 40, 4));
    Klikni(view(), r.center());
    EXPECT_EQ(view().selection(), QList<ObjectRef>{strana});
    Tahni(view(), r.center(), r.center() + QPointF(-5, 0));
    EXPECT_EQ(objekt("Strana").geometry, QRectF(145, 3, 40, 4)); // on the grid
    // It grows upwards by its upper edge; its lower edge stays on the margin.
    const double horni = view().bandOrigin(strana.band).y();
    view().setSelection({});
    Tahni(view(), QPointF(60, horni), QPointF(60, horni - 4));
    EXPECT_EQ(d->pageTemplate()->bands[strana.band].height, 12);
    EXPECT_EQ(view().bandOrigin(strana.band), QPointF(10, 297 - 10 - 12));
    EXPECT_EQ(view().objectSceneRect(strana), QRectF(155, 275 + 3, 40, 4));
    EXPECT_EQ(d->undoStack()->count(), 2);
}

TEST_F(NavrharFaktury, TazenimNadpisuSeZmeniJenJehoX) {
    const QRectF r = Ukaz("Nadpis");
    Klikni(view(), r.center());
    ASSERT_EQ(view().selection(), QList<ObjectRef>{view().objectNamed("Nadpis")});
    Tahni(view(), r.center(), r.center() + QPointF(10, 0));
    EXPECT_EQ(objekt("Nadpis").geometry, QRectF(10, 0, 125, 9));
    EXPECT_TRUE(d->isModified());
    EXPECT_EQ(d->windowTitle(), "Návrh předlohy - Faktura.fr3 *");
    Zaznamnik zaznam;
    d->findChild<QPushButton*>("saveButton")->click();
    EXPECT_TRUE(zaznam.okna.isEmpty());
    const QStringList pred = QString::fromUtf8(puvodni).split('\n');
    const QStringList po = QString::fromUtf8(Obsah(soubor)).split('\n');
    ASSERT_EQ(pred.size(), po.size());
    for (int i = 0; i < pred.size(); ++i)
        if (pred[i].contains("name=\"Nadpis\""))
            EXPECT_EQ(po[i], QString(pred[i]).replace("x=\"0\"", "x=\"10\""));
        else
            EXPECT_EQ(po[i], pred[i]);
    EXPECT_FALSE(d->isModified());
}

TEST_F(NavrharFaktury, ZpetAZnovu) {
    const QRectF r = Ukaz("Nadpis");
    Tahni(view(), r.center(), r.center() + QPointF(10, 3));
    Klavesa(Qt::Key_Down);
    EXPECT_EQ(objekt("Nadpis").geometry.topLeft(), QPointF(10, 3.5));
    EXPECT_EQ(d->undoStack()->count(), 2);
    Klavesa(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(objekt("Nadpis").geometry.topLeft(), QPointF(10, 3));
    Klavesa(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(objekt("Nadpis").geometry.topLeft(), QPointF(0, 0));
    EXPECT_EQ(d->text().toUtf8(), puvodni);
    EXPECT_FALSE(d->isModified());
    Klavesa(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(objekt("Nadpis").geometry.topLeft(), QPointF(10, 3));
    // The selection comes back with the change.
    EXPECT_EQ(view().selection(), QList<ObjectRef>{view().objectNamed("Nadpis")});
    EXPECT_TRUE(d->isModified());
}

TEST_F(NavrharFaktury, SipkyPosouvajiVMeziPasu) {
    struct Pripad {
        const char* objekt;
        int klavesa;
        Qt::KeyboardModifiers modifikatory;
        QPointF kam;
    };
    for (const Pripad& p : {Pripad{"DodavNazev", Qt::Key_Right, Qt::NoModifier, {0.5, 21.5}},
                            {"DodavNazev", Qt::Key_Down, Qt::ShiftModifier, {0, 26.5}},
                            {"DodavNazev", Qt::Key_Left, Qt::NoModifier, {0, 21.5}},
                            {"Cislo", Qt::Key_Right, Qt::ShiftModifier, {125, 0}},
                            {"Cislo", Qt::Key_Up, Qt::NoModifier, {125, 0}},
                            {"CaraPaticka", Qt::Key_Down, Qt::ShiftModifier, {0, 6.5}},
                            {"CaraPaticka", Qt::Key_Down, Qt::NoModifier, {0, 2}}}) {
        view().setSelection({view().objectNamed(p.objekt)});
        Klavesa(p.klavesa, p.modifikatory);
        EXPECT_EQ(objekt(p.objekt).geometry.topLeft(), p.kam) << p.objekt << " " << p.klavesa;
        d->undoStack()->setIndex(0);
    }
    // Dragged past the page's edge, an object stops at it.
    const QRectF r = Ukaz("Cislo");
    Tahni(view(), r.center(), r.center() + QPointF(20, 0));
    EXPECT_EQ(objekt("Cislo").geometry.topLeft(), QPointF(125, 0));
}

// Millimetres are typed and shown with a decimal comma, as the designer's language writes them,
// whatever the machine's locale.
TEST_F(NavrharFaktury, MilimetrySDesetinnouCarkou) {
    KlikniNa("DodavNazev");
    auto* x = d->findChild<QDoubleSpinBox*>("xSpin");
    x->selectAll();
    QTest::keyClicks(x, "12,5");
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(objekt("DodavNazev").geometry.x(), 12.5);
    EXPECT_EQ(x->text(), "12,50");
}

TEST_F(NavrharFaktury, ZmenaVelikostiUchytemAVyskyPasu) {
    const QRectF r = Ukaz("OdberatelRamecek");
    Klikni(view(), QPointF(r.left() + 1, r.center().y()));
    ASSERT_EQ(view().selection(), QList<ObjectRef>{view().objectNamed("OdberatelRamecek")});
    // The handle in the middle of the left edge, and the one at the bottom right corner.
    Tahni(view(), QPointF(r.left(), r.center().y()), QPointF(r.left() + 8, r.center().y()));
    EXPECT_EQ(objekt("OdberatelRamecek").geometry, QRectF(106, 17, 84, 41));
    Tahni(view(), QPointF(r.right(), r.bottom()), QPointF(r.right() + 5, r.bottom() + 5));
    EXPECT_EQ(objekt("OdberatelRamecek").geometry, QRectF(106, 17, 84, 46));

    // The lower edge of the footer band, a strip of 3 mm, drawn 6 mm lower.
    const ObjectRef cara = view().objectNamed("CaraPolozky");
    const double dolni = view().bandOrigin(cara.band).y() + 3;
    view().setSelection({});
    view().ensureVisible(QRectF(100, dolni - 5, 10, 20));
    Tahni(view(), QPointF(100, dolni), QPointF(100, dolni + 6));
    EXPECT_EQ(d->pageTemplate()->bands[cara.band].height, 9);
    // The band's panel: its height, and a kind the template has already is refused.
    view().setSelection({cara});
    EXPECT_EQ(d->findChild<QDoubleSpinBox*>("bandHeightSpin")->value(), 9);
    auto* druh = d->findChild<QComboBox*>("bandKindCombo");
    EXPECT_EQ(druh->currentText(), "Zápatí dat");
    Zaznamnik zaznam;
    druh->setCurrentIndex(druh->findText("Souhrn"));
    emit druh->activated(druh->currentIndex());
    ASSERT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    // The kind in words, as the panel names it, and no line of a text the user has not opened.
    EXPECT_TRUE(zaznam.okna[0].text.contains("pás „Souhrn“ je v předloze dvakrát"))
        << zaznam.okna[0].text.toStdString();
    EXPECT_FALSE(zaznam.okna[0].text.contains("summary")) << zaznam.okna[0].text.toStdString();
    EXPECT_FALSE(zaznam.okna[0].text.contains("řádek")) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(d->pageTemplate()->bands[cara.band].kind, ReportBand::Kind::Footer);
    EXPECT_EQ(druh->currentText(), "Zápatí dat");
    EXPECT_EQ(d->undoStack()->count(), 3);
}

TEST_F(NavrharFaktury, VelikostPismaVPaneluAVyberVice) {
    KlikniNa("Nadpis");
    auto* velikost = d->findChild<QDoubleSpinBox*>("sizeSpin");
    EXPECT_EQ(velikost->value(), 16);
    // A name another object has is refused.
    auto* jmeno = d->findChild<QLineEdit*>("nameEdit");
    {
        Zaznamnik zaznam;
        jmeno->setText("Cislo");
        emit jmeno->editingFinished();
        ASSERT_EQ(zaznam.jmena(), QStringList{"Zprava"});
        EXPECT_EQ(zaznam.okna[0].text, "Objekt se jménem „Cislo“ už v předloze je.");
    }
    // The name stays as typed, to be corrected; Esc gives back the object's own.
    EXPECT_EQ(jmeno->text(), "Cislo");
    QTest::keyClick(jmeno, Qt::Key_Escape);
    EXPECT_EQ(jmeno->text(), "Nadpis");
    EXPECT_EQ(d->undoStack()->count(), 0);
    velikost->selectAll();
    QTest::keyClicks(velikost, "20");
    QTest::keyClick(velikost, Qt::Key_Return);
    EXPECT_EQ(objekt("Nadpis").font.size, 20);
    EXPECT_TRUE(d->text().contains(R"(<text name="Nadpis" x="0" y="0" w="125" h="9" size="20" bold="true")"));
    // Two objects picked with Ctrl take one change together.
    KlikniNa("OdberatelUliceCislo", Qt::ControlModifier);
    ASSERT_EQ(view().selection().size(), 2);
    d->findChild<QCheckBox*>("italicCheck")->click();
    EXPECT_TRUE(objekt("Nadpis").font.italic);
    EXPECT_TRUE(objekt("OdberatelUliceCislo").font.italic);
    akce("alignLeftAction").trigger();
    EXPECT_EQ(objekt("OdberatelUliceCislo").geometry.left(), 0);
    EXPECT_EQ(d->undoStack()->count(), 3);
    // The colour from the colour dialog, for both selected objects.
    {
        Zaznamnik barva([](QDialog& okno) {
            auto* vyber = qobject_cast<QColorDialog*>(&okno);
            EXPECT_NE(vyber, nullptr);
            if (vyber) vyber->setCurrentColor(QColor("#a01818"));
            return int(QDialog::Accepted);
        });
        d->findChild<QToolButton*>("colorButton")->click();
        EXPECT_EQ(barva.jmena(), QStringList{"colorDialog"});
    }
    EXPECT_EQ(objekt("Nadpis").color, QColor("#a01818"));
    EXPECT_EQ(objekt("OdberatelUliceCislo").color, QColor("#a01818"));
    // A size typed but not yet confirmed counts when the user saves.
    velikost->setFocus();
    velikost->selectAll();
    QTest::keyClicks(velikost, "21");
    Zaznamnik zaznam;
    d->findChild<QPushButton*>("saveButton")->click();
    EXPECT_TRUE(zaznam.okna.isEmpty());
    EXPECT_TRUE(
        Obsah(soubor).contains(R"(<text name="Nadpis" x="0" y="0" w="125" h="9" size="21" bold="true")"))
        << Obsah(soubor).mid(Obsah(soubor).indexOf("name=\"Nadpis\""), 120).toStdString()
        << (d->focusWidget() ? d->focusWidget()->metaObject()->className() : "-");
}

// The sides of a frame are check boxes. With several texts selected, a side all of them have is
// checked, one only some have is partly checked and stays so on each text until it is clicked.
TEST_F(NavrharFaktury, StranyRameckuZaskrtavacimiPoli) {
    const auto stav = [this] {
        QList<Qt::CheckState> stavy;
        for (const char* jmeno : {"frameLeftCheck", "frameTopCheck", "frameRightCheck", "frameBottomCheck"})
            stavy << d->findChild<QCheckBox*>(jmeno)->checkState();
        return stavy;
    };
    const auto klikni = [this](const char* jmeno) {
        auto* pole = d->findChild<QCheckBox*>(jmeno);
        d->findChild<QScrollArea*>()->ensureWidgetVisible(pole);
        // On its box: the field may be wider than its box and text, and a click beside them misses.
        QTest::mouseClick(pole, Qt::LeftButton, Qt::NoModifier, QPoint(4, pole->height() / 2));
    };
    using enum Qt::CheckState;
    KlikniNa("SoucetPopisek");
    EXPECT_EQ(d->findChild<QCheckBox*>("frameTopCheck")->text(), "Nahoře");
    EXPECT_EQ(stav(), QList<Qt::CheckState>({Unchecked, Checked, Unchecked, Unchecked}));
    KlikniNa("Dodavka", Qt::ControlModifier);
    ASSERT_EQ(view().selection().size(), 2);
    EXPECT_EQ(stav(), QList<Qt::CheckState>({Unchecked, PartiallyChecked, Unchecked, PartiallyChecked}));
    // A side clicked goes to both; the partly checked ones stay as each text has them.
    klikni("frameLeftCheck");
    EXPECT_EQ(objekt("SoucetPopisek").frameSides, ReportObject::Left | ReportObject::Top);
    EXPECT_EQ(objekt("Dodavka").frameSides, ReportObject::Left | ReportObject::Bottom);
    EXPECT_EQ(stav(), QList<Qt::CheckState>({Checked, PartiallyChecked, Unchecked, PartiallyChecked}));
    // A partly checked side clicked is checked for both, and clicked again taken from both.
    klikni("frameTopCheck");
    EXPECT_EQ(objekt("Dodavka").frameSides, ReportObject::Left | ReportObject::Top | ReportObject::Bottom);
    EXPECT_EQ(stav(), QList<Qt::CheckState>({Checked, Checked, Unchecked, PartiallyChecked}));
    klikni("frameTopCheck");
    EXPECT_EQ(objekt("SoucetPopisek").frameSides, ReportObject::Left);
    EXPECT_EQ(objekt("Dodavka").frameSides, ReportObject::Left | ReportObject::Bottom);
    EXPECT_EQ(stav(), QList<Qt::CheckState>({Checked, Unchecked, Unchecked, PartiallyChecked}));
    EXPECT_EQ(d->undoStack()->count(), 3);
    EXPECT_TRUE(
        d->text().contains(R"(<text name="Dodavka" x="0" y="0" w="50.5" h="6" size="7.5" grow="true" )"
                           R"(stretch="true" padding="1.25" frame="left bottom" frame-color="#c8ccd2">)"));
}

TEST_F(NavrharFaktury, GumouVybraneObjektyDuplikovatAOdstranit) {
    // A rubber band over the QR block of the summary, from an empty place of the band.
    const ObjectRef qr = view().objectNamed("QRPlatba");
    const QPointF pas = view().bandOrigin(qr.band);
    view().ensureVisible(QRectF(pas, QSizeF(50, 50)));
    Tahni(view(), pas + QPointF(45, 2), pas + QPointF(2, 46));
    QStringList jmena;
    for (const ObjectRef& r : view().selection())
        jmena << d->pageTemplate()->bands[r.band].objects[r.object].name;
    EXPECT_EQ(jmena, QStringList({"QRRamecek", "QRPlatba", "QRPopisek"}));
    const qsizetype pocet = d->pageTemplate()->bands[qr.band].objects.size();
    Klavesa(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(d->pageTemplate()->bands[qr.band].objects.size(), pocet + 3);
    // Beside the block, which the copies keep the shape of, and in sight.
    EXPECT_EQ(objekt("QRRamecek1").geometry, QRectF(37, 9, 36, 41));
    EXPECT_EQ(objekt("QRPlatba1").geometry, QRectF(40, 10, 30, 30));
    EXPECT_TRUE(Videt(view()).contains(view().objectSceneRect(view().objectNamed("QRPlatba1"))));
    // The copies are selected and go with Delete.
    Klavesa(Qt::Key_Delete);
    EXPECT_EQ(d->pageTemplate()->bands[qr.band].objects.size(), pocet);
    EXPECT_EQ(d->text().toUtf8(), puvodni);
    EXPECT_EQ(d->undoStack()->count(), 2);
}

TEST_F(NavrharFaktury, VlozeniPromenneZeSeznamu) {
    auto* seznam = d->findChild<QListWidget*>("fieldList");
    const auto polozka = [this](const QString& zacatek) { return Polozka(zacatek); };
    QListWidgetItem* cislo = polozka("CisloDokladu = 2026001");
    ASSERT_NE(cislo, nullptr);
    ASSERT_NE(polozka("[frxDBDataset1.\"Dodavka\"]"), nullptr);
    const auto dvojklik = [this](QListWidgetItem* p) { Dvojklik(p); };
    // Into the selected text object...
    KlikniNa("DodavICO");
    dvojklik(cislo);
    EXPECT_EQ(objekt("DodavICO").content, "IČO: [DodavICO][CisloDokladu]");
    // ...or, with nothing selected, as a new text object on the band last clicked.
    view().setSelection({});
    dvojklik(cislo);
    ASSERT_EQ(view().selection().size(), 1);
    const ObjectRef novy = view().selection()[0];
    const ReportObject& o = d->pageTemplate()->bands[novy.band].objects[novy.object];
    EXPECT_EQ(o.content, "[CisloDokladu]");
    EXPECT_EQ(o.name, "Text1"); // the invoice has its "Text" already
    EXPECT_EQ(novy.band, view().objectNamed("DodavICO").band);
    // Dragged from the list and dropped on the page: a new text object where it fell, on a free
    // place of the summary; dropped on the customer's texts, beside them, not over them.
    std::unique_ptr<QMimeData> data(
        seznam->model()->mimeData({seznam->indexFromItem(polozka("[frxDBDataset1.\"Dodavka\"]"))}));
    ASSERT_EQ(data->text(), "[frxDBDataset1.\"Dodavka\"]");
    const auto upust = [&](const QString& pod, const QPointF& misto) {
        const ObjectRef r = view().objectNamed(pod);
        const QPointF kde = view().bandOrigin(r.band) + misto;
        view().ensureVisible(QRectF(kde, QSizeF(5, 5)));
        const QPoint bod = view().mapFromScene(kde);
        QDragEnterEvent vstup(bod, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &vstup);
        EXPECT_TRUE(vstup.isAccepted());
        QDropEvent pusteni(bod, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view().viewport(), &pusteni);
        EXPECT_EQ(view().selection().size(), 1);
        const ObjectRef upusteny = view().selection().value(0);
        EXPECT_EQ(upusteny.band, r.band);
        return upusteny;
    };
    const ObjectRef volne = upust("Uhrnem", QPointF(40, 20));
    const ReportObject& nove = d->pageTemplate()->bands[volne.band].objects[volne.object];
    EXPECT_EQ(nove.content, "[frxDBDataset1.\"Dodavka\"]");
    EXPECT_EQ(nove.geometry.topLeft(), QPointF(40, 20));
    const ObjectRef naTextu = upust("OdberatelProvozovna", QPointF(130, 30));
    const QList<ReportObject>& titul = d->pageTemplate()->bands[naTextu.band].objects;
    for (const ReportObject& o : titul)
        if (o.name != titul[naTextu.object].name && o.kind != ReportObject::Kind::Rect) {
            EXPECT_FALSE(o.geometry.intersects(titul[naTextu.object].geometry)) << o.name.toStdString();
        }
    // The job's data prepares with the new objects.
    d->refreshPreview();
    EXPECT_EQ(d->errorText(), "");
}

// A text of several lines or a long expression is read and typed in a field of several lines.
// What is typed counts as one change when the field is left, or when the user saves while still
// typing; its line breaks go through the file and print.
TEST_F(NavrharFaktury, ObsahTextuVPoliONekolikaRadcich) {
    // A field is left only in the active window.
    QApplication::setActiveWindow(d.get());
    KlikniNa("DodavICO");
    auto* obsah = d->findChild<QPlainTextEdit*>("contentEdit");
    EXPECT_EQ(obsah->toPlainText(), "IČO: [DodavICO]");
    EXPECT_EQ(obsah->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_GE(obsah->viewport()->height(), 3 * obsah->fontMetrics().lineSpacing());
    QTest::mouseClick(obsah->viewport(), Qt::LeftButton);
    ASSERT_EQ(d->focusWidget(), obsah);
    QTest::keyClick(obsah, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(obsah, Qt::Key_Return);
    QTest::keyClicks(obsah, "DIC: [DodavDIC]");
    EXPECT_EQ(d->undoStack()->count(), 0);
    // Left for another object on the page: the text goes to the object it was typed for.
    KlikniNa("Nadpis");
    EXPECT_EQ(objekt("DodavICO").content, "IČO: [DodavICO]\nDIC: [DodavDIC]");
    EXPECT_EQ(d->undoStack()->count(), 1);
    EXPECT_TRUE(d->text().contains(">IČO: [DodavICO]&#10;DIC: [DodavDIC]</text>\n"));
    // Entered and left without typing, the field changes nothing.
    const QString nadpis = objekt("Nadpis").content;
    QTest::mouseClick(obsah->viewport(), Qt::LeftButton);
    KlikniNa("DodavICO");
    EXPECT_EQ(objekt("Nadpis").content, nadpis);
    EXPECT_EQ(d->undoStack()->count(), 1);
    // A variable from the list goes in where the cursor stands.
    QTest::mouseClick(obsah->viewport(), Qt::LeftButton);
    QTest::keyClick(obsah, Qt::Key_Home, Qt::ControlModifier);
    Dvojklik(Polozka("FormaUhrady = "));
    EXPECT_EQ(objekt("DodavICO").content, "[FormaUhrady]IČO: [DodavICO]\nDIC: [DodavDIC]");
    // A long expression typed at the end counts when the user saves with Ctrl+S in the field.
    obsah->setFocus();
    QTest::keyClick(obsah, Qt::Key_End, Qt::ControlModifier);
    const QString vyraz = "[IIF(FormaUhrady = 'PP', ', zaplaceno prevodem', ', zaplaceno hotove')]";
    QTest::keyClicks(obsah, vyraz);
    Zaznamnik zaznam;
    QTest::keyClick(obsah, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(zaznam.okna.isEmpty());
    const QString ocekavano = "[FormaUhrady]IČO: [DodavICO]\nDIC: [DodavDIC]" + vyraz;
    EXPECT_EQ(objekt("DodavICO").content, ocekavano);
    EXPECT_EQ(d->undoStack()->count(), 3);
    EXPECT_FALSE(d->isModified());
    const auto ulozena = ParseReportTemplate(Obsah(soubor), soubor);
    EXPECT_EQ(ulozena->bands[0].objects[view().objectNamed("DodavICO").object].content, ocekavano);
    d->refreshPreview();
    ASSERT_NE(d->preparedReport(), nullptr);
    for (const PreparedItem& i : d->preparedReport()->pages[0].items)
        if (i.object->name == "DodavICO") {
            // The break typed starts a line; the long one wraps at the object's width.
            ASSERT_GE(i.lines.size(), 2);
            EXPECT_EQ(i.lines[0], "PPIČO: 27074358");
            EXPECT_EQ(i.lines.mid(1).join(' '), "DIC: CZ27074358, zaplaceno prevodem");
        }
}

TEST_F(NavrharFaktury, ObrazekSeZkopirujeKPredlozeAOdkazeNaNej) {
    QTemporaryDir jinde;
    const QString logo = jinde.filePath("logo.png");
    QImage obrazek(40, 20, QImage::Format_RGB32);
    obrazek.fill(Qt::red);
    ASSERT_TRUE(obrazek.save(logo));
    KlikniNa("Nadpis");
    Zaznamnik zaznam([&](QDialog& okno) {
        auto* vyber = qobject_cast<QFileDialog*>(&okno);
        EXPECT_NE(vyber, nullptr);
        if (vyber) vyber->selectFile(logo);
        return int(QDialog::Accepted);
    });
    akce("addPictureAction").trigger();
    EXPECT_EQ(zaznam.jmena(), QStringList{"pictureDialog"});
    ASSERT_TRUE(QFile::exists(slozka.filePath("logo.png")));
    EXPECT_EQ(Obsah(slozka.filePath("logo.png")), Obsah(logo));
    const ObjectRef r = view().selection().value(0);
    ASSERT_EQ(r.band, 0);
    EXPECT_EQ(d->pageTemplate()->bands[0].objects[r.object].pictureFile, "logo.png");
    ASSERT_TRUE(d->save());
    // Beside the title it was clicked on, not over it.
    const QRectF g = d->pageTemplate()->bands[0].objects[r.object].geometry;
    EXPECT_FALSE(g.intersects(objekt("Nadpis").geometry)) << g.x() << " " << g.y();
    EXPECT_TRUE(
        QString::fromUtf8(Obsah(soubor))
            .contains(QString(R"(<picture name="Obrazek" x="%1" y="%2" w="40" h="20" file="logo.png"/>)")
                          .arg(g.x())
                          .arg(g.y())));
    Report znovu;
    ASSERT_TRUE(znovu.loadFromFile(soubor));
}

// What a user who never saw the template's text does: moves the customer block, enlarges the
// title, adds a logo and a field, saves; the next print of the invoice shows all of it.
TEST_F(NavrharFaktury, UpravenaPredlohaSeTiskne) {
    QList<ObjectRef> odberatel;
    for (const ReportObject& o : d->pageTemplate()->bands[0].objects)
        if (o.name.startsWith("Odberatel")) odberatel << view().objectNamed(o.name);
    ASSERT_GE(odberatel.size(), 8);
    view().setSelection(odberatel);
    const QRectF popisek = Ukaz("OdberatelPopisek");
    Tahni(view(), popisek.center(), popisek.center() + QPointF(-3, 0));
    EXPECT_EQ(objekt("OdberatelRamecek").geometry.left(), 95);
    EXPECT_EQ(objekt("OdberatelOdberatel").geometry.left(), 98);

    KlikniNa("Nadpis");
    auto* velikost = d->findChild<QDoubleSpinBox*>("sizeSpin");
    velikost->selectAll();
    QTest::keyClicks(velikost, "18");
    QTest::keyClick(velikost, Qt::Key_Return);

    QTemporaryDir jinde;
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(jinde.filePath("logo.png")));
    ASSERT_TRUE(d->addObject(ReportObject::Kind::Picture, jinde.filePath("logo.png")));
    d->insertReference("[Objednavka]", 0, QPointF(150, 95));
    Zaznamnik zaznam;
    ASSERT_TRUE(d->save());
    EXPECT_TRUE(zaznam.okna.isEmpty());

    Report tisk;
    ASSERT_TRUE(tisk.loadFromFile(soubor));
    SetInvoiceVariables(tisk);
    tisk.bindDataset(*polozky);
    // The prepared pages live while the report keeps its dataset.
    const PreparedReport& strany = tisk.preparedReport();
    QMap<QString, const PreparedItem*> prvni;
    for (const PreparedItem& i : strany.pages[0].items) prvni.insert(i.object->name, &i);
    ASSERT_TRUE(prvni.contains("OdberatelOdberatel"));
    EXPECT_EQ(prvni["OdberatelOdberatel"]->rect.left(), 10 + 98);
    EXPECT_EQ(prvni["Nadpis"]->object->font.size, 18);
    ASSERT_TRUE(prvni.contains("Obrazek"));
    EXPECT_EQ(prvni["Obrazek"]->object->pictureData, Obsah(slozka.filePath("logo.png")));
    ASSERT_TRUE(prvni.contains("Text1"));
    EXPECT_EQ(prvni["Text1"]->lines.join(' '),
              Invoice().value("promenne").toObject().value("Objednavka").toString());
    tisk.unbindDataset();
}

TEST_F(NavrharFaktury, RozbityTextZustaneNaSvePrezalozceANeulozi) {
    auto* zalozky = d->findChild<QTabWidget*>("tabs");
    zalozky->setCurrentWidget(d->findChild<QWidget*>("sourceTab"));
    d->setText(d->text().replace("</report>", "</report>navíc"));
    zalozky->setCurrentIndex(0);
    EXPECT_EQ(zalozky->currentWidget()->objectName(), "sourceTab");
    EXPECT_TRUE(d->findChild<QLabel*>("sourceErrorLabel")->text().contains("za koncem prvku <report>"));
    Zaznamnik zaznam;
    EXPECT_FALSE(d->save());
    EXPECT_EQ(Obsah(soubor), puvodni);
    // Mended, the text goes to the page as one step that can be undone.
    d->setText(QString::fromUtf8(puvodni).replace(R"(name="Nadpis" x="0")", R"(name="Nadpis" x="3")"));
    zalozky->setCurrentIndex(0);
    EXPECT_EQ(zalozky->currentWidget()->objectName(), "designTab");
    EXPECT_EQ(objekt("Nadpis").geometry.left(), 3);
    d->undoStack()->undo();
    EXPECT_EQ(objekt("Nadpis").geometry.left(), 0);
}

TEST_F(NavrharFaktury, ZavreniPoPosunuSeZepta) {
    const QRectF r = Ukaz("Nadpis");
    Tahni(view(), r.center(), r.center() + QPointF(0, 2));
    Zaznamnik zaznam([](QDialog& o) { return Klikni(o, QMessageBox::Cancel); });
    d->reject();
    ASSERT_EQ(zaznam.jmena(), QStringList{"Dotaz"});
    EXPECT_EQ(zaznam.okna[0].titulek, "Návrh předlohy - Faktura.fr3");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(Obsah(soubor), puvodni);
}

// A hand that clicks moves the pointer a dot or two between the press and the release: a click
// on an object, on a handle of the selected one or on a band's lower edge changes nothing, on
// the grid or off it and at the zoom the designer opens with, where a dot is more than half a
// millimetre; a drag moves as before.
TEST_F(NavrharFaktury, KliknutiSeChvenimRukyNicNezmeni) {
    view().zoomToPage();
    const QRectF nadpis = Ukaz("Nadpis");
    const QRectF ramecek = Ukaz("OdberatelRamecek");
    const ObjectRef cara = view().objectNamed("CaraPolozky");
    const QPointF hrana(100, view().bandOrigin(cara.band).y() + 3);
    struct Pripad {
        const char* nazev;
        QPointF kde;
        QString vybrany; // the object selected before the click
        bool mrizka;
    };
    for (const Pripad& p : {Pripad{"objekt", nadpis.center(), {}, true},
                            Pripad{"vybraný objekt mimo mřížku", nadpis.center(), "Nadpis", false},
                            Pripad{"úchyt", QPointF(ramecek.left(), ramecek.center().y()), "OdberatelRamecek", true},
                            Pripad{"spodní hrana pásu", hrana, {}, true}}) {
        view().setSnapToGrid(p.mrizka);
        view().setSelection(p.vybrany.isEmpty() ? QList<ObjectRef>{} : QList<ObjectRef>{ref(p.vybrany)});
        const QPoint a = view().mapFromScene(p.kde);
        for (const QPoint chveni : {QPoint(1, 0), QPoint(2, 1), QPoint(-1, 2)}) {
            Stiskni(view(), a);
            Posun(view(), a, a + chveni);
            Pust(view(), a + chveni);
        }
        EXPECT_TRUE(d->text().toUtf8() == puvodni) << p.nazev;
        EXPECT_FALSE(d->isModified()) << p.nazev;
        EXPECT_EQ(d->undoStack()->count(), 0) << p.nazev;
    }
    // Dragged further, the object goes with the hand.
    view().setSnapToGrid(true);
    Tahni(view(), nadpis.center(), nadpis.center() + QPointF(10, 0));
    EXPECT_EQ(objekt("Nadpis").geometry, QRectF(10, 0, 125, 9));
}

TEST(ReportErrorLine, RadekZeZpravyNeboZMistaVTextu) {
    const QString text = "<report>\n"
                         "  <variable name=\"V\">'x'</variable>\n"
                         "  <band kind=\"title\" name=\"Hlava\" height=\"10\">\n"
                         "    <text name=\"A&amp;B\" w=\"10\" h=\"5\">x</text>\n"
                         "    <text name=\"Nadpis\" w=\"10\" h=\"5\">[Nadpis]</text>\n"
                         "  </band>\n"
                         "</report>\n";
    struct Pripad {
        const char* zprava;
        int radek;
    };
    for (const Pripad& p : {Pripad{"Předlohu tisku „a“ nelze načíst: soubor: chyba (řádek 12).", 12},
                            {"Předloha tisku „a“, objekt „Nadpis“, výraz „[Nadpis]“: neznámá proměnná.", 5},
                            {"Předloha tisku „a“, objekt „A&B“, výraz „x“: chyba.", 4},
                            {"Předloha tisku „a“, pás „Hlava“, podmínka řádku, výraz „x“: chyba.", 3},
                            {"Předloha tisku „a“, proměnná „V“, výraz „'x'“: chyba.", 2},
                            {"Předloha tisku „a“, objekt „Jiny“, výraz „x“: chyba.", 0},
                            {"Tisková sestava nemá načtenou předlohu.", 0}})
        EXPECT_EQ(ReportErrorLine(QString::fromUtf8(p.zprava), text), p.radek) << p.zprava;
}

} // namespace

namespace {

// The live preview parses while the user types: a text that nests too deep or runs too long
// shows the error and stays in the editor as typed.
TEST_F(Navrhar, PrilisHlubokyVyrazNahlasiChybuATextZustane) {
    QString soucet = "1";
    for (int i = 1; i < 200000; ++i) soucet += "+1";
    for (const QString& vyraz :
         {QString(7000, '(') + "1" + QString(7000, ')'), QString(75000, '-') + "1", soucet}) {
        ReportDesigner d(report);
        const QString text = d.text().replace("[Nadpis]", "[" + vyraz + "]");
        d.setText(text);
        d.refreshPreview();
        EXPECT_TRUE(d.errorText().contains("objekt „Nadpis“")) << d.errorText().left(300).toStdString();
        EXPECT_LT(d.errorText().size(), 500);
        EXPECT_EQ(d.text(), text);
        EXPECT_TRUE(d.isModified());
    }
}

} // namespace
