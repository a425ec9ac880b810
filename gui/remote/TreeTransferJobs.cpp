// The three directions of remote mode's moves. PC to terminal and terminal to
// PC run as one job on the session each, reading nothing of the trees there;
// PC to PC runs at once on the window's thread, as nothing in it waits on the
// line.

#include "base/UserPrompts.h"
#include "gui/CommandIds.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TransferList.h"
#include "gui/remote/TreeTransfers.h"
#include "link/LinkVocabulary.h"
#include "ops/LinkSession.h"
#include "ops/remote/PcFileOps.h"
#include "ops/remote/TerminalFileOps.h"
#include "ops/transfer/TerminalNames.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace quendrel::gui {

namespace {

// "Move %s OK!!", "Copy %s OK", "Move %s Fail!!" or "Copy %s Fail!!".
QString OutcomeLine(bool ok, int mode, const QString& path)
{
    const int id =
        ok ? (mode == kMoveMode ? msg::kMoveOk : msg::kCopyOk) : (mode == kMoveMode ? msg::kMoveFail : msg::kCopyFail);
    return StrF(id, {path});
}

// Whether the terminal file may land in the PC folder: yes when no file of
// its name is there, else the answer to 61258, as within the PC.
bool ReplaceAllowed(UserPrompts& prompts, const QString& pcFolder, const QString& terminalPath)
{
    const auto dest = PcPathInFolder(pcFolder, TerminalFileNamePart(terminalPath));
    if (!dest || !QFileInfo(*dest).isFile())
        return true; // a refused name is reported by the transfer itself
    return prompts.Ask(Msg(msg::kFileExistsOverwrite, MessageIcon::Question), Buttons::OkCancel) == Answer::Ok;
}

// The folder that received files is listed again and opened, so the user
// sees them there.
void ShowPcFolder(PcTreeView& tree, QTreeWidgetItem* folder)
{
    if (!folder)
        return;
    tree.Relist(folder);
    folder->setExpanded(true);
}

} // namespace

void TreeTransfers::SendToTerminal(const std::vector<Item>& items, QTreeWidgetItem* target, bool honourMode,
                                   const std::function<void()>& done)
{
    const QString listPath = terminalTree_.TerminalPathOf(target);
    const QPersistentModelIndex targetIndex = terminalTree_.IndexOf(target);
    // Whether each PC file was deleted after it arrived (a move).
    auto deleted = std::make_shared<std::vector<bool>>(items.size(), false);
    TerminalTreeView* tree = &terminalTree_;
    // A paste or a drop: either way the status text is Paste's prompt.
    const bool started = runner_.Start(
        CommandPrompt(kCmdPaste),
        [items, listPath, targetIndex, honourMode, deleted, tree](LinkSession& session) {
            TerminalFileOps ops(session);
            UserPrompts& prompts = session.context.prompts;
            const QString folder = listPath.toLower();
            bool anySent = false;
            session.EnterBusy();
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (session.StopBeforeNextFile())
                    break;
                if (ops.SendFileToTerminal(items[i].fullPath, folder) != kLinkDone)
                    continue; // the PC file stays: only a result of 1 moves it
                anySent = true;
                if (!honourMode || items[i].mode != kMoveMode)
                    continue;
                const bool ok = QFile::remove(items[i].fullPath);
                (*deleted)[i] = ok;
                prompts.AddLogLine(StrF(ok ? msg::kDeleteOk : msg::kDeleteFail, {items[i].fullPath}));
            }
            // The folder shows what arrived.
            if (anySent)
                tree->RefillOnSession(session, listPath, targetIndex);
            session.LeaveBusy();
        },
        [this, items, deleted, done] {
            std::vector<QPersistentModelIndex> gone;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if ((*deleted)[i])
                    gone.push_back(items[i].node);
            }
            pcTree_.RemoveNodes(gone);
            if (done)
                done();
        });
    if (!started && done)
        done();
}

void TreeTransfers::FetchToPc(const std::vector<Item>& items, QTreeWidgetItem* target,
                              const std::function<void()>& done)
{
    const QString pcFolder = pcTree_.PcFolderOf(target);
    const QPersistentModelIndex targetIndex = pcTree_.IndexOf(target);
    // Whether each file arrived on the PC.
    auto fetched = std::make_shared<std::vector<bool>>(items.size(), false);
    const std::function<void()> relistDiskC = terminalTree_.DiskCRelistHook();
    const bool started = runner_.Start(
        CommandPrompt(kCmdPaste),
        [items, pcFolder, fetched, relistDiskC](LinkSession& session) {
            TerminalFileOps ops(session);
            ops.relistDiskC = relistDiskC;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (session.StopBeforeNextFile())
                    break;
                // The PC name is the terminal's own, refused when it would
                // leave the folder; a move deletes on the terminal only after
                // the PC file is whole. An existing PC file is replaced only
                // on the user's word: Cancel keeps it and the terminal's copy.
                const bool ok = ReplaceAllowed(session.context.prompts, pcFolder, items[i].fullPath) &&
                                ops.TransferToPcFolder(items[i].fullPath, pcFolder, items[i].mode) != 0;
                (*fetched)[i] = ok;
                session.context.prompts.AddLogLine(OutcomeLine(ok, items[i].mode, items[i].fullPath));
            }
        },
        [this, items, fetched, targetIndex, done] {
            bool any = false;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!(*fetched)[i])
                    continue;
                any = true;
                // A moved file is gone from the terminal, on whichever disk.
                if (items[i].mode == kMoveMode)
                    delete terminalTree_.ItemOf(items[i].node);
            }
            if (any)
                ShowPcFolder(pcTree_, pcTree_.ItemOf(targetIndex));
            if (done)
                done();
        });
    if (!started && done)
        done();
}

void TreeTransfers::MoveWithinPc(const std::vector<Item>& items, QTreeWidgetItem* target)
{
    const QString folder = pcTree_.PcFolderOf(target);
    const QPersistentModelIndex targetIndex = pcTree_.IndexOf(target);
    PcFileOps ops(prompts_);
    bool any = false;
    for (const Item& item : items) {
        const QString destPath = folder + item.fullPath.mid(item.folderPath.size());
        const bool ok = ops.TransferPcToPc(item.fullPath, destPath, item.mode) != 0;
        if (ok) {
            any = true;
            if (item.mode == kMoveMode)
                pcTree_.RemoveNodes({item.node});
        }
        prompts_.AddLogLine(OutcomeLine(ok, item.mode, item.fullPath));
    }
    if (any)
        ShowPcFolder(pcTree_, pcTree_.ItemOf(targetIndex));
}

} // namespace quendrel::gui
