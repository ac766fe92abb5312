/*
 * Draws the program's icons with QPainter instead of loading pictures. Each entry of Kresby draws
 * one icon in a square of about 16 units, built from the shared helpers (sheet, plus, cross,
 * arrow, calendar, printer, cog and others) and the Kresleni colours and pen. VytvorSeznamObrazku
 * passes the entries to Ikona in order, so an icon's position in the list is its number in the
 * comments of Kresby. IkonaProgramu draws the window icon the same way, outside the list.
 */
#include "app/obrazky.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <functional>

namespace Kresleni {

const QColor Obrys(60, 60, 60);
const QColor Modra(40, 100, 190);
const QColor Zelena(40, 150, 60);
const QColor Cervena(200, 40, 40);
const QColor Zluta(235, 190, 60);

// Round joins and caps keep the ends and corners of the short, thick strokes in arrows, crosses
// and pluses from looking cut off at icon size.
QPen Pero(const QColor& barva, double sirka) {
    QPen pero(barva, sirka);
    pero.setJoinStyle(Qt::RoundJoin);
    pero.setCapStyle(Qt::RoundCap);
    return pero;
}

} // namespace Kresleni

namespace {

using namespace Kresleni;

// A sheet of paper with a folded corner and a few lines of text.
void List(QPainter& p, const QRectF& r, bool radky = true) {
    // The folded corner is a third of the width. Example: QRectF(2, 1, 10, 13) gives a corner of
    // 3.33 and text lines at y 5.83, 7.83, 9.83 and 11.83; 13.83 is not below 13, the bottom less
    // 1.
    const double roh = r.width() / 3;
    QPolygonF obrys;
    obrys << r.topLeft() << QPointF(r.right() - roh, r.top()) << QPointF(r.right(), r.top() + roh)
          << r.bottomRight() << r.bottomLeft();
    p.setPen(Pero(Obrys, 0.8));
    p.setBrush(Qt::white);
    // The outline skips the top-right corner; the polyline below draws the fold's inner edge.
    p.drawPolygon(obrys);
    p.drawPolyline(QPolygonF() << QPointF(r.right() - roh, r.top()) << QPointF(r.right() - roh, r.top() + roh)
                               << QPointF(r.right(), r.top() + roh));
    if (!radky) return;
    p.setPen(Pero(QColor(150, 150, 150), 0.7));
    for (double y = r.top() + roh + 1.5; y < r.bottom() - 1; y += 2)
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
}

void Plus(QPainter& p, const QPointF& stred, const QColor& barva = Zelena) {
    // Each arm reaches 3 units from the centre.
    p.setPen(Pero(barva, 2.2));
    p.drawLine(stred + QPointF(-3, 0), stred + QPointF(3, 0));
    p.drawLine(stred + QPointF(0, -3), stred + QPointF(0, 3));
}

// r is how far each stroke reaches from the centre along both axes, so the cross spans 2r.
void Krizek(QPainter& p, const QPointF& stred, double r, double sirka = 2.2) {
    p.setPen(Pero(Cervena, sirka));
    p.drawLine(stred + QPointF(-r, -r), stred + QPointF(r, r));
    p.drawLine(stred + QPointF(-r, r), stred + QPointF(r, -r));
}

void Sipka(QPainter& p, const QPointF& od, const QPointF& k, const QColor& barva, double sirka = 2.0) {
    p.setPen(Pero(barva, sirka));
    p.drawLine(od, k);
    // A unit vector along the shaft, used with its perpendicular to place the head the same size
    // at any length and angle.
    const QPointF smer = (k - od) / std::hypot(k.x() - od.x(), k.y() - od.y());
    const QPointF kolmo(-smer.y(), smer.x());
    // Example: from (8, 2) to (8, 14) the direction is (0, 1), the perpendicular is (-1, 0), and
    // the head runs through (5, 10.5), (8, 14) and (11, 10.5).
    p.drawPolyline(QPolygonF() << k - smer * 3.5 + kolmo * 3 << k << k - smer * 3.5 - kolmo * 3);
}

void Kalendar(QPainter& p) {
    p.setPen(Pero(Obrys, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(Cervena);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    // Three rows of four day marks at x 3, 6, 9, 12 and y 7, 9.5, 12, below the red header band.
    for (int r = 0; r < 3; ++r)
        for (int s = 0; s < 4; ++s) p.drawRect(QRectF(3 + s * 3, 7 + r * 2.5, 1.6, 1.6));
}

void Tiskarna(QPainter& p, double meritko = 1.0) {
    // save and restore keep the scale from reaching what the caller draws next; icon 13 draws a
    // cog after the smaller printer.
    p.save();
    p.scale(meritko, meritko);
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
    p.setPen(Qt::NoPen);
    p.setBrush(Zelena);
    p.drawEllipse(QPointF(12.8, 8), 0.8, 0.8);
    p.restore();
}

void Ozubeni(QPainter& p, const QPointF& stred, double r) {
    p.save();
    p.translate(stred);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    // Four bars turned 45 degrees apart give eight teeth. After 180 degrees of turning the painter
    // is not back at its start, and restore undoes both this and the translation.
    for (int i = 0; i < 4; ++i) {
        p.drawRect(QRectF(-r * 0.2, -r, r * 0.4, r * 2));
        p.rotate(45);
    }
    // The hub at 0.78 r covers where the bars cross, and the white hole at 0.32 r is drawn over
    // it.
    p.drawEllipse(QPointF(0, 0), r * 0.78, r * 0.78);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), r * 0.32, r * 0.32);
    p.restore();
}

void Kruh(QPainter& p, const QColor& barva, const QString& znak) {
    // The darker outline keeps the circle's edge visible on light backgrounds of the same hue.
    p.setPen(Pero(barva.darker(130), 0.8));
    p.setBrush(barva);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont pismo(QStringLiteral("DejaVu Sans"));
    pismo.setBold(true);
    pismo.setPixelSize(11);
    p.setFont(pismo);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, znak);
}

