#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

// An in-memory table: typed fields, rows appended one by one, a cursor on the current row, an
// optional per-row filter, bookmarks, and change notifications that a bound view can follow.
// Rows are never deleted or reordered; the table is emptied as a whole.

enum class FieldType {
    String,  // UTF-8 text of at most `size` bytes
    Integer, // 64-bit signed integer
    Float,   // double
    AutoInc, // integer numbered 1, 2, 3 ... by the table when a row is posted
};

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0; // bytes of UTF-8, for String fields only
    bool required = false;
};

class MemTable : public QObject {
    Q_OBJECT
public:
    // Decides whether a row (its index among all rows) passes while the filter is on.
    using FilterCallback = std::function<bool(const MemTable& table, int row)>;

    // Remembers a row; it stays valid until the table is emptied or created afresh.
    struct Bookmark {
        int row = -1;
        quint64 generation = 0;
    };

    explicit MemTable(QObject* parent = nullptr);

    // Field definitions; they can be changed only while the table is closed, and changing
    // them drops the rows until createTable builds the storage again.
    void setFieldDefs(const QList<FieldDef>& defs);
    void addFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    const QList<FieldDef>& fieldDefs() const { return m_defs; }
    int fieldCount() const { return static_cast<int>(m_defs.size()); }
    // -1 when there is no such field.
    int fieldIndex(const QString& name) const;

    // Builds the row storage from the definitions, without rows; the table stays closed.
    void createTable();
    // Opening applies the filter afresh and makes the first passing row current; closing
    // keeps the rows.
    void open();
    void close();
    bool isActive() const { return m_active; }
    // Drops the rows and the field definitions and closes the table.
    void clear();

    // A new row is filled field by field and becomes the last row when posted; a posted row
    // that passes the filter becomes current. Texts longer than their field are cut.
    void append();
    void setField(const QString& name, const QVariant& value);
    void post();
    void cancel();
    bool isAppending() const { return m_appending; }

    // All rows, also those that the filter hides.
    int recordCount() const { return static_cast<int>(m_rows.size()); }
    // Position of the current row among all rows, counted from 1; 0 without a current row.
    int recNo() const { return m_current + 1; }
    // Index of the current row among all rows, -1 without one.
    int currentRow() const { return m_current; }

    // Moving among the rows that pass the filter; false when there is nowhere to go, and the
    // current row then stays.
    bool first();
    bool last();
    bool next();
    bool prior();
    // Makes a passing row current (index among all rows).
    bool moveTo(int row);

    // Values of the current row, and of any row. An unknown field throws.
    QVariant value(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, int field) const;
    // The plain text of a value: texts as stored, integers in decimal, floats in the general
    // number format; empty for a null value.
    QString text(int row, const QString& field) const;
    QString text(int row, int field) const;

    void setFilterCallback(FilterCallback callback);
    // Switching the filter re-applies it at once: the current row stays when it passes, else
    // the first passing row becomes current.
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    bool passes(int row) const;

    // The rows that a view shows: those that pass the filter, in table order. None while the
    // table is closed.
    int visibleCount() const;
    int visibleRow(int visibleIndex) const;
    // -1 when the row is hidden.
    int visibleIndex(int row) const;

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark& mark) const;
    // Makes the remembered row current; false when the mark is no longer valid or its row is
    // hidden.
    bool gotoBookmark(const Bookmark& mark);

    // Suspends the notifications while the table is walked or filled; the last
    // enableControls sends what was held back, at most once.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // The longest start of `text` that fits in `bytes` bytes of UTF-8 without splitting a
    // character.
    static QString cutToBytes(const QString& text, int bytes);

signals:
    // The rows that a view shows changed wholesale (created, opened, closed, filtered).
    void reset();
    // A row was posted that a view shows, at this visible index.
    void rowAppended(int visibleIndex);
    // The current row or the table's content changed (not sent on closing).
    void changed();

private:
    int fieldIndexOrThrow(const QString& name) const;
    void rebuildVisible();
    void setCurrent(int row);
    void notifyReset();
    void notifyChanged();

    QList<FieldDef> m_defs;
    bool m_created = false;
    bool m_active = false;
    std::vector<std::vector<QVariant>> m_rows;
    std::vector<QVariant> m_buffer;
    bool m_appending = false;
    qint64 m_nextAutoInc = 1;
    int m_current = -1;
    FilterCallback m_filter;
    bool m_filtered = false;
    std::vector<int> m_visible; // rows that pass, while the filter is on
    quint64 m_generation = 1;
    int m_disabled = 0;
    bool m_pendingReset = false;
    bool m_pendingChanged = false;
};

// Suspends a table's notifications for a scope, also when it is left by an exception.
class ControlsDisabled {
public:
    explicit ControlsDisabled(MemTable& table)
        : m_table(table) {
        m_table.disableControls();
    }
    ~ControlsDisabled() { m_table.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    MemTable& m_table;
};
