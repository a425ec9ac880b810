// quendrel-cli end to end: the built tool, run as its own process against the
// simulated terminal on a pseudo-terminal, checked by exit status, by what it
// printed and by the files on both sides.

#include "cli/CliFixture.h"
#include "cli/ExitStatus.h"
#include "link/LinkVocabulary.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quendrel {
namespace {

// The tool against the simulated terminal (tests/cli/CliFixture.h).
class Cli : public test::CliFixture {};
using test::CliRun;

// The terminal starts with D: unformatted and C: left as the default config has it, so one run
// shows both disk states. The status command runs twice against the same terminal, once per output
// form.
TEST_F(Cli, StatusPrintsVersionAndSpaceAsTextAndJson)
{
    sim::TerminalConfig config;
    config.dFormatted = false;
    StartTerminal(config);

    const CliRun text = Run({QStringLiteral("status")});
    EXPECT_EXIT_CODE(text, 0);
    EXPECT_TRUE(text.out.contains(QLatin1String("Firmware Ver.: 2.01"))) << text.out.toStdString();
    EXPECT_TRUE(text.out.contains(QLatin1String("UnFormat")));

    const CliRun json = Run({QStringLiteral("--json"), QStringLiteral("status")});
    EXPECT_EXIT_CODE(json, 0);
    const QJsonObject o = QJsonDocument::fromJson(json.out.toUtf8()).object();
    // The JSON gives the version twice: as a number scripts can compare and as the text users see,
    // 201 for "2.01".
    EXPECT_EQ(o.value(QStringLiteral("firmwareLevel")).toInt(), 201);
    EXPECT_EQ(o.value(QStringLiteral("firmwareVersion")).toString(), QStringLiteral("2.01"));
    const QJsonObject c = o.value(QStringLiteral("diskC")).toObject();
    EXPECT_TRUE(c.value(QStringLiteral("formatted")).toBool());
    // Only the relation is checked, used plus free equals total, because the sizes themselves
    // depend on the simulated disk.
    EXPECT_EQ(c.value(QStringLiteral("used")).toInt() + c.value(QStringLiteral("free")).toInt(),
              c.value(QStringLiteral("total")).toInt());
    EXPECT_FALSE(o.value(QStringLiteral("diskD")).toObject().value(QStringLiteral("formatted")).toBool());
}

TEST_F(Cli, LsListsAFoldersRecordsWithAttributesSizeAndDate)
{
    StartTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "12345");
    // The modification time is set on the file behind the simulated disk, so the listing has a
    // known date to show instead of the moment the test ran.
    QFile sales(terminal->HostPath(QStringLiteral("C:\\DATA\\SALES.TXT")));
    // ReadWrite rather than WriteOnly: opening for writing alone would empty the file, and the
    // listing below expects its five bytes. The file must be open for setFileTime to work.
    ASSERT_TRUE(sales.open(QIODevice::ReadWrite));
    ASSERT_TRUE(sales.setFileTime(QDateTime(QDate(2010, 4, 15), QTime(11, 19, 28)), QFileDevice::FileModificationTime));
    sales.close();

    const CliRun text = Run({QStringLiteral("ls"), QStringLiteral("C:\\DATA")});
    EXPECT_EXIT_CODE(text, 0);
    // The whole output is compared, so column widths, the final newline and the absence of any
    // other record are all checked. The 5 is the length of "12345".
    EXPECT_EQ(text.out, QStringLiteral("file   0x20          5  2010/04/15 ,11:19:28  SALES.TXT\n"));

