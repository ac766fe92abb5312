/*
 * Turns a drawing made for a 16 × 16 grid into one icon that holds pixmaps of 16, 24, 32 and 48
 * pixels, each scaled up from that grid.
 */
#include "dialogs/kresleni.h"

#include <QPainter>
#include <QPixmap>

namespace Kresleni {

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

} // namespace Kresleni
