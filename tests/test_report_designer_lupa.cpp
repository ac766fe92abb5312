// A zoom keeps in view what the user was looking at: on the designer's page the selected objects
// (or what was in view, the page's top where it was in sight), under the pointer for Ctrl with
// the wheel; on a page of prepared pages (the designer's preview, the preview window) the point
// of the page in the middle of the view, or under the pointer.

#include "navrhar_pomoc.h"

#include "dialogs/interakce.h"
#include "report/report_page_zoom.h"
#include "report/report_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using namespace navrhar_pomoc;

void Kolecko(QWidget* plocha, const QPointF& kde, int notches) {
    QWheelEvent kolecko(kde, plocha->mapToGlobal(kde), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(plocha, &kolecko);
}

// "100 %" from the whole page shows the selected object, wherever it is on the page.
TEST(NavrharLupa, SkutecnaVelikostUkazeVybranyObjekt) {
    for (const char* jmeno : {"PodpisPopisek", "QRPlatba", "Celkem", "Nadpis"}) {
        NavrharNaKopii n;
        ASSERT_TRUE(n.Otevri("Faktura.fr3", Zobrazeni::JakSeOtevre));
        n.KlikniNa(jmeno);
        ASSERT_EQ(n.view().selection(), QList<ObjectRef>{n.ref(jmeno)});
        n.Tlacitko("zoomRealAction");
        EXPECT_DOUBLE_EQ(n.view().zoom(), 1.0);
        EXPECT_TRUE(Videt(n.view()).contains(n.view().objectSceneRect(n.ref(jmeno)))) << jmeno;
    }
}

// With nothing selected, "100 %" from the whole page shows its top, and from a part of the page
// zoomed in, the same part.
TEST(NavrharLupa, SkutecnaVelikostDrziCoBylovidet) {
    NavrharNaKopii n;
    ASSERT_TRUE(n.Otevri("Faktura.fr3", Zobrazeni::JakSeOtevre));
    ASSERT_TRUE(Videt(n.view()).contains(QRectF(QPointF(0, 0), QSizeF(210, 290))));
    n.Tlacitko("zoomRealAction");
    EXPECT_TRUE(Videt(n.view()).contains(QRectF(10, 10, 150, 20)));

    n.view().setZoom(3.0);
    const ObjectRef soucet = n.ref("CelkemSoucet");
    n.view().centerOn(n.view().objectSceneRect(soucet).center());
    const QPointF stred = Videt(n.view()).center();
    n.Tlacitko("zoomRealAction");
    const QRectF videt = Videt(n.view());
    EXPECT_TRUE(videt.contains(n.view().objectSceneRect(soucet)));
    // In the middle still, as far as the page reaches.
    EXPECT_TRUE(videt.contains(stred));
    EXPECT_NEAR(videt.center().y(), stred.y(), 1);
}

// Ctrl with the wheel keeps the point under the pointer; a selected object in sight stays in
// sight.
TEST(NavrharLupa, KoleckoDrziBodPodUkazatelem) {
    NavrharNaKopii n;
    ASSERT_TRUE(n.Otevri("Faktura.fr3", Zobrazeni::VeSkutecneVelikosti));
    QWidget* plocha = n.view().viewport();
    const QPointF kde(plocha->width() * 0.3, plocha->height() * 0.7);
    const QPointF bod = n.view().mapToScene(kde.toPoint());
    Kolecko(plocha, kde, 2);
    EXPECT_NEAR(n.view().zoom(), 1.15 * 1.15, 1e-9);
    const QPointF ted = n.view().mapFromScene(bod);
    EXPECT_NEAR(ted.x(), kde.x(), 2);
    EXPECT_NEAR(ted.y(), kde.y(), 2);

    n.KlikniNa("Cislo");
    Kolecko(plocha, QPointF(plocha->width() - 5, plocha->height() - 5), 4);
    EXPECT_TRUE(Videt(n.view()).contains(n.view().objectSceneRect(n.ref("Cislo"))));
}

// The designer's preview: a step chosen in the box keeps the point of the page in the middle of
// the view there, Ctrl with the wheel the one under the pointer.
TEST(NavrharLupa, NahledDrziStredStranky) {
    NavrharNaKopii n;
    ASSERT_TRUE(n.Otevri("Faktura.fr3", Zobrazeni::VeSkutecneVelikosti));
    n.Zalozka("previewTab");
    auto* lupa = n.prvek<QComboBox>("zoomBox");
    lupa->setCurrentIndex(lupa->findData(100));
    auto* oblast = n.prvek<QScrollArea>("pageArea");
    const QLabel* stranka = n.prvek<QLabel>("pageView");
    QScrollBar* svisla = oblast->verticalScrollBar();
    svisla->setValue(svisla->maximum());
    // Where in the page (a share of its height) a point of the view is.
    const auto podil = [&](double y) { return (y - stranka->y()) / stranka->height(); };
    const double stred = oblast->viewport()->height() / 2.0;
    const double predtim = podil(stred);
    QTest::keyClick(lupa, Qt::Key_Down);
    ASSERT_EQ(lupa->currentData().toInt(), 125);
    EXPECT_NEAR(podil(stred), predtim, 2.0 / stranka->height());

    const QPointF kde(oblast->viewport()->width() / 2.0, oblast->viewport()->height() * 0.2);
    const double podKoleckem = podil(kde.y());
    Kolecko(oblast->viewport(), kde, 1);
    ASSERT_EQ(lupa->currentData().toInt(), 150);
    EXPECT_NEAR(podil(kde.y()), podKoleckem, 2.0 / stranka->height());
}

// The preview window zooms the same way: its bottom, in view at 100 %, stays in view at 200 %.
TEST(NavrharLupa, OknoNahleduDrziCoBylovidet) {
    PredlohaSFakturou p;
    ASSERT_TRUE(p.Nacti("Faktura.fr3", PrectiSoubor(report_fixture::TemplatePath("Faktura.fr3"))));
    p.report.setSettingsFile(p.slozka.filePath("FastReport.ini"));
    bool videno = false;
    Interakce::NastavScenar(
        {[&](QDialog& okno) {
             auto* nahled = qobject_cast<ReportPreview*>(&okno);
             if (!nahled) return int(QDialog::Rejected);
             nahled->resize(900, 700);
             nahled->show();
             auto* lupa = nahled->findChild<QComboBox*>("zoomBox");
             auto* oblast = nahled->findChild<QScrollArea*>("pageArea");
             const QLabel* stranka = nahled->findChild<QLabel*>("pageView");
             lupa->setCurrentIndex(lupa->findData(100));
             QScrollBar* svisla = oblast->verticalScrollBar();
             svisla->setValue(svisla->maximum());
             const double dole =
                 double(svisla->value() + oblast->viewport()->height() / 2) / stranka->height();
             lupa->setCurrentIndex(lupa->findData(200));
             EXPECT_NEAR(double(svisla->value() + oblast->viewport()->height() / 2) / stranka->height(), dole,
                         2.0 / stranka->height());
             videno = true;
             return int(QDialog::Accepted);
         },
         nullptr, nullptr});
    p.report.showPreview();
    EXPECT_TRUE(videno);
}

} // namespace
