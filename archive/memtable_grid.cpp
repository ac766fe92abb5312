/*
 * Binds a QTableView to a MemTableModel as a read-only grid and keeps the view's current row and
 * the table's current row in step. The constructor sets up the view and both headers, then
 * connects the table's changed signal to followTable and the selection model's currentChanged to
 * followView. While either of the two runs, m_syncing makes the other return at once, so a move
 * made by one is not echoed back. The event filter swallows clicks outside any cell and
 * Ctrl+Space, which would unmark the current row. setColumns sizes the columns, and fullWidth adds
 * them up.
 */
#include "archive/memtable_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace {

// Draws a line at the right edge of every cell: vertical lines between columns only.
class ColumnLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The default cell is painted first and the line drawn over it, so the selection's
        // background cannot cover the line; save and restore keep the pen from carrying into later
        // cells.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

MemTableGrid::MemTableGrid(QTableView* view, MemTableModel* model, GridOptions options)
    : QObject(view)
    , m_view(view)
    , m_model(model)
    , m_options(options) {
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(m_options.rowSelect ? QAbstractItemView::SelectRows
                                                     : QAbstractItemView::SelectItems);
    m_view->setSortingEnabled(false);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    // With the built-in grid off, the delegate's right-edge lines are the only lines drawn, so
    // rows get no horizontal lines between them.
    m_view->setShowGrid(false);
    m_view->setItemDelegate(new ColumnLinesDelegate(m_view));
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setHorizontalScrollBarPolicy(m_options.horizontalScrollBar ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
    QHeaderView* titles = m_view->horizontalHeader();
    titles->setVisible(true);
    titles->setSectionsMovable(m_options.movableColumns);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setSectionsClickable(false);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(false);
    QHeaderView* indicator = m_view->verticalHeader();
    indicator->setVisible(true);
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of font height plus 4 pixels: a 16-pixel font gives 20-pixel rows.
    indicator->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    indicator->setMinimumWidth(14);
    indicator->setSectionsClickable(false);
    indicator->setHighlightSections(false);

    connect(m_model->table(), &MemTable::changed, this, &MemTableGrid::followTable);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { followView(current); });
    m_viewport = m_view->viewport();
    // The viewport receives the mouse events and the view the key presses, so both need the
    // filter.
    m_viewport->installEventFilter(this);
    m_view->installEventFilter(this);
    // Puts the view on the row that is already current when the grid is built.
    followTable();
}

void MemTableGrid::setColumns(const QList<GridColumn>& columns) {
    m_model->setColumns(columns);
    QHeaderView* titles = m_view->horizontalHeader();
    // The text of a cell keeps this margin on either side before it is cut.
    const int margin = m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
    for (int i = 0; i < columns.size(); ++i) {
        // A column asked for 40 pixels whose title needs 52 gets 52.
        int width = std::max(columns[i].width, titles->sectionSizeHint(i));
        if (!columns[i].sample.isEmpty())
            width = std::max(width, m_view->fontMetrics().horizontalAdvance(columns[i].sample) + 2 * margin);
        titles->resizeSection(i, width);
        m_view->setColumnHidden(i, !columns[i].visible);
    }
    // The model reset in setColumns drops the view's current cell, so the table's current row is
    // selected again.
    followTable();
}

int MemTableGrid::fullWidth() const {
    const QHeaderView* titles = m_view->horizontalHeader();
    int width = 0;
    for (int i = 0; i < titles->count(); ++i)
        if (!titles->isSectionHidden(i)) width += titles->sectionSize(i);
    const QHeaderView* indicator = m_view->verticalHeader();
    // The larger of hint and minimum, so the 14-pixel minimum still counts when the header's hint
    // is narrower.
    width += std::max(indicator->sizeHint().width(), indicator->minimumWidth());
    // The scroll bar's width is always counted, so the columns stay whole when the bar appears.
    width += m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
    // Example: columns of 40 and 80, indicator 14, scroll bar 16, frame 1 give 120 + 14 + 16 + 2 =
    // 152.
    return width + 2 * m_view->frameWidth();
}

bool MemTableGrid::eventFilter(QObject* watched, QEvent* event) {
    // A click where there is no row, or Ctrl+Space, would take the mark off the current row while
    // it stays current; the grid would then hide the row that a dialog's OK takes.
    if (watched == m_viewport &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The signal comes before the empty-area check, so a double-click below the last row is
        // reported even though it is swallowed.
        if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton)
            emit doubleClicked();
        // Returning true swallows the press, so the view never clears its selection; presses on
        // cells pass on.
        if (!m_view->indexAt(mouse->position().toPoint()).isValid()) return true;
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier)) return true;
    }
    return QObject::eventFilter(watched, event);
}

void MemTableGrid::followTable() {
    // Blocks the changed signal that followView's moveTo sends back.
    if (m_syncing) return;
    const MemTable* table = m_model->table();
    const int row = table->visibleIndex(table->currentRow());
    QItemSelectionModel* selection = m_view->selectionModel();
    m_syncing = true;
    // Without a current row, or when the row is not in the model, the view shows no selection.
    if (row < 0 || row >= m_model->rowCount()) {
        selection->clear();
    } else {
        // Reopening the table drops the view's current cell; the column the user chose stays.
        int column = selection->currentIndex().isValid() ? selection->currentIndex().column() : m_column;
        // A missing or hidden column gives way to the first visible column.
        if (column < 0 || column >= m_model->columnCount() || m_view->isColumnHidden(column)) {
            column = 0;
            while (column < m_model->columnCount() && m_view->isColumnHidden(column)) ++column;
        }
        m_column = column;
        const QModelIndex index = m_model->index(row, column);
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        // With whole-row selection the mark covers the row, else only the cell.
        if (m_options.rowSelect) flags |= QItemSelectionModel::Rows;
        selection->setCurrentIndex(index, flags);
        // Keeps the current row in sight after the table moves.
        m_view->scrollTo(index);
    }
    m_syncing = false;
}

void MemTableGrid::followView(const QModelIndex& current) {
    // An invalid index comes from a cleared selection; ignoring it lets the table keep its current
    // row.
    if (m_syncing || !current.isValid()) return;
    m_column = current.column();
    MemTable* table = m_model->table();
    m_syncing = true;
    // Maps the view's row to the table's row; the changed signal that moveTo sends is ignored by
    // followTable while m_syncing is set.
    table->moveTo(table->visibleRow(current.row()));
    m_syncing = false;
}
