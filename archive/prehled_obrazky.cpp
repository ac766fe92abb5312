#include "archive/prehled_obrazky.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace {

// Every picture is drawn on a 16 × 16 grid and rendered at the sizes toolbars ask for.
using Kresba = std::function<void(QPainter&)>;

const QColor Obrys(60, 60, 60);
const QColor Modra(40, 100, 190);
const QColor Cervena(200, 40, 40);
const QColor Zluta(235, 190, 60);

QIcon Ikona(const Kresba& kresba) {
    QIcon ikona;
    for (int velikost : {16, 24, 32, 48}) {
        QPixmap obraz(velikost, velikost);
        obraz.fill(Qt::transparent);
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(velikost / 16.0, velikost / 16.0);
        kresba(p);
        p.end();
        ikona.addPixmap(obraz);
    }
    return ikona;
}

QPen Pero(const QColor& barva, double sirka = 1.0) {
    QPen pero(barva, sirka);
    pero.setJoinStyle(Qt::RoundJoin);
    pero.setCapStyle(Qt::RoundCap);
    return pero;
}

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

void Tiskarna(QPainter& p) {
    p.setPen(Pero(Obrys, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(1, 6, 14, 6), 1, 1);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 10, 8, 5));
    p.setPen(Pero(QColor(150, 150, 150), 0.7));
    p.drawLine(QPointF(5.5, 12), QPointF(10.5, 12));
    p.drawLine(QPointF(5.5, 13.5), QPointF(10.5, 13.5));
}

} // namespace

QList<QIcon> ObrazkyPrehledu() {
    const QList<Kresba> kresby = {
        // end: a door with an arrow leading out
        [](QPainter& p) {
            p.setPen(Pero(QColor(100, 60, 20), 0.8));
            p.setBrush(QColor(180, 120, 60));
            p.drawRect(QRectF(2, 1.5, 8, 13));
            p.setPen(Pero(Cervena, 2.0));
            p.drawLine(QPointF(7, 8), QPointF(15, 8));
            p.drawPolyline(QPolygonF() << QPointF(12, 5) << QPointF(15, 8) << QPointF(12, 11));
        },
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
        // print
        [](QPainter& p) { Tiskarna(p); },
        // print design: a printer with a pencil
        [](QPainter& p) {
            p.save();
            p.scale(0.8, 0.8);
            Tiskarna(p);
            p.restore();
            p.translate(11, 9);
            p.rotate(45);
            p.setPen(Pero(Obrys, 0.7));
            p.setBrush(Zluta);
            p.drawRect(QRectF(-1.5, -6, 3, 8));
            p.setBrush(QColor(240, 220, 180));
            p.drawPolygon(QPolygonF() << QPointF(-1.5, 2) << QPointF(1.5, 2) << QPointF(0, 5));
        },
    };
    QList<QIcon> obrazky;
    for (const Kresba& kresba : kresby) obrazky.append(Ikona(kresba));
    return obrazky;
}
