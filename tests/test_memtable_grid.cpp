#include "archive/memtable_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

struct Mrizka {
    Mrizka() {
        t.setFieldDefs({{"name", FieldType::String, 10, true}, {"file", FieldType::String, 20, true}});
        t.createTable();
        t.open();
        for (const char* s : {"a", "b", "c", "d"}) {
            t.append();
            t.setField("name", s);
            t.setField("file", QString(s) + ".json");
            t.post();
        }
        grid = new MemTableGrid(&view, &model);
        grid->setColumns({{"name", "Název", Qt::AlignHCenter, 120, Qt::AlignLeft},
                          {"file", QString(), Qt::AlignHCenter, 64, Qt::AlignLeft, false}});
        view.resize(400, 300);
    }
    int VybranyRadek() const { return view.selectionModel()->currentIndex().row(); }

    MemTable t;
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
    m.view.horizontalHeader()->resizeSection(0, 150); // the user widens the column
    m.t.close();
    m.t.open();
    EXPECT_EQ(m.view.horizontalHeader()->sectionSize(0), 150);
    EXPECT_TRUE(m.view.isColumnHidden(1));
    EXPECT_EQ(m.VybranyRadek(), 0);
    EXPECT_EQ(m.view.editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(MemTableGrid, DoubleClickAnywhereInTheCells) {
    Mrizka m;
    int dvojklik = 0;
    QObject::connect(m.grid, &MemTableGrid::doubleClicked, [&] { ++dvojklik; });
    // Below the last row, where there is no cell.
    const QPointF misto(10, 280);
    QMouseEvent udalost(QEvent::MouseButtonDblClick, misto, m.view.viewport()->mapToGlobal(misto),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m.view.viewport(), &udalost);
    EXPECT_EQ(dvojklik, 1);
}

} // namespace
