// quendrel-cli among the tools it sits beside: output that must reach
// standard output or fail, "-" for the standard streams, a JSON form of what
// every command reports, exit statuses a script can act on, and a progress
// line that fits the console. Each runs the real program.

#include "cli/CliFixture.h"
#include "cli/ExitStatus.h"
#include "support/PtyPair.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sys/ioctl.h>

namespace quendrel {
namespace {

using test::CliRun;

class CliConventions : public test::CliFixture {
public:
    // A run whose standard output goes to a file (such as /dev/full) and whose
    // standard input holds the given bytes.
    CliRun RunWith(const QStringList& args, const QString& stdoutFile, const QByteArray& input = {})
    {
        QElapsedTimer since;
        since.start();
        QProcess p;
        p.setProgram(QStringLiteral(QUENDREL_CLI_PATH));
        p.setArguments(BaseArgs() + args);
        if (!stdoutFile.isEmpty())
            p.setStandardOutputFile(stdoutFile);
        p.start();
        p.write(input);
        p.closeWriteChannel();
        return Finish(p, since, 60000);
    }
    // Standard output parsed as JSON: one document, or one object per line.
    static QJsonArray Json(const QString& out)
    {
        QJsonParseError error{};
        const QJsonDocument whole = QJsonDocument::fromJson(out.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError)
            return whole.isArray() ? whole.array() : QJsonArray{whole.object()};
        QJsonArray lines;
        for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QJsonDocument one = QJsonDocument::fromJson(line.toUtf8(), &error);
            EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
            lines.append(one.object());
        }
        return lines;
    }
};

// What reached a full standard output is not a success: GNU's tools say
// "write error" and fail, and so does every command here.
TEST_F(CliConventions, AFullStandardOutputIsAWriteErrorForEveryKindOfOutput)
{
    StartTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "12345");
    const QList<QStringList> runs{{QStringLiteral("--version")},
                                  {QStringLiteral("--help")},
                                  {QStringLiteral("--bash-completion")},
                                  {QStringLiteral("where")},
                                  {QStringLiteral("--json"), QStringLiteral("status")},
                                  {QStringLiteral("ls"), QStringLiteral("C:\\DATA")},
                                  {QStringLiteral("fetch"), QStringLiteral("SALES.TXT"), QStringLiteral("-")}};
    for (const QStringList& args : runs) {
        const CliRun r = RunWith(args, QStringLiteral("/dev/full"));
        EXPECT_EQ(r.exitCode, cli::kExitLocalIo) << args.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String("write error"))) << args.join(' ').toStdString();
    }
    // A fetch to standard output that failed leaves the terminal's file alone.
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("12345"));
}

