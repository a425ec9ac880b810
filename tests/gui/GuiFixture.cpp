/*
 * Builds a main frame on a profile in a temporary folder and, on demand, a simulated terminal for
 * its serial port. MakeFrame reads dfuLibrary_, notify_ and clock_ when it creates the frame, so a
 * test sets them before calling it. StartTerminal puts the terminal's device path into settings_,
 * the same object MakeFrame loads and passes to the frame.
 */
#include "GuiFixture.h"

#include "base/Clock.h"

namespace quendrel::test {

gui::MainFrame& GuiFixture::MakeFrame(std::optional<bool> tray)
{
    EXPECT_TRUE(dir_.isValid());
    store_ = std::make_unique<SettingsStore>(ProfilePath());
    companion_ = LoadCompanionAndSettings(*store_, settings_, dir_.filePath(QStringLiteral("companion")));
    gui::MainFrameOptions options;
    options.store = store_.get();
    options.trayAvailable = tray;
    options.dfuLibrary = dfuLibrary_;
    // Tests never reach the desktop's notifications: unless a test listens, they go nowhere.
    options.notify = notify_ ? notify_ : [](const QString&, const QString&) {};
    frame_ = std::make_unique<gui::MainFrame>(settings_, companion_, scripted_,
                                              clock_ ? *clock_ : SystemClock::Instance(), options);
    frame_->resize(800, 600);
    return *frame_;
}

sim::SimulatedTerminal& GuiFixture::StartTerminal(sim::TerminalConfig config)
{
    // Replaces any root folder the test passed in, so the terminal's files stay in the temporary
    // folder.
    config.rootDir = dir_.filePath(QStringLiteral("terminal"));
    terminal_ = std::make_unique<sim::SimulatedTerminal>(config);
    QString error;
    EXPECT_TRUE(terminal_->Start(&error)) << error.toStdString();
    settings_.portChoice = 1;
    settings_.serialDevice = terminal_->DevicePath();
    return *terminal_;
}

bool GuiFixture::WaitIdle(int timeoutMs)
{
    // Without a frame the answer is false.
    return frame_ && frame_->Runner().WaitUntilIdle(timeoutMs);
}

void GuiFixture::TearDown()
{
    // The frame goes first: its link still has the terminal's line open.
    frame_.reset();
    if (terminal_)
        terminal_->Stop();
}

} // namespace quendrel::test