    const CliRun json = Run({QStringLiteral("--json"), QStringLiteral("ls"), QStringLiteral("C:\\DATA")});
    EXPECT_EXIT_CODE(json, 0);
    const QJsonArray list = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(list.size(), 1);
    const QJsonObject record = list[0].toObject();
    EXPECT_EQ(record.value(QStringLiteral("name")).toString(), QStringLiteral("SALES.TXT"));
    EXPECT_EQ(record.value(QStringLiteral("kind")).toString(), QStringLiteral("file"));
    EXPECT_EQ(record.value(QStringLiteral("attributes")).toInt(), 0x20);
    EXPECT_EQ(record.value(QStringLiteral("size")).toInt(), 5);
    EXPECT_EQ(record.value(QStringLiteral("modified")).toString(), QStringLiteral("2010-04-15T11:19:28"));
    EXPECT_EQ(record.value(QStringLiteral("modifiedText")).toString(), QStringLiteral("2010/04/15 ,11:19:28"));
    // The raw FAT date word: years since 1980 in the top seven bits, then four bits of month and
    // five of day. For 2010-04-15 that is 30 << 9 | 4 << 5 | 15 = 0x3C00 + 0x80 + 0x0F = 0x3C8F.
    EXPECT_EQ(record.value(QStringLiteral("date")).toInt(), 0x3C8F);
    // The raw FAT time word counts seconds in steps of two: 11 << 11 | 19 << 5 | 28 / 2 = 0x5800 +
    // 0x260 + 0x0E = 0x5A6E. The time set above needs an even second, or it would not survive this
    // format.
    EXPECT_EQ(record.value(QStringLiteral("time")).toInt(), 0x5A6E);

    // A terminal of an older firmware keeps its dates the other way round: ls
    // asks for the level and reads them in its layout, unless told the level.
    sim::TerminalConfig old = terminal->Config();
    old.firmwareLevel = 199;
    terminal->SetConfig(old);
    const CliRun oldLayout = Run({QStringLiteral("ls"), QStringLiteral("C:\\DATA")});
    EXPECT_EXIT_CODE(oldLayout, 0);
    // The same text as at the newer level: the layout the terminal uses must not show in what the
    // user reads.
    EXPECT_EQ(oldLayout.out, QStringLiteral("file   0x20          5  2010/04/15 ,11:19:28  SALES.TXT\n"));
    // Taken after the runs that had to ask for the level and before those that are told it, so any
    // further request in the loop shows up as a difference.
    const int asked = terminal->Stats().requestsByCode.at(kRequestDiskInfo);
    // Both spellings of an option with a value: joined by "=" in one argument, or followed by the
    // value as an argument of its own, which the loop adds only for the second form.
    for (const char* option : {"--firmware-level=201", "--firmware-level"}) {
        QStringList args{QStringLiteral("ls"), QStringLiteral("C:\\DATA"), QLatin1String(option)};
        if (!QLatin1String(option).contains(QLatin1Char('=')))
            args << QStringLiteral("201");
        const CliRun told = Run(args);
        EXPECT_EXIT_CODE(told, 0);
        // The terminal still writes the level 199 layout, so being told 201 makes ls misread the
        // date. The wrong date is the proof that the option overrides what the terminal would have
        // answered.
        EXPECT_FALSE(told.out.contains(QLatin1String("2010/04/15"))) << told.out.toStdString();
    }
    // Told the level, ls asks the terminal nothing more.
    EXPECT_EQ(terminal->Stats().requestsByCode.at(kRequestDiskInfo), asked);

    // A missing folder and a level that is not a number are both usage errors.
    EXPECT_EXIT_CODE(Run({QStringLiteral("ls")}), 2);
    EXPECT_EXIT_CODE(Run({QStringLiteral("ls"), QStringLiteral("C:\\DATA"), QStringLiteral("--firmware-level=x")}), 2);
    // A terminal that lists but keeps its level to itself: the names still
    // come, dated as the newer firmware writes them, and the user is told.
    sim::TerminalConfig silent = terminal->Config();
    // The config copied here still has level 199. It goes back to 201 so that the dates on the
    // line match the layout ls falls back to when it gets no level.
    silent.firmwareLevel = 201;
    silent.forcedReply[kRequestDiskInfo] = 10;
    terminal->SetConfig(silent);
    const CliRun unknownLevel = Run({QStringLiteral("ls"), QStringLiteral("C:\\DATA")});
    EXPECT_EXIT_CODE(unknownLevel, 0);
    EXPECT_TRUE(unknownLevel.out.contains(QLatin1String("2010/04/15 ,11:19:28  SALES.TXT")));
    EXPECT_TRUE(unknownLevel.err.contains(QLatin1String("did not tell its firmware level")))
        << unknownLevel.err.toStdString();

