// The designer's actions as the user reaches them: undo and redo from anywhere in the window,
// aligning on the object selected first, the least size of an object, Ctrl+A and Tab, copying
// and pasting through the system clipboard, and the designer's texts in Czech and Slovak.

#include "navrhar_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "invoice/soubory.h"
#include "report/report.h"
#include "report/report_design.h"
#include "report/report_design_clipboard.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_localization.h"
#include "report/report_template.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using namespace navrhar_pomoc;
using tisk_pomoc::Klikni;
using tisk_pomoc::Zaznamnik;

// A designer on a copy of a template of printing/Ses, with the invoice's data, shown at real
// size and active, so that its keys reach it as the user's do.
class Designer : public NavrharNaKopii {
public:
    explicit Designer(const QString& predloha = "Faktura.fr3") {
        EXPECT_TRUE(Otevri(predloha, Zobrazeni::Aktivni));
    }
    int pocetObjektu() {
        int n = 0;
        for (const ReportBand& b : d->pageTemplate()->bands) n += int(b.objects.size());
        return n;
    }
    void klavesa(QWidget* kde, int klavesa, Qt::KeyboardModifiers modifikatory = Qt::NoModifier) {
        kde->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(kde, Qt::Key(klavesa), modifikatory);
    }
    QStringList vybrane() {
        QStringList jmena;
        for (const ObjectRef& r : view().selection())
            jmena << d->pageTemplate()->bands[r.band].objects[r.object].name;
        return jmena;
    }
};

