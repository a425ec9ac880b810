#pragma once
// How the remote-mode trees draw their highlight. Like the drop highlight of
// a native tree control, it is not the item view's selection: a tree marks the
// node last clicked and, while the transfer list holds its files, every marked
// file, and this delegate draws exactly those nodes highlighted (the trees run
// without a selection of their own; their current item is the selected node).

#include <QStyledItemDelegate>

#include <functional>

namespace quendrel::gui {

class NodeHighlightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Rule = std::function<bool(const QModelIndex&)>;
    NodeHighlightDelegate(Rule highlighted, QObject* parent);

    // The highlight covers the node's picture and text, not the whole column.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    Rule highlighted_;
};

} // namespace quendrel::gui
