// The project view's terminal commands: Send and Status, each started through
// the window's session runner. A job works on copies of what it needs and hands
// its result back to the window, which alone touches the widgets.

#include "gui/dialogs/TerminalStatusDialog.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/SessionRunner.h"
#include "gui/project/ProjectView.h"
#include "ops/project/ProjectSender.h"
#include "ops/project/TerminalStatus.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <QAbstractButton>
#include <QPointer>

#include <memory>
#include <optional>

namespace quendrel::gui {

void ProjectView::OnSendProjects()
{
    // The slots as they stand now: adding or removing a project while the
    // send runs changes nothing of what is sent.
    std::vector<ProjectRecord> projects(projects_.begin(), projects_.end());
    frame_.Runner().Start(Str(msg::kSendButton), [projects = std::move(projects)](LinkSession& session) {
        ProjectSender(session, projects).OnSendProjects();
    });
}

void ProjectView::OnTerminalStatus()
{
    auto values = std::make_shared<std::optional<TerminalStatusValues>>();
    QPointer<ProjectView> view(this);
    frame_.Runner().Start(
        Str(msg::kStatusButton), [values](LinkSession& session) { *values = quendrel::OnTerminalStatus(session); },
        [view, values] {
            if (!view || !*values)
                return;
            TerminalStatusDialog dialog(view);
            dialog.SetStatusValues(**values);
            dialog.exec();
        });
}

void ProjectView::OnTerminalCommandsChanged(bool enabled)
{
    // The buttons that talk to the terminal wait while the session works; the
    // list, Add, Remove and About stay live.
    for (int id : {kStatusButton, kSendButton, kReceiveButton, kSetupButton})
        buttons_.at(id)->setEnabled(enabled);
}

} // namespace quendrel::gui
