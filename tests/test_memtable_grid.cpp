/*
 * Drives a QTableView bound to a MemTable through MemTableModel and MemTableGrid, sending real
 * mouse and key events, and checks that the table's current row and the view's selection follow
 * each other. Mrizka builds a four-row table with required name and file fields, attaches the grid
 * with the given GridOptions and two columns, and sizes the view so that clicks at y=280 fall
 * below the last row. The tests cover filtering, reopening, double clicks and keeping the current
 * row marked after clicks or Ctrl+Space.
 */
#include "archive/memtable_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Mrizka {
    explicit Mrizka(GridOptions moznosti = {}, bool skrytySoubor = true) {
        t.setFieldDefs({{"name", FieldType::String, 10, true}, {"file", FieldType::String, 20, true}});
        t.createTable();
        t.open();
        for (const char* s : {"a", "b", "c", "d"}) {
            t.append();
            t.setField("name", s);
            t.setField("file", QString(s) + ".json");
            t.post();
        }
        // The grid is created before setColumns so that each column's title, header alignment,
        // width, cell alignment and hidden flag reach the view.
        grid = new MemTableGrid(&view, &model, moznosti);
        grid->setColumns({{"name", "Název", Qt::AlignHCenter, 120, Qt::AlignLeft},
                          {"file", QString(), Qt::AlignHCenter, 64, Qt::AlignLeft, !skrytySoubor}});
        view.resize(400, 300);
    }
    // This is the view's 0-based row, to be compared with the table's 1-based recNo.
    int VybranyRadek() const { return view.selectionModel()->currentIndex().row(); }

    MemTable t;
    // Members are built in declaration order, so the table exists before the model that points to
    // it, and the view exists before the grid is made in the constructor body.
    MemTableModel model{&t};
    QTableView view;
    MemTableGrid* grid;
};

TEST(MemTableGrid, TheViewFollowsTheTableAndTheTableTheView) {
    Mrizka m;
    EXPECT_EQ(m.VybranyRadek(), 3); // the row posted last
    EXPECT_TRUE(m.view.selectionModel()->isRowSelected(3, QModelIndex()));
    m.t.first();
    EXPECT_EQ(m.VybranyRadek(), 0);
    // The user moves to the third row.
    m.view.selectionModel()->setCurrentIndex(m.model.index(2, 0), QItemSelectionModel::ClearAndSelect);
    // Selecting view row 2 moves the table to recNo 3, the row 'c'.
    EXPECT_EQ(m.t.recNo(), 3);
    EXPECT_EQ(m.t.value("file").toString(), "c.json");
    // A filter that hides every row leaves nothing selected.
    m.t.setFilterCallback([](const MemTable&, int) { return false; });
    m.t.setFiltered(true);
    EXPECT_FALSE(m.view.selectionModel()->currentIndex().isValid());
    EXPECT_EQ(m.t.recNo(), 0);
}

TEST(MemTableGrid, ColumnsKeepTheirWidthsWhenTheTableIsReopened) {
    Mrizka m;
    EXPECT_EQ(m.view.horizontalHeader()->sectionSize(0), 120);
    EXPECT_TRUE(m.view.isColumnHidden(1));
    // The user's width survives close and open, so reopening does not reapply the 120 from
    // setColumns.
    m.view.horizontalHeader()->resizeSection(0, 150); // the user widens the column
    m.t.close();
    m.t.open();
    EXPECT_EQ(m.view.horizontalHeader()->sectionSize(0), 150);
    EXPECT_TRUE(m.view.isColumnHidden(1));
    // After reopening, the first row is current and the view selects it.
    EXPECT_EQ(m.VybranyRadek(), 0);
    // The grid sets NoEditTriggers, so cells cannot be edited in place.
    EXPECT_EQ(m.view.editTriggers(), QAbstractItemView::NoEditTriggers);
}