void Slozka(QPainter& p) {
    p.setPen(Pero(QColor(150, 110, 20), 0.8));
    p.setBrush(Zluta.darker(110));
    // The back with its tab is drawn first in a darker yellow, so that the slanted front drawn
    // after it covers its lower part.
    p.drawPolygon(QPolygonF() << QPointF(1, 3) << QPointF(6, 3) << QPointF(7.5, 4.5) << QPointF(14, 4.5)
                              << QPointF(14, 13.5) << QPointF(1, 13.5));
    p.setBrush(Zluta);
    p.drawPolygon(QPolygonF() << QPointF(3, 7) << QPointF(15.5, 7) << QPointF(14, 13.5) << QPointF(1, 13.5));
}

void Tuzka(QPainter& p) {
    p.save();
    p.translate(8, 8);
    // The pencil is drawn upright about the origin and then turned 45 degrees about the icon's
    // centre (8, 8).
    p.rotate(45);
    p.setPen(Pero(Obrys, 0.7));
    p.setBrush(Zluta);
    p.drawRect(QRectF(-2, -7, 4, 10));
    p.setBrush(QColor(240, 150, 160));
    p.drawRect(QRectF(-2, -8.5, 4, 1.5));
    p.setBrush(QColor(240, 220, 180));
    p.drawPolygon(QPolygonF() << QPointF(-2, 3) << QPointF(2, 3) << QPointF(0, 7.5));
    p.setBrush(Obrys);
    p.drawPolygon(QPolygonF() << QPointF(-0.7, 6) << QPointF(0.7, 6) << QPointF(0, 7.5));
    p.restore();
}

void Osoba(QPainter& p) {
    p.setPen(Pero(Modra.darker(130), 0.8));
    p.setBrush(Modra.lighter(130));
    p.drawEllipse(QPointF(8, 5), 3, 3);
    QPainterPath telo;
    telo.moveTo(2, 15);
    // The shoulders are a closed curve from (2, 15) to (14, 15) whose control points at height 9
    // round its top.
    telo.cubicTo(2, 9, 14, 9, 14, 15);
    telo.closeSubpath();
    p.drawPath(telo);
}

