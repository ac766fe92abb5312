/*
 * An in-memory table of typed fields, used in this order: field definitions are set while it is
 * closed, createTable checks them and empties the rows, open makes rows visible and picks the
 * first as current, and append, setField and post build one row at a time in a buffer. An optional
 * filter callback decides which rows are visible; their record indices are kept in ascending
 * order, and navigation moves the current row among them. A generation counter invalidates
 * bookmarks whenever the definitions or the table are rebuilt. disableControls and enableControls
 * nest, and while any are outstanding the reset and changed signals are held back and sent once at
 * the end.
 */
#include "archive/memtable.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <QSet>
#include <algorithm>

MemTable::MemTable(QObject* parent)
    : QObject(parent) {}

void MemTable::setFieldDefs(const QList<FieldDef>& defs) {
    if (m_active) throw Chyba("Definice polí nelze měnit, dokud je tabulka otevřená.");
    m_defs = defs;
    m_rows.clear();
    m_created = false;
    // Rows shaped by the old definitions are dropped, open needs createTable again, and bookmarks
    // taken earlier stop matching.
    ++m_generation;
}

void MemTable::addFieldDef(const QString& name, FieldType type, int size, bool required) {
    // It goes through setFieldDefs, so the closed-table check, row clearing and generation bump
    // apply here too.
    QList<FieldDef> defs = m_defs;
    defs.append(FieldDef{name, type, size, required});
    setFieldDefs(defs);
}

int MemTable::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int MemTable::fieldIndexOrThrow(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw Chyba(QString("Tabulka nemá pole „%1“.").arg(name));
    return i;
}

void MemTable::createTable() {
    if (m_active) throw Chyba("Tabulku nelze vytvořit znovu, dokud je otevřená.");
    QSet<QString> names;
    for (const FieldDef& def : m_defs) {
        // Names are compared in lower case, so "Cena" and "cena" count as a repeat, which keeps
        // the case-insensitive lookup of fieldIndex unambiguous.
        const QString key = def.name.toLower();
        if (def.name.isEmpty() || names.contains(key))
            throw Chyba(QString("Tabulka má prázdný nebo opakovaný název pole „%1“.").arg(def.name));
        if (def.type == FieldType::String && def.size <= 0)
            throw Chyba(QString("Textové pole „%1“ tabulky nemá velikost.").arg(def.name));
        names.insert(key);
    }
    m_rows.clear();
    m_created = true;
    m_nextAutoInc = 1;
    m_current = -1;
    ++m_generation;
}

void MemTable::open() {
    if (!m_created) throw Chyba("Tabulku nelze otevřít: není vytvořená.");
    // A second open changes nothing; the current row stays.
    if (m_active) return;
    m_active = true;
    rebuildVisible();
    m_current = visibleCount() > 0 ? visibleRow(0) : -1;
    notifyReset();
    notifyChanged();
}

void MemTable::close() {
    if (!m_active) return;
    // An unposted new row is dropped; the stored rows stay and show again at the next open.
    m_appending = false;
    m_active = false;
    m_current = -1;
    m_visible.clear();
    notifyReset();
}

void MemTable::clear() {
    close();
    m_defs.clear();
    m_rows.clear();
    m_created = false;
    m_current = -1;
    ++m_generation;
}

void MemTable::append() {
    if (!m_active) throw Chyba("Do zavřené tabulky nelze přidat řádek.");
    // One null slot per field; a second append discards a buffer that was not posted.
    m_buffer.assign(m_defs.size(), QVariant());
    m_appending = true;
}

void MemTable::setField(const QString& name, const QVariant& value) {
    if (!m_appending) throw Chyba(QString("Pole „%1“ lze plnit jen v novém řádku tabulky.").arg(name));
    const int i = fieldIndexOrThrow(name);
    const FieldDef& def = m_defs[i];
    // A null value skips conversion and leaves the field empty, which post refuses for a required
    // field.
    if (value.isNull()) {
        m_buffer[i] = QVariant();
        return;
    }
    bool ok = true;
    switch (def.type) {
    case FieldType::String:
        m_buffer[i] = cutToBytes(value.toString(), def.size);
        break;
    case FieldType::Integer:
        m_buffer[i] = value.toLongLong(&ok);
        break;
    case FieldType::Float:
        m_buffer[i] = value.toDouble(&ok);
        break;
    case FieldType::AutoInc:
        // AutoInc values are filled in by post only.
        throw Chyba(QString("Pole „%1“ čísluje tabulka sama.").arg(name));
    }
    if (!ok) throw Chyba(QString("Hodnota „%1“ není číslo pro pole „%2“.").arg(value.toString(), name));
}

