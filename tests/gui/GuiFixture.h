#pragma once
// The main frame as a test drives it: a profile file of its own, the settings
// and companion values, scripted dialogs, and on demand the simulated terminal
// on a pseudo-terminal that the serial port setting points at.

#include "base/AppSettings.h"
#include "base/Companion.h"
#include "base/SettingsStore.h"
#include "gui/frame/MainFrame.h"
#include "sim/SimulatedTerminal.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace quendrel::test {

class GuiFixture : public ::testing::Test {
protected:
    // Creates the frame; tray: whether the desktop has a notification area.
    gui::MainFrame& MakeFrame(std::optional<bool> tray = false);
    // Starts the simulated terminal and points the serial port at it.
    sim::SimulatedTerminal& StartTerminal(sim::TerminalConfig config = {});
    QString ProfilePath() const { return dir_.filePath(QStringLiteral("profile.ini")); }
    // Serves the window's events until the session has finished its work (the
    // frame's commands run there); false when it did not within timeoutMs.
    bool WaitIdle(int timeoutMs = 20000);

    void TearDown() override;

    QTemporaryDir dir_;
    std::unique_ptr<SettingsStore> store_;
    AppSettings settings_;
    CompanionValues companion_;
    ScriptedPrompts scripted_;
    std::unique_ptr<sim::SimulatedTerminal> terminal_;
    // The cradle upgrade's USB devices (none: the frame's own libusb).
    DfuLibrary* dfuLibrary_ = nullptr;
    // The frame's clock; none: the system clock.
    Clock* clock_ = nullptr;
    // How the frame tells the desktop of work that ended away (none: the desktop's way).
    gui::WorkNews::Notifier notify_;
    std::unique_ptr<gui::MainFrame> frame_;
};

} // namespace quendrel::test
