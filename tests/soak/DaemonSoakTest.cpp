// The collection daemon through a long simulated day whose line fails now and
// then (silence, heavy corruption, a pulled line). Every pass ends, each file
// of each pass is exactly one log line (a failure too), the line recovers by
// itself, and the heap does not grow from hour to hour.
//
// The short run (CI) is one day with a pass every ten minutes;
// QUENDREL_SOAK_DAYS=N runs N days with a pass every minute.

#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonTimer.h"
#include "res/MessageIds.h"
#include "res/Strings.h"
#include "soak/SoakStage.h"
#include "support/SteppedTimer.h"

#include <QDir>
#include <QFileInfo>

#include <malloc.h>

#include <iostream>

namespace quendrel::test {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapIsMeasurable = false; // the sanitizer's own allocator keeps freed memory aside
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapIsMeasurable = false;
#else
constexpr bool kHeapIsMeasurable = true;
#endif
#else
constexpr bool kHeapIsMeasurable = true;
#endif

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

class DaemonSoak : public SoakStage {
protected:
    // A new terminal on the same disks, as after the cable was plugged back in;
    // the daemon's link finds it by itself at its next probe.
    void ReplugTerminal()
    {
        terminal->Stop();
        sim::TerminalConfig config = QuickTerminal();
        config.rootDir = terminal->RootDir();
        terminal = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal->Start(&error)) << error.toStdString();
        settings.serialDevice = terminal->DevicePath();
    }
    void PutTerminalFile(const QString& terminalPath, const QByteArray& content)
    {
        const QString host = terminal->HostPath(terminalPath);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(host).path()) && WriteFile(host, content));
    }

    SteppedTimer timer;
    CollectionDaemon daemon{session, timer};
};

TEST_F(DaemonSoak, ALongDayWithAFailingLine)
{
    const long days = std::max(1L, EnvNumber("QUENDREL_SOAK_DAYS", 1));
    const int interval = days > 1 || EnvNumber("QUENDREL_SOAK_DAYS", 0) > 0 ? 60 : 600;
    const QStringList files{QStringLiteral("C:\\DATA\\A.TXT"), QStringLiteral("C:\\DATA\\B.TXT"),
                            QStringLiteral("C:\\DATA\\C.TXT")};
    const QList<qsizetype> sizes{100, 2048, 20000};
    for (int i = 0; i < files.size(); ++i) {
        settings.daemon.fileEnabled[static_cast<std::size_t>(i)] = 1;
        settings.daemon.fileName[static_cast<std::size_t>(i)] = files[i];
        ASSERT_NO_FATAL_FAILURE(PutTerminalFile(files[i], SeededContent(static_cast<int>(sizes[i]), 7u + i)));
    }
    QTemporaryDir save;
    ASSERT_TRUE(save.isValid());
    settings.daemon.savePath = save.path();
    settings.daemon.scheduleMode = 0;
    settings.daemon.intervalSeconds = interval;
    settings.deleteAfterReceive = 0;
    daemon.ToggleDaemon();
    ASSERT_EQ(daemon.daemonRunning, 1);
    prompts.Clear();

    // A failed fetch's line ends as 61289 ends after the file name.
    const QString failEnd =
        StrF(msg::kFetchFailed, {QStringLiteral("|"), QStringLiteral("|")}).section(QLatin1Char('|'), -1);
    long passes = 0, lines = 0, failures = 0, faultedPasses = 0, messages = 0;
    std::size_t heapAfterFirstHour = 0, heapPeak = 0;
    const long seconds = days * 86400;
    for (long s = 1; s <= seconds; ++s) {
        // Now and then the line fails during the pass that is due next.
        const bool passDue = clock.Now() + 1 - daemon.lastFetchTime >= interval;
        int fault = -1;
        if (passDue && passes % 24 == 10) {
            fault = static_cast<int>(faultedPasses++ % 3);
            sim::FaultPlan plan;
            plan.seed = static_cast<std::uint32_t>(passes);
            if (fault == 0)
                plan.silentAfterBytes = 100;
            else if (fault == 1)
                plan.corruptRate = 0.02;
            else
                plan.pullLineAfterBytes = 60;
            plan.side = sim::FaultSide::Both;
            SetFaults(plan);
        }
        const qsizetype before = prompts.Log().size();
        clock.Advance(1000);
        timer.Fire();
        ASSERT_EQ(daemon.inTick, 0) << "a pass did not end";
        ASSERT_EQ(session.busyWindow.busy, 0);
        const QStringList& log = prompts.Log();
        if (log.size() != before) {
            ++passes;
            // One line for each file of the pass, whatever became of it.
            ASSERT_EQ(log.size() - before, files.size()) << "pass " << passes;
            for (qsizetype i = before; i < log.size(); ++i)
                failures += log[i].endsWith(failEnd) ? 1 : 0;
        }
        if (fault >= 0) {
            SetFaults({});
            if (fault == 2 || terminal->Stats().lineClosed) {
                ASSERT_NO_FATAL_FAILURE(ReplugTerminal());
            }
        }
        // Every hour the recorded dialogue is tallied and dropped, so only the
        // program's own memory is measured.
        if (s % 3600 == 0) {
            lines += prompts.Log().size();
            messages += static_cast<long>(prompts.MessageIds().size());
            prompts.ClearLog();
            prompts.Clear();
            const std::size_t heap = HeapInUse();
            if (s == 3600)
                heapAfterFirstHour = heap;
            heapPeak = std::max(heapPeak, heap);
        }
    }
    std::cout << "daemon soak: " << days << " day(s), " << passes << " passes, " << lines << " log lines, " << failures
              << " failed fetches in " << faultedPasses << " faulted passes, " << messages << " messages; heap ";
    if (kHeapIsMeasurable)
        std::cout << heapAfterFirstHour / 1024 << " KiB after the first hour, peak " << heapPeak / 1024 << " KiB";
    else
        std::cout << "not measured under the address sanitizer";
    std::cout << std::endl;
    EXPECT_EQ(passes, seconds / interval) << "a due pass was skipped";
    EXPECT_EQ(lines, passes * files.size());
    EXPECT_GT(failures, 0) << "the faults never made a fetch fail";
    // Nobody sits at an unattended daemon: a failure is a log line, never a message box.
    EXPECT_EQ(messages, 0);
    EXPECT_LT(failures, static_cast<long>(faultedPasses + 1) * files.size() * 2)
        << "the line did not recover after a fault";
    // The day's last pass had a clean line: every file arrived whole.
    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ(ReadFile(QDir(save.path()).filePath(QFileInfo(QString(files[i]).replace('\\', '/')).fileName())),
                  SeededContent(static_cast<int>(sizes[i]), 7u + static_cast<std::uint32_t>(i)));
    if (kHeapIsMeasurable) {
        EXPECT_LT(heapPeak, heapAfterFirstHour + 4 * 1024 * 1024) << "the heap grew during the day";
    }
}

} // namespace
} // namespace quendrel::test
