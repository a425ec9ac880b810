// What a move from the terminal leaves on both sides: quendrel-cli get and
// the daemon against the simulated terminal, each case checking the PC file
// and the terminal's file afterwards.

#include "CliFixture.h"
#include "cli/ExitStatus.h"

#include <QFile>

#include <unistd.h>

namespace quendrel::test {
namespace {

const QString kTerminalFile = QStringLiteral("C:\\Data\\SCAN.TXT");

class CliMoves : public CliFixture {};

struct GetCase {
    const char* name;
    std::function<void(sim::TerminalConfig&)> terminal;
    int exitCode;
    const char* saidOnStderr;
    bool terminalKeepsFile;
    friend void PrintTo(const GetCase& c, std::ostream* os) { *os << c.name; }
};

class CliGetMoves : public CliMoves, public ::testing::WithParamInterface<GetCase> {};

// get --delete with --mode append onto a file that holds an older batch.
TEST_P(CliGetMoves, KeepsTheCopyAndSaysWhatBecameOfTheDelete)
{
    const GetCase& c = GetParam();
    sim::TerminalConfig config;
    if (c.terminal)
        c.terminal(config);
    config.replyTimeoutMs = 1000;
    StartTerminal(config);
    ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, "batch 2\r\n"));
    PcFile(QStringLiteral("in/SCAN.TXT"), "batch 1\r\n");

    const CliRun r = Run(
        {QStringLiteral("get"), QStringLiteral("SCAN.TXT"), PcPath(QStringLiteral("in")), QStringLiteral("--delete")});
    EXPECT_EXIT_CODE(r, c.exitCode);
    EXPECT_TRUE(r.err.contains(QLatin1String(c.saidOnStderr))) << r.err.toStdString();
    // Whatever the terminal did with the delete, the PC holds both batches whole.
    EXPECT_EQ(Content(PcPath(QStringLiteral("in/SCAN.TXT"))), QByteArray("batch 1\r\nbatch 2\r\n"));
    EXPECT_EQ(TerminalContent(kTerminalFile).has_value(), c.terminalKeepsFile);
    // No half-built copy is left beside the file.
    EXPECT_EQ(QDir(PcPath(QStringLiteral("in"))).entryList(QDir::Files | QDir::Hidden), QStringList{"SCAN.TXT"});
}

INSTANTIATE_TEST_SUITE_P(Deletes, CliGetMoves,
                         ::testing::Values(GetCase{"Answered", nullptr, 0, "Data File upload complete.", false},
                                           GetCase{"Refused", [](sim::TerminalConfig& c) { c.forcedReply[1] = 10; }, 1,
                                                   "Delete C:\\Data\\SCAN.TXT Fail!!", true},
                                           GetCase{"NeverAnswered",
                                                   [](sim::TerminalConfig& c) { c.ignoreDeletes = true; },
                                                   cli::kExitNoAnswer, "Delete C:\\Data\\SCAN.TXT Fail!!", true}),
                         [](const ::testing::TestParamInfo<GetCase>& p) { return std::string(p.param.name); });

TEST_F(CliMoves, ASymbolicLinkAtTheDestinationIsNotFollowed)
{
    StartTerminal();
    ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, "records\r\n"));
    const QString outside = PcFile(QStringLiteral("outside/keep.txt"), "not yours");
    QDir().mkpath(PcPath(QStringLiteral("in")));
    ASSERT_TRUE(QFile::link(outside, PcPath(QStringLiteral("in/SCAN.TXT"))));

    for (const char* mode : {"append", "overwrite"}) {
        const CliRun r = Run({QStringLiteral("get"), QStringLiteral("SCAN.TXT"), PcPath(QStringLiteral("in")),
                              QStringLiteral("--mode"), QLatin1String(mode), QStringLiteral("--delete")});
        // The PC side refused to write through the link: a local failure.
        EXPECT_EXIT_CODE(r, cli::kExitLocalIo);
        EXPECT_TRUE(r.err.contains(QLatin1String("is a symbolic link"))) << r.err.toStdString();
        EXPECT_EQ(Content(outside), QByteArray("not yours")) << mode;
        EXPECT_TRUE(QFileInfo(PcPath(QStringLiteral("in/SCAN.TXT"))).isSymLink()) << mode;
        EXPECT_EQ(TerminalContent(kTerminalFile), QByteArray("records\r\n")) << mode;
    }
}

// Under cron there is no runtime folder: the private folder goes to the
// temporary folder, quietly, and is gone afterwards.
TEST_F(CliMoves, WithoutARuntimeFolderThePrivateFolderIsMadeElsewhereWithoutAWarning)
{
    StartTerminal();
    ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, "records\r\n"));
    QTemporaryDir tmp;
    QDir().mkpath(PcPath(QStringLiteral("in")));
    changeEnvironment = [&tmp](QProcessEnvironment& env) {
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
    };
    const CliRun r = Run({QStringLiteral("get"), QStringLiteral("SCAN.TXT"), PcPath(QStringLiteral("in"))});
    EXPECT_EXIT_CODE(r, 0);
    EXPECT_EQ(r.err, QStringLiteral("Data File upload complete.\n"));
    EXPECT_EQ(Content(PcPath(QStringLiteral("in/SCAN.TXT"))), QByteArray("records\r\n"));
    EXPECT_TRUE(QDir(tmp.path()).isEmpty());
}

