/*
 * Checks the read-only adapter that lets the printing code read a MemTable by visible row index
 * and column index. Tabulka builds a four-field table with three rows, where the middle row is
 * never given a text. The tests read the table through MemTableDataset with a filter on, with the
 * table closed and reopened, and after the table is destroyed.
 */
#include "archive/memtable.h"
#include "printing/memtable_dataset.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A table with a numbered, a text, an integer and a float field and three rows.
std::unique_ptr<MemTable> Tabulka() {
    auto t = std::make_unique<MemTable>();
    t->setFieldDefs({{"Id", FieldType::AutoInc, 0, false},
                     {"Text", FieldType::String, 20, false},
                     {"Pocet", FieldType::Integer, 0, false},
                     {"Castka", FieldType::Float, 0, false}});
    t->createTable();
    t->open();
    for (const char* text : {"první", "", "třetí"}) {
        t->append();
        // The second row skips setField, so its Text stays null rather than empty.
        if (*text) t->setField("Text", QString::fromUtf8(text));
        t->setField("Pocet", 7);
        t->setField("Castka", 1234.5);
        t->post();
    }
    return t;
}

TEST(MemTableDataset, PoleAHodnotyTabulky) {
    auto t = Tabulka();
    const MemTableDataset d(*t);
    EXPECT_EQ(d.fieldNames(), QStringList({"Id", "Text", "Pocet", "Castka"}));
    // The lookup ignores case: 'castka' finds 'Castka'.
    EXPECT_EQ(d.fieldIndex("castka"), 3);
    ASSERT_EQ(d.rowCount(), 3);
    EXPECT_EQ(d.value(0, 0).toLongLong(), 1);
    EXPECT_EQ(d.value(2, 0).toLongLong(), 3);
    EXPECT_EQ(d.value(0, 1).toString(), "první");
    EXPECT_TRUE(d.value(1, 1).isNull());
    EXPECT_EQ(d.value(1, 2).toLongLong(), 7);
    EXPECT_DOUBLE_EQ(d.value(2, 3).toDouble(), 1234.5);
    // Rows outside 0..rowCount-1, negatives included, give a null value.
    EXPECT_TRUE(d.value(3, 0).isNull());
    EXPECT_TRUE(d.value(-1, 0).isNull());
}

TEST(MemTableDataset, JenRadkyKtereFiltrPropusti) {
    auto t = Tabulka();
    t->setFilterCallback([](const MemTable& tab, int radek) { return !tab.text(radek, "Text").isEmpty(); });
    t->setFiltered(true);
    const MemTableDataset d(*t);
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(d.value(0, 1).toString(), "první");
    EXPECT_EQ(d.value(1, 1).toString(), "třetí");
    // Dataset rows count only visible table rows: dataset row 1 is the third table row, whose Id
    // is 3.
    EXPECT_EQ(d.value(1, 0).toLongLong(), 3);
    t->setFiltered(false);
    // The dataset reads the filter state on each call, so turning the filter off shows all rows
    // again.
    EXPECT_EQ(d.rowCount(), 3);
}

TEST(MemTableDataset, ZavrenaNeboZrusenaTabulkaNemaRadky) {
    auto t = Tabulka();
    const MemTableDataset d(*t);
    t->close();
    EXPECT_EQ(d.rowCount(), 0);
    t->open();
    EXPECT_EQ(d.rowCount(), 3);
    t.reset();
    // After the table is destroyed, the dataset reports no fields, no rows and null values.
    EXPECT_EQ(d.rowCount(), 0);
    EXPECT_TRUE(d.fieldNames().isEmpty());
    EXPECT_TRUE(d.value(0, 0).isNull());
}

} // namespace