TEST_F(CliConventions, StandardInputAndOutputCarryTheDataAsTheyAre)
{
    StartTerminal();
    static constexpr char kBytes[] = "line one\r\nbinary \x00\x1b\xff end\r\n";
    const QByteArray data(kBytes, sizeof kBytes - 1);
    const CliRun put = RunWith({QStringLiteral("put"), QStringLiteral("-"), QStringLiteral("C:\\DATA"),
                                QStringLiteral("--name"), QStringLiteral("IN.BIN")},
                               {}, data);
    EXPECT_EXIT_CODE(put, 0);
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\IN.BIN")), data);

    // fetch copies byte for byte; get applies the receive options' line ends.
    QProcess raw;
    raw.start(QStringLiteral(QUENDREL_CLI_PATH),
              BaseArgs() << QStringLiteral("fetch") << QStringLiteral("IN.BIN") << QStringLiteral("-"));
    ASSERT_TRUE(raw.waitForFinished(30000));
    EXPECT_EQ(raw.exitCode(), 0);
    EXPECT_EQ(raw.readAllStandardOutput(), data);
    EXPECT_FALSE(raw.readAllStandardError().isEmpty()) << "the log line goes to standard error";

    QProcess noCr;
    noCr.start(QStringLiteral(QUENDREL_CLI_PATH), BaseArgs() << QStringLiteral("get") << QStringLiteral("IN.BIN")
                                                             << QStringLiteral("-") << QStringLiteral("--no-cr"));
    ASSERT_TRUE(noCr.waitForFinished(30000));
    EXPECT_EQ(noCr.exitCode(), 0);
    EXPECT_EQ(noCr.readAllStandardOutput(), QByteArray(data).replace("\r\n", "\n"));

    // "--" ends the options: a terminal file may be called "--A.TXT".
    TerminalFile(QStringLiteral("C:\\DATA\\--A.TXT"), "dashes");
    const CliRun dashed = RunWith({QStringLiteral("fetch"), QStringLiteral("--"), QStringLiteral("--A.TXT"),
                                   PcPath(QStringLiteral("dashed.txt"))},
                                  {});
    EXPECT_EXIT_CODE(dashed, 0);
    EXPECT_EQ(Content(PcPath(QStringLiteral("dashed.txt"))), QByteArray("dashes"));

    // A pipe keeps nothing, so it cannot stand in for the PC copy of a move;
    // standard input needs the name it gets on the terminal.
    for (const QStringList& args : QList<QStringList>{
             {QStringLiteral("get"), QStringLiteral("IN.BIN"), QStringLiteral("-"), QStringLiteral("--delete")},
             {QStringLiteral("put"), QStringLiteral("-"), QStringLiteral("C:\\DATA")},
             {QStringLiteral("put"), QStringLiteral("-"), QStringLiteral("C:\\DATA"), QStringLiteral("--name"),
              QStringLiteral("../X")},
             {QStringLiteral("--json"), QStringLiteral("fetch"), QStringLiteral("IN.BIN"), QStringLiteral("-")}}) {
        const CliRun refused = RunWith(args, {});
        EXPECT_EQ(refused.exitCode, cli::kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(refused.err.contains(QLatin1String("\nUsage: quendrel-cli [OPTIONS] ")))
            << refused.err.toStdString();
    }
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\IN.BIN")), data);
}

// Each command's --json says what its text says, in one document or one line
// per file; a command without a JSON form refuses --json.
TEST_F(CliConventions, EveryCommandsJsonSaysWhatItsTextSays)
{
    // Listings carry a name with control characters (a title-setting escape
    // and a one-byte CSI): the JSON gives it back exactly and shows it safely.
    sim::TerminalConfig config;
    config.controlCharNames = true;
    StartTerminal(config);
    TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "12345");
    const QString a = PcFile(QStringLiteral("A.TXT"), "a");
    const QString b = PcFile(QStringLiteral("B.TXT"), "bb");

    struct Case {
        QStringList args;
        std::function<void(const CliRun& text, const QJsonArray& json)> check;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("status")},
         [](const CliRun& text, const QJsonArray& json) {
             const QJsonObject o = json[0].toObject();
             EXPECT_TRUE(text.out.contains(
                 QStringLiteral("Firmware Ver.: %1").arg(o.value(QStringLiteral("firmwareVersion")).toString())));
             EXPECT_TRUE(o[QStringLiteral("diskC")][QStringLiteral("formatted")].toBool());
         }},
        {{QStringLiteral("ls"), QStringLiteral("C:\\DATA")},
         [](const CliRun& text, const QJsonArray& json) {
             ASSERT_EQ(json.size(), 2);
             for (const QJsonValue& v : json) {
                 const QJsonObject r = v.toObject();
                 const QString shown = r.value(QStringLiteral("displayName")).toString();
                 EXPECT_TRUE(text.out.contains(
                     QStringLiteral("%1  %2").arg(r.value(QStringLiteral("modifiedText")).toString(), shown)))
                     << text.out.toStdString();
                 if (r.value(QStringLiteral("size")).toInt() == 5) {
                     EXPECT_EQ(r.value(QStringLiteral("name")).toString(), QStringLiteral("SALES.TXT"));
                     EXPECT_TRUE(
                         QDateTime::fromString(r.value(QStringLiteral("modified")).toString(), Qt::ISODate).isValid());
                 } else {
                     // Month 0 is no date: the machine-readable form says so with null.
                     EXPECT_TRUE(r.value(QStringLiteral("modified")).isNull());
                     EXPECT_EQ(r.value(QStringLiteral("name")).toString(), QString::fromLatin1("\x1b]0;PWN\x07.\x9b"
                                                                                               "2J"));
                     EXPECT_EQ(shown, QStringLiteral("\\x1b]0;PWN\\x07.\\x9b2J"));
                 }
             }
         }},
        {{QStringLiteral("where")},
         [](const CliRun& text, const QJsonArray& json) {
             const QJsonObject o = json[0].toObject();
             EXPECT_TRUE(
                 text.out.contains(QStringLiteral("profile: %1\n").arg(o[QStringLiteral("profile")].toString())));
             EXPECT_TRUE(
                 text.out.contains(QStringLiteral("save path: %1\n").arg(o[QStringLiteral("savePath")].toString())));
         }},
        {{QStringLiteral("daemon-setup")},
         [](const CliRun& text, const QJsonArray& json) {
             const QJsonObject o = json[0].toObject();
             EXPECT_TRUE(text.out.contains(
                 QStringLiteral("interval: %1 s\n").arg(o[QStringLiteral("intervalSeconds")].toInt())));
             EXPECT_EQ(o[QStringLiteral("files")].toArray().size(), 10);
         }},
        {{QStringLiteral("cradle-version")},
         [](const CliRun& text, const QJsonArray& json) {
             EXPECT_EQ(text.out.trimmed(), json[0][QStringLiteral("versionText")].toString().trimmed());
         }},
        {{QStringLiteral("dfu-list"), QStringLiteral("--simulated-dfu=serial=CR-7,path=3-1.4")},
         [](const CliRun& text, const QJsonArray& json) {
             ASSERT_EQ(json.size(), 1);
             EXPECT_EQ(json[0][QStringLiteral("serial")].toString(), QStringLiteral("CR-7"));
             EXPECT_EQ(json[0][QStringLiteral("busPath")].toString(), QStringLiteral("3-1.4"));
             EXPECT_TRUE(text.out.contains(QLatin1String("path 3-1.4")) &&
                         text.out.contains(QLatin1String("serial CR-7")))
                 << text.out.toStdString();
         }},
        {{QStringLiteral("--yes"), QStringLiteral("put"), a, b, QStringLiteral("C:\\DATA")},
         [&](const CliRun& text, const QJsonArray& json) {
             ASSERT_EQ(json.size(), 2);
             EXPECT_EQ(json[1][QStringLiteral("pcPath")].toString(), b);
             EXPECT_TRUE(json[0][QStringLiteral("sent")].toBool() && json[1][QStringLiteral("sent")].toBool());
             EXPECT_EQ(text.err.count(QLatin1String(" OK")), 2) << text.err.toStdString();
         }},
        {{QStringLiteral("fetch"), QStringLiteral("SALES.TXT"), PcPath(QStringLiteral("sales.txt"))},
         [](const CliRun& text, const QJsonArray& json) {
             ASSERT_EQ(json.size(), 1);
             EXPECT_TRUE(json[0][QStringLiteral("fetched")].toBool());
             EXPECT_TRUE(text.err.contains(QLatin1String("Copy C:\\Data\\SALES.TXT OK")));
         }},
        {{QStringLiteral("rm"), QStringLiteral("A.TXT"), QStringLiteral("NONE.TXT")},
         [](const CliRun& text, const QJsonArray& json) {
             ASSERT_EQ(json.size(), 2);
             EXPECT_TRUE(json[0][QStringLiteral("deleted")].toBool());
             EXPECT_FALSE(json[1][QStringLiteral("deleted")].toBool());
             EXPECT_EQ(text.exitCode, cli::kExitRefused);
         }},
        {{QStringLiteral("--yes"), QStringLiteral("format"), QStringLiteral("D:")},
         [](const CliRun& text, const QJsonArray& json) {
             EXPECT_EQ(text.exitCode, 0);
             EXPECT_EQ(json[0][QStringLiteral("disk")].toString(), QStringLiteral("D:"));
             EXPECT_TRUE(json[0][QStringLiteral("formatted")].toBool());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // The text form first: put and rm change the terminal, so each form gets its own.
        const CliRun text = Run(c.args);
        if (c.args.contains(QStringLiteral("rm")))
            TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "a");
        const CliRun json = Run(QStringList{QStringLiteral("--json")} + c.args);
        EXPECT_EQ(json.exitCode, text.exitCode) << json.err.toStdString();
        c.check(text, Json(json.out));
    }
    const CliRun daemon = Run({QStringLiteral("--json"), QStringLiteral("daemon"), QStringLiteral("--once")});
    EXPECT_EXIT_CODE(daemon, cli::kExitUsage);
}

