// The collection daemon with a fast clock against the simulated terminal: the
// interval and fixed-time schedules, the busy window's catch-up, failing files,
// and the guards that keep ticks from overlapping.

#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonTimer.h"

#include "base/Platform.h"
#include "maintenance/MaintenanceFixture.h"
#include "res/MessageIds.h"
#include "support/SteppedTimer.h"

using namespace quendrel;
using namespace quendrel::test;

namespace {

class CollectionDaemonTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        saveDir = PcPath(QStringLiteral("collect"));
        QDir().mkpath(saveDir);
        settings.daemon.savePath = saveDir;
        daemon.hooks.hideWindow = [this] { ++hidden; };
        daemon.hooks.menuTextChanged = [this](const QString& text) { menu = text; };
    }
    void Files(const std::vector<std::pair<QString, QByteArray>>& files)
    {
        for (std::size_t i = 0; i < files.size(); ++i) {
            settings.daemon.fileEnabled[i] = 1;
            settings.daemon.fileName[i] = files[i].first;
            if (!files[i].second.isNull())
                TerminalFile(files[i].first, files[i].second);
        }
    }
    // Seconds pass one by one, each with its tick.
    void RunSeconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.Advance(1000);
            timer.Fire();
        }
    }
    // Ticks until the log has `lines` lines; the number of ticks it took.
    int TicksUntilLogLines(int lines, int limit = 120)
    {
        for (int i = 1; i <= limit; ++i) {
            RunSeconds(1);
            if (prompts.LogLines().size() >= lines)
                return i;
        }
        return -1;
    }
    int EndPasses() const { return static_cast<int>(prompts.StatusTexts().count(QStringLiteral("End Pass"))); }
    QString Saved(const QString& name) const { return saveDir + QLatin1Char('/') + name; }
    // Connected first, so the start itself takes no time on the clock.
    void StartAt(std::int64_t now)
    {
        Connect();
        clock.SetNow(now);
        daemon.ToggleDaemon();
        ASSERT_EQ(daemon.daemonRunning, 1);
        prompts.Clear();
    }

    SteppedTimer timer;
    CollectionDaemon daemon{session, timer};
    QString saveDir;
    int hidden = 0;
    QString menu;
};

TEST_F(CollectionDaemonTest, IntervalPassesFetchEveryFileAndLogEachNewestOnTop)
{
    StartTerminal();
    Files({{QStringLiteral("C:\\DATA\\A.TXT"), "a1\r\na2\r\n"},
           {QStringLiteral("C:\\DATA\\B.TXT"), "b"},
           {QStringLiteral("C:\\DATA\\C.TXT"), "c"}});
    settings.daemon.intervalSeconds = 10;
    settings.addCarriageReturn = 0;
    daemon.ToggleDaemon();
    EXPECT_EQ(daemon.daemonRunning, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(menu, QStringLiteral("Daemon Stop"));
    prompts.Clear();

    RunSeconds(9);
    EXPECT_TRUE(prompts.LogLines().isEmpty());
    EXPECT_EQ(EndPasses(), 9);
    RunSeconds(1);
    // Added in file order, so the last file's line is the newest, on top of the log.
    const QStringList lines = prompts.LogLines();
    ASSERT_EQ(lines.size(), 3);
    const QStringList names{"A.TXT", "B.TXT", "C.TXT"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("At the clock 09:00:1"))) << lines[i].toStdString();
        // A.TXT lost its two CRs to the line-end option, and its line says so.
        const QString end = i == 0 ? QStringLiteral("  (line ends changed: 2 bytes left out)") : QString();
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(",upload file: C:\\DATA\\%1 complete.").arg(names[i]) + end))
            << lines[i].toStdString();
    }
    EXPECT_TRUE(prompts.StatusTexts().contains(QStringLiteral("Passing C:\\DATA\\B.TXT ......")));
    EXPECT_EQ(EndPasses(), 10);
    EXPECT_EQ(ReadPc(Saved(QStringLiteral("A.TXT"))), QByteArray("a1\na2\n"));
    EXPECT_EQ(ReadPc(Saved(QStringLiteral("C.TXT"))), QByteArray("c"));
    EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));

    // The next pass is a full interval after the end of this one.
    EXPECT_EQ(TicksUntilLogLines(6), 10);

    daemon.ToggleDaemon();
    EXPECT_EQ(daemon.daemonRunning, 0);
    EXPECT_EQ(menu, QStringLiteral("Daemon Start"));
    EXPECT_FALSE(daemon.TimerRunning());
}

TEST_F(CollectionDaemonTest, ATickedFixedTimeFiresEveryDayAndAnUntickedOneNever)
{
    StartTerminal();
    Files({{QStringLiteral("C:\\DATA\\SCAN.TXT"), "scan"}});
    settings.daemon.scheduleMode = 1;
    settings.daemon.fixTimeEnabled = {1, 0, 0};
    settings.daemon.fixTime[0] = LocalTime(1, 14, 0, 0); // set on an earlier day
    settings.daemon.fixTime[1] = LocalTime(10, 14, 0, 5);
    StartAt(LocalTime(10, 13, 59, 50));

    EXPECT_EQ(TicksUntilLogLines(1, 30), 10);
    EXPECT_TRUE(prompts.LogLines().front().startsWith(QStringLiteral("At the clock 14:00:0")));
    RunSeconds(20); // past the unticked 14:00:05
    EXPECT_EQ(prompts.LogLines().size(), 1);

    // The next day, at the same time.
    clock.SetNow(LocalTime(11, 13, 59, 57));
    EXPECT_EQ(TicksUntilLogLines(2, 30), 3);
}

