/*
 * Checks that an item grid cell whose text does not fit shows its whole text as a tooltip on
 * hover, while a cell whose text fits shows none.
 */
#include "tests/hlavni_pomoc.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>

namespace {

// The tooltip that resting the mouse on the cell of the item grid shows.
QString Bublina(QTableWidget* grid, int radek, int sloupec) {
    // Sends the ToolTip help event that Qt raises on hover, at the cell's center. An empty result
    // means no tooltip appeared.
    const QPoint misto = grid->visualItemRect(grid->item(radek, sloupec)).center();
    QHelpEvent udalost(QEvent::ToolTip, misto, grid->viewport()->mapToGlobal(misto));
    QApplication::sendEvent(grid->viewport(), &udalost);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(TCelyTextBunky, DlouhyPopisPolozkyVBubline) {
    const QString dlouhy = "Konzultace k návrhu střechy rodinného domu včetně statického posudku, "
                           "rozpočtu a dozoru na stavbě";
    Okno o;
    o.Otevri();
    o.h().NastavBunkuPolozky(1, 1, "Kurz");
    o.h().NastavBunkuPolozky(1, 2, dlouhy);
    o.w<QTabWidget>("PageControl1")->setCurrentIndex(1);
    o.h().show();
    auto* grid = o.w<QTableWidget>("Grid");
    EXPECT_EQ(Bublina(grid, 0, 0), "") << "celý text je vidět";
    EXPECT_EQ(Bublina(grid, 1, 0), dlouhy);
    // Hides the tooltip and the window so that no tooltip stays visible for later tests.
    QToolTip::hideText();
    o.h().hide();
}

} // namespace
