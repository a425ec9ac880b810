#include "gui/dialogs/DaemonSetupCommand.h"

#include "base/Clock.h"
#include "gui/dialogs/DaemonSetupDialog.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SessionRunner.h"
#include "ops/daemon/CollectionDaemon.h"

#include <memory>

namespace quendrel::gui {

namespace {

// The accepted values become the daemon's, and its next interval pass is a
// full interval away; false, and nothing changed, while the session works.
bool TakeOver(MainFrame& frame, const DaemonSettings& accepted)
{
    return frame.Runner().WhileIdle([&frame, &accepted] {
        frame.Context().settings.daemon = accepted;
        frame.Daemon().OnSetupAccepted();
    });
}

void TakeOverWhenIdle(MainFrame& frame, const DaemonSettings& accepted)
{
    if (TakeOver(frame, accepted))
        return;
    // The runner says when the session rests again; a tick may take it first,
    // so each end of work is a new try until one succeeds.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(&frame.Runner(), &SessionRunner::busyChanged, &frame,
                                   [&frame, accepted, connection](bool busy) {
                                       if (!busy && TakeOver(frame, accepted))
                                           QObject::disconnect(*connection);
                                   });
}

} // namespace

void OnDaemonSetup(MainFrame& frame)
{
    AppContext& context = frame.Context();
    // Setup is not offered while the session works, so nothing writes the
    // settings while the dialog reads them here.
    // The default folder the dialog offers is made now, so its OK can pass.
    MakeDataFolderOnFirstUse(context.companion, context.settings.daemon.savePath);
    DaemonSetupDialog dialog(context.settings.daemon, context.clock.Now(), context.companion.companionPath,
                             frame.Prompts(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TakeOverWhenIdle(frame, dialog.AcceptedSettings());
}

} // namespace quendrel::gui
