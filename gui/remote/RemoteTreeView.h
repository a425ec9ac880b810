#pragma once
// What the two remote-mode trees (PcTreeView, TerminalTreeView) have in
// common: a click marks, lists and starts a drag; a right click or the menu
// key opens the shared context menu for one node; the highlight of the node
// clicked last and of the marked files; the keys. Each tree says what is its
// own through a few virtual functions: how a node is listed, the path of a
// node, the commands its context menu offers for a node, whether it takes
// input now (the terminal tree does not while the session works).
//
// The context menu's enabling is decided once, when the menu is opened for a
// node, or a key acts on a node (MenuCommands); TreeCommandEnabled then
// answers from that decision and from MayRunNow, which only says whether the
// command can run at this moment. So Ctrl+X, Ctrl+C and Ctrl+V act on the node
// the menu or the keys reached last.

#include "gui/remote/NodeHighlight.h"
#include "gui/remote/TreeCommands.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>
#include <set>

class QTimer;

namespace quendrel::gui {

class TransferList;
struct DragState;

// What both trees work with; all of it outlives the tree.
struct RemoteTreeShared {
    TransferList& transfers;
    DragState& drag;
    TreeCommands& commands;
};

class RemoteTreeView : public QTreeWidget, public TreeCommandTarget {
    Q_OBJECT
public:
    // How long the current node must stay put after an arrow key before it
    // is listed or marked as a click would.
    static constexpr int kSettleMs = 400;

    // side: kPcSide or kTerminalSide, the side of the files this tree marks.
    RemoteTreeView(const RemoteTreeShared& shared, int side, QWidget* parent);
    ~RemoteTreeView() override;

    QTreeWidgetItem* RootNode() const;
    // The node the context menu was opened for last: where Paste puts files.
    QTreeWidgetItem* ContextNode() const;
    QTreeWidgetItem* DropHighlightedNode() const;
    // Whether the node is drawn highlighted: the node clicked last, the drop
    // target, and the marked files while the transfer list holds this side's.
    bool IsHighlighted(const QTreeWidgetItem* node) const;
    bool IsHighlighted(const QModelIndex& index) const;

    // The node a drag passing over the tree would drop on, drawn highlighted
    // until the drag moves on (null: none); it becomes the selected node, and
    // the node clicked last loses its highlight.
    void SetDropTarget(QTreeWidgetItem* node);
    QTreeWidgetItem* DropTarget() const { return ItemOf(highlight_.DropTarget()); }

    // A node that may leave the tree while work runs is held by its index.
    QTreeWidgetItem* ItemOf(const QPersistentModelIndex& index) const;
    QPersistentModelIndex IndexOf(const QTreeWidgetItem* node) const;

    // Set by the moves between the trees: a click on a file (after marking
    // it) hands the node and the click point to beginFileDrag.
    std::function<void(QTreeWidgetItem* node, const QPoint& point)> beginFileDrag;

    // TreeCommandTarget: a command is enabled when the menu opened last
    // offered it and it can run now.
    bool TreeCommandEnabled(int commandId) const final;
    void RunTreeCommand(int commandId) override;
    // Delete: the marked files of this tree's side.
    virtual void OnDelete() = 0;

    // The order of a tree's rows (by text without regard to case; rows of
    // equal text keep their order), for rows made away from the window's
    // thread.
    static QList<QTreeWidgetItem*> SortedByText(QList<QTreeWidgetItem*> rows);

protected:
    // The node's full path on its side; empty for the root.
    virtual QString PathOf(const QTreeWidgetItem* node) const = 0;
    // The separator of paths on this tree's side.
    virtual QChar PathSeparator() const = 0;
    // What a click on a node that is not a file does: list it if it can be.
    virtual void ListClickedNode(QTreeWidgetItem* node) = 0;
    // The mode a clicked file is marked with, for the drag it starts.
    virtual int ClickMarkMode() const = 0;
    // The commands of menu 159 the menu offers for node (null: no node).
    virtual std::set<int> MenuCommands(const QTreeWidgetItem* node) const = 0;
    // Whether an offered command may run at this moment.
    virtual bool MayRunNow(int /*commandId*/) const { return true; }
    // Whether clicks, keys and the menu are taken now; while they are not, a
    // click shows BusyText at the pointer.
    virtual bool TakesInput() const { return true; }
    virtual QString BusyText() const { return {}; }

    // Makes node a child of parent, kept sorted by text without regard to
    // case (a text equal to one present goes after it).
    static void InsertSorted(QTreeWidgetItem* parent, QTreeWidgetItem* node);
    // Makes rows the children of parent, which has none, sorted as
    // InsertSorted would have put them (rows of equal text keep their order),
    // in one insertion: the view lays its rows out once, not once a row.
    static void AddSortedChildren(QTreeWidgetItem* parent, QList<QTreeWidgetItem*> rows);
    void SetRootNode(QTreeWidgetItem* root);
    void MarkFile(QTreeWidgetItem* node, int mode);
    void SelectAndHighlight(QTreeWidgetItem* node);
    // The end of every Paste: nothing is ready to paste any more, the marks
    // go and the target becomes the selected and highlighted node.
    void FinishPasteOn(QTreeWidgetItem* target);
    TransferList& Transfers() const { return transfers_; }
    DragState& Drag() const { return drag_; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnLeftButtonDown(QMouseEvent* event);
    void OpenContextMenu(QTreeWidgetItem* node, const QPoint& point);
    // Decides what menu 159 offers for node, which becomes the context node.
    void OfferCommandsFor(QTreeWidgetItem* node);
    // The keys (RemoteTreeKeys.cpp). A key that moves the current node does,
    // once the user stops, what a click on it does (ActOnCurrentNode).
    bool HandleKey(QKeyEvent* event);
    void ActOnCurrentNode();
    void ToggleMark(QTreeWidgetItem* node);
    void OpenNode(QTreeWidgetItem* node);
    void ListAgain(QTreeWidgetItem* node);

    TransferList& transfers_;
    DragState& drag_;
    TreeCommands& commands_;
    const int side_;
    QPersistentModelIndex root_;
    QPersistentModelIndex contextNode_;
    TreeHighlight highlight_;
    std::set<int> offered_;
    QTimer* settle_;
};

} // namespace quendrel::gui
