#include "app/cely_text_bunky.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

bool TCelyTextBunky::helpEvent(QHelpEvent* udalost, QAbstractItemView* pohled,
                               const QStyleOptionViewItem& moznosti, const QModelIndex& index) {
    if (udalost->type() != QEvent::ToolTip || !pohled)
        return QStyledItemDelegate::helpEvent(udalost, pohled, moznosti, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    // The style keeps this margin on both sides of a cell's text before it cuts the text.
    const int okraj = pohled->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pohled) + 1;
    if (moznosti.fontMetrics.horizontalAdvance(text) + 2 * okraj > moznosti.rect.width())
        QToolTip::showText(udalost->globalPos(), text, pohled->viewport(), moznosti.rect);
    else
        QToolTip::hideText();
    return true;
}
