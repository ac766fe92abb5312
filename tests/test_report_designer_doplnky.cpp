#include "navrhar_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "report/report.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_localization.h"
#include "report/report_property_panel.h"
#include "report/report_template.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using tisk_pomoc::Zaznamnik;

// The designer on a copy of a shipped template with the invoice's data, shown and active, so that
// its fields take and leave the focus as they do for a user; the page at the zoom it opens with.
class Doplnky : public testing::Test, public navrhar_pomoc::NavrharNaKopii {
protected:
    void otevri(const QString& predloha, const QSize& velikost = QSize(1300, 900)) {
        ASSERT_TRUE(Otevri(predloha, navrhar_pomoc::Zobrazeni::JakSeOtevre));
        d->resize(velikost);
        QApplication::setActiveWindow(d.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    }
    // The panel's field clicked into, its text selected to be typed over.
    void Vstup(QWidget* w) {
        d->findChild<ReportPropertyPanel*>()->ensureWidgetVisible(w);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
        ASSERT_TRUE(w == QApplication::focusWidget() || w->isAncestorOf(QApplication::focusWidget()));
        if (auto* line = w->findChild<QLineEdit*>()) line->selectAll();
        if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
    }
};

// The width and height fields start at the least size of the selected kinds; a smaller size
// typed becomes that size, in the field and on the page.
TEST_F(Doplnky, NejmensiVelikostVidetVPoli) {
    otevri("Faktura.fr3");
    struct Pripad {
        QStringList objekty;
        double sirka, vyska;
    };
    const double qr = MinimumObjectSize(ReportObject::Kind::QrCode).width();
    for (const Pripad& p : {Pripad{{"Nadpis"}, 1, 1}, Pripad{{"QRPlatba"}, qr, qr},
                            Pripad{{"CaraNadpis"}, 0, 0}, Pripad{{"QRPlatba", "Nadpis"}, 1, 1}}) {
        QList<ObjectRef> vyber;
        for (const QString& o : p.objekty) vyber << view().objectNamed(o);
        view().setSelection(vyber);
        auto* sirka = prvek<QDoubleSpinBox>("widthSpin");
        auto* vyska = prvek<QDoubleSpinBox>("heightSpin");
        // A field that shows "—" reaches one step below the least size for it.
        EXPECT_DOUBLE_EQ(sirka->minimum() + (sirka->text() == "—" ? sirka->singleStep() : 0), p.sirka)
            << p.objekty.join(',').toStdString();
        EXPECT_DOUBLE_EQ(vyska->minimum() + (vyska->text() == "—" ? vyska->singleStep() : 0), p.vyska)
            << p.objekty.join(',').toStdString();
    }
    // The QR symbol and a text with different widths: "—" until typed into; 0 becomes the least
    // width the field takes, and the QR symbol grows to its own.
    auto* sirka = prvek<QDoubleSpinBox>("widthSpin");
    EXPECT_EQ(sirka->text(), "—");
    Vstup(sirka);
    QTest::keyClicks(QApplication::focusWidget(), "0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(objekt("Nadpis").geometry.width(), 1);
    EXPECT_DOUBLE_EQ(objekt("QRPlatba").geometry.width(), qr);
    EXPECT_EQ(sirka->text(), "—");
    view().setSelection({view().objectNamed("Nadpis")});
    EXPECT_EQ(sirka->text(), "1,00");
    view().setSelection({view().objectNamed("QRPlatba")});
    Vstup(sirka);
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(sirka->text(), QLocale(QLocale::Czech).toString(qr, 'f', 2));
    EXPECT_DOUBLE_EQ(objekt("QRPlatba").geometry.width(), qr);
}

// A value typed into the panel and not yet confirmed counts when the user turns to the tool bar's
// Undo, to another object on the page or to another button: it becomes its own step first. A
// value refused stays in its field, and the button does nothing.
TEST_F(Doplnky, NapsanaHodnotaPlatiPredZmenouVyberu) {
    otevri("Faktura.fr3");
    QUndoStack& kroky = *d->undoStack();
    auto* jmeno = prvek<QLineEdit>("nameEdit");

    // Undo takes back the typed name as its step; redo brings it again.
    KlikniNa("Cislo");
    Tlacitko("frontAction");
    ASSERT_EQ(kroky.count(), 1);
    Vstup(jmeno);
    QTest::keyClicks(jmeno, "CisloFaktury");
    Tlacitko("undoAction");
    EXPECT_EQ(kroky.count(), 2);
    EXPECT_EQ(kroky.index(), 1);
    EXPECT_EQ(kroky.text(1), ReportLocalization::text("designerName"));
    EXPECT_EQ(jmeno->text(), "Cislo");
    Tlacitko("redoAction");
    EXPECT_EQ(objekt("CisloFaktury").name, "CisloFaktury");
    EXPECT_EQ(jmeno->text(), "CisloFaktury");

    // A click on another object: the typed text goes to the object it was typed for.
    auto* obsah = prvek<QPlainTextEdit>("contentEdit");
    Vstup(obsah);
    obsah->selectAll();
    QTest::keyClicks(obsah, "c. [CisloDokladu]!");
    KlikniNa("Nadpis");
    EXPECT_EQ(objekt("CisloFaktury").content, "c. [CisloDokladu]!");
    EXPECT_EQ(view().selection(), QList<ObjectRef>{view().objectNamed("Nadpis")});
    EXPECT_EQ(obsah->toPlainText(), objekt("Nadpis").content);
    auto* x = prvek<QDoubleSpinBox>("xSpin");
    Vstup(x);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    KlikniNa("CisloFaktury");
    EXPECT_DOUBLE_EQ(objekt("Nadpis").geometry.x(), 12);
    EXPECT_EQ(x->text(), QLocale(QLocale::Czech).toString(objekt("CisloFaktury").geometry.x(), 'f', 2));

    // A button that adds an object: the typed width is a step of its own before it.
    auto* vyska = prvek<QDoubleSpinBox>("heightSpin");
    Vstup(vyska);
    QTest::keyClicks(QApplication::focusWidget(), "7");
    const int pred = kroky.count();
    Tlacitko("addTextAction");
    EXPECT_DOUBLE_EQ(objekt("CisloFaktury").geometry.height(), 7);
    EXPECT_EQ(kroky.count(), pred + 2);

    // Refused: it stays in its field, marked, and undo does nothing.
    KlikniNa("CisloFaktury");
    auto* viditelnost = prvek<QLineEdit>("visibleEdit");
    Vstup(viditelnost);
    QTest::keyClicks(viditelnost, "Nazev = ");
    const int index = kroky.index();
    {
        Zaznamnik zaznam;
        Tlacitko("undoAction");
        EXPECT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    }
    EXPECT_EQ(kroky.index(), index);
    EXPECT_EQ(viditelnost->text(), "Nazev = ");
    EXPECT_NE(viditelnost->palette().color(QPalette::Base), d->palette().color(QPalette::Base));
    // Nor does a click on another object or Tab on the page take the selection from it: the
    // field gets the focus back.
    for (const bool tab : {false, true}) {
        Zaznamnik zaznam;
        if (tab) {
            view().setFocus();
            QTest::keyClick(&view(), Qt::Key_Tab);
        } else {
            KlikniNa("Nadpis");
        }
        EXPECT_EQ(view().selection(), QList<ObjectRef>{view().objectNamed("CisloFaktury")}) << tab;
        EXPECT_EQ(viditelnost->text(), "Nazev = ") << tab;
        EXPECT_EQ(QApplication::focusWidget(), viditelnost) << tab;
    }
    // A reference from the list waits too, with the message said again.
    {
        Zaznamnik zaznam;
        auto* seznam = prvek<QListWidget>("fieldList");
        ASSERT_GT(seznam->count(), 0);
        const QPoint polozka = seznam->visualItemRect(seznam->item(0)).center();
        QTest::mouseClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, polozka);
        QTest::mouseDClick(seznam->viewport(), Qt::LeftButton, Qt::NoModifier, polozka);
        EXPECT_EQ(zaznam.jmena(), QStringList{"Zprava"});
    }
    EXPECT_EQ(objekt("CisloFaktury").content, "c. [CisloDokladu]!");
    EXPECT_EQ(kroky.index(), index);
    // Esc gives it up; undo works again, and so does the page.
    QTest::keyClick(viditelnost, Qt::Key_Escape);
    Tlacitko("undoAction");
    EXPECT_EQ(kroky.index(), index - 1);
    KlikniNa("Nadpis");
    EXPECT_EQ(view().selection(), QList<ObjectRef>{view().objectNamed("Nadpis")});
}

// At the whole page, in a window of 1280×800, every band's name beside the page is whole: as wide
// as the strip holds and as high as its line, and no name covers another.
TEST_F(Doplnky, NazvyPasuCeleNaCeleStrance) {
    for (const char* jazyk : {"", "Slovak"}) {
        tisk_pomoc::BezLokalizace uklid;
        if (*jazyk) {
            ASSERT_TRUE(
                ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/" + jazyk + ".xml"));
        }
        for (const QString& predloha : QDir(SourceDir() + "/printing/Ses").entryList({"*.fr3"})) {
            SCOPED_TRACE((predloha + " " + jazyk).toStdString());
            d.reset();
            report.unbindDataset();
            QFile::remove(slozka.filePath(predloha));
            otevri(predloha, QSize(1280, 800));
            Tlacitko("zoomPageAction");
            const double meritko = view().transform().m11();
            QList<QRectF> obsazeno;
            int nazvu = 0;
            for (QGraphicsItem* i : view().scene()->items()) {
                auto* nazev = dynamic_cast<QGraphicsSimpleTextItem*>(i);
                if (!nazev) continue;
                ++nazvu;
                // Where the name is on the screen, in pixels.
                const QRectF misto(view().mapFromScene(nazev->scenePos()), nazev->boundingRect().size());
                const QFontMetricsF metriky(nazev->font());
                const QString prvni = nazev->text().section('\n', 0, 0);
                EXPECT_GE(misto.width(), metriky.horizontalAdvance(prvni)) << prvni.toStdString();
                EXPECT_GE(misto.height(), metriky.height()) << prvni.toStdString();
                EXPECT_FALSE(nazev->parentItem() &&
                             nazev->parentItem()->flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape));
                EXPECT_TRUE(view().viewport()->rect().contains(misto.toAlignedRect()))
                    << prvni.toStdString() << " " << misto.x() << "," << misto.y();
                for (const QRectF& jiny : obsazeno)
                    EXPECT_FALSE(jiny.intersects(misto)) << prvni.toStdString();
                obsazeno << misto;
            }
            EXPECT_EQ(nazvu, d->pageTemplate()->bands.size());
            EXPECT_GT(meritko, 0);
        }
    }
}

} // namespace
