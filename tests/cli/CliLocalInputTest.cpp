// PC files the tool reads as outside input: a FIFO, a device or an oversized
// file named where a file to send, a project or a DFU file belongs is refused
// at once, saying why, and the terminal receives nothing.

#include "CliFixture.h"

#include <QFile>

#include <sys/stat.h>

namespace quendrel::test {
namespace {

struct InputCase {
    const char* name;
    // The command line, given the test (which makes the files it names).
    std::function<QStringList(CliFixture&)> args;
    const char* saidOnStderr;
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

QString Fifo(CliFixture& t, const QString& name)
{
    const QString path = t.PcPath(name);
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString Project(CliFixture& t, const QString& program)
{
    return t.PcFile(QStringLiteral("stock.ini"), ("[Project]\r\nProgram=" + program + "\r\n").toUtf8());
}

class CliLocalInput : public CliFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(CliLocalInput, IsRefusedAtOnceAndNothingReachesTheTerminal)
{
    StartTerminal();
    const QStringList args = GetParam().args(*this);
    // Well inside the time a blocked open would hang for: the run must end by itself.
    const CliRun r = Run(args, 20000);
    // A failure status of its own (which one is the exit-status table's to say), not a time-out or a crash.
    EXPECT_GT(r.exitCode, 0) << "stderr:\n" << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QLatin1String(GetParam().saidOnStderr))) << r.err.toStdString();
    EXPECT_EQ(terminal->Stats().downloadsStored, 0);
    EXPECT_TRUE(QDir(terminal->HostPath(QStringLiteral("D:\\Program"))).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliLocalInput,
    ::testing::Values(
        InputCase{"PutAFifo",
                  [](CliFixture& fx) {
                      return QStringList{QStringLiteral("put"), Fifo(fx, QStringLiteral("pipe.dat")),
                                         QStringLiteral("D:\\Program")};
                  },
                  "not a regular file"},
        InputCase{
            "PutADevice",
            [](CliFixture&) {
                return QStringList{QStringLiteral("put"), QStringLiteral("/dev/zero"), QStringLiteral("D:\\Program")};
            },
            "/dev/zero is not a regular file"},
        InputCase{"SendAFifoAsProject",
                  [](CliFixture& fx) {
                      return QStringList{QStringLiteral("send"), Fifo(fx, QStringLiteral("p.ini"))};
                  },
                  "not a regular file"},
        InputCase{"SendADeviceAsProject",
                  [](CliFixture&) {
                      return QStringList{QStringLiteral("send"), QStringLiteral("/dev/zero")};
                  },
                  "/dev/zero: not a regular file"},
        InputCase{"SendAnOversizedProject",
                  [](CliFixture& fx) {
                      QByteArray big("[Project]\r\nProgram=a.tzp\r\n");
                      big.append(QByteArray(2 * 1024 * 1024, ';'));
                      return QStringList{QStringLiteral("send"), fx.PcFile(QStringLiteral("big.ini"), big)};
                  },
                  "is larger than any project file"},
        InputCase{"SendAProjectWhoseProgramIsAFifo",
                  [](CliFixture& fx) {
                      return QStringList{QStringLiteral("send"), Project(fx, Fifo(fx, QStringLiteral("APP.TZP")))};
                  },
                  "not a regular file"},
        InputCase{"CheckAFifoAsDfuFile",
                  [](CliFixture& fx) {
                      return QStringList{QStringLiteral("dfu-check"), Fifo(fx, QStringLiteral("cradle.dfu"))};
                  },
                  "not a regular file"}),
    [](const ::testing::TestParamInfo<InputCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace quendrel::test
