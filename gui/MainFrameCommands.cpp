// The main frame's command table: which commands this build carries and what
// each does. A command whose operation or window is not part of the program
// yet has no entry, so its menu item stays disabled.

#include "gui/AboutDialog.h"
#include "gui/CommandIds.h"
#include "gui/CradleVersionDialog.h"
#include "gui/HelpDialog.h"
#include "gui/MainFrame.h"
#include "link/PdtLink.h"
#include "ops/LanguageSupport.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/maintenance/CradleVersion.h"
#include "ops/maintenance/DiskMaintenance.h"
#include "ops/maintenance/FirmwareUpdate.h"

namespace quendrel::gui {

void MainFrame::RegisterCommands()
{
    handlers_[kCmdExit] = [this] { close(); };
    handlers_[kCmdProjectMode] = [this] { SwitchToProjectMode(); };
    handlers_[kCmdRemoteMode] = [this] { SwitchToRemoteMode(); };
    handlers_[kCmdPortUsb] = [this] { SelectPort(0); };
    handlers_[kCmdPortSerial] = [this] { SelectPort(1); };
    // "Setting" opens the connection again even when one is open.
    handlers_[kCmdSetting] = [this] { core_.ConnectLink(1); };
    handlers_[kCmdAddCarriageReturn] = [this] { Toggle(settings_.addCarriageReturn); };
    handlers_[kCmdAddLineFeed] = [this] { Toggle(settings_.addLineFeed); };
    handlers_[kCmdDeleteAfterReceive] = [this] { Toggle(settings_.deleteAfterReceive); };
    handlers_[kCmdDaemonToggle] = [this] { daemon_->ToggleDaemon(); };
    handlers_[kCmdFormatC] = [this] { DiskMaintenance(core_).OnFormatDiskC(); };
    handlers_[kCmdFormatD] = [this] { DiskMaintenance(core_).OnFormatDiskD(); };
    handlers_[kCmdDefragD] = [this] { DiskMaintenance(core_).OnDefragDiskD(); };
    handlers_[kCmdFirmwareUpdate] = [this] { OnFirmwareUpdate(core_); };
    handlers_[kCmdFirmwareToolbar] = [this] { OnFirmwareUpdate(core_); };
    handlers_[kCmdCradleVersion] = [this] {
        OnCradleVersion(core_, [this](int tenths, const QString& text) {
            CradleVersionDialog dialog(tenths, text, this);
            dialog.exec();
        });
    };
    handlers_[kCmdLanguageSupport] = [this] { OnLanguageSupport(); };
    handlers_[kCmdHelpTopics] = [this] { OnHelpTopics(); };
    handlers_[kCmdAbout] = [this] { OnAbout(); };
    handlers_[kCmdAppAbout] = [this] { OnAbout(); };
    handlers_[kCmdTrayShow] = [this] { ShowFromTray(); };
    handlers_[kCmdTrayExit] = [this] { ExitFromTray(); };
}

void MainFrame::SelectPort(int portChoice)
{
    settings_.portChoice = portChoice;
    // Only an existing link shows the change; otherwise the pane keeps its text
    // until the next connection.
    if (core_.link)
        ShowPortStatus(core_.link->IsConnected() ? 0 : 1);
}

void MainFrame::Toggle(int& option)
{
    option = 1 - option;
}

void MainFrame::OnLanguageSupport()
{
    LanguageSupport(core_).Run();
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

} // namespace quendrel::gui