TEST_F(CollectionDaemonTest, AFixedTimeInsideABusyWindowIsCaughtUpAtTheNextTick)
{
    StartTerminal();
    Files({{QStringLiteral("C:\\DATA\\SCAN.TXT"), "scan"}});
    settings.daemon.scheduleMode = 1;
    settings.daemon.fixTimeEnabled = {0, 0, 1};
    settings.daemon.fixTime[2] = LocalTime(10, 14, 0, 0);
    StartAt(LocalTime(10, 13, 59, 45));
    RunSeconds(5);

    // A long operation from 13:59:50 to 14:00:20: its ticks do nothing at all.
    session.EnterBusy();
    RunSeconds(30);
    EXPECT_EQ(EndPasses(), 5);
    EXPECT_TRUE(prompts.LogLines().isEmpty());
    session.LeaveBusy();
    EXPECT_EQ(daemon.missedFixedTime, 1);

    RunSeconds(1);
    EXPECT_EQ(prompts.LogLines().size(), 1);
    EXPECT_EQ(daemon.missedFixedTime, 0);
    RunSeconds(10);
    EXPECT_EQ(prompts.LogLines().size(), 1);
}

TEST_F(CollectionDaemonTest, AFailingFileIsLoggedAndThePassGoesOn)
{
    StartTerminal();
    Files({{QStringLiteral("C:\\DATA\\NONE.TXT"), QByteArray()}, // not on the terminal
           {QStringLiteral("C:\\DATA\\GOOD.TXT"), "good"},
           {QStringLiteral("C:\\DATA\\BLOCKED.TXT"), "blocked"},
           {QStringLiteral("C:\\DATA\\LAST.TXT"), "last"}});
    QDir().mkpath(Saved(QStringLiteral("BLOCKED.TXT"))); // a folder where the file should go
    settings.deleteAfterReceive = 1;
    settings.daemon.intervalSeconds = 10;
    daemon.ToggleDaemon();
    prompts.Clear();

    ASSERT_GT(TicksUntilLogLines(4, 12), 0);
    const QStringList lines = prompts.LogLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("upload file:C:\\DATA\\NONE.TXT fail.  "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("upload file: C:\\DATA\\GOOD.TXT complete.")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("upload file:C:\\DATA\\BLOCKED.TXT fail.  ")))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("upload file: C:\\DATA\\LAST.TXT complete.")));
    // Deleted on the terminal: exactly the files whose copies were written.
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\GOOD.TXT")));
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\LAST.TXT")));
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\BLOCKED.TXT")), QByteArray("blocked"));
    EXPECT_EQ(ReadPc(Saved(QStringLiteral("LAST.TXT"))), QByteArray("last"));
    EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));
    // The daemon goes on ticking.
    EXPECT_EQ(daemon.inTick, 0);
    EXPECT_EQ(daemon.daemonRunning, 1);
    const int ends = EndPasses();
    RunSeconds(1);
    EXPECT_EQ(EndPasses(), ends + 1);
}

TEST_F(CollectionDaemonTest, ATickDuringAPassDoesNothing)
{
    StartTerminal();
    Files({{QStringLiteral("C:\\DATA\\SCAN.TXT"), "scan"}});
    settings.daemon.intervalSeconds = 10;
    daemon.ToggleDaemon();
    prompts.Clear();
    // A window lets timer messages through while the link waits: one arrives mid-pass.
    int nested = 0;
    prompts.onStatus = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("Passing"))) {
            ++nested;
            daemon.OnDaemonTick();
        }
    };
    RunSeconds(10);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(prompts.LogLines().size(), 1);
    EXPECT_EQ(EndPasses(), 10);
}

TEST_F(CollectionDaemonTest, StartNeedsATerminalAndATimerStopNeedsNeither)
{
    StartTerminal();
    timer.startable = false;
    daemon.ToggleDaemon();
    EXPECT_EQ(daemon.daemonRunning, 0);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(menu, QStringLiteral("Daemon Start"));

    timer.startable = true;
    daemon.ToggleDaemon();
    ASSERT_EQ(daemon.daemonRunning, 1);
    // The cradle goes away: switching off still works, without a connect.
    session.link.reset();
    terminal->Stop();
    prompts.Clear();
    daemon.ToggleDaemon();
    EXPECT_EQ(daemon.daemonRunning, 0);
    EXPECT_FALSE(daemon.TimerRunning());
    EXPECT_TRUE(prompts.MessageIds().empty());
    // Starting again needs the connect, which fails now and changes nothing.
    daemon.ToggleDaemon();
    EXPECT_EQ(daemon.daemonRunning, 0);
    EXPECT_TRUE(prompts.Saw(msg::kConnectFail));
}

} // namespace
