/*
 * Exercises the in-memory table through its public calls: defining fields, creating and opening
 * the table, appending rows with append, setField and post, then walking them with a cursor under
 * an optional filter. The helpers build a one-field table and add rows. Pocty counts the changed,
 * reset and rowAppended signals so the notification tests can check how many each sequence emits.
 * Every test keeps the order the table expects: setFieldDefs, createTable, open, then edits. close
 * and open keep the rows, while clear drops them together with the definitions.
 */
#include "archive/memtable.h"
#include "invoice/chyba.h"

#include <gtest/gtest.h>

namespace {

// Counts the notifications of a table.
struct Pocty {
    // The connections have no context object, so they last as long as the table; the counters must
    // stay alive for as long as the table may still emit.
    explicit Pocty(MemTable& t) {
        QObject::connect(&t, &MemTable::changed, [this] { ++zmeny; });
        QObject::connect(&t, &MemTable::reset, [this] { ++obnovy; });
        QObject::connect(&t, &MemTable::rowAppended, [this] { ++pridane; });
    }
    int zmeny = 0, obnovy = 0, pridane = 0;
};

// A table with one text field of `size` bytes, created and opened.
void Otevri(MemTable& t, int size = 10) {
    // The field is not required (the last flag is false), so a row posts even without a text; size
    // is the byte limit that stored texts are cut to.
    t.setFieldDefs({{"text", FieldType::String, size, false}});
    t.createTable();
    t.open();
}

// After post the new row is current, which later tests rely on when they expect recNo to equal the
// row count.
void Pridej(MemTable& t, const QString& text) {
    t.append();
    t.setField("text", text);
    t.post();
}

TEST(MemTableCut, CutsAtBytesWithoutSplittingACharacter) {
    struct Pripad {
        const char* text;
        int bytes;
        const char* expected;
    };
    // cutToBytes counts UTF-8 bytes and drops any character whose bytes would not all fit. 'ů'
    // takes two bytes, so 'kilogramů' needs 10 and a limit of 9 leaves 'kilogram'. In 'Novák' the
    // two-byte 'á' would end at byte 5, so a limit of 4 gives 'Nov'. '€' takes three bytes and the
    // emoji four, so limits of 2 and 3 give empty strings.
    for (const Pripad& p : {Pripad{"abc", 2, "ab"},
                            {"abc", 3, "abc"},
                            {"kilogramů", 8, "kilogram"},
                            {"kilogramů", 9, "kilogram"},
                            {"kilogramů", 10, "kilogramů"},
                            {"Novák", 4, "Nov"},
                            {"Žluť", 6, "Žluť"},
                            {"Žluť", 5, "Žlu"},
                            {"€uro", 2, ""},
                            {"€uro", 3, "€"},
                            {"😀a", 3, ""},
                            {"😀a", 4, "😀"},
                            {"", 4, ""}})
        EXPECT_EQ(MemTable::cutToBytes(QString::fromUtf8(p.text), p.bytes), QString::fromUtf8(p.expected))
            << p.text << " / " << p.bytes;
}

TEST(MemTableFields, StoreTextsCutToTheirSize) {
    MemTable t;
    Otevri(t, 8);
    // The 8-byte limit falls just before the two-byte 'ů', so the stored text is eight ASCII
    // bytes.
    Pridej(t, "kilogramů");
    EXPECT_EQ(t.value("text").toString(), "kilogram");
    EXPECT_EQ(t.value("text").toString().toUtf8().size(), 8);
}

TEST(MemTableFields, NumbersAutoIncrementAndRequiredFields) {
    MemTable t;
    // id is numbered by the table, name is required and limited to 5 bytes, and count and price
    // take no size.
    t.setFieldDefs({{"id", FieldType::AutoInc},
                    {"name", FieldType::String, 5, true},
                    {"count", FieldType::Integer},
                    {"price", FieldType::Float}});
    t.createTable();
    t.open();
    for (int i = 0; i < 3; ++i) {
        t.append();
        t.setField("name", ""); // an empty text is a value
        t.setField("count", i * 10);
        t.setField("price", 1234.5);
        t.post();
    }
    // AutoInc starts at 1 and rises by one per posted row, so the third row holds 3.
    EXPECT_EQ(t.value(0, "id").toLongLong(), 1);
    EXPECT_EQ(t.value(2, "id").toLongLong(), 3);
    EXPECT_EQ(t.text(2, "count"), "20");
    // text() formats a float with a comma as the decimal separator, so 1234.5 reads as '1234,5'.
    EXPECT_EQ(t.text(2, "price"), "1234,5");
    EXPECT_EQ(t.text(2, "name"), "");

    t.append();
    // Each of these throws Chyba and leaves the appended row pending: writing an AutoInc field, a
    // non-numeric text into an Integer, or an unknown field name.
    EXPECT_THROW(t.setField("id", 7), Chyba);
    EXPECT_THROW(t.setField("count", "abc"), Chyba);
    EXPECT_THROW(t.setField("missing", 1), Chyba);
    EXPECT_THROW(t.post(), Chyba); // "name" was never set
    // cancel discards the pending row, so only the three posted rows remain.
    t.cancel();
    EXPECT_EQ(t.recordCount(), 3);
}

TEST(MemTableCursor, RecordNumbersCountHiddenRows) {
    MemTable t;
    Otevri(t);
    // An empty open table reports recNo 0, meaning no current row; otherwise record numbers start
    // at 1.
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(t.recordCount(), 0);
    for (const char* s : {"a", "bx", "c", "dx", "e"}) Pridej(t, s);
    EXPECT_EQ(t.recNo(), 5); // the row posted last is current
    // Only 'bx' and 'dx' (records 2 and 4) pass.
    t.setFilterCallback([](const MemTable& tab, int row) { return tab.text(row, "text").contains('x'); });
    t.setFiltered(true);
    EXPECT_EQ(t.recNo(), 2); // the current row was hidden: the first passing one
    // recordCount ignores the filter, while visibleCount counts only passing rows. recNo stays the
    // position among all rows, so next moves from 2 to 4.
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.visibleCount(), 2);
    EXPECT_TRUE(t.next());
    EXPECT_EQ(t.recNo(), 4);
    // next and prior return false at either end of the visible rows and leave the cursor where it
    // was.
    EXPECT_FALSE(t.next());
    EXPECT_EQ(t.recNo(), 4);
    EXPECT_TRUE(t.prior());
    EXPECT_FALSE(t.prior());
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_TRUE(t.last());
    EXPECT_EQ(t.recNo(), 4);
    // moveTo takes a 0-based row index while recNo is 1-based: index 2 is 'c', which the filter
    // hides.
    EXPECT_FALSE(t.moveTo(2)); // hidden