// The statuses a retrying script tells apart, each provoked once (a stop by
// signal is CliStop's, a profile to fix the daemon's tests').
TEST_F(CliConventions, EachExitStatusSaysWhoseFaultItWas)
{
    StartTerminal();
    const QString empty = PcPath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    struct Case {
        QStringList args;
        int status;
    };
    for (const Case& c : std::vector<Case>{
             {{QStringLiteral("status")}, cli::kExitOk},
             {{QStringLiteral("status"), QStringLiteral("--x")}, cli::kExitUsage},
             {{QStringLiteral("get"), QStringLiteral("../ESCAPE.TXT"), empty}, cli::kExitFailed},
             {{QStringLiteral("get"), QStringLiteral("NONE.TXT"), empty}, cli::kExitRefused},
             {{QStringLiteral("daemon-setup"), QStringLiteral("--save-path"), PcPath(QStringLiteral("no/such"))},
              cli::kExitConfig},
             // A cradle chosen by a serial number no plugged-in cradle has: nothing is written.
             {{QStringLiteral("dfu-upgrade"), PcPath(QStringLiteral("c.dfu")), QStringLiteral("--serial"),
               QStringLiteral("CR-8"), QStringLiteral("--simulated-dfu=serial=CR-7")},
              cli::kExitNoAnswer},
         }) {
        const CliRun r = Run(c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.args.join(' ').toStdString() << "\n" << r.err.toStdString();
    }
    terminal->Stop();
    const CliRun gone = Run({QStringLiteral("status")});
    EXPECT_EXIT_CODE(gone, cli::kExitNoAnswer);

    // --help names every status a script may meet.
    const CliRun help = Run({QStringLiteral("--help")});
    for (const cli::ExitStatusRow& row : cli::ExitStatusTable())
        EXPECT_TRUE(help.out.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(row.status)))) << row.status;
    for (const QString& line : help.out.split(QLatin1Char('\n')))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// On a console the progress line says bytes, rate and time left, fits the
