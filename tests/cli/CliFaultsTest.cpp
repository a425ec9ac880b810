// quendrel-cli against a terminal that misbehaves: each case gives the
// simulated terminal one fault (as quendrel-sim's options name them), runs one
// command and checks that it ends within its bound, with the exit status and
// the message of its kind, and with the files on both sides as they must be.

#include "cli/CliFixture.h"
#include "cli/ExitStatus.h"
#include "link/LinkVocabulary.h"
#include "sim/SimOptions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace quendrel::test {
namespace {

// Drives quendrel-cli as its own process through a table of faulty-terminal scenarios. Cases()
// builds the rows, the instantiation at the end turns each row into a test, and the single test
// body carries it out. A row's data moves in one direction: its options configure the simulated
// terminal, its setup puts files on either side, its command supplies the arguments, and the
// finished run goes to its own checks. The terminal has to be running before the setup, because
// files on its side are written through the terminal object. Checks that hold for every row, such
// as clean console text and an empty runtime folder, sit in the test body.
class CliFaults;

// One row of the table. The functions take CliFaults by reference, so the forward declaration is
// enough here. The functions before and after may be null, but command is called without a check
// and must be set.
struct FaultCase {
    const char* name;
    QStringList terminalOptions; // the simulated terminal's fault, as quendrel-sim takes it
    // Runs once the terminal is up and before the command is built; null when the row needs no
    // files or settings.
    std::function<void(CliFaults&)> before;
    // A function rather than a finished list, because the table is built before any fixture exists
    // and PC paths depend on that test's temporary folder.
    std::function<QStringList(CliFaults&)> command;
    int exitCode;
    // Looked for as a substring, so a row may give only the telling part; an empty text matches
    // any output.
    const char* message; // what stderr (or stdout) must say
    // In milliseconds, counted from just before the process is started.
    int boundMs;         // the run ends within this
    // Gets the finished run for checks of the row's own, mostly on file contents and terminal
    // counters; null when the common checks are enough.
    std::function<void(CliFaults&, const CliRun&)> after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// Nothing the terminal sent may reach the console raw: no control character
// but the line break, none of C1 either.
bool ConsoleSafe(const QString& text)
{
    // The ranges skip only \x0a below the space, so tab and carriage return count as control
    // characters too. The last range takes in DEL along with C1.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x09\\x0b-\\x1f\\x7f-\\x9f]"));
    return !text.contains(control);
}

// CliFixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CliFaults : public CliFixture, public ::testing::WithParamInterface<FaultCase> {
public:
    // Takes the options in the simulator's own spelling, so a row can be tried by hand with the
    // same words. The assertions only leave this function, so the caller must check for a fatal
    // failure before going on.
    void StartFaultyTerminal(const QStringList& options)
    {
        sim::SimOptions parsed;
        QString error;
        ASSERT_TRUE(sim::ParseSimOptions(options, &parsed, &error)) << error.toStdString();
        // Only the config part of the parsed options is used, and StartTerminal replaces its root
        // folder with the fixture's temporary one.
        StartTerminal(parsed.config);
    }
};

// Writes the project under the fixed name p.ini, which the send rows name again through PcPath;
// the two must agree. The text is a QByteArray so that it can hold zero bytes: the binary junk
// starts with one and is therefore given with its length, 10.
QString Project(CliFaults& t, const QByteArray& text)
{
    return t.PcFile(QStringLiteral("p.ini"), text);
}

// Counts files the terminal stored, not packets, so it also suits rows where the command did talk
// to the terminal and the transfer then failed.
void NothingSent(CliFaults& t, const CliRun&)
{
    EXPECT_EQ(t.terminal->Stats().downloadsStored, 0);
}

// Called while the tests are being registered, so nothing here may touch a fixture directly;
// whatever needs one goes into a row's functions.
std::vector<FaultCase> Cases()
{
    // The lambdas that use this capture it by value, since they outlive this call.
    const QString data = QStringLiteral("C:\\DATA");
    return {
        {"ListingNamesWithControlCharacters",
         {QStringLiteral("--control-char-names")},
         nullptr,
         [=](CliFaults&) {
             // The doubled backslashes in the expected text stand for visible ones: the listing
             // has to spell an escape character as the four characters \x1b. The common console
             // check covers the other half, that the raw character is absent.
             return QStringList{QStringLiteral("ls"), data};
         },
         0,
         "\\x1b]0;PWN\\x07.\\x9b2J",
         10000,
         nullptr},
        {"ListingOf40000Records",
         {QStringLiteral("--listing-records=40000")},
         nullptr,
         [=](CliFaults&) {
             // Names count from zero, so the last of 40000 records is R0039999. One line break per
             // record also means that stdout carries no heading or summary line.
             return QStringList{QStringLiteral("ls"), data};
         },
         0,
         "R0039999.DAT",
         60000,
         [](CliFaults&, const CliRun& r) { EXPECT_EQ(r.out.count(QLatin1Char('\n')), 40000); }},
        {"ListingAnsweredWithAFile",
         {QStringLiteral("--result-type=0:3")},
         nullptr,
         [=](CliFaults&) {
             return QStringList{QStringLiteral("ls"), data};
         },
         cli::kExitRefused,
         "answered with a file where none was asked for",
         10000,
         [](CliFaults&, const CliRun& r) { EXPECT_TRUE(r.out.isEmpty()); }},
        {"FileAnsweredWithAListing",
         {QStringLiteral("--result-type=3:5")},
         [](CliFaults& t) {
             // The two sides hold different contents, so the checks afterwards can tell an
             // untouched file from a copied one.
             t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "new");
             t.PcFile(QStringLiteral("in/SALES.TXT"), "old");
         },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("get"), QStringLiteral("SALES.TXT"), t.PcPath(QStringLiteral("in")),
                                QStringLiteral("--delete")};
         },
         cli::kExitRefused,
         "File upload fail.\nThe terminal answered with something else (a listing) instead of the file",
         15000,
         [](CliFaults& t, const CliRun&) {
             EXPECT_EQ(t.Content(t.PcPath(QStringLiteral("in/SALES.TXT"))), QByteArray("old"));
             // The command asked for --delete, so this shows that a failed transfer does not go on
             // to remove the terminal's only copy.
             EXPECT_EQ(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("new"));
         }},
        {"StatusBeyondWhatATerminalReports",
         {QStringLiteral("--disk-info=-2147483648,100,200,5,-1")},
         nullptr,
         [](CliFaults&) { return QStringList{QStringLiteral("status")}; },
         0,
         "Firmware Ver.: -21474836.48 (not a value a terminal can report)",
         10000,
         [](CliFaults&, const CliRun& r) {
             // The expected values follow from the option's numbers: 100 and 200 give a used space
             // of 100 - 200 = -100, and -2147483648 is shown with its last two digits as decimals,
             // -21474836.48.
             EXPECT_TRUE(r.out.contains(QLatin1String("Used Space:  -100 bytes (not a value a terminal can report)")));
             // Disk D: reports itself unformatted, which is a value a terminal has.
             EXPECT_EQ(r.out.count(QLatin1String("(not a value")), 4);
         }},
        {"ProjectOfBinaryJunk",
         {},
         [](CliFaults& t) { Project(t, QByteArray("\x00\xff\x13 junk \x01", 10)); },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("send"), t.PcPath(QStringLiteral("p.ini"))};
         },
         1,
         "names no file to send; nothing was sent",
         10000,
         NothingSent},
        {"EmptyProject",
         {},
         [](CliFaults& t) { Project(t, QByteArray()); },
         [](CliFaults& t) {
             // The file exists with no bytes in it, so this is about an empty project and not a
             // missing one.
             return QStringList{QStringLiteral("send"), t.PcPath(QStringLiteral("p.ini"))};
         },
         1,
         "names no file to send; nothing was sent",
         10000,
         NothingSent},
        {"ProjectOfEmptyValues",
         {},
         [](CliFaults& t) { Project(t, "[Project]\r\nProgram=\r\nLookup1=\r\nSysFont=\r\n"); },
         [](CliFaults& t) {
             // The keys are present with nothing after the equals sign; they must count as naming
             // no file, not as files with an empty name.
             return QStringList{QStringLiteral("send"), t.PcPath(QStringLiteral("p.ini"))};
         },
         1,
         "names no file to send; nothing was sent",
         10000,
         NothingSent},
        {"DefragWithDuplicateNames",
         {QStringLiteral("--duplicate-names")},
         [](CliFaults& t) {
             // Two files in different folders of D:, so a full backup and restore comes to two
             // uploads and two downloads. Handling a repeated name twice would raise those counts.
             t.TerminalFile(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), "items");
             t.TerminalFile(QStringLiteral("D:\\PROGRAM\\STOCK.TZP"), "program");
         },
         [](CliFaults&) { return QStringList{QStringLiteral("defrag")}; },
         0,
         "",
         60000,
         [](CliFaults& t, const CliRun& r) {
             // The row's message is empty and matches anything, so the absence of a failure text
             // is checked here.
             EXPECT_FALSE(r.err.contains(QLatin1String("Fail"))) << r.err.toStdString();
             EXPECT_EQ(t.TerminalContent(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT")), QByteArray("items"));
             EXPECT_EQ(t.TerminalContent(QStringLiteral("D:\\PROGRAM\\STOCK.TZP")), QByteArray("program"));
             // Backed up once, restored once: exactly two uploads and two downloads.
             EXPECT_EQ(t.terminal->Stats().uploadsSent, 2);
             EXPECT_EQ(t.terminal->Stats().downloadsStored, 2);
             // The common leftover check looks only at the runtime folder, so folders left in the
             // companion folder need a check of their own.
             EXPECT_TRUE(QDir(t.Companion()).entryList({QStringLiteral("QN*")}, QDir::Dirs).isEmpty());
         }},
        {"DefragWithAControlCharacterName",
         {QStringLiteral("--control-char-names")},
         [](CliFaults& t) { t.TerminalFile(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT"), "items"); },
         [](CliFaults&) { return QStringList{QStringLiteral("defrag")}; },
         1,
         "\\x1b]0;PWN\\x07.\\x9b2J Fail!!",
         60000,
         [](CliFaults& t, const CliRun& r) {
             EXPECT_TRUE(r.err.contains(QLatin1String("control character"))) << r.err.toStdString();
             // Nothing was formatted: D: keeps its file.
             EXPECT_EQ(t.TerminalContent(QStringLiteral("D:\\LOOKUP\\ITEMS.TXT")), QByteArray("items"));
             // The file's content alone would also be right after a format and a restore; the
             // request count rules that out.
             EXPECT_EQ(t.terminal->Stats().requestsByCode[4], 0);
         }},
        // Terminals that would keep a command going for ever: each ends at its
        // bound, saying why, and leaves the terminal's file as it was.
        {"PutOverAFileThatExistsForever",
         {QStringLiteral("--exists-forever")},
         [](CliFaults& t) {
             t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "old");
             t.PcFile(QStringLiteral("SALES.TXT"), "new");
         },
         [](CliFaults& t) {
             // Standard input is the null device, where questions count as No. Without --yes the
             // command would not get as far as the overwrite this row is about.
             return QStringList{QStringLiteral("--yes"), QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         cli::kExitRefused,
         "Transmit False.\nThe terminal still says SALES.TXT exists after being told to replace it.",
         10000,
         [](CliFaults& t, const CliRun& r) {
             EXPECT_EQ(r.err.count(QLatin1String("have already exist")), 1) << "asked once, sent with overwrite once";
             EXPECT_EQ(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("old"));
         }},
        {"SendOverAFileThatExistsForever",
         {QStringLiteral("--exists-forever")},
         [](CliFaults& t) {
             t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "old");
             const QString sales = t.PcFile(QStringLiteral("SALES.TXT"), "new");
             // The value is the path PcFile returned, not a bare name, so the project does not
             // depend on the folder the tool runs in.
             Project(t, "[Project]\r\nDataFile1=" + sales.toUtf8() + "\r\n");
         },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("--yes"), QStringLiteral("send"), t.PcPath(QStringLiteral("p.ini"))};
         },
         cli::kExitRefused,
         "Transmit False.\nThe terminal still says SALES.TXT exists after being told to replace it.",
         10000,
         [](CliFaults& t, const CliRun& r) {
             // The same limit as in the put row, reached through a project: one question and one
             // overwrite, then the command gives up.
             EXPECT_EQ(r.err.count(QLatin1String("have already exist")), 1);
             EXPECT_EQ(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("old"));
         }},
        {"PutToATerminalThatForgetsTheFlashWriter",
         {QStringLiteral("--forget-flash-writer")},
         [](CliFaults& t) {
             // This path lies inside the folder passed with --companion, so the tool has a flash
             // writer to send when the terminal asks.
             t.PcFile(QStringLiteral("companion/DP/SST_RW.tzp"), "flash writer");
             t.PcFile(QStringLiteral("SALES.TXT"), "new");
         },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         cli::kExitRefused,
         "Transmit False.\nThe terminal asked for the flash writer again after receiving it 3 times; it does not keep "
         "it.",
         20000,
         [](CliFaults& t, const CliRun&) {
             // The writer went three times, the file never.
             EXPECT_EQ(t.terminal->Stats().downloadsStored, kMaxFlashWriterRounds);
             // The row's message spells the limit as 3 while the count above uses
             // kMaxFlashWriterRounds, so both hold only while the constant is 3. No value here
             // means the file could not be opened on the terminal's side.
             EXPECT_FALSE(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")).has_value());
         }},
        {"RmOnATerminalThatForgetsTheFlashWriter",
         {QStringLiteral("--forget-flash-writer")},
         [](CliFaults& t) {
             t.PcFile(QStringLiteral("companion/DP/SST_RW.tzp"), "flash writer");
             t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "sales");
         },
         [](CliFaults&) {
             // A bare name; the expected message shows it resolved to C:\Data\SALES.TXT.
             return QStringList{QStringLiteral("rm"), QStringLiteral("SALES.TXT")};
         },
         cli::kExitRefused,
         "Delete C:\\Data\\SALES.TXT Fail!!  The terminal asked for the flash writer again after receiving it 3 "
         "times",
         20000,
         [](CliFaults& t, const CliRun&) {
             // The delete must not have happened on any of the rounds.
             EXPECT_EQ(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("sales"));
         }},
        {"LsDuringEndlessWaits",
         {QStringLiteral("--wait-forever")},
         nullptr,
         [=](CliFaults&) {
             return QStringList{QStringLiteral("ls"), data};
         },
         cli::kExitNoAnswer,
         "the terminal did not list C:\\DATA\nThe terminal kept answering \"wait\" for more than 30 s",
         (kMaxWaitSeconds + 5) * 1000,
         [](CliFaults&, const CliRun& r) {
             EXPECT_TRUE(r.out.isEmpty());
             // With kMaxWaitSeconds at 30, as the message has it, the run must take from 30000 to
             // 35000 ms: giving up early fails here, and giving up late fails the common bound.
             EXPECT_GE(r.ms, kMaxWaitSeconds * 1000) << "a terminal that is busy gets the whole bound";
         }},
        {"PutDuringEndlessWaits",
         {QStringLiteral("--wait-forever")},
         [](CliFaults& t) { t.PcFile(QStringLiteral("SALES.TXT"), "new"); },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         cli::kExitNoAnswer,
         "Transmit False.\nThe terminal kept answering \"wait\" for more than 30 s",
         (kMaxWaitSeconds + 5) * 1000,
         [](CliFaults& t, const CliRun& r) {
             // Shows that the command had begun the copy when the waiting started, and did not
             // fail earlier for some other reason.
             EXPECT_TRUE(r.err.contains(QLatin1String("Copy ")));
             EXPECT_FALSE(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")).has_value());
         }},
        // A terminal that is only busy for a while gets there within the bounds.
        {"PutToABrieflyBusyTerminal",
         {QStringLiteral("--wait-replies=15"), QStringLiteral("--in-use=2")},
         [](CliFaults& t) { t.PcFile(QStringLiteral("SALES.TXT"), "new"); },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         0,
         "Copy ",
         20000,
         [](CliFaults& t, const CliRun&) {
             // The command said c:\data and the check says C:\DATA; the tests rely on both naming
             // the same folder.
             EXPECT_EQ(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("new"));
         }},
        {"LsOfABrieflyBusyTerminal",
         {QStringLiteral("--wait-replies=15"), QStringLiteral("--wait-packets=3")},
         [](CliFaults& t) { t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "sales"); },
         [=](CliFaults&) {
             return QStringList{QStringLiteral("ls"), data};
         },
         0,
         "SALES.TXT",
         15000,
         nullptr},
        // Lengths no terminal can have: refused at once, memory and disks untouched.
        {"ListingAnnouncedAs4GiB",
         {QStringLiteral("--announce-extra=4294967000"), QStringLiteral("--fill-announced")},
         nullptr,
         [=](CliFaults&) {
             // The folder is empty, so the announced length is exactly the extra 4294967000. That
             // is 296 short of 2^32, so it still fits an unsigned 32-bit field and has to be
             // refused for its size.
             return QStringList{QStringLiteral("ls"), data};
         },
         cli::kExitRefused,
         "The terminal announced a listing of 4294967000 bytes, more than 65536 listing records; it was refused.",
         5000,
         [](CliFaults&, const CliRun& r) { EXPECT_TRUE(r.out.isEmpty()); }},
        {"FileAnnouncedAs4GiB",
         {QStringLiteral("--announce-extra=4294967000"), QStringLiteral("--fill-announced")},
         [](CliFaults& t) {
             // The answer for this file is 35 bytes long before the extra, 3 of them the content,
             // hence 4294967000 + 35 = 4294967035 in the message.
             t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "new");
             t.PcFile(QStringLiteral("in/SALES.TXT"), "old");
         },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("get"), QStringLiteral("SALES.TXT"), t.PcPath(QStringLiteral("in")),
                                QStringLiteral("--mode"), QStringLiteral("overwrite")};
         },
         cli::kExitRefused,
         "File upload fail.\nThe terminal announced a file of 4294967035 bytes, more than a terminal's disk holds",
         5000,
         [](CliFaults& t, const CliRun&) {
             // Overwrite mode allows this file to be replaced, so the old content shows that the
             // refusal came before the PC file was touched.
             EXPECT_EQ(t.Content(t.PcPath(QStringLiteral("in/SALES.TXT"))), QByteArray("old"));
         }},
        {"FileAnnouncedBeyondItsData",
         {QStringLiteral("--announce-extra=100000")},
         [](CliFaults& t) {
             // The same 35 bytes plus 100000 give the 100035 in the message. This length is
             // believable, so the command starts receiving and fails only when the data stops.
             t.TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "new");
             t.PcFile(QStringLiteral("in/SALES.TXT"), "old");
         },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("get"),    QStringLiteral("SALES.TXT"), t.PcPath(QStringLiteral("in")),
                                QStringLiteral("--mode"), QStringLiteral("overwrite"), QStringLiteral("--delete")};
         },
         cli::kExitNoAnswer,
         "File upload fail.\nThe terminal stopped after 512 of the 100035 bytes it announced.",
         15000,
         [](CliFaults& t, const CliRun&) {
             EXPECT_EQ(t.Content(t.PcPath(QStringLiteral("in/SALES.TXT"))), QByteArray("old"));
             // An incomplete file must not trigger the --delete that the command asked for.
             EXPECT_EQ(t.TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("new"));
         }},
        {"PutOfAFileOf4GiB",
         {},
         [](CliFaults& t) {
             // Sparse: only its length is ever looked at.
             QFile f(t.PcFile(QStringLiteral("BIG.DAT"), QByteArray()));
             // 4 GiB + 100 is 4294967396 bytes; cut to 32 bits it would look like a file of 100
             // bytes. The LL keeps the product from overflowing an int.
             ASSERT_TRUE(f.resize(4 * 1024LL * 1024 * 1024 + 100));
         },
         [](CliFaults& t) {
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("BIG.DAT")), QStringLiteral("c:\\data")};
         },
         cli::kExitFailed,
         "Transmit False.\n",
         5000,
         [](CliFaults& t, const CliRun& r) {
             // The row's message covers only the first line, so the reason, with the full length,
             // is checked here.
             EXPECT_TRUE(r.err.contains(QLatin1String("BIG.DAT: the file is too long to send (4294967396 bytes)")))
                 << r.err.toStdString();
             // Refused before a word to the terminal.
             EXPECT_EQ(t.terminal->Stats().packetsReceived, 0);
             EXPECT_FALSE(t.TerminalContent(QStringLiteral("C:\\DATA\\BIG.DAT")).has_value());
         }},
        // A speed no line has is ignored with a word naming the key; the
        // command runs at the default speed.
        {"NegativeSpeedInTheProfile",
         {},
         [](CliFaults& t) { t.StoreSettings([](AppSettings& s) { s.baudRate = -9600; }); },
         [](CliFaults&) { return QStringList{QStringLiteral("status")}; },
         0,
         "[Settings] Baudrate=-9600 is ignored (it must be a number from 1 to 2147483647); 115200 is used instead",
         5000,
         nullptr},
        {"ZeroSpeedInTheProfile",
         {},
         [](CliFaults& t) { t.StoreSettings([](AppSettings& s) { s.baudRate = 0; }); },
         [](CliFaults&) { return QStringList{QStringLiteral("status")}; },
         0,
         "[Settings] Baudrate=0 is ignored",
         5000,
         nullptr},
        {"SlowSpeedInTheProfile",
         {},
         [](CliFaults& t) { t.StoreSettings([](AppSettings& s) { s.baudRate = 300; }); },
         [](CliFaults&) { return QStringList{QStringLiteral("status")}; },
         cli::kExitConfig,
         "The line speed 300 baud is not supported;",
         5000,
         nullptr},
        // A send that fails says how the terminal ended it, after the system's text.
        {"PutAnsweredWithAbort",
         {QStringLiteral("--reply"), QStringLiteral("108:9")},
         [](CliFaults& t) { t.PcFile(QStringLiteral("SALES.TXT"), "new"); },
         [](CliFaults& t) {
             // The option and its value are separate list entries here, unlike the --name=value
             // form above. The number after the colon is the reply code that the message repeats.
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         cli::kExitRefused,
         "Transmit False.\nThe terminal ended the transfer (reply 9: the terminal aborted the transfer).",
         10000,
         NothingSent},
        {"PutAnsweredWithAnUnknownCode",
         {QStringLiteral("--reply"), QStringLiteral("108:77")},
         [](CliFaults& t) { t.PcFile(QStringLiteral("SALES.TXT"), "new"); },
         [](CliFaults& t) {
             // A code the tool does not know must still be reported with its number, and end as a
             // refusal, not as a missing answer.
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         cli::kExitRefused,
         "Transmit False.\nThe terminal answered with reply 77, which has no meaning here.",
         10000,
         NothingSent},
        {"PutToATerminalThatFallsSilent",
         {QStringLiteral("--silent-after"), QStringLiteral("1200")},
         [](CliFaults& t) { t.PcFile(QStringLiteral("SALES.TXT"), QByteArray(4000, 'x')); },
         [](CliFaults& t) {
             // Silence gets a different exit status from a refusal, and a transfer broken off must
             // leave no stored file on the terminal.
             return QStringList{QStringLiteral("put"), t.PcPath(QStringLiteral("SALES.TXT")),
                                QStringLiteral("c:\\data")};
         },
         cli::kExitNoAnswer,
         "Transmit False.\nThe terminal did not answer in time.",
         30000,
         NothingSent},
    };
}

