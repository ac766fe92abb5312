#include "archive/prehled_obrazky.h"

#include "app/obrazky.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace {

using namespace Kresleni;

// A triangle pointing left (smer -1) or right (smer 1) with its tip at x.
void Trojuhelnik(QPainter& p, double x, int smer) {
    p.setPen(Pero(Modra.darker(140), 0.8));
    p.setBrush(Modra);
    p.drawPolygon(QPolygonF() << QPointF(x, 8) << QPointF(x - smer * 7, 2.5) << QPointF(x - smer * 7, 13.5));
}

void Zavora(QPainter& p, double x) {
    p.setPen(Qt::NoPen);
    p.setBrush(Modra.darker(140));
    p.drawRect(QRectF(x, 2.5, 2, 11));
}

void Nalevka(QPainter& p) {
    p.setPen(Pero(Obrys, 0.8));
    p.setBrush(Zluta);
    p.drawPolygon(QPolygonF() << QPointF(1.5, 2) << QPointF(14.5, 2) << QPointF(9.5, 8) << QPointF(9.5, 14)
                              << QPointF(6.5, 12.5) << QPointF(6.5, 8));
}

} // namespace

QList<QIcon> ObrazkyPrehledu() {
    const QList<Kresba> kresby = {
        // first
        [](QPainter& p) {
            Zavora(p, 2);
            Trojuhelnik(p, 5, -1);
        },
        // back
        [](QPainter& p) { Trojuhelnik(p, 4, -1); },
        // forward
        [](QPainter& p) { Trojuhelnik(p, 12, 1); },
        // last
        [](QPainter& p) {
            Trojuhelnik(p, 11, 1);
            Zavora(p, 12);
        },
        // filter: a funnel
        [](QPainter& p) { Nalevka(p); },
        // cancel the filter: a funnel crossed out
        [](QPainter& p) {
            Nalevka(p);
            p.setPen(Pero(Cervena, 2.2));
            p.drawLine(QPointF(9, 9), QPointF(15, 15));
            p.drawLine(QPointF(9, 15), QPointF(15, 9));
        },
    };
    // The end and the two print commands look as they do in the main window.
    const QList<QIcon> hlavni = VytvorSeznamObrazku();
    QList<QIcon> obrazky = {hlavni[ObrazekKonec]};
    for (const Kresba& kresba : kresby) obrazky.append(Ikona(kresba));
    obrazky << hlavni[ObrazekTisk] << hlavni[ObrazekNastaveniTisku];
    return obrazky;
}
