// Closing the window while the collection daemon runs puts the window away
// instead of ending the program; the tray's "Exit" ends it. The daemon needs a
// terminal to start, so the frame talks to the simulated one; its commands run
// on the session thread, so the test waits for the session before it looks.

#include "GuiFixture.h"

#include "gui/CommandIds.h"
#include "gui/frame/FrameStatusBar.h"
#include "ops/daemon/CollectionDaemon.h"
#include "support/SimTerminalFiles.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <gmock/gmock.h>

namespace quendrel::test {
namespace {

using namespace quendrel::gui;

class DaemonCloseTest : public GuiFixture {
protected:
    // Shows the frame and starts the daemon from its menu.
    MainFrame& StartDaemon(bool tray)
    {
        MainFrame& frame = MakeFrame(tray);
        StartTerminal();
        frame.show();
        frame.Execute(kCmdDaemonToggle);
        EXPECT_TRUE(WaitIdle());
        EXPECT_EQ(frame.Daemon().daemonRunning, 1);
        EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Stop"));
        return frame;
    }
};

TEST_F(DaemonCloseTest, CloseHidesTheWindowAndTrayExitEndsTheProgram)
{
    MainFrame& frame = StartDaemon(true);
    QSignalSpy closed(&frame, &MainFrame::closed);
    EXPECT_TRUE(frame.isHidden()); // starting the daemon puts the window away

    // The icon's activations as the tray reports them: the right button only
    // opens the menu, a left click brings the window back.
    emit frame.Tray()->activated(QSystemTrayIcon::Context);
    EXPECT_TRUE(frame.isHidden());
    emit frame.Tray()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(frame.isVisible());
    // The close box, and File > Exit alike, only hide the window again.
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(frame.isHidden());
    EXPECT_TRUE(WaitIdle());
    EXPECT_EQ(frame.Daemon().daemonRunning, 1);
    EXPECT_TRUE(frame.Daemon().TimerRunning());
    frame.Action(kCmdTrayShow)->trigger();
    EXPECT_TRUE(frame.isVisible());
    frame.Execute(kCmdExit);
    EXPECT_TRUE(frame.isHidden());
    EXPECT_TRUE(WaitIdle());
    EXPECT_EQ(closed.count(), 0);

    // Tray "Exit" ends the program even now.
    frame.Action(kCmdTrayExit)->trigger();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(DaemonCloseTest, WithoutANotificationAreaTheWindowIsMinimizedAndSaysSoOnce)
{
    MainFrame& frame = StartDaemon(false);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMinimized());
    EXPECT_EQ(frame.StatusPanes()->Text(), MainFrame::NoTrayNotice());

    frame.showNormal();
    EXPECT_FALSE(frame.close());
    EXPECT_TRUE(WaitIdle());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMinimized());
    EXPECT_EQ(scripted_.StatusTexts().count(MainFrame::NoTrayNotice()), 1);

    // Switched off, the next close ends the program.
    QSignalSpy closed(&frame, &MainFrame::closed);
    frame.Execute(kCmdDaemonToggle);
    EXPECT_TRUE(WaitIdle());
    EXPECT_EQ(frame.Daemon().daemonRunning, 0);
    EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Start"));
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(DaemonCloseTest, WithTheCradleGoneCloseDaemonStopAndExitStillWork)
{
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "with a tray" : "without a tray");
        MainFrame& frame = StartDaemon(tray);
        terminal_->Stop(); // the cradle is unplugged
        scripted_.Clear();
        // The close box puts the window away without asking the terminal or
        // the user anything; the daemon goes on.
        frame.showNormal();
        EXPECT_FALSE(frame.close());
        EXPECT_TRUE(WaitIdle());
        EXPECT_TRUE(tray ? frame.isHidden() : frame.isMinimized());
        EXPECT_TRUE(scripted_.EventsOf(ScriptedPrompts::Kind::SerialDialog).empty());
        EXPECT_TRUE(scripted_.MessageIds().empty());
        EXPECT_EQ(frame.Daemon().daemonRunning, 1);
        EXPECT_TRUE(frame.Daemon().TimerRunning());
        EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Stop"));