// width and leaves one line behind; off a console nothing is drawn.
class CliProgressLine : public CliConventions, public ::testing::WithParamInterface<int> {};

TEST_P(CliProgressLine, FitsTheConsoleAndLeavesOneLine)
{
    const int columns = GetParam();
    sim::TerminalConfig config;
    config.paceBaud = 115200;
    StartTerminal(config);
    TerminalFile(QStringLiteral("C:\\DATA\\BIG.DAT"), QByteArray(24 * 1024, 'x'));
    test::PtyPair console;
    ASSERT_TRUE(console.IsValid());
    winsize size{};
    size.ws_row = 24;
    size.ws_col = static_cast<unsigned short>(columns);
    ASSERT_EQ(::ioctl(console.MasterFd(), TIOCSWINSZ, &size), 0);

    QProcess p;
    p.setProgram(QStringLiteral(QUENDREL_CLI_PATH));
    p.setArguments(BaseArgs() << QStringLiteral("fetch") << QStringLiteral("BIG.DAT") << PcPath(QStringLiteral("big")));
    p.setStandardErrorFile(console.SlavePath());
    p.start();
    QByteArray drawn;
    while (!p.waitForFinished(50))
        drawn += console.ReadUntilQuiet(std::chrono::milliseconds(20), std::chrono::milliseconds(200));
    drawn += console.ReadUntilQuiet(std::chrono::milliseconds(100), std::chrono::milliseconds(1000));
    ASSERT_EQ(p.exitCode(), 0) << drawn.toStdString();

    const QStringList draws = QString::fromUtf8(drawn)
                                  .remove(QStringLiteral("\x1b[K"))
                                  .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    const QStringList progress = draws.filter(QStringLiteral("%"));
    ASSERT_GE(progress.size(), 2) << drawn.toStdString();
    for (const QString& line : progress)
        EXPECT_LT(line.size(), columns) << line.toStdString();
    EXPECT_TRUE(progress.back().contains(QLatin1String("100%  24.0 KiB / 24.0 KiB"))) << progress.back().toStdString();
    const bool someRate = std::any_of(progress.begin(), progress.end(), [](const QString& l) {
        return l.contains(QLatin1String("/s  ")) && l.contains(QLatin1String(" left"));
    });
    if (columns >= 80) {
        EXPECT_TRUE(someRate) << drawn.toStdString();
    }
    // Every redraw stays on its line: the transfer leaves one line of progress.
    const qsizetype firstDraw = drawn.indexOf('%');
    const QByteArray afterFirst = drawn.mid(firstDraw);
    EXPECT_EQ(afterFirst.left(afterFirst.lastIndexOf('%')).count('\n'), 0) << drawn.toStdString();

    // Off a console: the log line, and no progress at all.
    const CliRun piped = Run({QStringLiteral("fetch"), QStringLiteral("BIG.DAT"), PcPath(QStringLiteral("big2"))});
    EXPECT_EXIT_CODE(piped, 0);
    EXPECT_FALSE(piped.err.contains(QLatin1Char('%'))) << piped.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, CliProgressLine, ::testing::Values(50, 120));

} // namespace
} // namespace quendrel
