// The packets quendrel-cli puts on the line, compared byte for byte with a
// recorded trace. Reshaping the code above the link must not change a single
// packet: every command of a working day runs with --trace against the
// simulated terminal, and the trace lines, time stamps cut off, must equal
// tests/cli/traces/day.trace. Set QUENDREL_RECORD_TRACES=1 to record it anew
// after a deliberate change on the wire.

#include "sim/SimulatedTerminal.h"
#include "support/SimTerminalFiles.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <sys/time.h>

namespace quendrel {
namespace {

// Every file carries this date, so the headers and listings are the same on each run.
const QDateTime kFileDate(QDate(2010, 4, 15), QTime(11, 19, 28), QTimeZone::utc());

class CliTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(disks_.isValid() && pc_.isValid());
        QDir().mkpath(pc_.filePath(QStringLiteral("companion/Data")));
        sim::TerminalConfig config;
        config.rootDir = disks_.path();
        config.traceFile = qEnvironmentVariable("SIMTRACE");
        terminal_ = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminal_->Start(&error)) << error.toStdString();
    }
    void TearDown() override { terminal_->Stop(); }

    QString PcFile(const QString& name, const QByteArray& content)
    {
        const QString path = test::WritePcFile(QDir(pc_.path()), name, content);
        Date(path);
        return path;
    }
    void TerminalFile(const QString& terminalPath, const QByteArray& content)
    {
        test::WriteTerminalFile(*terminal_, terminalPath, content);
        Date(terminal_->HostPath(terminalPath));
    }
    static void Date(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(kFileDate, QFileDevice::FileModificationTime));
    }
    QString PcPath(const QString& name) const { return pc_.filePath(name); }
    // The terminal creates folders as files arrive; their dates are the day's too.
    void DateTerminalFolders()
    {
        const timeval stamp{kFileDate.toSecsSinceEpoch(), 0};
        const timeval times[2] = {stamp, stamp};
        QDirIterator it(disks_.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            ASSERT_EQ(::utimes(QFile::encodeName(it.next()).constData(), times), 0);
    }

    // Runs one command and appends its trace lines, under a heading that names
    // the command without this run's temporary paths.
    void Run(const QString& heading, const QStringList& args)
    {
        DateTerminalFolders();
        QStringList all{QStringLiteral("--profile"),   pc_.filePath(QStringLiteral("profile.ini")),
                        QStringLiteral("--companion"), pc_.filePath(QStringLiteral("companion")),
                        QStringLiteral("--port"),      terminal_->DevicePath(),
                        QStringLiteral("--trace")};
        all += args;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(QUENDREL_CLI_PATH), all);
        ASSERT_TRUE(p.waitForFinished(60000)) << heading.toStdString();
        trace_ += "== " + heading.toUtf8() + " (exit " + QByteArray::number(p.exitCode()) + ")\n";
        // A trace line starts with its time stamp; everything else is a message.
        // Only packets are compared: how many time-outs a silent wait logs depends
        // on where the whole seconds fall.
        static const QRegularExpression packet(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d ((PC>|<PDT) .*)$"));
        for (const QByteArray& line : p.readAllStandardError().split('\n')) {
            const QRegularExpressionMatch m = packet.match(QString::fromUtf8(line));
            if (m.hasMatch())
                trace_ += m.captured(1).toUtf8() + '\n';
        }
    }

    void CompareWithRecording()
    {
        const QString path = QStringLiteral(QUENDREL_TRACE_DIR "/day.trace");
        if (qEnvironmentVariableIntValue("QUENDREL_RECORD_TRACES") == 1) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(trace_);
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray recorded = in.readAll();
        // Compared line by line so a difference names the first packet that changed.
        const QList<QByteArray> want = recorded.split('\n');
        const QList<QByteArray> got = trace_.split('\n');
        for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
            ASSERT_EQ(got[i].toStdString(), want[i].toStdString()) << "line " << i + 1;
        EXPECT_EQ(got.size(), want.size());
    }

    std::unique_ptr<sim::SimulatedTerminal> terminal_;
    QByteArray trace_;

private:
    QTemporaryDir disks_;
    QTemporaryDir pc_;
};

