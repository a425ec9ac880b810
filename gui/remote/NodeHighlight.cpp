/*
 * Draws a node as selected when the caller's rule picks it: paint narrows the area, then the base
 * paint calls back into initStyleOption for the state.
 */
#include "gui/remote/NodeHighlight.h"

#include <algorithm>

namespace quendrel::gui {

NodeHighlightDelegate::NodeHighlightDelegate(Rule highlighted, QObject* parent)
    : QStyledItemDelegate(parent), highlighted_(std::move(highlighted))
{
}

void NodeHighlightDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A 60-pixel hint in a 200-pixel column paints 60; a 300-pixel hint stays at 200.
    QStyleOptionViewItem label(option);
    label.rect.setWidth(std::min(option.rect.width(), sizeHint(option, index).width()));
    QStyledItemDelegate::paint(painter, label, index);
}

void NodeHighlightDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // An empty rule highlights nothing, as calling it would throw.
    if (highlighted_ && highlighted_(index))
        option->state |= QStyle::State_Selected;
    else
        option->state &= ~QStyle::State_Selected;
}

} // namespace quendrel::gui
