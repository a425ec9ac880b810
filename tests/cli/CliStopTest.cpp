// How quendrel-cli ends when it is told to, or cannot go on: a stop signal in
// the middle of a transfer, a port another instance holds, a disk that fills
// up. Each run is timed, and leaves no temporary file and no private folder.

#include "cli/CliFixture.h"
#include "cli/ExitStatus.h"

#include <QDirIterator>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace quendrel::test {
namespace {

// How long a stopped command may take to end, counted from the signal.
constexpr qint64 kStopBoundMs = 2000;

class CliStop : public CliFixture {
public:
    // A terminal on a line of real speed, with a file that takes it long to
    // send: about 30 s for the default size.
    void StartSlowTerminal(int fileBytes = 300 * 1024)
    {
        sim::TerminalConfig config;
        config.paceBaud = 115200;
        ASSERT_NO_FATAL_FAILURE(StartTerminal(config));
        ASSERT_NO_FATAL_FAILURE(TerminalFile(QStringLiteral("C:\\DATA\\BIG.DAT"), QByteArray(fileBytes, 'x')));
    }
    // Waits until some run's temporary transfer file exists and has grown.
    bool WaitForTemporaryFile(int timeoutMs) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            QDirIterator it(RuntimeDir(), {QStringLiteral("QNDXFR.tmp")}, QDir::Files, QDirIterator::Subdirectories);
            if (it.hasNext() && QFileInfo(it.next()).size() > 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    bool WaitForRequests(int count, int timeoutMs) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            int n = 0;
            for (const auto& [code, times] : terminal->Stats().requestsByCode)
                n += times;
            if (n >= count)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    // Sends the signal and waits for the end; ms counts from the signal.
    static CliRun StopWith(QProcess& p, int signal)
    {
        QElapsedTimer since;
        since.start();
        ::kill(static_cast<pid_t>(p.processId()), signal);
        return Finish(p, since, 30000);
    }
};

class CliSignal : public CliStop, public ::testing::WithParamInterface<int> {};

TEST_P(CliSignal, DuringGetEndsAtOnceAndLeavesNoTemporaryFile)
{
    const int signal = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSlowTerminal());
    const QString dest = PcFile(QStringLiteral("in/BIG.DAT"), "yesterday's data");
    auto get = Start({QStringLiteral("get"), QStringLiteral("BIG.DAT"), PcPath(QStringLiteral("in")),
                      QStringLiteral("--mode"), QStringLiteral("overwrite"), QStringLiteral("--delete")});
    ASSERT_TRUE(WaitForTemporaryFile(20000)) << "the transfer never began";

    const CliRun r = StopWith(*get, signal);
    EXPECT_EXIT_CODE(r, cli::kExitSignalBase + signal);
    EXPECT_LE(r.ms, kStopBoundMs);
    EXPECT_TRUE(r.err.contains(QStringLiteral("stopped by SIG%1").arg(QLatin1String(sigabbrev_np(signal)))))
        << r.err.toStdString();
    // The old file or the complete new one: here the old one, untouched.
    EXPECT_EQ(Content(dest), QByteArray("yesterday's data"));
    EXPECT_TRUE(TerminalContent(QStringLiteral("C:\\DATA\\BIG.DAT")).has_value());
    EXPECT_TRUE(RuntimeLeftovers().isEmpty()) << RuntimeLeftovers().join(QLatin1Char(' ')).toStdString();
    std::printf("%s ended the get %lld ms after the signal\n", sigabbrev_np(signal), static_cast<long long>(r.ms));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& p) { return std::string(sigabbrev_np(p.param)); });

// Any command, stopped in the middle of its exchange: a transfer under way in
// either direction, or a terminal that only ever answers "wait".
struct StopCase {
    const char* name;
    int signal;
    std::function<void(CliStop&)> setUp; // starts the terminal, makes the files
    std::function<QStringList(CliStop&)> command;
    std::function<bool(CliStop&)> underWay; // true once the exchange to stop has begun
    std::function<void(CliStop&)> after;    // the files on both sides
};

void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

bool Eventually(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        if (condition())
            return true;
        QThread::msleep(20);
    }
    return false;
}