TEST_F(CliTrace, AWorkingDayPutsTheRecordedPacketsOnTheLine)
{
    const QString program = PcFile(QStringLiteral("apps/STOCK.TZP"), "program bytes");
    const QString data = PcFile(QStringLiteral("apps/D1.TXT"), "new data\r\n");
    const QString lookup = PcFile(QStringLiteral("apps/PRICES.LKP"), QByteArray(1200, 'p'));
    const QString project = PcFile(
        QStringLiteral("stock.ini"),
        ("[Project]\r\nProgram=" + program + "\r\nDataFile1=" + data + "\r\nLookupFile1=" + lookup + "\r\n").toUtf8());
    const QString a = PcFile(QStringLiteral("A.TXT"), QByteArray(600, 'a'));
    const QString kernel = PcFile(QStringLiteral("KERNEL.bin"), QByteArray(16, '\x5a'));
    PcFile(QStringLiteral("companion/DP/SST_RW.tzp"), "flash writer");
    TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "1;2;3\r\n4;5;6\r\n");
    TerminalFile(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), "1\r\n2\r\n");
    QDir().mkpath(PcPath(QStringLiteral("in")));

    Run(QStringLiteral("status"), {QStringLiteral("status")});
    Run(QStringLiteral("cradle-version"), {QStringLiteral("cradle-version")});
    Run(QStringLiteral("ls PDT"), {QStringLiteral("ls"), QStringLiteral("PDT")});
    Run(QStringLiteral("ls C:\\DATA"), {QStringLiteral("ls"), QStringLiteral("C:\\DATA")});
    Run(QStringLiteral("send stock.ini"), {QStringLiteral("send"), project});
    Run(QStringLiteral("send stock.ini (declined overwrite)"), {QStringLiteral("send"), project});
    Run(QStringLiteral("--yes send stock.ini"), {QStringLiteral("--yes"), QStringLiteral("send"), project});
    Run(QStringLiteral("put A.TXT D:\\LOOKUP"), {QStringLiteral("put"), a, QStringLiteral("D:\\LOOKUP")});
    Run(QStringLiteral("put A.TXT C:\\"), {QStringLiteral("put"), a, QStringLiteral("C:\\")});
    Run(QStringLiteral("get SALES.TXT --delete"),
        {QStringLiteral("get"), QStringLiteral("SALES.TXT"), PcPath(QStringLiteral("in")), QStringLiteral("--delete")});
    Run(QStringLiteral("get NONE.TXT"), {QStringLiteral("get"), QStringLiteral("NONE.TXT"), PcPath(QString())});
    Run(QStringLiteral("fetch D:\\LOOKUP\\ITEMS.TXT"),
        {QStringLiteral("fetch"), QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), PcPath(QStringLiteral("items.txt"))});
    Run(QStringLiteral("rm D:\\LOOKUP\\A.TXT C:\\DATA\\NONE.TXT"),
        {QStringLiteral("rm"), QStringLiteral("D:\\LOOKUP\\A.TXT"), QStringLiteral("C:\\DATA\\NONE.TXT")});
    // D: is formatted first, so the defragmentation has no file to back up and
    // restore: a restored file carries the date its PC copy was written.
    Run(QStringLiteral("--yes format D:"), {QStringLiteral("--yes"), QStringLiteral("format"), QStringLiteral("D:")});
    Run(QStringLiteral("--yes defrag"), {QStringLiteral("--yes"), QStringLiteral("defrag")});
    Run(QStringLiteral("--yes firmware KERNEL.bin"), {QStringLiteral("--yes"), QStringLiteral("firmware"), kernel});

    // The day must have reached the terminal at all: a trace of failures proves nothing.
    EXPECT_GE(terminal_->Stats().downloadsStored, 6);
    EXPECT_TRUE(terminal_->Stats().kernelReceived);
    CompareWithRecording();
}

} // namespace
} // namespace quendrel
