#include "gui/remote/NodeHighlight.h"

namespace quendrel::gui {

NodeHighlightDelegate::NodeHighlightDelegate(Rule highlighted, QObject* parent)
    : QStyledItemDelegate(parent), highlighted_(std::move(highlighted))
{
}

void NodeHighlightDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (highlighted_ && highlighted_(index))
        option->state |= QStyle::State_Selected;
    else
        option->state &= ~QStyle::State_Selected;
}

} // namespace quendrel::gui
