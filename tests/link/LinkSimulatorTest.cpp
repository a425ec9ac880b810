// The link against the simulated terminal over a real pseudo-terminal: the
// connect guard, files both ways, listings, busy answers and the flash writer.

#include "LinkTestSupport.h"

#include "link/PacketTrace.h"
#include "ops/LinkSession.h"
#include "sim/SimulatedTerminal.h"
#include "support/PcFiles.h"
#include "support/TestBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quendrel;
using namespace quendrel::test;

namespace {

// Runs the session's link against a simulated terminal that answers by itself, so the tests call
// the link on their own thread. Start launches a terminal, points the serial setting at its device
// and connects; SetUp does this once with default settings. A test that needs other behaviour
// either calls Start again for a new terminal or changes the running one through SetConfig.
// Results are checked at both ends: return values and PC files here, stored files and counters in
// the simulator. One temporary folder holds both sides' files.
class LinkSimulatorTest : public LinkFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        Start({});
    }
    void Start(sim::TerminalConfig config)
    {
        // Set here for each terminal, so a caller's config can leave rootDir empty. A second Start
        // in the same test uses the same folder again.
        config.rootDir = work.filePath(QStringLiteral("terminal"));
        terminalSim = std::make_unique<sim::SimulatedTerminal>(config);
        QString error;
        ASSERT_TRUE(terminalSim->Start(&error)) << error.toStdString();
        // The device path is read after the terminal has started and before the connect, which
        // opens the device named in the settings.
        settings.serialDevice = terminalSim->DevicePath();
        // Drops the link to the previous terminal, so that ConnectLink makes a new connection
        // instead of finding a connected link.
        session.link.reset();
        ASSERT_EQ(session.ConnectLink(0), 1);
    }
    CPdtLink& Link() { return *session.link; }
    QString PcFile(const QString& name, const QByteArray& content)
    {
        return WritePcFile(QDir(work.path()), name, content);
    }
    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened apart from an empty one, which the
        // transfer of 0 bytes depends on.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Declared first and so destroyed last: the folder outlives the session and the terminal that
    // use it.
    QTemporaryDir work;
    LinkSession session{context};
    std::unique_ptr<sim::SimulatedTerminal> terminalSim;
};

} // namespace

TEST_F(LinkSimulatorTest, FilesGoBothWaysWholeAtTheirBlockBoundaries)
{
    // 480 bytes fill the first block after the header; 481 need a second block
    // with one byte; 0 bytes are a header alone.
    for (const int size : {480, 481, 0, 1500}) {
        const QString name = QStringLiteral("F%1.DAT").arg(size);
        // The 32-byte header counts as data: 480 bytes make 512, 481 make 513, and 1500 make 1532,
        // which is two full blocks and one of 508.
        const QByteArray content = Pattern(size);
        ASSERT_EQ(Link().DownloadFile(PcFile(name, content), QStringLiteral("c:\\data"), 1, 0, false), 1) << size;
        EXPECT_EQ(Read(terminalSim->HostPath(QStringLiteral("c:\\data\\") + name)), content) << size;

        const QString back = work.filePath(QStringLiteral("back-%1.dat").arg(size));
        // The file was sent to c:\data and is asked for as C:\DATA; both spellings must lead to
        // the same file.
        ASSERT_EQ(Link().UploadFile(QStringLiteral("C:\\DATA\\") + name, back, false), 1) << size;
        EXPECT_EQ(Read(back), content) << size;
    }
    const auto records = Link().ListDirectory(QStringLiteral("C:\\DATA"));
    ASSERT_TRUE(records.has_value());
    QStringList names;
    for (const DirRecord& r : *records)
        names << r.JoinedName();
    EXPECT_TRUE(names.contains(QStringLiteral("F481.DAT"))) << names.join(QLatin1Char(' ')).toStdString();
}

TEST_F(LinkSimulatorTest, UploadOverwritesAnExistingFileAndRefusesATargetItCannotCreate)
{
    ASSERT_EQ(Link().DownloadFile(PcFile(QStringLiteral("A.DAT"), "new"), QStringLiteral("c:\\data"), 1, 0, false), 1);
    // Much longer than the 3 bytes that replace it, so any old content left behind the new would
    // show.
    const QString existing = PcFile(QStringLiteral("old.dat"), QByteArray(5000, 'x'));
    ASSERT_EQ(Link().UploadFile(QStringLiteral("C:\\DATA\\A.DAT"), existing, false), 1);
    EXPECT_EQ(Read(existing), QByteArray("new"));

    // The parent folder does not exist, so the file cannot be created, and the upload must not
    // make the folder either.
    const QString unreachable = work.filePath(QStringLiteral("no-such-folder/a.dat"));
    EXPECT_EQ(Link().UploadFile(QStringLiteral("C:\\DATA\\A.DAT"), unreachable, false), 0);
    EXPECT_FALSE(QFile::exists(unreachable));
    // The link is still usable afterwards.
    EXPECT_EQ(Link().UploadFile(QStringLiteral("C:\\DATA\\A.DAT"), existing, false), 1);
}

