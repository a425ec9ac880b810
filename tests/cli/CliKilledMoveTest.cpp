// A move killed at any moment (SIGKILL: no handler runs, no file is closed
// cleanly) leaves the collected records whole on at least one side: either
// the terminal still has its file, or the PC file holds all of it, and the
// PC file is never a mix of its old content and part of the new records.

#include "CliFixture.h"

#include <QThread>

#include <csignal>

namespace quendrel::test {
namespace {

const QString kTerminalFile = QStringLiteral("C:\\Data\\SCAN.TXT");

// A step of the move, seen from the terminal's side, and how long after it
// the kill comes.
struct KillPoint {
    const char* step;
    std::function<bool(const sim::TerminalStats&)> reached;
    int delayMs;
};

class CliKilledMove : public CliFixture {
public:
    // Records of a batch: numbered lines, so a cut one shows.
    static QByteArray Batch(char tag, int lines)
    {
        QByteArray b;
        for (int i = 0; i < lines; ++i)
            b += tag + QByteArray::number(i).rightJustified(6, '0') + " item 4006381333931 qty 12\r\n";
        return b;
    }
    // Starts the move, kills it at the point, and returns once it is gone.
    void KillAt(const KillPoint& point)
    {
        auto p = Start({QStringLiteral("get"), QStringLiteral("SCAN.TXT"), PcPath(QStringLiteral("in")),
                        QStringLiteral("--mode"), QStringLiteral("append"), QStringLiteral("--delete")});
        QElapsedTimer since;
        since.start();
        while (!point.reached(terminal->Stats()) && since.elapsed() < 60000 && p->state() != QProcess::NotRunning)
            QThread::usleep(200);
        if (point.delayMs > 0)
            QThread::msleep(static_cast<unsigned long>(point.delayMs));
        if (p->state() != QProcess::NotRunning)
            ::kill(static_cast<pid_t>(p->processId()), SIGKILL);
        p->waitForFinished(10000);
    }
};

TEST_F(CliKilledMove, EveryStepLeavesTheRecordsWholeOnOneSide)
{
    const QByteArray old = Batch('A', 20000); // about 780 KB on the PC already: the append copies it
    const QByteArray fresh = Batch('B', 400); // about 16 KB, some 30 blocks on the terminal
    const std::vector<KillPoint> points{
        {"connecting", [](const sim::TerminalStats& s) { return s.packetsReceived > 0; }, 0},
        {"asking for the file", [](const sim::TerminalStats& s) { return s.requestsByCode.count(3) > 0; }, 0},
        {"a third of the upload", [&](const sim::TerminalStats& s) { return s.bytesSent > fresh.size() / 3; }, 0},
        {"the last block", [&](const sim::TerminalStats& s) { return s.bytesSent >= fresh.size(); }, 0},
        {"writing the PC file", [](const sim::TerminalStats& s) { return s.uploadsSent > 0; }, 0},
        {"writing the PC file", [](const sim::TerminalStats& s) { return s.uploadsSent > 0; }, 2},
        {"writing the PC file", [](const sim::TerminalStats& s) { return s.uploadsSent > 0; }, 5},
        {"writing the PC file", [](const sim::TerminalStats& s) { return s.uploadsSent > 0; }, 10},
        {"writing the PC file", [](const sim::TerminalStats& s) { return s.uploadsSent > 0; }, 20},
        {"the delete", [](const sim::TerminalStats& s) { return s.requestsByCode.count(1) > 0; }, 0},
        {"after the delete", [](const sim::TerminalStats& s) { return s.requestsByCode.count(1) > 0; }, 50},
    };
    int terminalKept = 0, pcHasAll = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(std::string(point.step) + " +" + std::to_string(point.delayMs) + " ms");
        sim::TerminalConfig config;
        config.paceBaud = 115200; // a real line's pace, so the kill lands inside the upload
        StartTerminal(config);
        ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, fresh));
        PcFile(QStringLiteral("in/SCAN.TXT"), old);

        KillAt(point);
        terminal->Stop();

        const auto pc = Content(PcPath(QStringLiteral("in/SCAN.TXT")));
        ASSERT_TRUE(pc.has_value());
        const auto onTerminal = TerminalContent(kTerminalFile);
        // The PC file is the old one or the old one with the whole batch after it.
        EXPECT_TRUE(*pc == old || *pc == old + fresh) << pc->size() << " bytes";
        if (onTerminal) {
            EXPECT_EQ(*onTerminal, fresh);
            ++terminalKept;
        } else {
            EXPECT_EQ(*pc, old + fresh) << "the batch is on neither side";
        }
        if (*pc == old + fresh)
            ++pcHasAll;
    }
    // The points span the move: some kills came before the PC had the batch,
    // some after the terminal had forgotten it.
    EXPECT_GT(terminalKept, 0);
    EXPECT_GT(pcHasAll, 0);
    std::printf("killed %zu times: the terminal kept the batch %d times, the PC had it %d times\n", points.size(),
                terminalKept, pcHasAll);
}

} // namespace
} // namespace quendrel::test
