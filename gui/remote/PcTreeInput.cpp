// The PC tree's part of clicks and commands: which nodes a click lists, what
// its context menu offers, and Delete.

#include "base/AppSettings.h"
#include "base/Platform.h"
#include "gui/CommandIds.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/TransferList.h"
#include "ops/remote/PcFileOps.h"

namespace quendrel::gui {

QChar PcTreeView::PathSeparator() const
{
    return platform::PathSeparator();
}

void PcTreeView::ListClickedNode(QTreeWidgetItem* node)
{
    // A drive of a kind that could not be told is never read by a click.
    const int image = NodeImageOf(node);
    if (image != kImageRemovable && image != kImageHardDisk && image != kImageCdDrive && image != kImageFolder)
        return;
    Relist(node);
    // The folder the user went to last is where the tree opens next time.
    if (settings_)
        settings_->pcFolder = PcPathOf(node);
}

int PcTreeView::ClickMarkMode() const
{
    // Dragged within the PC, a file is moved.
    return kMoveMode;
}

std::set<int> PcTreeView::MenuCommands(const QTreeWidgetItem* node) const
{
    const int image = NodeImageOf(node);
    if (image == kImageFile)
        return {kCmdCut, kCmdCopy, kCmdDelete};
    if (image >= kImageTerminal && image <= kImageFolder)
        return {kCmdPaste}; // a drive of any kind, or a folder
    return {};
}

bool PcTreeView::MayRunNow(int commandId) const
{
    // Terminal files come over the link: not while the session works.
    return commandId != kCmdPaste || !(Transfers().ListSide() == kTerminalSide && terminalBusy && terminalBusy());
}

void PcTreeView::RunTreeCommand(int commandId)
{
    if (commandId != kCmdPaste) {
        RemoteTreeView::RunTreeCommand(commandId);
        return;
    }
    if (paste)
        paste(ContextNode());
    else
        FinishPaste(ContextNode());
}

void PcTreeView::OnDelete()
{
    TransferList& transfers = Transfers();
    if (transfers.ListSide() != kPcSide)
        return;
    const std::vector<TransferEntry> entries = transfers.Entries();
    const std::vector<bool> deleted = PcFileOps(prompts_).DeletePcFiles(transfers.FullPaths());
    std::vector<QPersistentModelIndex> gone;
    for (std::size_t i = 0; i < entries.size() && i < deleted.size(); ++i) {
        if (deleted[i])
            gone.push_back(entries[i].node);
    }
    RemoveNodes(gone);
    transfers.ClearTransferList();
}

} // namespace quendrel::gui