// The kernel image on the wire: its length + 8, the whole file, then the sum of
// the file's whole words; the terminal takes it and stores the file unchanged.
TEST_F(LinkSimulatorTest, AKernelImageCarriesTheSumOfItsWholeWords)
{
    // The length word is 3 + 8 = 0x0B, 10 + 8 = 0x12 and 12 + 8 = 0x14. Three bytes hold no whole
    // word, so their sum is 0; in the ten bytes the words 1 and 2 give 3 and the last two bytes
    // are left out; twelve bytes give 1 + 2 + 3 = 6.
    const struct {
        QByteArray content;
        const char* onTheWire; // length word, content, sum word
    } cases[] = {
        {QByteArray("\xAA\xBB\xCC", 3), "0B 00 00 00 AA BB CC 00 00 00 00"},
        {QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x04", 10),
         "12 00 00 00 01 00 00 00 02 00 00 00 03 04 03 00 00 00"},
        {QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00", 12),
         "14 00 00 00 01 00 00 00 02 00 00 00 03 00 00 00 06 00 00 00"},
    };
    for (const auto& c : cases) {
        PacketTrace wire(nullptr);
        Link().SetPacketTrace(&wire);
        const QString name = QStringLiteral("K%1.bin").arg(c.content.size());
        ASSERT_EQ(Link().DownloadFile(PcFile(name, c.content), QStringLiteral("c:\\program"), 1, 0, false), 1)
            << c.onTheWire;
        // The link holds a pointer to the trace, which ends with this round of the loop, so it is
        // taken off before that.
        Link().SetPacketTrace(nullptr);
        EXPECT_TRUE(wire.Text().contains(c.onTheWire)) << wire.Text().toStdString();
        // The simulator keeps a kernel image in a folder of its own, under the upper-case name,
        // and not below c:\program.
        EXPECT_EQ(Read(terminalSim->RootDir() + QStringLiteral("/kernel/") + name.toUpper()), c.content) << c.onTheWire;
    }
}

// A terminal may send a longer transfer than the file its header announces: the
// PC file holds exactly the announced bytes and the receive succeeds.
TEST_F(LinkSimulatorTest, AnUploadLongerThanItsHeaderGivesTheAnnouncedBytes)
{
    const QByteArray content = Pattern(700);
    ASSERT_EQ(Link().DownloadFile(PcFile(QStringLiteral("L.DAT"), content), QStringLiteral("c:\\data"), 1, 0, false),
              1);
    // Starts from the running terminal's config, so the one field changed below is the only
    // difference.
    sim::TerminalConfig config = terminalSim->Config();
    // The header announces 100 bytes while the terminal goes on to send all 700.
    config.uploadHeaderLength = 100;
    terminalSim->SetConfig(config);
    const QString back = work.filePath(QStringLiteral("l.dat"));
    ASSERT_EQ(Link().UploadFile(QStringLiteral("C:\\DATA\\L.DAT"), back, false), 1);
    EXPECT_EQ(Read(back), content.left(100));
}

TEST_F(LinkSimulatorTest, UnformattedDiskListsNoRecords)
{
    sim::TerminalConfig config;
    config.cFormatted = false;
    Start(config);
    const auto records = Link().ListDirectory(QStringLiteral("C:\\"));
    // A successful listing without records: records, and a count of 0.
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), 0u);
    DiskInfo info;
    EXPECT_EQ(Link().GetDiskInfo(info), 1);
    // A negative free size is how an unformatted drive shows in a request that itself succeeds.
    EXPECT_LT(info.cFree, 0);
}

TEST_F(LinkSimulatorTest, InUseAnswersStartTheDownloadOver)
{
    sim::TerminalConfig config;
    // The terminal answers three attempts with code 14 before it lets one through. The link must
    // start over by itself, since DownloadFileToPath is called once.
    config.inUseAttempts = 3;
    config.inUseCode = 14;
    Start(config);
    const QByteArray content = Pattern(700);
    EXPECT_EQ(Link().DownloadFileToPath(PcFile(QStringLiteral("B.DAT"), content), QStringLiteral("C:\\DATA\\B.DAT"), 1,
                                        false),
              1);
    EXPECT_EQ(Read(terminalSim->HostPath(QStringLiteral("C:\\DATA\\B.DAT"))), content);
    // The refused attempts must not count as stored files.
    EXPECT_EQ(terminalSim->Stats().downloadsStored, 1);
}