    // A listing the terminal refuses is a failure, not an empty folder.
    sim::TerminalConfig refusing = terminal->Config();
    // Key 0 is the listing request. This config is copied from the silent one, so the level
    // request goes on failing as well.
    refusing.forcedReply[0] = 10;
    terminal->SetConfig(refusing);
    const CliRun refused = Run({QStringLiteral("ls"), QStringLiteral("C:\\DATA")});
    EXPECT_EXIT_CODE(refused, cli::kExitNoAnswer);
    // Nothing on standard output, so a script reading it cannot take a refused listing for a short
    // one.
    EXPECT_TRUE(refused.out.isEmpty());
}

// Only from firmware 2.01 does the terminal list its root; below it the root
// holds the two fixed disks and no listing is asked for.
TEST_F(Cli, TheRootIsListedFromLevel201AndFixedBelow)
{
    // The two levels on either side of the boundary.
    for (const int level : {200, 201}) {
        sim::TerminalConfig config;
        config.firmwareLevel = level;
        StartTerminal(config);
        const CliRun r = Run({QStringLiteral("ls"), QStringLiteral("PDT")});
        EXPECT_EXIT_CODE(r, 0);
        EXPECT_TRUE(r.out.contains(QLatin1String("C:\\")) && r.out.contains(QLatin1String("D:\\")))
            << level << r.out.toStdString();
        const sim::TerminalStats stats = terminal->Stats();
        // count() on the map tells whether a request code was seen at all, not how often, so the
        // expected value is 1 or 0 whatever the number of requests.
        EXPECT_EQ(stats.requestsByCode.count(0), level >= 201 ? 1u : 0u) << level;
        EXPECT_EQ(stats.requestsByCode.count(5), 1u) << level;
        // Each level gets a terminal of its own, with request counts that start afresh; the
        // figures above were read before this one goes away.
        terminal->Stop();
        terminal.reset();
    }
}

TEST_F(Cli, SendCopiesAProjectsFilesAndReportsADeclinedOverwrite)
{
    StartTerminal();
    const QString program = PcFile(QStringLiteral("apps/STOCK.TZP"), "program");
    const QString data = PcFile(QStringLiteral("apps/D1.TXT"), "new data");
    // The project names its files by full PC path. Where they land depends on the key: Program
    // goes to d:\program and DataFile1 to c:\data, each under its bare file name.
    const QString project = PcFile(QStringLiteral("stock.ini"),
                                   ("[Project]\r\nProgram=" + program + "\r\nDataFile1=" + data + "\r\n").toUtf8());

    const CliRun first = Run({QStringLiteral("send"), project});
    EXPECT_EXIT_CODE(first, 0);
    EXPECT_TRUE(first.err.contains(QStringLiteral("Passing %1 ......").arg(program)));
    EXPECT_TRUE(first.err.contains(QLatin1String("File Download complete.")));
    EXPECT_EQ(TerminalContent(QStringLiteral("d:\\program\\STOCK.TZP")), QByteArray("program"));
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("new data"));

    // Sent again, both files exist: without a terminal to ask, the answer is No.
    TerminalFile(QStringLiteral("c:\\data\\D1.TXT"), "terminal data");
    const CliRun declined = Run({QStringLiteral("send"), project});
    EXPECT_EXIT_CODE(declined, 1);
    EXPECT_TRUE(declined.err.contains(QStringLiteral("Copy %1 Fail!!").arg(data))) << declined.err.toStdString();
    // The terminal's copy was given other content than the PC's just before, so a file left alone
    // can be told from one written again.
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("terminal data"));

    const CliRun yes = Run({QStringLiteral("--yes"), QStringLiteral("send"), project});
    EXPECT_EXIT_CODE(yes, 0);
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("new data"));

    // A project file that cannot be read is a fault on the PC side, with a status apart from the 1
    // of a declined copy.
    EXPECT_EXIT_CODE(Run({QStringLiteral("send"), PcPath(QStringLiteral("missing.ini"))}), cli::kExitLocalIo);
}