void MemTable::post() {
    if (!m_appending) throw Chyba("Tabulka nemá nový řádek k uložení.");
    bool numbered = false;
    for (int i = 0; i < m_defs.size(); ++i) {
        // Every AutoInc field of the row gets the same number, and the counter advances once per
        // row. If a required field is missing, the throw leaves the buffer and append state
        // intact, so the field can be set and post called again.
        if (m_defs[i].type == FieldType::AutoInc) {
            m_buffer[i] = m_nextAutoInc;
            numbered = true;
        } else if (m_defs[i].required && m_buffer[i].isNull()) {
            throw Chyba(QString("Pole „%1“ tabulky musí mít hodnotu.").arg(m_defs[i].name));
        }
    }
    if (numbered) ++m_nextAutoInc;
    m_rows.push_back(std::move(m_buffer));
    m_buffer.clear();
    m_appending = false;
    const int row = recordCount() - 1;
    // The new row has the highest index, so pushing it keeps m_visible ascending, as the
    // lower_bound in visibleIndex needs. A row the filter rejects is stored but stays hidden and
    // does not become current.
    if (passes(row)) {
        if (m_filtered) m_visible.push_back(row);
        m_current = row;
        // While signals are held back, a full reset covers every row appended in the meantime.
        if (m_disabled > 0)
            m_pendingReset = true;
        else
            emit rowAppended(visibleIndex(row));
    }
    notifyChanged();
}

void MemTable::cancel() {
    m_buffer.clear();
    m_appending = false;
}

bool MemTable::first() {
    if (visibleCount() == 0) return false;
    setCurrent(visibleRow(0));
    return true;
}

bool MemTable::last() {
    if (visibleCount() == 0) return false;
    setCurrent(visibleRow(visibleCount() - 1));
    return true;
}

bool MemTable::next() {
    if (m_current < 0) return false;
    // With visible rows {2,5,9} and row 5 current, index 1 plus 1 is 2, giving row 9; from row 9,
    // index 3 is not below 3, so the move fails.
    const int v = visibleIndex(m_current) + 1;
    if (v >= visibleCount()) return false;
    setCurrent(visibleRow(v));
    return true;
}

bool MemTable::prior() {
    if (m_current < 0) return false;
    const int v = visibleIndex(m_current) - 1;
    if (v < 0) return false;
    setCurrent(visibleRow(v));
    return true;
}

bool MemTable::moveTo(int row) {
    // The row is a record index; a row hidden by the filter is refused.
    if (!m_active || row < 0 || row >= recordCount() || visibleIndex(row) < 0) return false;
    setCurrent(row);
    return true;
}

QVariant MemTable::value(const QString& field) const {
    return value(m_current, fieldIndexOrThrow(field));
}

QVariant MemTable::value(int row, const QString& field) const {
    return value(row, fieldIndexOrThrow(field));
}

QVariant MemTable::value(int row, int field) const {
    // An index out of range gives a null value, but an unknown field name throws before this
    // point.
    if (row < 0 || row >= recordCount() || field < 0 || field >= fieldCount()) return QVariant();
    return m_rows[row][field];
}

QString MemTable::text(int row, const QString& field) const {
    return text(row, fieldIndexOrThrow(field));
}

QString MemTable::text(int row, int field) const {
    const QVariant v = value(row, field);
    // An empty field gives an empty text whatever its type, so it differs from a stored 0.
    if (v.isNull()) return QString();
    switch (m_defs[field].type) {
    case FieldType::String:
        return v.toString();
    case FieldType::Integer:
    case FieldType::AutoInc:
        return QString::number(v.toLongLong());
    case FieldType::Float:
        return FormatujObecne(v.toDouble());
    }
    return QString();
}