TEST_F(LinkSimulatorTest, MissingFlashWriterIsSentAndTheRequestRepeated)
{
    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("companion/DP")));
    // Ends in a slash because file names are appended to it directly, as in the next statement.
    companion.companionPath = work.filePath(QStringLiteral("companion")) + QLatin1Char('/');
    QFile writer(companion.companionPath + QStringLiteral("DP/SST_RW.tzp"));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write("writer program");
    // Closed before the download so that the content is on disk when the link reads it.
    writer.close();
    sim::TerminalConfig config = terminalSim->Config();
    config.flashWriterPresent = false;
    terminalSim->SetConfig(config);

    ASSERT_EQ(Link().DownloadFile(PcFile(QStringLiteral("A.DAT"), "data"), QStringLiteral("c:\\data"), 1, 0, false), 1);
    EXPECT_TRUE(terminalSim->Config().flashWriterPresent);
    // The writer arrives under another name than it has on the PC.
    EXPECT_EQ(Read(terminalSim->HostPath(QStringLiteral("c:\\program\\ROMWrite.tzp"))), QByteArray("writer program"));
    EXPECT_EQ(Read(terminalSim->HostPath(QStringLiteral("c:\\data\\A.DAT"))), QByteArray("data"));
}

TEST_F(LinkSimulatorTest, ProgressOfAThousandByteDownload)
{
    ASSERT_EQ(Link().DownloadFileToPath(PcFile(QStringLiteral("P.DAT"), Pattern(1000 - 45)),
                                        QStringLiteral("C:\\DATA\\P.DAT"), 1, true),
              1);
    // 45 header bytes and 955 content bytes: 1000 data bytes.
    const std::vector<int> positions = prompts.ProgressPositions();
    // The first block brings 512 of the 1000 bytes, 51 percent rounded down; the second brings the
    // other 488.
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 51, 100}));
}

TEST_F(LinkSimulatorTest, ABlockBrokenOnTheLineIsAskedForAgainAndTheFileArrivesWhole)
{
    // What the terminal sends for an upload: its replies to the request's
    // CommandPacket and block (12 bytes each), its own CommandPacket (14), then
    // blocks of 521 bytes; the third block starts at byte 1080.
    constexpr long kThirdBlock = 12 + 12 + 14 + 2 * 521;
    // Both numbers are byte positions in what the terminal sends, and -1 leaves that fault out.
    struct Case {
        const char* name;
        long strayBefore;
        long corrupt;
    };
    const Case cases[] = {
        {"stray byte before the third block", kThirdBlock, -1},
        {"stray byte inside the third block", kThirdBlock + 200, -1},
        {"bit flipped in the third block", -1, kThirdBlock + 200},
        {"stray byte before the terminal's CommandPacket", 24, -1},
    };
    // With the header 3032 bytes, or five full blocks and one of 472, so the damaged third block
    // has others before and after it.
    const QByteArray content = Pattern(3000);
    ASSERT_EQ(Link().DownloadFile(PcFile(QStringLiteral("N.DAT"), content), QStringLiteral("c:\\data"), 1, 0, false),
              1);
    for (const Case& c : cases) {
        sim::TerminalConfig config = terminalSim->Config();
        // Clears the previous round's fault, so each case runs with its own alone.
        config.faults = {};
        config.faults.strayBeforeSent = c.strayBefore;
        config.faults.corruptSent = c.corrupt;
        terminalSim->SetConfig(config);
        // The counter runs on over the rounds, so the check below compares with its value before
        // this upload.
        const int resentBefore = terminalSim->Stats().packetsResent;
        const QString back = work.filePath(QStringLiteral("n.dat"));
        EXPECT_EQ(Link().UploadFile(QStringLiteral("C:\\DATA\\N.DAT"), back, false), 1)
            << c.name << ": " << Link().FailureCause().toStdString();
        EXPECT_EQ(Read(back), content) << c.name;
        EXPECT_EQ(terminalSim->Stats().packetsResent, resentBefore + 1) << c.name << ": sent again once";
    }
}

TEST_F(LinkSimulatorTest, ATransferIsWholeOnlyWhenItsLastBlockIsAnswered)
{
    // A terminal that answers a download's first block with "finished" while
    // more are to come; the last block of a download it answers so anyway.
    sim::TerminalConfig config = terminalSim->Config();
    config.finishEarlyAfterBlocks = 1;
    terminalSim->SetConfig(config);
    struct Case {
        int size;
        int expected;
    };
    // With the header, 100 bytes make 132 and fit one block, so "finished" comes at the right
    // moment. 1500 make 1532 and need three blocks, so the same answer after the first leaves 1020
    // bytes unsent and the download must fail.
    for (const Case c : {Case{100, 1}, Case{1500, 0}}) {
        const QString name = QStringLiteral("E%1.DAT").arg(c.size);
        const int stored = terminalSim->Stats().downloadsStored;
        EXPECT_EQ(Link().DownloadFile(PcFile(name, Pattern(c.size)), QStringLiteral("c:\\data"), 1, 0, false),
                  c.expected)
            << c.size;
        if (c.expected == 0) {
            EXPECT_EQ(Link().FailureCause(),
                      QStringLiteral("The terminal said it had finished after 512 of the %1 bytes.").arg(c.size + 32));
            EXPECT_EQ(terminalSim->Stats().downloadsStored, stored);
        } else {
            EXPECT_EQ(Read(terminalSim->HostPath(QStringLiteral("c:\\data\\") + name)), Pattern(c.size));
        }
    }
}
