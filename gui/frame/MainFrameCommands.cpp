// The main frame's command table: which commands this build carries and what
// each does. A command whose operation or window is not part of the program
// yet has no entry, so its menu item stays disabled. Every command that talks
// to the terminal runs as a job on the session thread (RunOnSession).

#include "cradle/LibusbDfuLibrary.h"
#include "gui/CommandIds.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/CradleUpgradeDialog.h"
#include "gui/dialogs/CradleVersionDialog.h"
#include "gui/dialogs/DaemonSetupCommand.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/ReceiveCommand.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/ProjectView.h"
#include "gui/remote/TerminalTreeView.h"
#include "link/PdtLink.h"
#include "ops/LanguageSupport.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/maintenance/CradleVersion.h"
#include "ops/maintenance/DefragReport.h"
#include "ops/maintenance/DiskMaintenance.h"
#include "ops/maintenance/FirmwareUpdate.h"
#include "res/Strings.h"

#include <memory>
#include <optional>
#include <utility>

namespace quendrel::gui {

void MainFrame::RegisterCommands()
{
    handlers_[kCmdExit] = [this] {
        // Without a notification area there is no tray "Exit": File > Exit
        // ends the program even while the daemon runs.
        if (!trayAvailable_)
            exitRequested_ = true;
        close();
    };
    handlers_[kCmdAddProject] = [this] { projectView_->OnAddProject(); };
    handlers_[kCmdAddProjectToolbar] = [this] { projectView_->OnAddProject(); };
    handlers_[kCmdReceive] = [this] { OnReceiveDataFile(*this); };
    handlers_[kCmdProjectMode] = [this] { SwitchToProjectMode(); };
    handlers_[kCmdRemoteMode] = [this] { SwitchToRemoteMode(); };
    handlers_[kCmdPortUsb] = [this] { SelectPort(0); };
    handlers_[kCmdPortSerial] = [this] { SelectPort(1); };
    // "Setting" opens the connection again even when one is open.
    handlers_[kCmdSetting] = [this] { RunOnSession(kCmdSetting, [](LinkSession& s) { s.ConnectLink(1); }); };
    handlers_[kCmdAddCarriageReturn] = [this] { Toggle(settings_.addCarriageReturn); };
    handlers_[kCmdAddLineFeed] = [this] { Toggle(settings_.addLineFeed); };
    handlers_[kCmdDeleteAfterReceive] = [this] { Toggle(settings_.deleteAfterReceive); };
    handlers_[kCmdDaemonToggle] = [this] { OnDaemonToggle(); };
    handlers_[kCmdDaemonSetup] = [this] { OnDaemonSetup(*this); };
    // After a format the terminal tree shows the disk as the terminal lists it now.
    handlers_[kCmdFormatC] = [this] {
        RunOnSession(kCmdFormatC, [refill = terminalTree_->DiskRefillHook()](LinkSession& s) {
            DiskMaintenance maintenance(s);
            maintenance.refillTerminalDisk = refill;
            maintenance.OnFormatDiskC();
        });
    };
    handlers_[kCmdFormatD] = [this] {
        RunOnSession(kCmdFormatD, [refill = terminalTree_->DiskRefillHook()](LinkSession& s) {
            DiskMaintenance maintenance(s);
            maintenance.refillTerminalDisk = refill;
            maintenance.OnFormatDiskD();
        });
    };
    handlers_[kCmdDefragD] = [this] {
        RunOnSession(kCmdDefragD, [](LinkSession& s) {
            DiskMaintenance maintenance(s);
            maintenance.OnDefragDiskD();
            // The run itself shows only its progress: the log keeps how it ended.
            if (const QString line = DefragEndLine(maintenance.lastDefragEnd); !line.isEmpty())
                s.context.prompts.AddLogLine(line);
        });
    };
    handlers_[kCmdFirmwareUpdate] = [this] {
        RunOnSession(kCmdFirmwareUpdate, [](LinkSession& s) { OnFirmwareUpdate(s); });
    };
    handlers_[kCmdFirmwareToolbar] = [this] {
        RunOnSession(kCmdFirmwareToolbar, [](LinkSession& s) { OnFirmwareUpdate(s); });
    };
    handlers_[kCmdCradleVersion] = [this] { OnCradleVersion(); };
    // The upgrade talks to the cradle over USB, not to the terminal: always there.
    handlers_[kCmdCradleUpgrade] = [this] { OnUpgradeCradleFirmware(); };
    handlers_[kCmdLanguageSupport] = [this] { OnLanguageSupport(); };
    handlers_[kCmdHelpTopics] = [this] { OnHelpTopics(); };
    handlers_[kCmdAbout] = [this] { OnAbout(); };
    handlers_[kCmdAppAbout] = [this] { OnAbout(); };
    handlers_[kCmdTrayShow] = [this] { ShowFromTray(); };
    handlers_[kCmdTrayExit] = [this] { ExitFromTray(); };
}

bool MainFrame::RunOnSession(int commandId, SessionRunner::Job job, SessionRunner::Done done)
{
    return runner_.Start(CommandPrompt(commandId), std::move(job), std::move(done));
}

void MainFrame::SelectPort(int portChoice)
{
    // The session reads the port choice and owns the link: both only while it rests.
    runner_.WhileIdle([this, portChoice] {
        settings_.portChoice = portChoice;
        // Only an existing link shows the change; otherwise the pane keeps its
        // text until the next connection.
        if (core_.link)
            ShowPortStatus(core_.link->IsConnected() ? 0 : 1);
    });
}

void MainFrame::Toggle(int& option)
{
    // A receive option is read by the work that receives: changed while it rests.
    runner_.WhileIdle([&option] { option = 1 - option; });
}

void MainFrame::OnCradleVersion()
{
    // The version dialog is the window's: the job hands the version to done.
    auto shown = std::make_shared<std::optional<std::pair<int, QString>>>();
    RunOnSession(
        kCmdCradleVersion,
        [shown](LinkSession& s) {
            quendrel::OnCradleVersion(s, [shown](int tenths, const QString& text) { *shown = {tenths, text}; });
        },
        [this, shown] {
            if (!*shown)
                return;
            CradleVersionDialog dialog((*shown)->first, (*shown)->second, this);
            dialog.exec();
        });
}

void MainFrame::OnLanguageSupport()
{
    RunOnSession(kCmdLanguageSupport, [](LinkSession& s) { LanguageSupport(s).Run(); });
}

void MainFrame::OnHelpTopics()
{
    HelpDialog::ShowTopic(kCmdHelpTopics, this);
}

void MainFrame::OnAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainFrame::OnUpgradeCradleFirmware()
{
    if (!dfuLibrary_) {
        ownedDfuLibrary_ = std::make_unique<LibusbDfuLibrary>();
        dfuLibrary_ = ownedDfuLibrary_.get();
    }
    // A new dialog each time: no file chosen, the devices read anew.
    CradleUpgradeDialog dialog(prompts_, *dfuLibrary_, companion_.companionPath, dfuSleep_, this);
    if (dialog.Open())
        dialog.exec();
}

} // namespace quendrel::gui
