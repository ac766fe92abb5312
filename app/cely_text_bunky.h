#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a grid as usual; a cell too narrow for its text shows the whole text in a
// tooltip, so that a long item description can be read without widening its column.
class TCelyTextBunky : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* udalost, QAbstractItemView* pohled, const QStyleOptionViewItem& moznosti,
                   const QModelIndex& index) override;
};
