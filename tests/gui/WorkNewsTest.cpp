// News of background work: a notification once for each daemon pass that
// fetched a file and each Defragment that ended while the window was away
// (hidden, or in project mode), none for passes that moved nothing or for work
// the user watched; project mode shows the newest log lines.

#include "GuiFixture.h"

#include "base/Clock.h"
#include "gui/CommandIds.h"
#include "gui/project/ProjectFrame.h"
#include "gui/remote/MessageView.h"
#include "support/SimTerminalFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace quendrel::test {
namespace {

using gui::MainFrame;
using namespace quendrel::gui;

class WorkNewsTest : public GuiFixture {
protected:
    void SetUp() override
    {
        notify_ = [this](const QString& title, const QString& text) { notices_.push_back({title, text}); };
    }
    void DaemonFile(const char* terminalPath, const QByteArray& content)
    {
        const QString save = dir_.filePath(QStringLiteral("collect"));
        QDir().mkpath(save);
        settings_.daemon.fileEnabled[0] = 1;
        settings_.daemon.fileName[0] = QString::fromLatin1(terminalPath);
        settings_.daemon.savePath = save;
        settings_.daemon.scheduleMode = 0;
        settings_.daemon.intervalSeconds = 1;
        WriteTerminalFile(*terminal_, settings_.daemon.fileName[0], content);
    }
    int Passes() const { return terminal_->Stats().exchangesDone; }

    std::vector<std::pair<QString, QString>> notices_;
};

TEST_F(WorkNewsTest, APassThatFetchedWhileHiddenIsToldOnceAndEmptyPassesStayQuiet)
{
    MainFrame& frame = MakeFrame(true);
    StartTerminal();
    DaemonFile("C:\\DATA\\A.TXT", "lines");
    frame.SwitchToRemoteMode();
    frame.show();
    frame.Execute(kCmdDaemonToggle);
    // The daemon puts the window away behind the tray icon, then fetches.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notices_.empty(); }, 15000));
    EXPECT_FALSE(frame.isVisible());
    ASSERT_EQ(notices_.size(), 1U);
    EXPECT_TRUE(notices_[0].second.contains(QStringLiteral("upload file: C:\\DATA\\A.TXT complete.")))
        << notices_[0].second.toStdString();

    // The file is gone from the terminal: once a pass under way has ended, the
    // passes that follow (each a log line of its failed fetch) tell nothing.
    QFile::remove(terminal_->HostPath(QStringLiteral("C:\\DATA\\A.TXT")));
    const auto lines = [&] { return frame.Log()->Lines().size(); };
    qsizetype seen = lines();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines() >= seen + 2; }, 30000));
    const std::size_t told = notices_.size();
    EXPECT_LE(told, 2U) << frame.Log()->Lines().join("\n").toStdString();
    EXPECT_TRUE(frame.Log()->Lines().first().contains(QStringLiteral("fail")));

    // Watched in remote mode, a pass that fetches is no news for the desktop.
    frame.ShowFromTray();
    WriteTerminalFile(*terminal_, QStringLiteral("C:\\DATA\\A.TXT"), "more");
    seen = lines();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return lines() > seen && frame.Log()->Lines().first().endsWith(QStringLiteral("complete.")); }, 30000));
    EXPECT_EQ(notices_.size(), told);
    frame.Execute(kCmdDaemonToggle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.DaemonOn(); }, 15000));
    ASSERT_TRUE(WaitIdle());
}

TEST_F(WorkNewsTest, ADefragmentThatEndsInProjectModeIsToldAndShownUnderTheForm)
{
    // The twelve seconds of the format pass at once; the bytes still travel.
    ManualClock clock(1767225600, 20);
    clock_ = &clock;
    sim::TerminalConfig config;
    config.firmwareLevel = 201;
    MainFrame& frame = MakeFrame();
    StartTerminal(config);
    WriteTerminalFile(*terminal_, QStringLiteral("D:\\Fonts\\BIG.FNT"), "font bytes");
    frame.SwitchToProjectMode();
    frame.show();
    scripted_.serialDialogAnswers = {true};
    frame.Execute(kCmdDefragD);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(notices_.size(), 1U);
    EXPECT_EQ(notices_[0].second, QStringLiteral("Disk D: is defragmented."));
    // Project mode has no log pane: its newest lines show under the form.
    EXPECT_TRUE(frame.Project()->RecentLog()->isVisible());
    EXPECT_EQ(frame.Project()->RecentLog()->text(), QStringLiteral("Disk D: is defragmented."));
    frame.hide();
}

} // namespace
} // namespace quendrel::test
