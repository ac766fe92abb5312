/*
 * Checks MemTableModel as a Qt item model over a MemTable. Row counts follow the filter and new
 * posts. Cells show the table's text or the output of a column's format function, headers carry
 * titles and alignments, and the vertical header marks the current row. Tabulka supplies five rows
 * with a name and a price, plus a filter callback that is not yet switched on.
 */
#include "archive/memtable_model.h"

#include <gtest/gtest.h>

namespace {

// Five rows "r1".."r5" with a price each; the filter passes odd rows while `lichy` is set.
struct Tabulka {
    Tabulka() {
        t.setFieldDefs({{"name", FieldType::String, 10, true}, {"price", FieldType::Float}});
        t.createTable();
        t.open();
        // The callback gets 0-based row indexes, so row % 2 == 0 keeps r1, r3, r5 and later r7.
        t.setFilterCallback([](const MemTable&, int row) { return row % 2 == 0; });
        for (int i = 1; i <= 5; ++i) {
            t.append();
            t.setField("name", QString("r%1").arg(i));
            // Prices are i*1000.5, for example 2001 for i=2, shown with a comma decimal by
            // default.
            t.setField("price", i * 1000.5);
            t.post();
        }
    }
    MemTable t;
};

QStringList Sloupec(const MemTableModel& m, int column) {
    QStringList texty;
    // Reads every model row of one column through the display role.
    for (int r = 0; r < m.rowCount(); ++r) texty << m.data(m.index(r, column)).toString();
    return texty;
}

TEST(MemTableModel, ShowsTheRowsThatPassTheFilter) {
    Tabulka d;
    MemTableModel m(&d.t);
    m.setColumns({{"name", "Název", Qt::AlignLeft, 80, Qt::AlignLeft},
                  {"price", "Cena", Qt::AlignHCenter, 60, Qt::AlignRight}});
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_EQ(Sloupec(m, 1), QStringList({"1000,5", "2001", "3001,5", "4002", "5002,5"}));
    d.t.setFiltered(true);
    EXPECT_EQ(Sloupec(m, 0), QStringList({"r1", "r3", "r5"}));
    d.t.append();
    d.t.setField("name", "r6"); // hidden by the filter
    d.t.post();
    d.t.append();
    d.t.setField("name", "r7");
    d.t.post();
    // r6 sits at index 5 and is hidden; r7 at index 6 passes and joins the visible rows.
    EXPECT_EQ(Sloupec(m, 0), QStringList({"r1", "r3", "r5", "r7"}));
    EXPECT_EQ(m.data(m.index(3, 1)).toString(), ""); // a null value shows nothing
    d.t.close();
    EXPECT_EQ(m.rowCount(), 0);
}

TEST(MemTableModel, TitlesAlignmentsAndTheRowIndicator) {
    Tabulka d;
    MemTableModel m(&d.t);
    GridColumn cena("price", "Cena", Qt::AlignHCenter, 60, Qt::AlignRight);
    // The column's format replaces the default text, giving a point and two decimals.
    cena.format = [](const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); };
    m.setColumns({{"name", "Název", Qt::AlignLeft, 80, Qt::AlignLeft}, cena});
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), "Název");
    // The model adds AlignVCenter to the horizontal alignment given in the column.
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "1000.50");
    EXPECT_EQ(m.headerData(4, Qt::Vertical).toString(), "▶"); // the last posted row is current
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), "");
    d.t.first();
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), "▶");
    EXPECT_EQ(m.headerData(4, Qt::Vertical).toString(), "");
    // Items are not editable.
    EXPECT_FALSE(m.flags(m.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

} // namespace