TEST_F(Cli, PutCopiesPcFilesIntoAFolderButNotIntoARoot)
{
    StartTerminal();
    const QString a = PcFile(QStringLiteral("A.TXT"), "a");
    const QString b = PcFile(QStringLiteral("B.TXT"), "b");

    // The last argument is the terminal folder; those before it are the PC files to copy.
    const CliRun ok = Run({QStringLiteral("put"), a, b, QStringLiteral("D:\\LOOKUP")});
    EXPECT_EXIT_CODE(ok, 0);
    EXPECT_TRUE(ok.err.contains(QStringLiteral("Copy %1 OK").arg(b)));
    EXPECT_EQ(TerminalContent(QStringLiteral("d:\\lookup\\A.TXT")), QByteArray("a"));
    EXPECT_EQ(TerminalContent(QStringLiteral("d:\\lookup\\B.TXT")), QByteArray("b"));

    const CliRun root = Run({QStringLiteral("put"), a, QStringLiteral("C:\\")});
    // The refusal is reported twice, once with its reason and once as the failed copy of that
    // file, so the user sees which file did not go.
    EXPECT_EXIT_CODE(root, 1);
    EXPECT_TRUE(root.err.contains(QLatin1String("Firmware does not support this function")));
    EXPECT_TRUE(root.err.contains(QStringLiteral("Copy %1 Fail!!").arg(a)));
}

TEST_F(Cli, GetReceivesIntoAFolderAndKeepsTheChosenOptions)
{
    StartTerminal();
    TerminalFile(QStringLiteral("C:\\Data\\SALES.TXT"), "A\r\nB\r\n");
    PcFile(QStringLiteral("in/SALES.TXT"), "old\n");

    const CliRun r = Run({QStringLiteral("get"), QStringLiteral("SALES.TXT"), PcPath(QStringLiteral("in")),
                          QStringLiteral("--no-cr"), QStringLiteral("--delete")});
    EXPECT_EXIT_CODE(r, 0);
    EXPECT_TRUE(r.err.contains(QLatin1String("Data File upload complete.")));
    // Without --mode the received data is added after the old content, and --no-cr drops each CR:
    // "A\r\nB\r\n" arrives as "A\nB\n" behind "old\n".
    EXPECT_EQ(Content(PcPath(QStringLiteral("in/SALES.TXT"))), QByteArray("old\nA\nB\n"));
    // No value means the terminal no longer has the file: --delete turns the copy into a move.
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\Data\\SALES.TXT")).has_value());
    // The options were for that run only: the profile keeps its receive options.
    const AppSettings stored = StoredSettings();
    EXPECT_EQ(stored.addCarriageReturn, 1);
    EXPECT_EQ(stored.deleteAfterReceive, 0);
    EXPECT_EQ(stored.addLineFeed, 1);

    // Without a folder the file goes to the profile's save folder (by default the
    // companion's "data"), replacing it with --mode overwrite; CR LF is kept now.
    TerminalFile(QStringLiteral("C:\\Data\\SALES.TXT"), "C\r\n");
    PcFile(QStringLiteral("companion/data/SALES.TXT"), "older");
    const CliRun d = Run({QStringLiteral("get"), QStringLiteral("SALES.TXT"), QStringLiteral("--mode"),
                          QStringLiteral("overwrite"), QStringLiteral("--keep")});
    EXPECT_EXIT_CODE(d, 0);
    // Appending would have given "olderC\r\n", so this shows the overwrite, the default folder and
    // the kept line ends in one comparison.
    EXPECT_EQ(Content(Companion() + QStringLiteral("/data/SALES.TXT")), QByteArray("C\r\n"));
    EXPECT_TRUE(TerminalContent(QStringLiteral("C:\\Data\\SALES.TXT")).has_value());
}

