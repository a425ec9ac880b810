#pragma once
// CRemoteView: the PC's drives, folders and files as a tree, the left pane of
// the remote-mode window. Like the terminal tree it holds what each folder
// held when it was last clicked: a click on a drive or a folder lists it
// afresh, a click on a file marks it in the shared transfer list (to be moved
// when dragged within the PC) and starts a drag, and a Ctrl+click adds a file
// to the marks. Its context menu offers Cut, Copy, Delete and Paste. Nothing
// here talks to the terminal.
//
// Nodes: the root "PC" (picture 0) with one node per drive, named by the
// folder it is mounted on ("/", "/media/ann/STICK") and drawn by its kind
// (removable 2, fixed 3, optical 4, any other 1); under a listed drive or
// folder its subfolders (5) and the files the tree accepts (6), sorted by
// text. A drive that was never listed carries a placeholder child with an
// empty text, a folder one that bears the folder's own name (picture 0), so
// that both show an expand button.
//
// What is highlighted: the node last clicked (the drop-highlighted node) and,
// while the transfer list holds PC files, every marked node.

#include "gui/remote/NodeHighlight.h"
#include "gui/remote/TreeCommands.h"

#include <QPersistentModelIndex>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace quendrel {
class UserPrompts;
}

namespace quendrel::gui {

class TransferList;
struct DragState;

// What the tree works with; all of it outlives the tree.
struct PcTreeContext {
    UserPrompts& prompts; // the window's: the delete question and its log lines
    TransferList& transfers;
    DragState& drag;
    TreeCommands& commands;
};

class PcTreeView : public QTreeWidget, public TreeCommandTarget {
    Q_OBJECT
public:
    explicit PcTreeView(const PcTreeContext& context, QWidget* parent = nullptr);
    ~PcTreeView() override;

    // Deletes every node and builds "PC" with the drives, each with its
    // placeholder. No drive is read.
    void BuildPcTree();
    // Adds the subfolders and accepted files of folder (a path ending in a
    // separator) under node; existing children stay (callers delete them).
    void FillPcFolder(const QString& folder, QTreeWidgetItem* node);
    // Deletes node's children and lists its folder again.
    void Relist(QTreeWidgetItem* node);

    // The node's PC path from its drive down ("/media/ann/STICK",
    // "/media/ann/STICK/data/a.dat"); empty for the root "PC" and no node.
    QString PcPathOf(const QTreeWidgetItem* node) const;
    // The folder a drive or folder node stands for, ending in a separator:
    // where files pasted or dropped on it go.
    QString PcFolderOf(const QTreeWidgetItem* node) const;

    QTreeWidgetItem* RootNode() const;
    // The node last right-clicked: where Paste puts files.
    QTreeWidgetItem* ContextNode() const;
    QTreeWidgetItem* DropHighlightedNode() const;
    bool IsHighlighted(const QTreeWidgetItem* node) const;
    bool IsHighlighted(const QModelIndex& index) const;
    // The drive node mounted on exactly this folder, if any.
    QTreeWidgetItem* DriveNode(const QString& rootPath) const;

    // The enabling of the context menu, set by the last right click.
    struct MenuFlags {
        int canFileOps = 0; // Cut, Copy, Delete
        int pasteTarget = 0;
        int canPaste = 0;
    };
    const MenuFlags& Flags() const { return flags_; }

    // The drop effect this tree last reported while a drag passed over it:
    // kNoEffect or kMoveEffect.
    static constexpr int kNoEffect = 0;
    static constexpr int kMoveEffect = 2;
    int lastEffect = kNoEffect;

    // Set by the moves between the trees. A click on a file (after marking
    // it) hands the node and the click point to beginFileDrag; Paste hands
    // its target to paste, which moves the marked files and then calls
    // FinishPaste.
    std::function<void(QTreeWidgetItem* node, const QPoint& point)> beginFileDrag;
    std::function<void(QTreeWidgetItem* target)> paste;
    // Whether the session is at work: terminal files cannot be pasted then.
    std::function<bool()> terminalBusy;
    // The end of every Paste: nothing is ready to paste any more, the marks go
    // and the target becomes the selected and highlighted node.
    void FinishPaste(QTreeWidgetItem* target);
    // Takes the nodes of files that left the PC out of the tree.
    void RemoveNodes(const std::vector<QPersistentModelIndex>& nodes);

    // The node a drag passing over the tree would drop on, drawn highlighted
    // until the drag moves on (null: none); it becomes the selected node, and
    // the node clicked last loses its highlight.
    void SetDropTarget(QTreeWidgetItem* node);
    QTreeWidgetItem* DropTarget() const { return ItemOf(highlight_.DropTarget()); }

    // A node that may leave the tree while work runs is held by its index.
    QTreeWidgetItem* ItemOf(const QPersistentModelIndex& index) const;
    QPersistentModelIndex IndexOf(const QTreeWidgetItem* node) const;

    // TreeCommandTarget: Cut, Copy, Delete and Paste; Format and Properties
    // have no handler in this tree.
    bool TreeCommandEnabled(int commandId) const override;
    void RunTreeCommand(int commandId) override;
    // Delete: the marked PC files, after the user agreed, one log line each.
    void OnDelete();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void OnLeftButtonDown(QMouseEvent* event);
    void OnRightButtonDown(QTreeWidgetItem* node, const QPoint& point);
    void MarkFile(QTreeWidgetItem* node, int mode);
    void SelectAndHighlight(QTreeWidgetItem* node);
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& text, int image);

    UserPrompts& prompts_;
    TransferList& transfers_;
    DragState& drag_;
    TreeCommands& commands_;
    QPersistentModelIndex root_;
    QPersistentModelIndex contextNode_;
    TreeHighlight highlight_;
    MenuFlags flags_;
};

} // namespace quendrel::gui
