// Times the template designer on the invoice template with the invoice's data: opening it until
// its page is drawn, and one step of a dragged object with its repaint, each beside drawing the
// prepared invoice page once.

#include "bench/mereni.h"
#include "report/report_design_view.h"
#include "report/report_designer.h"
#include "tests/report_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

namespace {

void Radek(const char* co, double ms, double zaklad, double cil) {
    std::printf("%-46s %8.2f ms  %6.1f× vykreslení stránky  (cíl < %.0f ms: %s)\n", co, ms, ms / zaklad, cil,
                ms < cil ? "splněn" : "NESPLNĚN");
}

// Paints the view's viewport at once, as the screen's next frame would.
void Prekresli(ReportDesignView& view, QImage& platno) {
    QPainter painter(&platno);
    view.viewport()->render(&painter);
}

void Posli(QWidget* plocha, QEvent::Type druh, const QPoint& kde, Qt::MouseButtons tlacitka) {
    QMouseEvent udalost(druh, kde, plocha->mapToGlobal(kde),
                        druh == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, tlacitka, Qt::NoModifier);
    QApplication::sendEvent(plocha, &udalost);
}

} // namespace

int main(int argc, char* argv[]) {
    BezObrazovky();
    QApplication aplikace(argc, argv);
    using namespace report_fixture;

    auto polozky = InvoiceItems();
    Report report;
    LoadWithInvoiceData(report, TemplatePath("Faktura.fr3"), *polozky);
    const PreparedReport& pripravena = report.preparedReport();
    const double dpi = 96;
    const double zaklad = Cas([&] { RenderReportPageImage(pripravena, 0, dpi); }, 20);
    std::printf("%-46s %8.2f ms  %6.1f×\n", "vykreslení připravené stránky faktury (96 dpi)", zaklad, 1.0);

    const double otevreni = Cas(
        [&] {
            ReportDesigner navrhar(report);
            navrhar.resize(1300, 900);
            navrhar.show();
            QImage platno(navrhar.designView()->viewport()->size(), QImage::Format_RGB32);
            Prekresli(*navrhar.designView(), platno);
        },
        10);
    Radek("otevření návrháře až po vykreslení stránky", otevreni, zaklad, 300);

    ReportDesigner navrhar(report);
    navrhar.resize(1300, 900);
    navrhar.show();
    ReportDesignView& view = *navrhar.designView();
    view.setZoom(1.0);
    const QRectF nadpis = view.objectSceneRect(view.objectNamed("Nadpis"));
    QWidget* plocha = view.viewport();
    QImage platno(plocha->size(), QImage::Format_RGB32);
    const QPoint start = view.mapFromScene(nadpis.center());
    Posli(plocha, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int krok = 0;
    const double posun = Cas(
        [&] {
            // Back and forth by whole millimetres, so that each step really moves the object.
            ++krok;
            const QPoint kam = start + QPoint((krok % 20) * 4, 0);
            Posli(plocha, QEvent::MouseMove, kam, Qt::LeftButton);
            Prekresli(view, platno);
        },
        50);
    Posli(plocha, QEvent::MouseButtonRelease, start, Qt::NoButton);
    Radek("jeden krok tažení objektu s překreslením", posun, zaklad, 8);
    report.unbindDataset();
    return 0;
}
