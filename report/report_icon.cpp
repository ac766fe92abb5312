/*
 * Renders one drawing into transparent antialiased pixmaps of 16, 24, 32 and 48 pixels, scaling
 * the 16-unit grid to each, and gathers them into one icon.
 */
#include "report_icon.h"

#include <QPainter>
#include <QPixmap>

QIcon PaintedIcon(const IconDrawing& drawing) {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        drawing(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