// The comment above each drawing is its position in this array and so its index in the list
// VytvorSeznamObrazku returns.
const std::array<Kresba, PocetObrazku> Kresby = {{
    // 0 end of the program: a door with an arrow leading out
    [](QPainter& p) {
        p.setPen(Pero(QColor(100, 60, 20), 0.8));
        p.setBrush(QColor(180, 120, 60));
        p.drawRect(QRectF(2, 1.5, 8, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Zluta);
        p.drawEllipse(QPointF(8.5, 8), 0.8, 0.8);
        Sipka(p, QPointF(7, 8), QPointF(15, 8), Cervena);
    },
    // 1 home page
    [](QPainter& p) {
        p.setPen(Pero(Obrys, 0.8));
        p.setBrush(QColor(230, 210, 170));
        p.drawRect(QRectF(3, 7.5, 10, 7));
        p.setBrush(Cervena);
        p.drawPolygon(QPolygonF() << QPointF(1, 8) << QPointF(8, 1.5) << QPointF(15, 8));
        p.setBrush(QColor(110, 70, 30));
        p.drawRect(QRectF(6.5, 10, 3, 4.5));
    },
    // 2 information
    [](QPainter& p) { Kruh(p, Modra, QStringLiteral("i")); },
    // 3 help
    [](QPainter& p) { Kruh(p, Zelena, QStringLiteral("?")); },
    // 4 printing
    [](QPainter& p) { Tiskarna(p); },
    // 5 new invoice
    [](QPainter& p) {
        List(p, QRectF(2, 1, 10, 13));
        Plus(p, QPointF(12, 12));
    },
    // 6 open
    [](QPainter& p) { Slozka(p); },
    // 7 save
    [](QPainter& p) {
        p.setPen(Pero(Modra.darker(150), 0.8));
        p.setBrush(Modra);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4, 9.5, 8, 5));
        p.setPen(Qt::NoPen);
        p.setBrush(Modra.darker(150));
        p.drawRect(QRectF(9, 2.5, 2, 3));
    },
    // 8 close the invoice
    [](QPainter& p) {
        List(p, QRectF(2, 1, 10, 13));
        Krizek(p, QPointF(11.5, 11.5), 2.8);
    },
    // 9 overview of invoices
    [](QPainter& p) {
        p.setPen(Pero(Obrys, 0.8));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Modra.lighter(150));
        p.drawRect(QRectF(1.5, 1.5, 13, 3));
        p.setPen(Pero(QColor(150, 150, 150), 0.7));
        for (double y = 7; y < 14; y += 2.5) p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        p.drawLine(QPointF(6, 4.5), QPointF(6, 14.5));
    },
    // 10 change of period
    [](QPainter& p) {
        Kalendar(p);
        p.setPen(Pero(Modra, 1.6));
        p.setBrush(Qt::NoBrush);
        // Qt takes arc angles in sixteenths of a degree: the arc starts at 30 degrees and spans
        // 300, leaving a 60-degree gap.
        p.drawArc(QRectF(7.5, 7.5, 8, 8), 30 * 16, 300 * 16);
    },
    // 11 settings of the program
    [](QPainter& p) { Ozubeni(p, QPointF(8, 8), 6.8); },
    // 12 conversion of the older data files
    [](QPainter& p) {
        // Both sheets are drawn without lines because they are too small to show them.
        List(p, QRectF(0.5, 0.5, 7, 9), false);
        List(p, QRectF(8.5, 6.5, 7, 9), false);
        Sipka(p, QPointF(4, 11), QPointF(7, 14), Zelena, 1.6);
        Sipka(p, QPointF(9, 1.5), QPointF(12.5, 4.5), Zelena, 1.6);
    },
    // 13 print settings
    [](QPainter& p) {
        Tiskarna(p, 0.8);
        Ozubeni(p, QPointF(11.5, 11.5), 4);
    },
    // 14 the data file
    [](QPainter& p) {
        List(p, QRectF(1, 1, 10, 13));
        p.setPen(Pero(Obrys, 1.6));
        // The alpha of 200 lets the sheet's lines show through the lens.
        p.setBrush(QColor(200, 230, 255, 200));
        p.drawEllipse(QPointF(10, 9), 3, 3);
        p.drawLine(QPointF(12.2, 11.2), QPointF(15, 14));
    },
    // 15 editing
    [](QPainter& p) { Tuzka(p); },
    // 16 copy
    [](QPainter& p) {
        List(p, QRectF(1, 1, 9, 11), false);
        List(p, QRectF(6, 4.5, 9, 11));
    },
    // 17 paste
    [](QPainter& p) {
        p.setPen(Pero(QColor(100, 60, 20), 0.8));
        p.setBrush(QColor(180, 120, 60));
        p.drawRoundedRect(QRectF(2, 2, 12, 13.5), 1, 1);
        List(p, QRectF(4, 4.5, 8, 9.5));
        p.setPen(Pero(Obrys, 0.8));
        p.setBrush(QColor(190, 190, 190));
        p.drawRoundedRect(QRectF(5.5, 1, 5, 2.5), 0.8, 0.8);
    },
    // 18 delete
    [](QPainter& p) { Krizek(p, QPointF(8, 8), 5.5, 3); },
    // 19 cut
    [](QPainter& p) {
        p.setPen(Pero(Obrys, 1.3));
        p.drawLine(QPointF(4, 1.5), QPointF(10.5, 11));
        p.drawLine(QPointF(12, 1.5), QPointF(5.5, 11));
        p.setPen(Pero(Cervena, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12.5), 2.2, 2.2);
        p.drawEllipse(QPointF(11.5, 12.5), 2.2, 2.2);
    },
    // 20 move down
    [](QPainter& p) { Sipka(p, QPointF(8, 2), QPointF(8, 14), Modra, 2.4); },
    // 21 move up
    [](QPainter& p) { Sipka(p, QPointF(8, 14), QPointF(8, 2), Modra, 2.4); },
    // 22 new invoice from the archive
    [](QPainter& p) {
        List(p, QRectF(0.5, 0.5, 8, 10), false);
        List(p, QRectF(4, 3.5, 9, 11.5));
        Plus(p, QPointF(12.5, 12.5));
    },
    // 23 customer from the archive
    [](QPainter& p) { Osoba(p); },
    // 24 empty the date
    [](QPainter& p) {
        Kalendar(p);
        Krizek(p, QPointF(11, 11), 3.2, 2.4);
    },
    // 25 new period
    [](QPainter& p) {
        Kalendar(p);
        Plus(p, QPointF(12, 12));
    },
}};

} // namespace

QList<QIcon> VytvorSeznamObrazku() {
    QList<QIcon> seznam;
    // The append order follows Kresby, so each icon keeps its array index.
    for (const Kresba& kresba : Kresby) seznam.append(Ikona(kresba));
    return seznam;
}

QIcon IkonaProgramu() {
    return Ikona([](QPainter& p) {
        // The program icon uses the same sheet as the invoice icons, with a purple band low on it.
        List(p, QRectF(2, 0.5, 12, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 0, 128));
        p.drawRect(QRectF(4, 10.5, 8, 3));
    });
}
