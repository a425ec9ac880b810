// The terminal tree's commands: Cut, Copy, Delete, Paste, Format and
// Properties. Those that talk to the terminal run as jobs on the session; their
// results come back to the tree on the window's thread. While a job runs the
// status bar shows the command's prompt, in the interface language.

#include "gui/CommandIds.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/NodePictures.h"
#include "gui/remote/PropertiesDialog.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TransferList.h"
#include "ops/LinkSession.h"
#include "ops/maintenance/DiskMaintenance.h"
#include "ops/remote/DeleteQuestion.h"
#include "ops/remote/TerminalFileOps.h"
#include "ops/remote/TerminalProperties.h"
#include "res/Strings.h"

#include <memory>
#include <optional>
#include <vector>

namespace quendrel::gui {

void TerminalTreeView::RunTreeCommand(int commandId)
{
    switch (commandId) {
    case kCmdPaste:
        // Terminal files are never copied within the terminal.
        if (Transfers().ListSide() == kPcSide && pastePcFiles)
            pastePcFiles(ContextNode());
        else
            FinishPaste();
        break;
    case kCmdFormat:
        OnFormat();
        break;
    case kCmdProperties:
        OnProperties();
        break;
    default:
        RemoteTreeView::RunTreeCommand(commandId); // Cut, Copy, Delete
        break;
    }
}

void TerminalTreeView::OnDelete()
{
    if (Transfers().ListSide() != kTerminalSide)
        return;
    const QStringList paths = Transfers().FullPaths();
    if (paths.isEmpty())
        return;
    std::vector<QPersistentModelIndex> nodes;
    for (const TransferEntry& e : Transfers().Entries())
        nodes.push_back(e.node);
    auto deleted = std::make_shared<std::vector<bool>>();
    QPointer<TerminalTreeView> self(this);
    runner_.Start(
        CommandPrompt(kCmdDelete),
        [paths, deleted](LinkSession& session) {
            // Asked before the line is touched; No leaves every file and node.
            if (ConfirmDelete(session.context.prompts, paths, DeleteSide::Terminal))
                *deleted = TerminalFileOps(session).DeleteTerminalFiles(paths);
        },
        [self, nodes, deleted] {
            if (self)
                self->RemoveDeletedNodes(nodes, *deleted);
        });
}

void TerminalTreeView::RemoveDeletedNodes(const std::vector<QPersistentModelIndex>& nodes,
                                          const std::vector<bool>& deleted)
{
    // A file the terminal refused to delete keeps its node.
    for (std::size_t i = 0; i < nodes.size() && i < deleted.size(); ++i) {
        if (deleted[i])
            delete ItemOf(nodes[i]);
    }
    Transfers().ClearTransferList();
}

void TerminalTreeView::OnFormat()
{
    QTreeWidgetItem* node = currentItem();
    const QString disk = TerminalName(node);
    const bool diskC = disk == QLatin1String("C:\\");
    if (NodeImageOf(node) != kImageHardDisk || (!diskC && disk != QLatin1String("D:\\")))
        return;
    const QPersistentModelIndex target = IndexOf(node);
    runner_.Start(CommandPrompt(kCmdFormat) + QLatin1Char(' ') + disk, [this, diskC, target](LinkSession& session) {
        DiskMaintenance maintenance(session);
        // The disk that was formatted is listed again at once, on the session.
        maintenance.refillTerminalDisk = [this, &session, target](const QString& path) {
            RefillOnSession(session, path, target);
        };
        if (diskC)
            maintenance.OnFormatDiskC();
        else
            maintenance.OnFormatDiskD();
    });
}

void TerminalTreeView::OnProperties()
{
    QTreeWidgetItem* node = currentItem();
    PropertiesRequest request;
    switch (NodeImageOf(node)) {
    case kImageHardDisk:
        request.propType = kPropDisk;
        break;
    case kImageFolder:
        request.propType = kPropFolder;
        break;
    case kImageFile:
        request.propType = kPropFile;
        break;
    default:
        return; // the root and the placeholders have no properties
    }
    request.path = TerminalPathOf(node);
    request.name = TerminalName(node);
    request.parentPath = TerminalPathOf(node->parent());
    auto result = std::make_shared<std::optional<TerminalProperties>>();
    QPointer<TerminalTreeView> self(this);
    runner_.Start(
        CommandPrompt(kCmdProperties),
        [request, result](LinkSession& session) { *result = GatherTerminalProperties(session, request); },
        [self, result] {
            if (!self || !result->has_value())
                return;
            auto* dialog = new PropertiesDialog(**result, self);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        });
}

} // namespace quendrel::gui