void MemTable::setFilterCallback(FilterCallback callback) {
    // Visible rows are rebuilt only by open or a change of setFiltered; a new callback on a table
    // already filtered shows nothing new until then.
    m_filter = std::move(callback);
}

void MemTable::setFiltered(bool on) {
    if (on == m_filtered) return;
    m_filtered = on;
    if (!m_active) return;
    rebuildVisible();
    // The current row is kept if it is still visible, otherwise the first visible row takes its
    // place, or -1 if none is left.
    if (m_current < 0 || visibleIndex(m_current) < 0) m_current = visibleCount() > 0 ? visibleRow(0) : -1;
    notifyReset();
    notifyChanged();
}

bool MemTable::passes(int row) const {
    // Filtering with no callback lets every row through.
    return !m_filtered || !m_filter || m_filter(*this, row);
}

int MemTable::visibleCount() const {
    if (!m_active) return 0;
    return m_filtered ? static_cast<int>(m_visible.size()) : recordCount();
}

int MemTable::visibleRow(int visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= visibleCount()) return -1;
    return m_filtered ? m_visible[visibleIndex] : visibleIndex;
}

int MemTable::visibleIndex(int row) const {
    if (!m_active || row < 0 || row >= recordCount()) return -1;
    if (!m_filtered) return row;
    const auto it = std::lower_bound(m_visible.begin(), m_visible.end(), row);
    return it != m_visible.end() && *it == row ? static_cast<int>(it - m_visible.begin()) : -1;
}

MemTable::Bookmark MemTable::bookmark() const {
    return Bookmark{m_current, m_generation};
}

bool MemTable::bookmarkValid(const Bookmark& mark) const {
    // Only the generation and the range are checked here; whether the row is visible is left to
    // moveTo.
    return mark.generation == m_generation && mark.row >= 0 && mark.row < recordCount();
}

bool MemTable::gotoBookmark(const Bookmark& mark) {
    return bookmarkValid(mark) && moveTo(mark.row);
}

void MemTable::disableControls() {
    ++m_disabled;
}

void MemTable::enableControls() {
    // Only the outermost enable sends anything, and an enable with nothing to balance it is
    // ignored. A reset implies changed, and changed is sent only while the table is open.
    if (m_disabled == 0 || --m_disabled > 0) return;
    const bool reset = m_pendingReset;
    const bool changed = m_pendingChanged || m_pendingReset;
    m_pendingReset = m_pendingChanged = false;
    if (reset) emit this->reset();
    if (changed && m_active) emit this->changed();
}

QString MemTable::cutToBytes(const QString& text, int bytes) {
    // A UTF-16 unit never takes more than 3 UTF-8 bytes, so a text within size*3 fits whole.
    if (text.size() * 3 <= bytes) return text;
    int used = 0;
    int i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        int units = 1;
        int length = 3;
        if (c < 0x80)
            length = 1;
        else if (c < 0x800)
            length = 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                 QChar::isLowSurrogate(text[i + 1].unicode())) {
            length = 4;
            units = 2;
        }
        // The loop stops before a character that would overflow and never splits a surrogate pair;
        // a lone surrogate is counted as 3 bytes. With "čaj" and 2 bytes, č takes 2, a would make
        // 3, so the result is "č".
        if (used + length > bytes) break;
        used += length;
        i += units;
    }
    return text.left(i);
}

void MemTable::rebuildVisible() {
    m_visible.clear();
    // A closed or unfiltered table leaves the list empty, and visibleRow then maps indices to rows
    // directly.
    if (!m_active || !m_filtered) return;
    for (int row = 0; row < recordCount(); ++row)
        if (passes(row)) m_visible.push_back(row);
}

void MemTable::setCurrent(int row) {
    // Moving to the row that is already current sends no signal.
    if (row == m_current) return;
    m_current = row;
    notifyChanged();
}

void MemTable::notifyReset() {
    if (m_disabled > 0)
        m_pendingReset = true;
    else
        emit reset();
}

void MemTable::notifyChanged() {
    // A closed table reports no change, not even a deferred one.
    if (!m_active) return;
    if (m_disabled > 0)
        m_pendingChanged = true;
    else
        emit changed();
}