void Mys(QTableView& view, QEvent::Type typ, Qt::MouseButton tlacitko, QPointF misto) {
    // A release event reports no button held, while press and double-click events carry the button
    // itself. The global position is mapped from the viewport.
    QMouseEvent udalost(typ, misto, view.viewport()->mapToGlobal(misto), tlacitko,
                        typ == QEvent::MouseButtonRelease ? Qt::NoButton : tlacitko, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &udalost);
}

TEST(MemTableGrid, ADoubleClickWithTheLeftButtonAnywhereInTheCells) {
    struct Pripad {
        const char* popis;
        Qt::MouseButton tlacitko;
        QPointF misto;
        int dvojkliku;
    };
    // With the view 300 pixels high, y=280 lies below the four rows. A left double click there
    // still emits doubleClicked, while the right and middle buttons do not.
    for (const Pripad& p : {Pripad{"on the first row", Qt::LeftButton, {10, 5}, 1},
                            {"below the last row", Qt::LeftButton, {10, 280}, 1},
                            {"right button", Qt::RightButton, {10, 5}, 0},
                            {"middle button below the rows", Qt::MiddleButton, {10, 280}, 0}}) {
        Mrizka m;
        int dvojkliku = 0;
        QObject::connect(m.grid, &MemTableGrid::doubleClicked, [&] { ++dvojkliku; });
        Mys(m.view, QEvent::MouseButtonDblClick, p.tlacitko, p.misto);
        EXPECT_EQ(dvojkliku, p.dvojkliku) << p.popis;
    }
}

// The row that a dialog's OK takes always stands marked in the grid.
TEST(MemTableGrid, TheCurrentRowStaysMarked) {
    struct Pripad {
        const char* popis;
        std::function<void(QTableView&)> akce;
    };
    const auto klik = [](Qt::MouseButton tlacitko) {
        return [tlacitko](QTableView& view) {
            Mys(view, QEvent::MouseButtonPress, tlacitko, {10, 280});
            Mys(view, QEvent::MouseButtonRelease, tlacitko, {10, 280});
        };
    };
    for (const Pripad& p : {
             Pripad{"a click below the last row", klik(Qt::LeftButton)},
             {"a right click below the last row", klik(Qt::RightButton)},
             {"Ctrl+Space",
              [](QTableView& view) {
                  QKeyEvent klavesa(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, " ");
                  QApplication::sendEvent(&view, &klavesa);
              }},
         }) {
        for (bool radky : {true, false}) {
            // Each action runs once with the first GridOptions flag on and once with it off.
            Mrizka m(GridOptions{radky, true, false});
            // moveTo(1) is the second row, recNo 2. Neither the clicks below the rows nor
            // Ctrl+Space may move it or remove its selection.
            m.t.moveTo(1);
            p.akce(m.view);
            EXPECT_EQ(m.t.recNo(), 2) << p.popis;
            EXPECT_TRUE(m.view.selectionModel()->isSelected(m.model.index(1, 0))) << p.popis;
        }
    }
}

// In a grid of cells the chosen column is the one a filter of the window works on; reopening or
// filtering the table keeps it.
TEST(MemTableGrid, ACellGridKeepsItsColumn) {
    // The third options flag and a visible file column make a grid of cells, where the current
    // column matters.
    Mrizka m(GridOptions{false, false, true}, false);
    // This selects column 1 of row 2, which is 'c'.
    m.view.selectionModel()->setCurrentIndex(m.model.index(2, 1), QItemSelectionModel::ClearAndSelect);
    m.t.setFilterCallback([](const MemTable& t, int row) { return t.text(row, "name") != "c"; });
    m.t.setFiltered(true);
    // The filter hides 'c', so the current row falls back to the first visible row while column 1
    // is kept.
    EXPECT_EQ(m.view.currentIndex().row(), 0);
    EXPECT_EQ(m.view.currentIndex().column(), 1);
    m.t.setFiltered(false);
    m.t.close();
    m.t.open();
    // After reopening, the first row is current again, still in column 1.
    EXPECT_EQ(m.view.currentIndex().row(), 0);
    EXPECT_EQ(m.view.currentIndex().column(), 1);
}

} // namespace