std::vector<StopCase> StopCases()
{
    const auto slowPut = [](CliStop& t) {
        sim::TerminalConfig config;
        config.paceBaud = 115200;
        ASSERT_NO_FATAL_FAILURE(t.StartTerminal(config));
        t.PcFile(QStringLiteral("BIG.DAT"), QByteArray(300 * 1024, 'p'));
    };
    const auto endlessWaits = [](CliStop& t) {
        sim::TerminalConfig config;
        config.waitForever = true;
        ASSERT_NO_FATAL_FAILURE(t.StartTerminal(config));
        t.PcFile(QStringLiteral("BIG.DAT"), "small");
    };
    const auto put = [](CliStop& t) {
        return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("BIG.DAT")), QStringLiteral("c:\\data")};
    };
    const auto sending = [](CliStop& t) {
        return Eventually([&] { return t.terminal->Stats().bytesReceived > 20000; }, 20000);
    };
    const auto requested = [](CliStop& t) { return t.WaitForRequests(1, 20000); };
    const auto nothingStored = [](CliStop& t) {
        EXPECT_FALSE(t.TerminalContent(QStringLiteral("C:\\DATA\\BIG.DAT")).has_value());
        EXPECT_EQ(t.terminal->Stats().downloadsStored, 0);
    };
    return {
        {"PutSendingTERM", SIGTERM, slowPut, put, sending, nothingStored},
        {"PutSendingINT", SIGINT, slowPut, put, sending, nothingStored},
        {"PutInEndlessWaitsTERM", SIGTERM, endlessWaits, put, requested, nothingStored},
        {"LsInEndlessWaitsINT", SIGINT, endlessWaits,
         [](CliStop&) {
             return QStringList{QStringLiteral("ls"), QStringLiteral("C:\\DATA")};
         },
         requested, nullptr},
    };
}

class CliStopAny : public CliStop, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CliStopAny, EndsWithinTwoSecondsOfTheSignalAndLeavesNothingBehind)
{
    const StopCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(c.setUp(*this));
    auto run = Start(c.command(*this));
    ASSERT_TRUE(c.underWay(*this)) << "the exchange never began";

    const CliRun r = StopWith(*run, c.signal);
    EXPECT_EXIT_CODE(r, cli::kExitSignalBase + c.signal);
    EXPECT_LE(r.ms, kStopBoundMs);
    EXPECT_TRUE(r.err.contains(QStringLiteral("stopped by SIG%1").arg(QLatin1String(sigabbrev_np(c.signal)))))
        << r.err.toStdString();
    EXPECT_TRUE(RuntimeLeftovers().isEmpty()) << RuntimeLeftovers().join(QLatin1Char(' ')).toStdString();
    if (c.after)
        c.after(*this);
    std::printf("%s: ended %lld ms after the signal\n", c.name, static_cast<long long>(r.ms));
}

INSTANTIATE_TEST_SUITE_P(Commands, CliStopAny, ::testing::ValuesIn(StopCases()),
                         [](const ::testing::TestParamInfo<StopCase>& p) { return std::string(p.param.name); });