TEST_F(Cli, GetFailuresWriteNothing)
{
    StartTerminal();
    const CliRun missing = Run({QStringLiteral("get"), QStringLiteral("NONE.TXT"), PcPath(QString())});
    EXPECT_EXIT_CODE(missing, cli::kExitRefused);
    EXPECT_TRUE(missing.err.contains(QLatin1String("File upload fail.")));
    EXPECT_FALSE(QFile::exists(PcPath(QStringLiteral("NONE.TXT"))));

    const CliRun hostile = Run({QStringLiteral("get"), QStringLiteral("../ESCAPE.TXT"), PcPath(QStringLiteral("in"))});
    EXPECT_EXIT_CODE(hostile, 1);
    // The destination is the "in" folder, so a name starting with "../" would land one level up,
    // which is the path looked at here.
    EXPECT_FALSE(QFile::exists(PcPath(QStringLiteral("ESCAPE.TXT"))));

    // An unknown mode and a missing file name are usage errors, unlike the two failures above,
    // which concern the file itself.
    EXPECT_EXIT_CODE(Run({QStringLiteral("get"), QStringLiteral("A"), QStringLiteral("--mode"), QStringLiteral("x")}),
                     2);
    EXPECT_EXIT_CODE(Run({QStringLiteral("get")}), 2);
}

TEST_F(Cli, FetchCopiesAnyTerminalFileByteForByte)
{
    StartTerminal();
    // The line-end options belong to get and the daemon, not to a copy.
    StoreSettings([](AppSettings& s) { s.addLineFeed = 0; });
    TerminalFile(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), "1\r\n2\r\n");
    // The old content is longer than the six bytes to come, so a copy that wrote over it without
    // shortening the file would leave a tail behind.
    const QString dest = PcFile(QStringLiteral("items.txt"), "a longer old content");

    const CliRun r = Run({QStringLiteral("fetch"), QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), dest});
    EXPECT_EXIT_CODE(r, 0);
    EXPECT_EQ(Content(dest), QByteArray("1\r\n2\r\n"));
    EXPECT_TRUE(TerminalContent(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT")).has_value());

    // A folder as the destination takes the terminal's file name.
    const CliRun intoFolder =
        Run({QStringLiteral("fetch"), QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), PcPath(QString())});
    EXPECT_EXIT_CODE(intoFolder, 0);
    EXPECT_EQ(Content(PcPath(QStringLiteral("ITEMS.TXT"))), QByteArray("1\r\n2\r\n"));

    EXPECT_EXIT_CODE(Run({QStringLiteral("fetch"), QStringLiteral("D:\\LOOKUP\\NONE.TXT"), dest}), cli::kExitRefused);
    // A fetch the terminal refuses must leave the earlier PC copy as it was, neither emptied nor
    // removed.
    EXPECT_EQ(Content(dest), QByteArray("1\r\n2\r\n"));
}

TEST_F(Cli, RmDeletesTerminalFilesAndSaysWhichFailed)
{
    StartTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "a");

    const CliRun r =
        Run({QStringLiteral("rm"), QStringLiteral("C:\\DATA\\A.TXT"), QStringLiteral("C:\\DATA\\NONE.TXT")});
    // One failed file decides the status of the whole run, even though the other was deleted; the
    // log lines tell which was which.
    EXPECT_EXIT_CODE(r, cli::kExitRefused);
    EXPECT_TRUE(r.err.contains(QLatin1String("Delete C:\\DATA\\A.TXT OK!!")));
    EXPECT_TRUE(r.err.contains(QLatin1String("Delete C:\\DATA\\NONE.TXT Fail!!")));
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\A.TXT")).has_value());

    TerminalFile(QStringLiteral("C:\\DATA\\B.TXT"), "b");
    EXPECT_EXIT_CODE(Run({QStringLiteral("rm"), QStringLiteral("B.TXT")}), 0); // a bare name is in C:\Data
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\B.TXT")).has_value());
}

