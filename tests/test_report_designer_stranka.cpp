// The designer's page as a user finds his way on it: where new objects land, objects dragged
// into another band, the view scrolling under a drag, the zooms, the band names and tooltips.

#include "navrhar_pomoc.h"
#include "report_fixture.h"
#include "tisk_pomoc.h"

#include "invoice/soubory.h"

#include "report/report.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "report/report_localization.h"
#include "report/report_page_zoom.h"
#include "report/report_template.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <QUndoStack>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace report_fixture;
using namespace navrhar_pomoc;

// Every object of the template by its name: the kind of its band and its geometry.
QMap<QString, std::pair<ReportBand::Kind, QRectF>> Objekty(const ReportTemplate& t) {
    QMap<QString, std::pair<ReportBand::Kind, QRectF>> objekty;
    for (const ReportBand& b : t.bands)
        for (const ReportObject& o : b.objects) objekty.insert(o.name, {b.kind, o.geometry});
    return objekty;
}

// Whether two objects cover some of each other (a line counts as a thin strip).
bool Prekryva(QRectF a, QRectF b) {
    a = a.normalized().adjusted(0, a.height() > 0 ? 0 : -0.2, 0, a.height() > 0 ? 0 : 0.2);
    b = b.normalized().adjusted(0, b.height() > 0 ? 0 : -0.2, 0, b.height() > 0 ? 0 : 0.2);
    return a.intersects(b);
}