    // The new callback is only applied when the table is opened. After reopening no row passes, so
    // recNo is 0 and first fails although all five rows remain.
    t.setFilterCallback([](const MemTable&, int) { return false; });
    t.close();
    t.open();
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_FALSE(t.first());
}

TEST(MemTableCursor, CloseAndOpenKeepRowsAndApplyTheFilterAfresh) {
    MemTable t;
    Otevri(t);
    for (const char* s : {"a", "b", "c"}) Pridej(t, s);
    // The lambda captures filtr by reference, so changing the string changes what the callback
    // accepts.
    QString filtr = "c";
    t.setFilterCallback([&](const MemTable& tab, int row) { return tab.text(row, "text") == filtr; });
    t.setFiltered(true);
    EXPECT_EQ(t.recNo(), 3);
    filtr = "b";
    EXPECT_EQ(t.recNo(), 3); // the filter takes effect on reopening
    t.close();
    // A closed table has no current row and no visible rows.
    EXPECT_EQ(t.recNo(), 0);
    EXPECT_EQ(t.visibleCount(), 0);
    t.open();
    // Reopening evaluates the filter anew: only 'b' passes, at recNo 2.
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.visibleCount(), 1);
    t.setFiltered(false);
    EXPECT_EQ(t.recNo(), 2); // a passing current row stays
    EXPECT_EQ(t.visibleCount(), 3);
}