// After "Zavřít" and "Zrušit" the focus is on a button; Ctrl+Z undoes there as on the page,
// and Ctrl+Y redoes.
TEST(NavrharAkce, ZpetSFokusemNaTlacitku) {
    Designer n;
    n.KlikniNa("Nadpis");
    n.klavesa(&n.view(), Qt::Key_Right);
    EXPECT_EQ(n.objekt("Nadpis").geometry.left(), 0.5);
    auto* zavrit = n.prvek<QPushButton>("closeButton");
    {
        Zaznamnik zaznam([](QDialog& o) { return Klikni(o, QMessageBox::Cancel); });
        QTest::mouseClick(zavrit, Qt::LeftButton);
        ASSERT_EQ(zaznam.jmena(), QStringList{"Dotaz"});
    }
    ASSERT_TRUE(n.d->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), zavrit);
    QTest::keyClick(zavrit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.objekt("Nadpis").geometry.left(), 0);
    EXPECT_FALSE(n.d->isModified());
    QTest::keyClick(zavrit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(n.objekt("Nadpis").geometry.left(), 0.5);
    // Also from the list of variables and from the preview's tab.
    n.klavesa(n.prvek<QListWidget>("fieldList"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.objekt("Nadpis").geometry.left(), 0);
    n.prvek<QTabWidget>("tabs")->setCurrentWidget(n.prvek<QWidget>("previewTab"));
    n.klavesa(n.prvek<QPushButton>("refreshButton"), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(n.objekt("Nadpis").geometry.left(), 0.5);
}

// An edit of the text not yet read into the page is the step Ctrl+Z takes back from elsewhere,
// not one it drops; one that does not read stays with its error.
TEST(NavrharAkce, ZpetVraciUpravuTextuJakoKrok) {
    Designer n;
    n.KlikniNa("Nadpis");
    n.klavesa(&n.view(), Qt::Key_Right);
    const QString poPosunu = n.d->text();
    auto* zalozky = n.prvek<QTabWidget>("tabs");
    zalozky->setCurrentWidget(n.prvek<QWidget>("previewTab"));
    const QString upraveny = QString(poPosunu).replace(">Vystavil:<", ">Vyhotovil:<");
    n.d->setText(upraveny);
    auto* obnovit = n.prvek<QPushButton>("refreshButton");
    n.klavesa(obnovit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.d->text(), poPosunu);
    n.klavesa(obnovit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(n.d->text(), upraveny);
    n.klavesa(obnovit, Qt::Key_Z, Qt::ControlModifier);
    n.klavesa(obnovit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.d->text().toUtf8(), n.puvodni);

    const QString rozbity = QString::fromUtf8(n.puvodni).replace("</report>", "</rep>");
    n.d->setText(rozbity);
    zalozky->setCurrentWidget(n.prvek<QWidget>("previewTab"));
    n.klavesa(obnovit, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(n.d->text(), rozbity);
    EXPECT_EQ(zalozky->currentWidget()->objectName(), "sourceTab");
    EXPECT_FALSE(n.prvek<QLabel>("sourceErrorLabel")->text().isEmpty());
}

// The mistake shown under the text, after going to the page failed, goes as soon as the text
// reads again (Ctrl+Z, Ctrl+Y or typing in the editor) and follows it while it does not.
TEST(NavrharAkce, ChybaPodTextemZmiziSOpravou) {
    Designer n;
    auto* zalozky = n.prvek<QTabWidget>("tabs");
    auto* text = n.prvek<QPlainTextEdit>("sourceEdit");
    auto* chyba = n.prvek<QLabel>("sourceErrorLabel");
    const auto naStranku = [&] {
        n.Zalozka("designTab");
        EXPECT_EQ(zalozky->currentWidget()->objectName(), "sourceTab");
        EXPECT_TRUE(chyba->text().contains("za koncem prvku <report>")) << chyba->text().toStdString();
    };
    n.Zalozka("sourceTab");
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, "x");
    naStranku();
    // Typing more keeps it broken: the note names the mistake the text has now.
    QTest::keyClicks(text, "<");
    EXPECT_FALSE(chyba->text().isEmpty());
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText().toUtf8(), n.puvodni);
    EXPECT_EQ(chyba->text(), "");

    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Backspace);
    ASSERT_EQ(text->toPlainText().toUtf8(), n.puvodni);
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(text->toPlainText().toUtf8(), n.puvodni);
    naStranku();
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(text->toPlainText().toUtf8(), n.puvodni);
    EXPECT_EQ(chyba->text(), "");

    QTest::keyClicks(text, "x");
    naStranku();
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(chyba->text(), "");
    n.Zalozka("designTab");
    EXPECT_EQ(zalozky->currentWidget()->objectName(), "designTab");
}

// In a text field Ctrl+Z first takes back what was typed there, then the designer's steps.
TEST(NavrharAkce, ZpetVPoliNejdriveVraciPsani) {
    for (const char* pole : {"nameEdit", "xSpin", "contentEdit"}) {
        Designer n;
        n.KlikniNa("Nadpis");
        n.klavesa(&n.view(), Qt::Key_Down);
        ASSERT_EQ(n.objekt("Nadpis").geometry.top(), 0.5);
        auto* widget = n.prvek<QWidget>(pole);
        QWidget* psani = qobject_cast<QDoubleSpinBox*>(widget) ? widget->findChild<QLineEdit*>() : widget;
        const auto text = [&] {
            if (auto* e = qobject_cast<QLineEdit*>(psani)) return e->text();
            return static_cast<QPlainTextEdit*>(psani)->toPlainText();
        };
        widget->setFocus(Qt::OtherFocusReason);
        const QString pred = text();
        QTest::keyClicks(widget, "1");
        ASSERT_EQ(text().size(), pred.size() + 1) << pole;
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(text(), pred) << pole << " " << text().toStdString();
        EXPECT_EQ(n.objekt("Nadpis").geometry.top(), 0.5) << pole;
        // Nothing more to take back in the field: the designer's step goes.
        QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(n.objekt("Nadpis").geometry.top(), 0) << pole;
        EXPECT_FALSE(n.d->isModified()) << pole;
        EXPECT_EQ(QApplication::focusWidget(), widget) << pole;
    }
}

// The others align with the object the user clicked first, whatever the order in the file, and
// that object is the one marked on the page.
TEST(NavrharAkce, ZarovnaniPodlePrvnihoVybraneho) {
    struct Pripad {
        const char* akce;
        std::function<double(const QRectF&)> hrana;
    };
    const Pripad pripady[] = {
        {"alignLeftAction", [](const QRectF& g) { return g.left(); }},
        {"alignRightAction", [](const QRectF& g) { return g.right(); }},
        {"alignTopAction", [](const QRectF& g) { return g.top(); }},
        {"alignBottomAction", [](const QRectF& g) { return g.bottom(); }},
        {"sameWidthAction", [](const QRectF& g) { return g.width(); }},
        {"sameHeightAction", [](const QRectF& g) { return g.height(); }},
    };
    for (const Pripad& p : pripady)
        for (const auto& [prvni, druhy] :
             {std::pair<QString, QString>{"DodavICO", "OdberatelICO"}, {"OdberatelICO", "DodavICO"}}) {
            Designer n;
            const QRectF vzor = n.objekt(prvni).geometry;
            n.KlikniNa(prvni);
            n.KlikniNa(druhy, Qt::ShiftModifier);
            ASSERT_EQ(n.view().selection().size(), 2);
            EXPECT_EQ(n.view().anchor(), n.ref(prvni));
            n.prvek<QAction>(p.akce)->trigger();
            EXPECT_EQ(n.objekt(prvni).geometry, vzor) << p.akce << " " << prvni.toStdString();
            EXPECT_EQ(p.hrana(n.objekt(druhy).geometry), p.hrana(vzor))
                << p.akce << " " << prvni.toStdString();
            // The selection and its anchor stay for the next alignment.
            EXPECT_EQ(n.view().anchor(), n.ref(prvni));
        }
}

// A width or height of 0 typed in the panel leaves the object at its least size, where it can
// still be seen and clicked.
TEST(NavrharAkce, NulovaVelikostSeNeprijme) {
    Designer n;
    n.KlikniNa("Nadpis");
    for (const char* pole : {"widthSpin", "heightSpin"}) {
        auto* spin = n.prvek<QDoubleSpinBox>(pole);
        spin->setFocus(Qt::OtherFocusReason);
        spin->selectAll();
        QTest::keyClicks(spin, "0");
        QTest::keyClick(spin, Qt::Key_Return);
    }
    EXPECT_EQ(n.objekt("Nadpis").geometry.size(), QSizeF(1, 1));
    n.KlikniNa("Nadpis");
    EXPECT_EQ(n.vybrane(), QStringList{"Nadpis"});
}

TEST(NejmensiVelikost, ObjektyKterePrirustajiNeboMeniVelikost) {
    struct Pripad {
        ReportObject::Kind druh;
        QRectF pred;
        QRectF po;
    };
    const QRectF pas(0, 0, 190, 20);
    for (const Pripad& p : {Pripad{ReportObject::Kind::Text, QRectF(5, 5, 0, 0), QRectF(5, 5, 1, 1)},
                            {ReportObject::Kind::Rect, QRectF(189.5, 5, 0.2, 3), QRectF(189, 5, 1, 3)},
                            {ReportObject::Kind::Line, QRectF(5, 5, 40, 0), QRectF(5, 5, 40, 0)},
                            {ReportObject::Kind::Line, QRectF(5, 5, 0, 0.5), QRectF(5, 5, 0, 1)},
                            {ReportObject::Kind::Line, QRectF(5, 5, 0, 0), QRectF(5, 5, 1, 0)},
                            {ReportObject::Kind::QrCode, QRectF(0, 0, 10, 10), QRectF(0, 0, 25, 20)}})
        EXPECT_EQ(WithMinimumSize(p.druh, p.pred, pas), p.po) << int(p.druh);

    // Only what the edit touched: a file written by hand keeps its own small objects.
    ReportTemplate pred;
    pred.bands.append(ReportBand{});
    pred.bands[0].height = 20;
    ReportObject maly;
    maly.name = "Maly";
    maly.geometry = QRectF(0, 0, 0.5, 0.5);
    pred.bands[0].objects = {maly};
    ReportTemplate po = pred;
    ReportObject novy = maly;
    novy.name = "Novy";
    po.bands[0].objects.append(novy);
    KeepMinimumSizes(pred, po);
    EXPECT_EQ(po.bands[0].objects[0].geometry.size(), QSizeF(0.5, 0.5));
    EXPECT_EQ(po.bands[0].objects[1].geometry.size(), QSizeF(1, 1));
}

// Ctrl+A takes every object of the page; Tab and Shift+Tab step through them in the order the
// page shows them, going round.
TEST(NavrharAkce, CtrlAATabulator) {
    Designer n;
    const int vsech = n.pocetObjektu();
    n.klavesa(&n.view(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(n.view().selection().size(), vsech);

    const QList<ObjectRef> poradi = ObjectsInPageOrder(*n.d->pageTemplate());
    ASSERT_EQ(poradi.size(), vsech);
    n.KlikniNa("Nadpis");
    const int start = int(poradi.indexOf(n.ref("Nadpis")));
    n.klavesa(&n.view(), Qt::Key_Tab);
    EXPECT_EQ(n.view().selection(), QList<ObjectRef>{poradi[(start + 1) % vsech]});
    EXPECT_EQ(QApplication::focusWidget(), &n.view());
    n.klavesa(&n.view(), Qt::Key_Backtab, Qt::ShiftModifier);
    n.klavesa(&n.view(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(n.view().selection(), QList<ObjectRef>{poradi[(start + vsech - 1) % vsech]});
    QSet<QString> navstivene;
    for (int i = 0; i < vsech; ++i) {
        n.klavesa(&n.view(), Qt::Key_Tab);
        ASSERT_EQ(n.view().selection().size(), 1);
        navstivene.insert(n.vybrane()[0]);
    }
    EXPECT_EQ(navstivene.size(), vsech);
    // The panel follows: the last object stepped to is the one it edits.
    EXPECT_EQ(n.prvek<QLineEdit>("nameEdit")->text(), n.vybrane()[0]);
}

// A mistake in the text on its tab names its line in Czech, not the file and not the XML
// reader's English.
TEST(NavrharAkce, ChybaZdrojovehoTextuCeskySRadkem) {
    Designer n;
    auto* zalozky = n.prvek<QTabWidget>("tabs");
    zalozky->setCurrentWidget(n.prvek<QWidget>("sourceTab"));
    n.d->setText(
        n.d->text().replace("<band kind=\"header\" height=\"7\">", "<band kind=\"header\" height=\"7\"\n"));
    zalozky->setCurrentIndex(0);
    EXPECT_EQ(zalozky->currentWidget()->objectName(), "sourceTab");
    const QString chyba = n.prvek<QLabel>("sourceErrorLabel")->text();
    EXPECT_EQ(chyba, "Text předlohy nelze načíst, chyba je na řádku 73:\n"
                     "očekává se „>“ nebo „/“, ale je tam „<“")
        << chyba.toStdString();
    n.d->refreshPreview();
    EXPECT_EQ(n.d->errorText(), chyba);
    EXPECT_EQ(n.d->errorLine(), 73);
}

TEST(XmlProblem, ChybyCteckyXmlVlastnimiSlovy) {
    struct Pripad {
        const char* text;
        const char* chyba;
    };
    for (const Pripad& p :
         {Pripad{"<report><band kind=\"x\" </band></report>", "očekává se „>“ nebo „/“, ale je tam „<“"},
          {"<report><a></b></report>", "koncová značka neodpovídá počáteční"},
          {"<report>", "text končí dřív, než se uzavřou všechny prvky"},
          {"<report a=\"1\" a=\"2\"/>", "atribut „a“ je uveden dvakrát"},
          {"<report>&nbsp;</report>", "neznámá entita „&nbsp;“ (znak & se píše &amp;)"},
          {"<report><1a/></report>", "nečekaný znak číslice"},
          {"<report>\x01</report>", "nečekaný znak nepovolený znak"},
          {"<report a=1/>", "očekává se „'“ nebo „\"“, ale je tam číslice"},
          {"<report>&#12</report>", "očekává se „;“, písmeno nebo číslice, ale je tam „<“"},
          {"<report>\xc3</report>", "text není v kódování UTF-8"},
          {"text", "chybí počáteční značka prvku"}}) {
        QXmlStreamReader xml{QByteArray(p.text)};
        while (!xml.atEnd()) xml.readNext();
        ASSERT_TRUE(xml.hasError()) << p.text;
        EXPECT_EQ(XmlProblem(xml.error(), xml.errorString()), QString::fromUtf8(p.chyba))
            << p.text << " " << XmlProblem(xml.error(), xml.errorString()).toStdString();
    }
}

// Copied objects go to the system clipboard as the template's XML under a type of our own and
// as plain text; they paste into the same designer beside the originals and into another one.
TEST(NavrharAkce, KopirovaniAVlozeniObjektu) {
    Designer n;
    n.KlikniNa("Nadpis");
    n.KlikniNa("VystavilPopisek", Qt::ShiftModifier);
    n.klavesa(&n.view(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* schranka = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(schranka);
    EXPECT_TRUE(schranka->hasFormat(DesignObjectsMimeType));
    EXPECT_TRUE(schranka->text().startsWith("<?xml")) << schranka->text().toStdString();
    EXPECT_TRUE(schranka->text().contains("name=\"VystavilPopisek\""));
    EXPECT_FALSE(n.d->isModified());

    const int pred = n.pocetObjektu();
    n.klavesa(&n.view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(n.pocetObjektu(), pred + 2);
    EXPECT_EQ(n.vybrane(), (QStringList{"Nadpis1", "VystavilPopisek1"}));
    EXPECT_EQ(n.objekt("VystavilPopisek1").content, "Vystavil:");
    // Onto the band clicked last, as the page shows them: the summary's object under the title's.
    EXPECT_EQ(n.ref("Nadpis1").band, n.ref("VystavilPopisek").band);
    EXPECT_EQ(n.ref("VystavilPopisek1").band, n.ref("VystavilPopisek").band);
    EXPECT_EQ(n.objekt("VystavilPopisek1").geometry.topLeft() - n.objekt("Nadpis1").geometry.topLeft(),
              QPointF(0, n.d->pageTemplate()->bands[n.ref("Nadpis").band].height + 62));
    EXPECT_EQ(n.objekt("VystavilPopisek1").color, n.objekt("VystavilPopisek").color);
    n.klavesa(&n.view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.pocetObjektu(), pred);

    // Another designer on another template takes them onto its current band.
    Designer druhy("DodaciList.fr3");
    const int vDruhem = druhy.pocetObjektu();
    druhy.klavesa(&druhy.view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(druhy.pocetObjektu(), vDruhem + 2);
    const ReportObject& vlozeny = druhy.objekt(druhy.vybrane().last());
    EXPECT_EQ(vlozeny.content, "Vystavil:");
    EXPECT_EQ(vlozeny.color, QColor("#5a6270"));
    EXPECT_TRUE(druhy.d->isModified());
    EXPECT_TRUE(druhy.d->text().contains(">Vystavil:</text>"));

    // Ctrl+C in a text field copies its text, not the objects.
    n.KlikniNa("Cislo");
    auto* nazev = n.prvek<QLineEdit>("nameEdit");
    nazev->setFocus(Qt::OtherFocusReason);
    nazev->selectAll();
    QTest::keyClick(nazev, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(DesignObjectsMimeType));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), nazev->text());
    // Text that is no template pastes nothing, and says so.
    Zaznamnik zaznam;
    druhy.klavesa(&druhy.view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(zaznam.okna.size(), 1);
    EXPECT_EQ(zaznam.okna[0].text, "Schránka neobsahuje objekty předlohy.");
    // A template's text that does not read is told by its line.
    QGuiApplication::clipboard()->setText(
        "<report>\n  <band kind=\"title\" height=\"5\">\n  <text w=\"1\"\n");
    druhy.klavesa(&druhy.view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(zaznam.okna.size(), 2);
    EXPECT_EQ(zaznam.okna[1].text, "Objekty ze schránky nelze vložit:\n"
                                   "text končí dřív, než se uzavřou všechny prvky (řádek 4)")
        << zaznam.okna[1].text.toStdString();
    EXPECT_EQ(druhy.pocetObjektu(), vDruhem + 2);
}

// A new text starts with its placeholder selected in the text field: a variable double-clicked
// in the list replaces it.
TEST(NavrharAkce, NovyTextNahradiPromenna) {
    Designer n;
    n.prvek<QAction>("addTextAction")->trigger();
    auto* obsah = n.prvek<QPlainTextEdit>("contentEdit");
    EXPECT_EQ(QApplication::focusWidget(), obsah);
    EXPECT_EQ(obsah->textCursor().selectedText(), "Text");
    auto* seznam = n.prvek<QListWidget>("fieldList");
    QListWidgetItem* email = nullptr;
    for (int i = 0; i < seznam->count(); ++i)
        if (seznam->item(i)->text().startsWith("DodavEmail")) email = seznam->item(i);
    ASSERT_TRUE(email);
    seznam->scrollToItem(email);
    const QPoint kde = seznam->visualItemRect(email).center();
    QTest::mouseClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    QTest::mouseDClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    const QString novy = n.vybrane().value(0);
    EXPECT_EQ(n.objekt(novy).content, "[DodavEmail]");
    // Also when the text was selected again later, its cursor no longer on the placeholder.
    n.klavesa(&n.view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.objekt(novy).content, "Text");
    n.KlikniNa("Cislo");
    n.KlikniNa(novy);
    QTest::mouseClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    QTest::mouseDClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, kde);
    EXPECT_EQ(n.objekt(novy).content, "[DodavEmail]");
}

TEST(NavrharAkce, TipyNastrojuUvadejiKlavesy) {
    Designer n;
    for (const auto& [akce, klavesy] : {std::pair<const char*, const char*>{"undoAction", "Ctrl+Z"},
                                        {"redoAction", "Ctrl+Y"},
                                        {"duplicateAction", "Ctrl+D"},
                                        {"copyAction", "Ctrl+C"},
                                        {"pasteAction", "Ctrl+V"}}) {
        const QAction* a = n.prvek<QAction>(akce);
        EXPECT_EQ(a->toolTip(), a->text() + " (" + klavesy + ")");
    }
    EXPECT_EQ(n.prvek<QPushButton>("saveButton")->toolTip(), "Uložit (Ctrl+S)");
    // Undo and redo name the step they take.
    n.KlikniNa("Nadpis");
    n.klavesa(&n.view(), Qt::Key_Right);
    EXPECT_EQ(n.prvek<QAction>("undoAction")->toolTip(), "Zpět: Posun (Ctrl+Z)");
    n.klavesa(&n.view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(n.prvek<QAction>("undoAction")->toolTip(), "Zpět (Ctrl+Z)");
    EXPECT_EQ(n.prvek<QAction>("redoAction")->toolTip(), "Znovu: Posun (Ctrl+Y)");
}

// With Jazyk=Slovak the designer's question answers in Slovak, and a mistake in its text is
// told in Slovak.
TEST(NavrharAkce, SlovenskyJazykDotazIChyby) {
    tisk_pomoc::TiskoveOkno okno(tisk_pomoc::NastaveniDodavatele("Slovak"));
    Report& report = okno.report();
    ASSERT_TRUE(report.loadFromFile(okno.cesta("Ses/Faktura.fr3")));
    ReportDesigner d(report);
    d.show();
    auto* zalozky = d.findChild<QTabWidget*>("tabs");
    zalozky->setCurrentWidget(d.findChild<QWidget*>("sourceTab"));
    d.setText(
        d.text().replace("<band kind=\"header\" height=\"7\">", "<band kind=\"header\" height=\"7\"\n"));
    zalozky->setCurrentIndex(0);
    EXPECT_EQ(d.findChild<QLabel*>("sourceErrorLabel")->text(),
              "Text predlohy nie je možné načítať, chyba je na riadku 73:\n"
              "očakáva sa „>“ alebo „/“, ale je tam „<“")
        << d.findChild<QLabel*>("sourceErrorLabel")->text().toStdString();
    // So are the reader's own objections and those of an expression.
    for (const auto& [najdi, nahrad, chyba] :
         {std::tuple<QString, QString, QString>{"kind=\"header\" height=\"7\">",
                                                "kind=\"hlavicka\" height=\"7\">",
                                                "pás „hlavicka“: neznámy druh pásu „hlavicka“"},
          {"[Nadpis]", "[Nadpis +]", "výraz „[Nadpis +]“: výraz je neúplný na pozícii 9"}}) {
        d.setText(QString::fromUtf8(PrectiSoubor(okno.cesta("Ses/Faktura.fr3"))).replace(najdi, nahrad));
        zalozky->setCurrentIndex(0);
        EXPECT_TRUE(d.findChild<QLabel*>("sourceErrorLabel")->text().contains(chyba))
            << d.findChild<QLabel*>("sourceErrorLabel")->text().toStdString();
    }
    QStringList tlacitka;
    Zaznamnik zaznam([&](QDialog& o) {
        for (QAbstractButton* b : static_cast<QMessageBox&>(o).buttons()) tlacitka << b->text();
        return Klikni(o, QMessageBox::Cancel);
    });
    d.reject();
    ASSERT_EQ(zaznam.okna.size(), 1);
    EXPECT_EQ(zaznam.okna[0].text, "Predloha bola zmenená. Chcete zmeny uložiť?");
    tlacitka.sort();
    EXPECT_EQ(tlacitka, (QStringList{"&Nie", "&Áno", "Zrušiť"}));
}

} // namespace