// The designer on a copy of the invoice template with the invoice's data, shown as it opens.
class StrankaNavrhare : public testing::Test, public NavrharNaKopii {
protected:
    void SetUp() override { ASSERT_TRUE(Otevri("Faktura.fr3", Zobrazeni::JakSeOtevre)); }
    void TearDown() override { QToolTip::hideText(); }
    void Klikni(const QPointF& kde) { navrhar_pomoc::Klikni(view(), kde); }
    // A drag in its parts: the button stays down after the press and the moves.
    void Stiskni(const QPointF& odkud) {
        tlacitkoDole = view().mapFromScene(odkud);
        navrhar_pomoc::Stiskni(view(), tlacitkoDole);
    }
    void Posun(const QPoint& kam) {
        navrhar_pomoc::Posun(view(), tlacitkoDole, kam);
        tlacitkoDole = kam;
    }
    void Pust() { navrhar_pomoc::Pust(view(), tlacitkoDole); }
    void Tahni(const QPointF& odkud, const QPointF& kam) { navrhar_pomoc::Tahni(view(), odkud, kam); }
    // The tooltip that resting the mouse on the scene point shows.
    QString Bublina(const QPointF& kde) {
        const QPoint misto = view().mapFromScene(kde);
        QHelpEvent udalost(QEvent::ToolTip, misto, view().viewport()->mapToGlobal(misto));
        QApplication::sendEvent(view().viewport(), &udalost);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    int Pas(ReportBand::Kind druh) {
        const ReportBand* b = d->pageTemplate()->band(druh);
        return b ? int(b - d->pageTemplate()->bands.data()) : -1;
    }

    QPoint tlacitkoDole;
};

// A new object of each kind lands where the user clicked when the place is free, next to what
// stands there otherwise (under the band's objects, the band growing, where they fill it), and in
// free space of the band in the middle of the view before any click; nothing on the page moves.
TEST_F(StrankaNavrhare, NovyObjektNaKlikuVeVolnemMiste) {
    struct Pripad {
        const char* akce;
        const char* klik; // the object clicked; null: an empty place; "": no click at all
        bool blizko;      // room near the click
    };
    for (const Pripad& p : {Pripad{"addTextAction", nullptr, true},
                            {"addTextAction", "RekapPopisek", true},
                            {"addLineAction", "QRPopisek", true},
                            {"addTextAction", "CastkaSlovy", true},
                            {"addRectAction", "MJ", false},
                            {"addQrAction", "Sazba", false},
                            {"addTextAction", "Nadpis", false},
                            {"addTextAction", "", true}}) {
        const std::string pripad = std::string(p.akce) + " " + (p.klik ? p.klik : "(prázdné místo)");
        d = std::make_unique<ReportDesigner>(report);
        d->resize(1300, 900);
        d->show();
        view().setZoom(1.0);
        const auto pred = Objekty(*d->pageTemplate());
        const int souhrn = Pas(ReportBand::Kind::Summary);
        QPointF kde;
        if (!p.klik) {
            // Between the QR code and the recapitulation, where nothing stands.
            kde = view().bandOrigin(souhrn) + QPointF(40.2, 12.3);
            view().ensureVisible(QRectF(kde, QSizeF(40, 10)));
            Klikni(kde);
        } else if (*p.klik) {
            const QRectF r = view().objectSceneRect(view().objectNamed(p.klik));
            view().ensureVisible(r);
            kde = r.center();
            Klikni(kde);
        }
        Tlacitko(p.akce);
        ASSERT_EQ(d->undoStack()->count(), 1) << pripad;
        const QList<ObjectRef> vyber = view().selection();
        ASSERT_EQ(vyber.size(), 1) << pripad;
        const ReportBand& pas = d->pageTemplate()->bands[vyber[0].band];
        const ReportObject& novy = pas.objects[vyber[0].object];
        EXPECT_FALSE(pred.contains(novy.name)) << pripad;
        for (const ReportObject& o : pas.objects)
            if (o.name != novy.name) {
                EXPECT_FALSE(Prekryva(novy.geometry, o.geometry)) << pripad << " " << o.name.toStdString();
            }
        if (!p.klik) {
            EXPECT_EQ(vyber[0].band, souhrn);
            EXPECT_EQ(novy.geometry.topLeft(), QPointF(40, 12)) << pripad;
        } else if (*p.klik) {
            // In the band of the object clicked, as near to the click as there is room.
            const ObjectRef kliknuty = view().objectNamed(p.klik);
            EXPECT_EQ(vyber[0].band, kliknuty.band) << pripad;
            const QPointF vPasu = kde - view().bandOrigin(kliknuty.band);
            if (p.blizko) {
                EXPECT_LT(QLineF(novy.geometry.topLeft(), vPasu).length(), 30) << pripad;
            } else {
                double nejnizsi = 0;
                for (const auto& [druh, g] : pred)
                    if (druh == pas.kind) nejnizsi = std::max(nejnizsi, g.bottom());
                EXPECT_GE(novy.geometry.top(), nejnizsi) << pripad;
                EXPECT_GE(pas.height, novy.geometry.bottom()) << pripad;
            }
        } else {
            // The band in the middle of what the view shows.
            const QPointF stred = view().mapToScene(view().viewport()->rect().center());
            const QRectF oblast(view().bandOrigin(vyber[0].band),
                                QSizeF(190, pas.height + ReportDesignView::BandGap));
            EXPECT_TRUE(oblast.contains(QPointF(oblast.center().x(), stred.y()))) << pripad;
        }
        // Everything else stays as it was.
        auto po = Objekty(*d->pageTemplate());
        po.remove(novy.name);
        EXPECT_EQ(po, pred) << pripad;
        // Added once more, the second lands beside the first, not on it.
        Tlacitko(p.akce);
        const ObjectRef druhy = view().selection().value(0);
        EXPECT_FALSE(Prekryva(d->pageTemplate()->bands[druhy.band].objects[druhy.object].geometry,
                              d->pageTemplate()->bands[vyber[0].band].objects[vyber[0].object].geometry))
            << pripad;
    }
}

// The logo of the title dragged up into the page header goes into that band's element of the
// template; one undo brings it back.
TEST_F(StrankaNavrhare, TazenimDoJinehoPasu) {
    view().setZoom(1.0);
    const QByteArray puvodni = d->text().toUtf8();
    const auto pred = Objekty(*d->pageTemplate());
    const int zahlavi = Pas(ReportBand::Kind::PageHeader);
    const QRectF r = view().objectSceneRect(view().objectNamed("Nadpis"));
    const QPointF cil = view().bandOrigin(zahlavi) + QPointF(30.2, 0.2);
    view().ensureVisible(r.united(QRectF(cil, QSizeF(1, 10))), 0, 0);
    Tahni(r.center(), cil + (r.center() - r.topLeft()));
    ASSERT_EQ(d->undoStack()->count(), 1);
    ASSERT_TRUE(d->save());
    // The saved file holds the object in the page header's element, where the user put it.
    const auto ulozena = ParseReportTemplate(Obsah(soubor), soubor);
    const auto po = Objekty(*ulozena);
    EXPECT_EQ(po.value("Nadpis"), std::make_pair(ReportBand::Kind::PageHeader, QRectF(30, 0, 125, 9)));
    const QStringList radky = QString::fromUtf8(Obsah(soubor)).split('\n');
    int pas = -1;
    for (int i = 0; i < radky.size(); ++i) {
        if (radky[i].contains("<band")) pas = i;
        if (radky[i].contains("name=\"Nadpis\"")) {
            EXPECT_TRUE(radky[pas].contains("kind=\"pageheader\""));
        }
    }
    // Nothing else moved.
    EXPECT_EQ(ulozena->band(ReportBand::Kind::PageHeader)->height, 10);
    auto ostatni = po;
    ostatni.remove("Nadpis");
    auto puvodniOstatni = pred;
    puvodniOstatni.remove("Nadpis");
    EXPECT_EQ(ostatni, puvodniOstatni);
    QTest::keyClick(&view(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(d->text().toUtf8(), puvodni);
    EXPECT_EQ(Objekty(*d->pageTemplate()), pred);
}

// Carried to the edge of the view, an object brings the page along.
TEST_F(StrankaNavrhare, TazeniUOkrajePosouvaStranku) {
    view().setZoom(3.0);
    view().verticalScrollBar()->setValue(0);
    const QRectF r = view().objectSceneRect(view().objectNamed("Nadpis"));
    view().ensureVisible(r, 0, 0);
    const int pred = view().verticalScrollBar()->value();
    Stiskni(r.center());
    const QPoint stisk = tlacitkoDole;
    const QPoint dole(stisk.x(), view().viewport()->height() - 3);
    Posun(dole);
    QTest::qWait(200);
    const int posunuto = view().verticalScrollBar()->value() - pred;
    EXPECT_GT(posunuto, 20);
    Pust();
    // The object went with the pointer as far as the page scrolled under it.
    const QRectF po = view().objectSceneRect(view().objectNamed("Nadpis"));
    EXPECT_NEAR(po.top() - r.top(), (dole.y() - stisk.y() + posunuto) / view().transform().m22(), 1.5);
    EXPECT_EQ(d->undoStack()->count(), 1);
}

// Each band is named by its kind in the designer's language, never by the template's keyword,
// in letters of the screen's size whatever the zoom; a low band's name is not cut.
TEST_F(StrankaNavrhare, PasyPojmenovaneCeskyAcitelne) {
    tisk_pomoc::BezLokalizace uklid;
    struct Pripad {
        const char* jazyk; // "" for the built-in Czech texts
        const char* sablona;
    };
    const QStringList klicova = {"title", "pageheader", "header", "data", "footer", "summary", "pagefooter"};
    for (const Pripad& p : {Pripad{"", "Faktura.fr3"},
                            {"", "PrehledFaktur.fr3"},
                            {"Slovak", "DodaciList.fr3"},
                            {"Czech", "PrijmovyDoklad.fr3"}}) {
        ReportLocalization::reset();
        if (*p.jazyk) {
            ASSERT_TRUE(
                ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/" + p.jazyk + ".xml"));
        }
        Zapis(soubor, PrectiSoubor(TemplatePath(p.sablona)));
        ASSERT_TRUE(report.loadFromFile(soubor));
        d = std::make_unique<ReportDesigner>(report);
        d->resize(1300, 900);
        d->show();
        const ReportTemplate& t = *d->pageTemplate();
        QStringList texty;
        for (QGraphicsItem* i : view().scene()->items())
            if (auto* popisek = dynamic_cast<QGraphicsSimpleTextItem*>(i)) {
                texty << popisek->text();
                // Legible on a page seen whole.
                EXPECT_GE(QFontMetricsF(popisek->font()).height(), 11) << p.sablona;
            }
        ASSERT_EQ(texty.size(), t.bands.size()) << p.sablona;
        for (const QString& text : texty)
            for (const QString& slovo : text.split(QRegularExpression("\\W+"), Qt::SkipEmptyParts))
                EXPECT_FALSE(klicova.contains(slovo)) << p.sablona << " " << text.toStdString();
        for (const ReportBand& b : t.bands) {
            const char* id[] = {"designerBandTitle",     "designerBandPageHeader", "designerBandHeader",
                                "designerBandData",      "designerBandFooter",     "designerBandSummary",
                                "designerBandPageFooter"};
            const QString nazev = ReportLocalization::text(id[int(b.kind)]);
            EXPECT_TRUE(texty.contains(nazev)) << p.sablona << " " << nazev.toStdString();
            // The first line fits in the band and the gap under it at the whole page's zoom.
            EXPECT_LE(QFontMetricsF(QApplication::font()).height(),
                      (b.height + ReportDesignView::BandGap) * view().transform().m11())
                << p.sablona << " " << nazev.toStdString();
        }
    }
    {
        // In Slovak the kinds read in Slovak.
        ReportLocalization::reset();
        ASSERT_TRUE(ReportLocalization::load(tisk_pomoc::ZdrojLokalizace() + "Lokalizace/Slovak.xml"));
        Zapis(soubor, PrectiSoubor(TemplatePath("Faktura.fr3")));
        ASSERT_TRUE(report.loadFromFile(soubor));
        d = std::make_unique<ReportDesigner>(report);
        QStringList texty;
        for (QGraphicsItem* i : view().scene()->items())
            if (auto* popisek = dynamic_cast<QGraphicsSimpleTextItem*>(i)) texty << popisek->text();
        EXPECT_TRUE(texty.contains("Päta údajov")) << texty.join('|').toStdString();
    }
}

// The page opens whole in a window within the screen; "Celá stránka" brings it back whole after
// another zoom, and the page's width and real size stay at hand.
TEST_F(StrankaNavrhare, CelaStrankaSeVejde) {
    const auto celaVidet = [this] {
        // The scroll bars go once the view lays itself out again.
        QApplication::processEvents();
        const QRectF scena = view().sceneRect();
        const double sirka = scena.width() * view().transform().m11();
        const double vyska = scena.height() * view().transform().m22();
        const QSize plocha = view().viewport()->size();
        EXPECT_LE(sirka, plocha.width());
        EXPECT_LE(vyska, plocha.height());
        EXPECT_TRUE(sirka > plocha.width() - 8 || vyska > plocha.height() - 8) << sirka << " " << vyska;
    };
    celaVidet();
    view().setZoom(2.0);
    Tlacitko("zoomPageAction");
    celaVidet();
    // It stays whole when the window changes its size.
    d->resize(1100, 700);
    QApplication::processEvents();
    celaVidet();
    EXPECT_EQ(d->findChild<QAction*>("zoomPageAction")->text(), "Celá stránka");

    // A new window is as large as its tool bar needs, within the screen.
    ReportDesigner novy(report);
    const QRect obrazovka = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(novy.width(), obrazovka.width());
    EXPECT_LE(novy.height(), obrazovka.height());
    int lista = 0;
    for (const QToolBar* radek : novy.findChildren<QToolBar*>())
        lista = std::max(lista, radek->sizeHint().width());
    if (lista < obrazovka.width() * 9 / 10) {
        EXPECT_GE(novy.width(), lista);
    }
}

// The preview tab zooms as the preview window does: steps, the whole page, Ctrl with the wheel.
TEST_F(StrankaNavrhare, NahledSeZvetsujeJakoNahledTisku) {
    auto* zalozky = d->findChild<QTabWidget*>("tabs");
    auto* lupa = d->findChild<QComboBox*>("zoomBox");
    EXPECT_FALSE(lupa->isVisible());
    zalozky->setCurrentWidget(d->findChild<QWidget*>("previewTab"));
    ASSERT_TRUE(lupa->isVisible());
    const QLabel* stranka = d->findChild<QLabel*>("pageView");
    QWidget* plocha = d->findChild<QScrollArea*>("pageArea")->viewport();
    // It opens with the page whole.
    EXPECT_EQ(d->previewZoom()->zoom(), ReportPageZoom::WholePage);
    EXPECT_LE(stranka->pixmap().height(), plocha->height());
    EXPECT_GT(stranka->pixmap().height(), plocha->height() - 20);
    lupa->setCurrentIndex(lupa->findData(100));
    const int sirka100 = stranka->pixmap().width();
    EXPECT_NEAR(sirka100, 210 / 25.4 * 96, 2);
    lupa->setCurrentIndex(lupa->findData(200));
    EXPECT_NEAR(stranka->pixmap().width(), 2 * sirka100, 2);
    const QPointF stred = plocha->rect().center();
    QWheelEvent kolecko(stred, plocha->mapToGlobal(stred), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plocha, &kolecko);
    EXPECT_EQ(d->previewZoom()->zoom(), 150);
    EXPECT_EQ(lupa->currentData().toInt(), 150);
    EXPECT_NEAR(stranka->pixmap().width(), 1.5 * sirka100, 2);
    lupa->setCurrentIndex(lupa->findData(ReportPageZoom::PageWidth));
    EXPECT_LE(stranka->pixmap().width(), plocha->width());
    EXPECT_GT(stranka->pixmap().width(), plocha->width() - 20);
}

// A narrow cell shows the start of its expression; resting the mouse on it shows all of it.
TEST_F(StrankaNavrhare, BublinaSCelymTextem) {
    view().setZoom(1.0);
    for (const char* jmeno : {"Sazba", "MJ", "Nadpis"}) {
        const ObjectRef r = view().objectNamed(jmeno);
        const QRectF kde = view().objectSceneRect(r);
        view().ensureVisible(kde);
        EXPECT_EQ(Bublina(kde.center()), d->pageTemplate()->bands[r.band].objects[r.object].content) << jmeno;
    }
    // A line is named by its kind and its name.
    const QRectF cara = view().objectSceneRect(view().objectNamed("CaraNadpis"));
    view().ensureVisible(cara);
    EXPECT_EQ(Bublina(cara.center()), "Čára CaraNadpis");
}

} // namespace