// The daemon with delete-after: every batch it took off the terminal stays on
// the PC, pass after pass, and a second daemon on the same save folder adds its
// own batches instead of replacing them.
class CliDaemonBatches : public CliMoves {
public:
    void SetUpDaemon(int deleteAfter)
    {
        QDir().mkpath(PcPath(QStringLiteral("save")));
        StoreSettings([&](AppSettings& s) {
            s.deleteAfterReceive = deleteAfter;
            s.daemon.fileEnabled[0] = 1;
            s.daemon.fileName[0] = kTerminalFile;
            s.daemon.savePath = PcPath(QStringLiteral("save"));
        });
    }
    QString Saved() const { return PcPath(QStringLiteral("save/SCAN.TXT")); }
};

TEST_F(CliDaemonBatches, WithDeleteAfterEveryPassAppendsItsBatch)
{
    StartTerminal();
    SetUpDaemon(1);
    for (const char* batch : {"1a\r\n1b\r\n", "2a\r\n"}) {
        ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, batch));
        const CliRun r = Run({QStringLiteral("daemon"), QStringLiteral("--once")});
        EXPECT_EXIT_CODE(r, 0);
        EXPECT_FALSE(TerminalContent(kTerminalFile).has_value());
    }
    EXPECT_EQ(Content(Saved()), QByteArray("1a\r\n1b\r\n2a\r\n"));

    // A delete the terminal refuses: the batch is kept once, the pass fails and says so.
    ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, "3a\r\n"));
    sim::TerminalConfig refusing = terminal->Config();
    refusing.forcedReply[1] = 10;
    terminal->SetConfig(refusing);
    const CliRun r = Run({QStringLiteral("daemon"), QStringLiteral("--once")});
    EXPECT_EXIT_CODE(r, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("Delete C:\\Data\\SCAN.TXT Fail!!"))) << r.err.toStdString();
    EXPECT_EQ(Content(Saved()), QByteArray("1a\r\n1b\r\n2a\r\n3a\r\n"));
    EXPECT_EQ(TerminalContent(kTerminalFile), QByteArray("3a\r\n"));
}

TEST_F(CliDaemonBatches, WithoutDeleteAfterEachPassReplacesTheCopy)
{
    StartTerminal();
    SetUpDaemon(0);
    for (const char* batch : {"old\r\n", "new\r\n"}) {
        ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, batch));
        EXPECT_EXIT_CODE(Run({QStringLiteral("daemon"), QStringLiteral("--once")}), 0);
        EXPECT_EQ(TerminalContent(kTerminalFile), QByteArray(batch));
    }
    EXPECT_EQ(Content(Saved()), QByteArray("new\r\n"));
}

TEST_F(CliDaemonBatches, TwoCradlesOnOneSaveFolderKeepEachOthersBatches)
{
    StartTerminal();
    SetUpDaemon(1);
    QTemporaryDir secondRoot;
    sim::TerminalConfig secondConfig;
    secondConfig.rootDir = secondRoot.path();
    sim::SimulatedTerminal second(secondConfig);
    ASSERT_TRUE(second.Start());
    const QString secondHost = second.HostPath(kTerminalFile);
    QDir().mkpath(QFileInfo(secondHost).path());

    // Rounds of both daemons at once, each cradle with a batch of its own.
    QByteArray expectedFirst, expectedSecond;
    for (int round = 0; round < 4; ++round) {
        const QByteArray a = QByteArray("first ") + QByteArray::number(round) + "\r\n";
        const QByteArray b = QByteArray("second ") + QByteArray::number(round) + "\r\n";
        ASSERT_NO_FATAL_FAILURE(TerminalFile(kTerminalFile, a));
        QFile f(secondHost);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        f.close();
        QElapsedTimer since;
        since.start();
        auto one = Start({QStringLiteral("daemon"), QStringLiteral("--once")});
        auto two =
            Start({QStringLiteral("--port"), second.DevicePath(), QStringLiteral("daemon"), QStringLiteral("--once")});
        const CliRun first = Finish(*one, since, 60000);
        const CliRun other = Finish(*two, since, 60000);
        EXPECT_EXIT_CODE(first, 0);
        EXPECT_EXIT_CODE(other, 0);
        expectedFirst += a;
        expectedSecond += b;
    }
    second.Stop();
    // Each cradle's batches are all there, in their order, whichever came first.
    const QByteArray saved = Content(Saved()).value_or(QByteArray());
    QByteArray onlyFirst, onlySecond;
    for (const QByteArray& line : saved.split('\n')) {
        if (line.startsWith("first"))
            onlyFirst += line + '\n';
        else if (line.startsWith("second"))
            onlySecond += line + '\n';
    }
    EXPECT_EQ(onlyFirst, expectedFirst);
    EXPECT_EQ(onlySecond, expectedSecond);
    EXPECT_EQ(saved.size(), expectedFirst.size() + expectedSecond.size());
}

} // namespace
} // namespace quendrel::test