TEST_F(CliStop, TheDaemonStopsDuringEndlessWaitRepliesWithinTwoSeconds)
{
    sim::TerminalConfig config;
    config.waitForever = true;
    ASSERT_NO_FATAL_FAILURE(StartTerminal(config));
    ASSERT_NO_FATAL_FAILURE(TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "sales"));
    QDir().mkpath(PcPath(QStringLiteral("save")));
    StoreSettings([&](AppSettings& s) {
        s.daemon.scheduleMode = 0;
        s.daemon.intervalSeconds = 1;
        s.daemon.fileEnabled[0] = 1;
        s.daemon.fileName[0] = QStringLiteral("C:\\DATA\\SALES.TXT");
        s.daemon.savePath = PcPath(QStringLiteral("save"));
    });
    auto daemon = Start({QStringLiteral("daemon")});
    // The fetch's request is under way and answered only with waits.
    ASSERT_TRUE(WaitForRequests(1, 20000));
    QThread::msleep(500);

    const CliRun r = StopWith(*daemon, SIGTERM);
    EXPECT_EXIT_CODE(r, 0);
    EXPECT_LE(r.ms, kStopBoundMs);
    EXPECT_TRUE(r.err.contains(QLatin1String("stopped by SIGTERM"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(PcPath(QStringLiteral("save/SALES.TXT"))));
    EXPECT_TRUE(RuntimeLeftovers().isEmpty()) << RuntimeLeftovers().join(QLatin1Char(' ')).toStdString();
    std::printf("the daemon ended %lld ms after SIGTERM\n", static_cast<long long>(r.ms));
}

TEST_F(CliStop, ASecondInstanceOnThePortIsRefusedAtOnceAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(StartSlowTerminal(60 * 1024));
    auto first = Start({QStringLiteral("get"), QStringLiteral("BIG.DAT"), PcPath(QString())});
    ASSERT_TRUE(WaitForTemporaryFile(20000));

    const CliRun second = Run({QStringLiteral("status")});
    EXPECT_EXIT_CODE(second, cli::kExitNoAnswer);
    EXPECT_LE(second.ms, 1500);
    EXPECT_TRUE(second.err.contains(QStringLiteral("Connnet Fail...\nThe port %1 is in use by another program "
                                                   "(quendrel-cli, process %2)")
                                        .arg(terminal->DevicePath())
                                        .arg(first->processId())))
        << second.err.toStdString();
    // The second instance never spoke on the line: the first one's transfer goes on.
    EXPECT_EQ(terminal->Stats().requestsByCode[5], 0);
    QElapsedTimer since;
    since.start();
    const CliRun done = Finish(*first, since, 120000);
    EXPECT_EXIT_CODE(done, 0);
    EXPECT_EQ(Content(PcPath(QStringLiteral("BIG.DAT"))), QByteArray(60 * 1024, 'x'));
}

TEST_F(CliStop, ALockFileOfAProcessThatIsGoneIsTakenOver)
{
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    QString name = terminal->DevicePath().mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString lock = QStringLiteral("/var/lock/LCK..") + name;
    if (!QFileInfo(QStringLiteral("/var/lock")).isWritable())
        GTEST_SKIP() << "no lock folder to write to";
    // A process id that cannot exist (above the kernel's limit).
    QFile stale(lock);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("99999999\nquendrel-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    const CliRun r = Run({QStringLiteral("status")});
    EXPECT_EXIT_CODE(r, 0);
    EXPECT_FALSE(QFile::exists(lock));
}

// A disk that fills up during a get: the destination's, or the one of the
// private folder where the transfer lands first. The small disk is a 64 KiB
// tmpfs mounted in a mount namespace of the run's own (unshare), so nothing
// outside the test sees it; the script records what the run left on it.
struct FullDisk {
    const char* name;
    bool temporaryFolder; // the private folder's disk is the full one
    const char* message;  // names the file that could not be written
};

void PrintTo(const FullDisk& c, std::ostream* os)
{
    *os << c.name;
}

class CliFullDisk : public CliStop, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(CliFullDisk, SaysTheDiskIsFullAndKeepsTheOldFile)
{
    const FullDisk& c = GetParam();
    if (QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")}) != 0)
        GTEST_SKIP() << "no mount namespaces here (unshare -rm)";
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    ASSERT_NO_FATAL_FAILURE(TerminalFile(QStringLiteral("C:\\DATA\\BIG.DAT"), QByteArray(200 * 1024, 'x')));
    const QString small = PcPath(QStringLiteral("small"));
    QDir().mkpath(small);
    const QString mountOn = c.temporaryFolder ? RuntimeDir() : small;
    const QString record = PcPath(QStringLiteral("after"));
    // The old file lives on the small disk when that is the destination's.
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=64k,mode=0700 tmpfs \"$0\" || exit 99; d=\"$1\"; shift; printf old > "
                       "\"$d/BIG.DAT\"; "
                       "\"$@\"; rc=$?; cat \"$d/BIG.DAT\" > \"%1.dest\"; ls -A \"%2\" > \"%1.left\"; exit $rc")
            .arg(record, RuntimeDir());
    const QString destFolder = c.temporaryFolder ? PcPath(QStringLiteral("in")) : small;
    QDir().mkpath(destFolder);
    const CliRun r = Run({QStringLiteral("get"), QStringLiteral("BIG.DAT"), destFolder, QStringLiteral("--mode"),
                          QStringLiteral("overwrite")},
                         60000,
                         {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                          script, mountOn, destFolder});
    ASSERT_NE(r.exitCode, 99) << "the small disk could not be mounted";
    EXPECT_EXIT_CODE(r, cli::kExitLocalIo);
    EXPECT_TRUE(r.err.contains(QLatin1String("File upload fail.\n"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String(c.message))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String("(the disk is full)"))) << r.err.toStdString();
    EXPECT_EQ(Content(record + QStringLiteral(".dest")), QByteArray("old"));
    EXPECT_EQ(Content(record + QStringLiteral(".left")), QByteArray()) << "left behind on the small disk";
    EXPECT_TRUE(RuntimeLeftovers().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Disks, CliFullDisk,
                         ::testing::Values(FullDisk{"Destination", false, "small/BIG.DAT: "},
                                           FullDisk{"TemporaryFolder", true, "/QNDXFR.tmp: "}),
                         [](const ::testing::TestParamInfo<FullDisk>& p) { return std::string(p.param.name); });

} // namespace
} // namespace quendrel::test