        QSignalSpy closed(&frame, &MainFrame::closed);
        if (tray) {
            // Daemon Stop switches it off; then File > Exit ends the program.
            frame.Execute(kCmdDaemonToggle);
            EXPECT_TRUE(WaitIdle());
            EXPECT_EQ(frame.Daemon().daemonRunning, 0);
            EXPECT_FALSE(frame.Daemon().TimerRunning());
            EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Start"));
        }
        // Without a tray there is no tray Exit: File > Exit ends the program
        // with the daemon still on.
        frame.Execute(kCmdExit);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 20000));
        EXPECT_TRUE(scripted_.EventsOf(ScriptedPrompts::Kind::SerialDialog).empty());
        frame_.reset();
        terminal_.reset();
    }
}

TEST_F(DaemonCloseTest, APortChosenWithoutAnOpenTransportStopsTheTicksButLeavesTheDaemonOn)
{
    MainFrame& frame = MakeFrame(true);
    StartTerminal();
    // No file to fetch: every pass still writes one log line.
    settings_.daemon.fileEnabled = {};
    settings_.daemon.intervalSeconds = 1;
    frame.Execute(kCmdDaemonToggle);
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted_.LogLines().isEmpty(); }, 20000));

    // The link is open on the serial port: with USB chosen it has no open
    // transport, the pane goes offline and the ticks stop.
    frame.Execute(kCmdPortUsb);
    ASSERT_TRUE(WaitIdle());
    QTest::qWait(200); // the last pass's line, posted before the port changed
    EXPECT_TRUE(frame.StatusPanes()->PortOffline());
    EXPECT_EQ(frame.Daemon().daemonRunning, 1);
    EXPECT_EQ(frame.Action(kCmdDaemonToggle)->text(), QStringLiteral("Daemon Stop"));
    const qsizetype passes = scripted_.LogLines().size();
    QTest::qWait(2500);
    EXPECT_EQ(scripted_.LogLines().size(), passes);
}

TEST_F(DaemonCloseTest, TheTrayTipTellsHowTheLastPassWent)
{
    MainFrame& frame = MakeFrame(true);
    StartTerminal();
    const QString saveDir = dir_.filePath(QStringLiteral("collect"));
    QDir().mkpath(saveDir);
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "a");
    settings_.daemon.fileEnabled = {1, 0, 1};
    settings_.daemon.fileName[0] = QStringLiteral("C:\\DATA\\A.TXT");
    settings_.daemon.fileName[2] = QStringLiteral("C:\\DATA\\MISSING.TXT");
    settings_.daemon.savePath = saveDir;
    settings_.daemon.intervalSeconds = 1;
    EXPECT_EQ(frame.Tray()->toolTip(), QStringLiteral("Quendrel"));

    frame.Execute(kCmdDaemonToggle);
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.Tray()->toolTip().count(QLatin1Char('\n')) == 2; }, 20000));
    const QStringList tip = frame.Tray()->toolTip().split(QLatin1Char('\n'));
    EXPECT_EQ(tip.at(0), QStringLiteral("Quendrel"));
    EXPECT_THAT(tip.at(1).toStdString(),
                ::testing::MatchesRegex(R"(At the clock [0-9:]{8},upload file: C:\\DATA\\A\.TXT complete\.)"));
    EXPECT_THAT(tip.at(2).toStdString(),
                ::testing::MatchesRegex(R"(At the clock [0-9:]{8},upload file:C:\\DATA\\MISSING\.TXT fail\. .+)"));

    // The menus reloaded in the interface language keep the pass in the tip.
    frame.SwitchToRemoteMode();
    EXPECT_EQ(frame.Tray()->toolTip().split(QLatin1Char('\n')).size(), 3);
    frame.Execute(kCmdDaemonToggle);
    EXPECT_TRUE(WaitIdle());
}

TEST_F(DaemonCloseTest, APassWithNoFileToFetchSaysSoInTheLog)
{
    MainFrame& frame = MakeFrame(true);
    StartTerminal();
    settings_.daemon.fileEnabled = {};
    settings_.daemon.intervalSeconds = 1;
    frame.Execute(kCmdDaemonToggle);
    ASSERT_TRUE(WaitIdle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted_.LogLines().isEmpty(); }, 20000));
    EXPECT_THAT(scripted_.LogLines().front().toStdString(),
                ::testing::MatchesRegex(R"(At the clock [0-9:]{8},the daemon had no file to fetch: .*)"));
    frame.Execute(kCmdDaemonToggle);
    EXPECT_TRUE(WaitIdle());
}

} // namespace
} // namespace quendrel::test