TEST(MemTableCursor, EmptyingDropsRowsAndDefinitions) {
    MemTable t;
    Otevri(t);
    Pridej(t, "a");
    // clear goes further than close. It deactivates the table and drops the field definitions as
    // well as the rows, so a following open throws Chyba.
    t.clear();
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(t.fieldCount(), 0);
    EXPECT_EQ(t.recordCount(), 0);
    EXPECT_THROW(t.open(), Chyba);
}

TEST(MemTableBookmarks, RestoreTheRowAfterAWalk) {
    MemTable t;
    Otevri(t);
    for (const char* s : {"a", "b", "c", "d"}) Pridej(t, s);
    // Index 2 is 'c', which is recNo 3.
    t.moveTo(2);
    // The walk below leaves the cursor on 'd'; gotoBookmark brings it back to 'c'.
    const MemTable::Bookmark mark = t.bookmark();
    QStringList walked;
    for (bool ok = t.first(); ok; ok = t.next()) walked << t.value("text").toString();
    EXPECT_EQ(walked, QStringList({"a", "b", "c", "d"}));
    EXPECT_TRUE(t.gotoBookmark(mark));
    EXPECT_EQ(t.recNo(), 3);

    t.close();
    // createTable on the closed table starts over with no rows, so the old bookmark points to
    // nothing.
    t.createTable();
    t.open();
    EXPECT_FALSE(t.bookmarkValid(mark)); // the rows it pointed to are gone
    EXPECT_FALSE(t.gotoBookmark(mark));
}

TEST(MemTableNotifications, SuspendedUpdatesAreSentOnceAtTheEnd) {
    MemTable t;
    Otevri(t);
    for (const char* s : {"a", "b", "c"}) Pridej(t, s);
    // Counting starts after the rows are added, so the set-up's notices are not counted.
    Pocty p(t);

    // A walk that restores the current row: one change notice, no rebuild of the view.
    t.disableControls();
    const auto mark = t.bookmark();
    for (bool ok = t.first(); ok; ok = t.next()) {
    }
    t.gotoBookmark(mark);
    // Nothing is sent while controls are disabled, although first, next and gotoBookmark each move
    // the cursor.
    EXPECT_EQ(p.zmeny, 0);
    t.enableControls();
    EXPECT_EQ(p.zmeny, 1);
    EXPECT_EQ(p.obnovy, 0);

    // Rows appended meanwhile reach the view as one rebuild.
    t.disableControls();
    // disableControls nests: only the matching final enableControls releases the held notices,
    // which is why the inner one sends no reset.
    t.disableControls();
    Pridej(t, "d");
    Pridej(t, "e");
    t.enableControls();
    EXPECT_EQ(p.obnovy, 0);
    t.enableControls();
    // Appends made while disabled are folded into the single reset, so no rowAppended reaches the
    // listener; the change count rises from 1 to 2.
    EXPECT_EQ(p.pridane, 0);
    EXPECT_EQ(p.obnovy, 1);
    EXPECT_EQ(p.zmeny, 2);
    // The last appended row, 'e', is current.
    EXPECT_EQ(t.recNo(), 5);
}

TEST(MemTableNotifications, ClosingSendsNoChangeNotice) {
    MemTable t;
    Otevri(t);
    Pridej(t, "a");
    Pocty p(t);
    // close emits no changed signal; open emits one.
    t.close();
    EXPECT_EQ(p.zmeny, 0);
    t.open();
    EXPECT_EQ(p.zmeny, 1);
}

} // namespace