TEST_P(CliFaults, EndsWithinItsBoundSayingWhatWentWrong)
{
    const FaultCase& c = GetParam();
    // Stops here if the terminal did not start; the steps below would otherwise use a null
    // terminal.
    ASSERT_NO_FATAL_FAILURE(StartFaultyTerminal(c.terminalOptions));
    if (c.before) {
        // An assertion inside the setup leaves only the setup function, so it has to be caught
        // here before the command runs on half-prepared files.
        ASSERT_NO_FATAL_FAILURE(c.before(*this));
    }
    // The process is killed only 30 s after its bound: with a bound of 10000 ms, a run of 12 s
    // still ends by itself and is reported with its real time and output. A killed run comes back
    // with exit code -1 and "<timed out>" as its stderr.
    const CliRun r = Run(c.command(*this), c.boundMs + 30000);
    EXPECT_EXIT_CODE(r, c.exitCode);
    EXPECT_LE(r.ms, c.boundMs) << "the command took " << r.ms << " ms";
    // Joined so that a row need not say which stream its text goes to: listings come on stdout,
    // failures on stderr.
    const QString said = r.err + r.out;
    // Only the first 2000 characters of stdout are shown, since a listing may run to 40000 lines.
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.message))) << "stderr:\n"
                                                             << r.err.toStdString() << "\nstdout (start):\n"
                                                             << r.out.left(2000).toStdString();
    EXPECT_TRUE(ConsoleSafe(said)) << "a control character reached the console";
    // The run's private folder is made in this test's runtime folder, so anything still there was
    // left by the command, whether it succeeded or failed.
    EXPECT_TRUE(RuntimeLeftovers().isEmpty()) << RuntimeLeftovers().join(QLatin1Char(' ')).toStdString();
    // The checks above do not stop the test, so the row's own checks still run when one of them
    // has failed.
    if (c.after)
        c.after(*this, r);
}

// The row's name becomes the last part of the test's name, so names must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Terminal, CliFaults, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

} // namespace
} // namespace quendrel::test
