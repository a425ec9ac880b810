// The terminal tree's part of clicks and of its context menu: which nodes a
// click lists (the root asks the terminal for its disks), the mode a clicked
// file is marked with, and what the menu offers for each kind of node.

#include "base/AppSettings.h"
#include "gui/CommandIds.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/TerminalTreeView.h"
#include "ops/remote/TerminalListing.h"

#include <memory>
#include <optional>

namespace quendrel::gui {

void TerminalTreeView::ListClickedNode(QTreeWidgetItem* node)
{
    switch (NodeImageOf(node)) {
    case kImageTerminal:
        // The root only: a folder's placeholder carries the same picture, and
        // a click on it (once "*" has opened the folder unlisted) must not
        // list the root again and drop every listing below it.
        if (!node->parent())
            ListRoot();
        break;
    case kImageRemovable:
    case kImageHardDisk:
    case kImageCdDrive:
    case kImageFolder:
        FillFromListing(TerminalPathOf(node), node);
        break;
    default:
        break; // a placeholder
    }
}

int TerminalTreeView::ClickMarkMode() const
{
    return settings_.deleteAfterReceive;
}

void TerminalTreeView::ListRoot()
{
    // Only from level 2.01 on does the terminal list its disks; before that
    // the root keeps its two fixed disks and nothing more is asked.
    auto listing = std::make_shared<std::optional<TerminalListing>>();
    QPointer<TerminalTreeView> self(this);
    runner_.Start(
        QStringLiteral("PDT"),
        [listing](LinkSession& session) { *listing = ListTerminalFolder(session, QStringLiteral("PDT")); },
        [self, listing] {
            if (!self || !listing->has_value() || (*listing)->fixedDisks)
                return;
            const TerminalListing& disks = **listing;
            self->ApplyListing(self->RootNode(), disks.announced < 1 ? std::vector<DirRecord>() : disks.records);
        });
}

std::set<int> TerminalTreeView::MenuCommands(const QTreeWidgetItem* node) const
{
    switch (NodeImageOf(node)) {
    case kImageHardDisk: {
        // Only the two disks a terminal has may be formatted.
        const QString name = TerminalName(node);
        if (name == QLatin1String("C:\\") || name == QLatin1String("D:\\"))
            return {kCmdPaste, kCmdFormat, kCmdProperties};
        return {kCmdPaste, kCmdProperties};
    }
    case kImageFolder:
        return {kCmdPaste, kCmdProperties};
    case kImageFile:
        return {kCmdCut, kCmdCopy, kCmdDelete, kCmdProperties};
    default:
        return {};
    }
}

bool TerminalTreeView::MayRunNow(int commandId) const
{
    // Cut and Copy only mark; the others talk to the terminal, not while the
    // session works.
    return commandId == kCmdCut || commandId == kCmdCopy || !SessionBusy();
}

} // namespace quendrel::gui
