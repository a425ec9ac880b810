#include "gui/dialogs/ReceiveCommand.h"

#include "gui/CommandIds.h"
#include "gui/dialogs/DataReceiveDialog.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SessionRunner.h"
#include "gui/remote/TerminalTreeView.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/project/DataReceiver.h"
#include "res/Strings.h"

#include <QPointer>

#include <memory>

namespace quendrel::gui {

namespace {

struct Listing {
    bool begun = false; // connected, and the busy window is open
    QStringList names;
};

void ReceiveChosen(MainFrame& frame, const DataReceiveChoice& choice, const DataReceiveDialog::Options& options)
{
    // The terminal tree lists its disk C: again once the file is in (and
    // deleted on the terminal when asked); the hook lists on the session and
    // hands the records to the tree on the window's thread.
    std::function<void()> relistDiskC;
    if (TerminalTreeView* tree = frame.TerminalTree())
        relistDiskC = tree->DiskCRelistHook();
    frame.Runner().Start(CommandPrompt(kCmdReceive), [choice, options, relistDiskC](LinkSession& session) {
        // The dialog's options are the settings from now on, for the rest of
        // the run and at exit; the session, which reads them, sets them.
        DataReceiveDialog::ApplyOptions(options, session.context.settings);
        DataReceiver receiver(session);
        receiver.relistDiskC = relistDiskC;
        receiver.ReceiveChosenFile(choice);
    });
}

void ShowDialog(MainFrame& frame, const Listing& listing)
{
    AppContext& context = frame.Context();
    DataReceiveDialog dialog(context.settings, context.companion.dataFolder, frame.Prompts(), &frame);
    dialog.FillDataFileList(listing.names);
    if (dialog.exec() != QDialog::Accepted) {
        // Cancelled or nothing to receive: the busy window closes without the
        // daemon's missed-time check.
        frame.Runner().Start(QString(), [](LinkSession& session) { DataReceiver(session).CancelReceive(); });
        return;
    }
    ReceiveChosen(frame, dialog.Choice(), dialog.ChosenOptions());
}

} // namespace

void OnReceiveDataFile(MainFrame& frame)
{
    auto listing = std::make_shared<Listing>();
    QPointer<MainFrame> window(&frame);
    frame.Runner().Start(
        CommandPrompt(kCmdReceive),
        [listing](LinkSession& session) {
            // Receive does not connect by itself; the busy window opens before
            // the dialog, and the dialog's list is the terminal's C:\Data.
            DataReceiver receiver(session);
            if (!receiver.BeginReceive())
                return;
            listing->begun = true;
            listing->names = DataReceiver::ListDataFiles(*session.link);
        },
        [window, listing] {
            if (window && listing->begun)
                ShowDialog(*window, *listing);
        });
}

} // namespace quendrel::gui