// The simulated terminal as its own program, as a user runs it beside the tool.
TEST_F(Cli, SendAndGetAgainstTheQuendrelSimProgram)
{
    // Declared before the process, so it is destroyed after it: if an assertion ends the test
    // early, the simulator is killed before its disks are removed.
    QTemporaryDir disks;
    ASSERT_TRUE(disks.isValid());
    QProcess sim;
    sim.start(QStringLiteral(QUENDREL_SIM_PATH), {QStringLiteral("--root=%1").arg(disks.path())});
    ASSERT_TRUE(sim.waitForStarted());
    // The first line of its output names the device to open.
    while (!sim.canReadLine() && sim.waitForReadyRead(10000)) {
    }
    const QString device = QString::fromUtf8(sim.readLine()).trimmed();
    // The wait above ends on a full line, or when ten seconds pass without output or the program
    // exits. In the latter cases there may be no name, and its error output says why.
    ASSERT_FALSE(device.isEmpty()) << sim.readAllStandardError().toStdString();

    const QString program = PcFile(QStringLiteral("STOCK.TZP"), "program");
    // No [Project] heading this time: the key is found without one.
    const QString project = PcFile(QStringLiteral("stock.ini"), ("Program=" + program + "\r\n").toUtf8());
    const CliRun send = Run({QStringLiteral("--port"), device, QStringLiteral("send"), project});
    EXPECT_EXIT_CODE(send, 0);
    // The simulator keeps each disk as a folder under its root, named by the drive letter, so the
    // result can be checked directly as a PC file.
    EXPECT_EQ(Content(disks.filePath(QStringLiteral("D/PROGRAM/STOCK.TZP"))), QByteArray("program"));

    QDir().mkpath(disks.filePath(QStringLiteral("C/DATA")));
    QFile data(disks.filePath(QStringLiteral("C/DATA/SALES.TXT")));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly));
    data.write("1\r\n");
    // Closing writes the buffered bytes out; until then the simulator, a separate process, might
    // see an empty file.
    data.close();
    const CliRun get = Run({QStringLiteral("--port"), device, QStringLiteral("get"), QStringLiteral("SALES.TXT"),
                            PcPath(QString()), QStringLiteral("--delete")});
    EXPECT_EXIT_CODE(get, 0);
    EXPECT_EQ(Content(PcPath(QStringLiteral("SALES.TXT"))), QByteArray("1\r\n"));
    EXPECT_FALSE(QFile::exists(disks.filePath(QStringLiteral("C/DATA/SALES.TXT"))));

    // The simulator has to end by itself when asked to, within ten seconds.
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(10000));
}

TEST_F(Cli, NoTerminalOnTheLineFailsCleanly)
{
    // No terminal is started here, and the port given is a path that does not exist. The status is
    // the one a terminal that gives no answer gets.
    const CliRun r = Run({QStringLiteral("--port"), PcPath(QStringLiteral("no-such-tty")), QStringLiteral("status")});
    EXPECT_EXIT_CODE(r, cli::kExitNoAnswer);
    EXPECT_TRUE(r.err.contains(QLatin1String("Connnet Fail..."))) << r.err.toStdString();
}

TEST_F(Cli, AnUnsupportedSpeedIsAUsageErrorThatNamesTheSupportedOnes)
{
    StartTerminal();
    const CliRun r = Run({QStringLiteral("--baud"), QStringLiteral("230400"), QStringLiteral("status")});
    EXPECT_EXIT_CODE(r, 2);
    EXPECT_TRUE(r.err.contains(QLatin1String("4800 9600 19200 38400 57600 115200"))) << r.err.toStdString();
    // Nothing went on the line.
    EXPECT_EQ(terminal->Stats().bytesReceived, 0);
}

} // namespace
} // namespace quendrel
