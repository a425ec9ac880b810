// How Paste and a drag reach the moves: the trees' hooks, and what each tree
// says while a drag passes over it.

#include "gui/remote/TreeTransfers.h"
#include "ops/remote/TerminalFileOps.h"

#include "gui/frame/SessionRunner.h"
#include "gui/remote/DragState.h"
#include "gui/remote/FileDrag.h"
#include "gui/remote/FileManagerDrop.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TransferList.h"

#include <QFileInfo>
#include <QTimer>

namespace quendrel::gui {

namespace {

// A drop counts on a node's name and up to this far left of it (its picture).
constexpr int kDropReach = 26;

bool OnLabel(const QTreeWidget* tree, const QTreeWidgetItem* node, const QPoint& point)
{
    return NodeLabelRect(tree, node).adjusted(-kDropReach, 0, 0, 0).contains(point);
}

} // namespace

TreeTransfers::TreeTransfers(const TreeTransfersContext& context, QObject* parent)
    : QObject(parent), runner_(context.runner), prompts_(context.prompts), transfers_(context.transfers),
      drag_(context.drag), pcTree_(context.pcTree), terminalTree_(context.terminalTree),
      fileDrag_(new FileDrag(context.drag, context.transfers, this))
{
    fileDrag_->AddTree(&pcTree_, kPcSide,
                       {[this](const QPoint& p) { return OverPc(p); },
                        [this] {
                            pcTree_.lastEffect = PcTreeView::kNoEffect;
                            pcTree_.SetDropTarget(nullptr);
                        },
                        [this](const QPoint& p) { DropOnPc(p); }});
    fileDrag_->AddTree(&terminalTree_, kTerminalSide,
                       {[this](const QPoint& p) { return OverTerminal(p); },
                        [this] { terminalTree_.SetDropTarget(nullptr); },
                        [this](const QPoint& p) { DropOnTerminal(p); }});
    pcTree_.beginFileDrag = [this](QTreeWidgetItem* node, const QPoint& point) {
        fileDrag_->BeginFileDrag(&pcTree_, node, point);
    };
    terminalTree_.beginFileDrag = [this](QTreeWidgetItem* node, const QPoint& point) {
        fileDrag_->BeginFileDrag(&terminalTree_, node, point);
    };
    pcTree_.paste = [this](QTreeWidgetItem* target) { PasteOnPc(target); };
    pcTree_.terminalBusy = [this] { return runner_.Busy(); };
    terminalTree_.pastePcFiles = [this](QTreeWidgetItem* target) { PasteOnTerminal(target); };
    new FileManagerDrop(&terminalTree_,
                        {[this](const QPoint& p) {
                             QTreeWidgetItem* node = TerminalDropTarget(p);
                             terminalTree_.SetDropTarget(node);
                             return node;
                         },
                         [this] { terminalTree_.SetDropTarget(nullptr); },
                         [this](const QStringList& files, QTreeWidgetItem* node) {
                             std::vector<Item> items;
                             for (const QString& file : files)
                                 items.push_back({{}, file, QFileInfo(file).path() + QLatin1Char('/'), kCopyMode});
                             SendToTerminal(items, node, false, {});
                         }},
                        this);
}

// The trees may be gone already: nothing of theirs is touched here.
TreeTransfers::~TreeTransfers() = default;

std::vector<TreeTransfers::Item> TreeTransfers::MarkedItems() const
{
    std::vector<Item> items;
    for (const TransferEntry& e : transfers_.Entries())
        items.push_back({e.node, e.fullPath, e.folderPath, e.mode});
    return items;
}

void TreeTransfers::PasteOnTerminal(QTreeWidgetItem* target)
{
    const std::vector<Item> items = MarkedItems();
    if (items.empty() || !target) {
        terminalTree_.FinishPaste();
        return;
    }
    // Cut moves: a PC file that arrived is deleted on the PC.
    SendToTerminal(items, target, true, [this] { terminalTree_.FinishPaste(); });
}

void TreeTransfers::PasteOnPc(QTreeWidgetItem* target)
{
    const std::vector<Item> items = MarkedItems();
    if (items.empty() || !target) {
        pcTree_.FinishPaste(target);
        return;
    }
    if (transfers_.ListSide() == kPcSide) {
        MoveWithinPc(items, target);
        pcTree_.FinishPaste(target);
        return;
    }
    const QPersistentModelIndex where = pcTree_.IndexOf(target);
    FetchToPc(items, target, [this, where] { pcTree_.FinishPaste(pcTree_.ItemOf(where)); });
}

bool TreeTransfers::OverTerminal(const QPoint& point)
{
    // Only PC files land on the terminal, and only in a folder; the
    // placeholder of a disk that was never listed stands for nothing.
    QTreeWidgetItem* node = TerminalDropTarget(point);
    const bool move = drag_.dragging == 1 && drag_.sourceSide == kPcSide && transfers_.ListSide() == kPcSide &&
                      !transfers_.IsEmpty() && node;
    terminalTree_.SetDropTarget(move ? node : nullptr);
    return move;
}

QTreeWidgetItem* TreeTransfers::TerminalDropTarget(const QPoint& point) const
{
    // The root of a disk takes no files (the send refuses it), so the pointer
    // refuses it already.
    QTreeWidgetItem* node = terminalTree_.itemAt(point);
    const int image = NodeImageOf(node);
    const bool takes = node && image != kImageTerminal && image != kImageFile && image != kImageComputer &&
                       !IsTerminalDiskRoot(terminalTree_.TerminalPathOf(node)) &&
                       OnLabel(&terminalTree_, node, point) && !runner_.Busy();
    return takes ? node : nullptr;
}

bool TreeTransfers::OverPc(const QPoint& point)
{
    // Files of either tree land in a drive or a folder; terminal files come
    // over the link, so not while the session works.
    QTreeWidgetItem* node = pcTree_.itemAt(point);
    const int image = NodeImageOf(node);
    const bool move = drag_.dragging == 1 && !transfers_.IsEmpty() && node && image != kImageComputer &&
                      image != kImageFile && OnLabel(&pcTree_, node, point) &&
                      !(transfers_.ListSide() == kTerminalSide && runner_.Busy());
    pcTree_.lastEffect = move ? PcTreeView::kMoveEffect : PcTreeView::kNoEffect;
    pcTree_.SetDropTarget(move ? node : nullptr);
    return move;
}

void TreeTransfers::DropOnTerminal(const QPoint& point)
{
    const QPersistentModelIndex target = terminalTree_.IndexOf(terminalTree_.itemAt(point));
    const std::vector<Item> items = MarkedItems();
    drag_.dragging = 0;
    terminalTree_.SetDropTarget(nullptr);
    // Dropped on the terminal, PC files are copied; they stay marked.
    QTimer::singleShot(0, this, [this, target, items] {
        if (QTreeWidgetItem* node = terminalTree_.ItemOf(target))
            SendToTerminal(items, node, false, {});
    });
}

void TreeTransfers::DropOnPc(const QPoint& point)
{
    const bool move = pcTree_.lastEffect == PcTreeView::kMoveEffect;
    const QPersistentModelIndex target = pcTree_.IndexOf(pcTree_.itemAt(point));
    const std::vector<Item> items = MarkedItems();
    const int side = transfers_.ListSide();
    transfers_.ClearTransferList();
    drag_.dragging = 0;
    pcTree_.lastEffect = PcTreeView::kNoEffect;
    pcTree_.SetDropTarget(nullptr);
    if (!move)
        return;
    QTimer::singleShot(0, this, [this, target, items, side] {
        QTreeWidgetItem* node = pcTree_.ItemOf(target);
        if (!node)
            return;
        if (side == kPcSide)
            MoveWithinPc(items, node);
        else if (side == kTerminalSide)
            FetchToPc(items, node, {});
    });
}

} // namespace quendrel::gui
