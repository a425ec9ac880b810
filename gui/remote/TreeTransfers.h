#pragma once
// Moving the marked files between and within the remote-mode trees: Paste on
// a disk, drive or folder of either tree, and the drag that a click on a file
// starts, dropped on one. Three directions exist: PC to terminal (the one
// send, with its question, log line and box for every reply), terminal to PC
// (the one fetch through the private temporary file with the line-end
// options) and PC to PC (a move or a copy, with the overwrite question).
// Nothing is copied within the terminal.
//
// What talks to the terminal runs as one job on the session runner: the
// window stays live, the progress windows show, and the trees are listed
// again when the job is done. A PC file moved to the terminal is deleted only
// after the terminal answered 1 for it; a terminal file moved to the PC is
// deleted there only after its PC file was written whole.
//
// Drops: a drop is carried out after the drag's own event has been handled,
// so a question it asks never runs inside the drag's mouse handling.

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

#include <functional>
#include <vector>

class QPoint;
class QTreeWidgetItem;

namespace quendrel {
struct AppSettings;
class UserPrompts;
} // namespace quendrel

namespace quendrel::gui {

class FileDrag;
class PcTreeView;
class SessionRunner;
class TerminalTreeView;
class TransferList;
struct DragState;

// What the moves work with; all of it outlives them.
struct TreeTransfersContext {
    SessionRunner& runner;
    UserPrompts& prompts; // the window's: PC-to-PC questions and log lines
    TransferList& transfers;
    DragState& drag;
    PcTreeView& pcTree;
    TerminalTreeView& terminalTree;
};

class TreeTransfers : public QObject {
    Q_OBJECT
public:
    // Takes over both trees' Paste and drag hooks.
    explicit TreeTransfers(const TreeTransfersContext& context, QObject* parent = nullptr);
    ~TreeTransfers() override;

    FileDrag& Drag() const { return *fileDrag_; }

    // One marked file as a move takes it: its node and paths are copied when
    // the move starts, so later clicks cannot change what it moves.
    struct Item {
        QPersistentModelIndex node;
        QString fullPath;
        QString folderPath; // fullPath up to the file's name
        int mode = 0;
    };

private:
    // Paste of the marked files onto target.
    void PasteOnTerminal(QTreeWidgetItem* target);
    void PasteOnPc(QTreeWidgetItem* target);

    // The drag over each tree: whether a drop at the point would move the
    // files (the point is in the tree's viewport).
    bool OverTerminal(const QPoint& point);
    bool OverPc(const QPoint& point);
    // The disk or folder of the terminal tree at the point that may take PC
    // files now (by a drag of either kind), or null.
    QTreeWidgetItem* TerminalDropTarget(const QPoint& point) const;
    void DropOnTerminal(const QPoint& point);
    void DropOnPc(const QPoint& point);

    // The three directions. done runs on the window's thread when the files
    // have been handled (at once for PC to PC).
    void SendToTerminal(const std::vector<Item>& items, QTreeWidgetItem* target, bool honourMode,
                        const std::function<void()>& done);
    void FetchToPc(const std::vector<Item>& items, QTreeWidgetItem* target, const std::function<void()>& done);
    void MoveWithinPc(const std::vector<Item>& items, QTreeWidgetItem* target);

    std::vector<Item> MarkedItems() const;

    SessionRunner& runner_;
    UserPrompts& prompts_;
    TransferList& transfers_;
    DragState& drag_;
    PcTreeView& pcTree_;
    TerminalTreeView& terminalTree_;
    FileDrag* fileDrag_;
};

} // namespace quendrel::gui
