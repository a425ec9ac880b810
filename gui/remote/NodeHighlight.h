#pragma once
// How the remote-mode trees draw their highlight. Like the drop highlight of
// a native tree control, it is not the item view's selection: a tree marks the
// node last clicked and, while the transfer list holds its files, every marked
// file, and this delegate draws exactly those nodes highlighted (the trees run
// without a selection of their own; their current item is the selected node).

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>

namespace quendrel::gui {

// The two nodes a tree shows highlighted besides its marked files: the one
// clicked last and the one under dragged files. The drop target takes the
// clicked node's place, so that one node only shows where a drop would go.
class TreeHighlight {
public:
    const QPersistentModelIndex& Clicked() const { return clicked_; }
    const QPersistentModelIndex& DropTarget() const { return dropTarget_; }
    void Click(const QPersistentModelIndex& node) { clicked_ = node; }
    void ForgetClicked() { clicked_ = QPersistentModelIndex(); }
    // False when node is the drop target already (nothing to redraw).
    bool SetDropTarget(const QPersistentModelIndex& node)
    {
        if (node == dropTarget_)
            return false;
        dropTarget_ = node;
        if (node.isValid())
            ForgetClicked();
        return true;
    }
    bool Covers(const QModelIndex& index) const
    {
        return (clicked_.isValid() && index == clicked_) || (dropTarget_.isValid() && index == dropTarget_);
    }

private:
    QPersistentModelIndex clicked_;
    QPersistentModelIndex dropTarget_;
};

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
