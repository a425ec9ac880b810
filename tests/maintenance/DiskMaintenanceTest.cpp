// Formatting the terminal's disks and defragmenting D:, as the user meets them
// with a simulated terminal in its cradle.

#include "ops/maintenance/DiskMaintenance.h"

#include "maintenance/MaintenanceFixture.h"
#include "res/MessageIds.h"

#include <map>

using namespace quendrel;
using namespace quendrel::test;
using Kind = ScriptedPrompts::Kind;

namespace {

// Runs the format and defragmentation commands against a simulated terminal and judges them by
// what the user is shown, which requests reach the terminal and which files remain on both sides.
// A test sets the terminal's configuration before StartTerminal, queues the user's answers, then
// calls the command. Requests(4) counts formats and Requests(0) listings, and forcedReply uses the
// same type numbers to make the terminal refuse a request. A defragmentation copies three folders
// of D: to the PC, formats the disk and sends the files back, so the tests look closely at what
// happens on either side of the format.
class FormatTest : public MaintenanceFixture {
protected:
    void SetUp() override
    {
        MaintenanceFixture::SetUp();
        // Records each disk whose node is to be refilled, so a test can tell a refill after
        // success from none after a failure.
        maintenance.refillTerminalDisk = [this](const QString& disk) { refilled << disk; };
    }
    DiskMaintenance maintenance{session};
    QStringList refilled;
};

TEST_F(FormatTest, YesFormatsTheDiskReportsAndRefillsItsNode)
{
    struct Case {
        QString disk;
        // A pointer to member lets one loop run both commands through the same checks.
        int (DiskMaintenance::*command)();
        bool formatWait;
    };
    const std::vector<Case> cases{{QStringLiteral("C:\\"), &DiskMaintenance::OnFormatDiskC, false},
                                  {QStringLiteral("D:\\"), &DiskMaintenance::OnFormatDiskD, true}};
    StartTerminal();
    for (const Case& c : cases) {
        // The old file is the evidence: the terminal must no longer have it once the format has
        // really happened.
        TerminalFile(c.disk + QStringLiteral("DATA\\OLD.TXT"), "old");
        prompts.Clear();
        // Emptied for each round, because the check below expects exactly one entry.
        prompts.safeDefaults.clear();
        refilled.clear();
        prompts.answers = {Answer::Yes};
        EXPECT_EQ((maintenance.*c.command)(), 1);
        EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kFormatQuestion});
        // The question names the disk, and Enter would answer No.
        EXPECT_TRUE(prompts.EventsOf(Kind::Question)
                        .front()
                        .text.endsWith(QStringLiteral("Disk %1 of the terminal").arg(c.disk)));
        EXPECT_EQ(prompts.safeDefaults, std::vector<bool>{true});
        EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFormatComplete});
        // The request names the root of the disk, and nothing with another text follows it.
        EXPECT_EQ(terminal->Stats().lastRequestText, c.disk);
        EXPECT_FALSE(TerminalContent(c.disk + QStringLiteral("DATA\\OLD.TXT")));
        EXPECT_EQ(refilled, QStringList{c.disk});
        // Only D: makes the user wait for the terminal, and with the dialog.
        EXPECT_EQ(prompts.EventsOf(Kind::FormatWait).size(), c.formatWait ? 1U : 0U);
        EXPECT_EQ(session.busyWindow.busy, 0);
    }
}

TEST_F(FormatTest, NoToTheQuestionSendsNoFormat)
{
    StartTerminal();
    // Connecting sends bytes of its own, so it has to happen before the count is taken.
    Connect();
    TerminalFile(QStringLiteral("D:\\DATA\\KEEP.TXT"), "keep");
    const long before = terminal->Stats().bytesReceived;
    prompts.answers = {Answer::No};
    EXPECT_EQ(maintenance.OnFormatDiskC(), 0);
    EXPECT_EQ(terminal->Stats().bytesReceived, before); // nothing at all after the question

    // D: lists C: first, then asks; No leaves it there.
    prompts.answers = {Answer::No};
    EXPECT_EQ(maintenance.OnFormatDiskD(), 0);
    // The single listing comes from the D: command; the C: command asks the user without looking
    // at any disk.
    EXPECT_EQ(Requests(0), 1);
    EXPECT_EQ(Requests(4), 0);
    EXPECT_EQ(TerminalContent(QStringLiteral("D:\\DATA\\KEEP.TXT")), QByteArray("keep"));
    EXPECT_TRUE(prompts.MessageIds().empty());
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(FormatTest, DiskDNeedsAFormattedDiskC)
{
    sim::TerminalConfig config;
    config.cFormatted = false;
    StartTerminal(config);
    EXPECT_EQ(maintenance.OnFormatDiskD(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFormatCFirst});
    // C: is checked before the user is asked, so no answer needs to be queued here.
    EXPECT_TRUE(prompts.QuestionIds().empty());
    EXPECT_EQ(Requests(4), 0);
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(FormatTest, ARefusedFormatReportsFailure)
{
    sim::TerminalConfig config;
    // Every format request is answered with 10, which the command has to treat as a failure
    // although the exchange itself ended properly.
    config.forcedReply[4] = 10;
    StartTerminal(config);
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(maintenance.OnFormatDiskC(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFormatFail});
    // The disk was not emptied, so its node keeps what it shows.
    EXPECT_TRUE(refilled.isEmpty());
    EXPECT_EQ(session.busyWindow.busy, 0);
}

class DefragTest : public MaintenanceFixture {
protected:
    // The files are copied to the terminal here, so a test that changes the map must do so before
    // this call. The forced map goes from request type to the reply the terminal gives.
    void StartWithFiles(int firmwareLevel, std::map<int, int> forced = {})
    {
        sim::TerminalConfig config;
        config.firmwareLevel = firmwareLevel;
        config.forcedReply = std::move(forced);
        StartTerminal(config);
        for (const auto& [path, content] : files)
            TerminalFile(path, content);
    }
    std::vector<int> Positions() const { return prompts.ProgressPositions(); }
    // What the defragmentation left in the companion's folder.
    QStringList BackupFolders() const
    {
        // Lists files as well as folders, so an empty result means that the run left nothing at
        // all behind.
        return QDir(CompanionPath(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Where a copy that did not go back is kept: the run's own backup folder.
    QString KeptCopy(const QString& name) const
    {
        const QStringList runs = QDir(CompanionPath(QString())).entryList({QStringLiteral("QNDefrag-*")}, QDir::Dirs);
        // Gives a path only when exactly one run folder exists; with none or several it would be
        // unclear whose copy is meant.
        return runs.size() == 1 ? CompanionPath(runs.front() + QLatin1Char('/') + name) : QString();
    }
    void ExpectFilesOnD() const
    {
        for (const auto& [path, content] : files)
            EXPECT_EQ(TerminalContent(path), content) << path.toStdString();
    }

    DiskMaintenance maintenance{session};
    // One file for each folder that is backed up. The map keeps them sorted by path, so BIG.FNT
    // with its 10 bytes comes first, which the short-backup test relies on.
    std::map<QString, QByteArray> files{{QStringLiteral("D:\\Fonts\\BIG.FNT"), "font bytes"},
                                        {QStringLiteral("D:\\Lookup\\CODES.LKP"), "lookup bytes"},
                                        {QStringLiteral("D:\\Program\\APP.TZP"), "program bytes"}};
};

TEST_F(DefragTest, FilesGoBackByFolderAtLevel200AndByFullPathAbove)
{
    // The other transfer type is refused by the terminal: only the right one can succeed.
    const std::vector<std::pair<int, int>> levels{{200, 108}, {201, 103}};
    for (const auto& [level, refusedType] : levels) {
        SCOPED_TRACE(level);
        // At level 200 type 108 is refused, so the files must go back with 103; at 201 it is the
        // other way round.
        StartWithFiles(level, {{refusedType, 10}});
        EXPECT_EQ(maintenance.OnDefragDiskD(), 1);
        EXPECT_TRUE(prompts.MessageIds().empty());
        EXPECT_EQ(Requests(4), 1);
        ExpectFilesOnD();
        // 3 files: 8 steps, counted from 1; the format is step 5.
        const std::vector<int> expected{12, 25, 37, 62, 75, 87, 100};
        const auto positions = Positions();
        ASSERT_GE(positions.size(), expected.size());
        // Step k shows k x 100 / 8 cut to a whole number, so step 1 is 12 and step 5 is 62. Step
        // 4, 50 %, has no position of its own. Only the last seven are compared, as the window may
        // show others first.
        EXPECT_EQ(std::vector<int>(positions.end() - 7, positions.end()), expected);
        // The format inside the defragmentation waits without a dialog.
        EXPECT_TRUE(prompts.EventsOf(Kind::FormatWait).empty());
        EXPECT_EQ(prompts.EventsOf(Kind::ProgressShow).front().text, QStringLiteral("File Defra.....|"));
        EXPECT_TRUE(BackupFolders().isEmpty());
        EXPECT_EQ(session.busyWindow.busy, 0);
        // The silent wait was the defragmentation's own: a format of D: afterwards shows its window.
        EXPECT_EQ(session.link->SendCommand(kRequestFormat, QStringLiteral("D:\\")), 1);
        EXPECT_EQ(prompts.EventsOf(Kind::FormatWait).size(), 1u);
        // Ends this level's terminal so that the next one can start. The framework calls TearDown
        // again after the test, so it has to bear repeated calls.
        TearDown();
        prompts.Clear();
    }
}

TEST_F(DefragTest, AnEmptyDiskIsStillFormattedInTwoSteps)
{
    // Three files make 8 steps, two for each and two more; without files only those two remain,
    // and the format is the second, at 100 %.
    files.clear();
    StartWithFiles(201);
    TerminalFile(QStringLiteral("D:\\DATA\\LOOSE.TXT"), "outside the three folders");
    EXPECT_EQ(maintenance.OnDefragDiskD(), 1);
    EXPECT_EQ(Requests(4), 1);
    EXPECT_EQ(Positions().back(), 100);
    // Files outside the three folders are neither backed up nor sent back, so the format removes
    // them even though the run succeeds.
    EXPECT_FALSE(TerminalContent(QStringLiteral("D:\\DATA\\LOOSE.TXT")));
}

TEST_F(DefragTest, TooOldFirmwareOrAnUnformattedDiskTouchesNothing)
{
    StartWithFiles(199);
    EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFirmwareTooOld});
    // The level is checked before any listing, so the terminal's disks are not even read.
    EXPECT_EQ(Requests(0), 0);
    EXPECT_EQ(session.busyWindow.busy, 0);
    TearDown();
    prompts.Clear();

    sim::TerminalConfig config;
    config.dFormatted = false;
    StartTerminal(config);
    EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
    EXPECT_TRUE(prompts.MessageIds().empty()); // silent
    // With no message shown, this value is what tells the caller why nothing was done.
    EXPECT_EQ(maintenance.lastDefragEnd, DefragEnd::NotFormatted);
    EXPECT_EQ(Requests(0), 0);
    EXPECT_EQ(Requests(4), 0);
    EXPECT_TRUE(prompts.EventsOf(Kind::ProgressShow).empty());
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(DefragTest, AFileThatCannotBeBackedUpStopsBeforeTheFormat)
{
    StartWithFiles(201);
    // A folder inside D:\Program cannot be copied to the PC like a file.
    QDir().mkpath(terminal->HostPath(QStringLiteral("D:\\Program")) + QStringLiteral("/SUB"));
    EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kCopyFail});
    EXPECT_EQ(maintenance.lastDefragEnd, DefragEnd::BackupFailed);
    // The message names the entry that failed, so the user knows what to move before trying again.
    EXPECT_TRUE(prompts.MessageTexts().front().contains(QStringLiteral("D:\\Program\\SUB")));
    EXPECT_EQ(Requests(4), 0);
    ExpectFilesOnD();
    // D: holds every file still: the run's copies are gone with its folder.
    EXPECT_TRUE(BackupFolders().isEmpty());
    EXPECT_EQ(session.busyWindow.busy, 0);
}

// A backup that is not the whole file stops the run before the format and
// names the file, whatever made it short.
TEST_F(DefragTest, AShortBackupFormatsNothingAndNamesTheFile)
{
    struct Case {
        const char* name;
        // Changes the configuration before the terminal starts; the cause is the text the message
        // must then contain.
        std::function<void(sim::TerminalConfig&)> terminal;
        const char* cause;
    };
    const std::vector<Case> cases{
        {"header announces less", [](sim::TerminalConfig& c) { c.uploadHeaderLength = 4; },
         "4 of the 10 bytes the listing gave arrived"},
        {"header announces more, zeros fill it",
         [](sim::TerminalConfig& c) {
             // 10 bytes and 6 extra are announced, and zeros make up the difference. The transfer
             // is therefore complete by its own header, and only the size from the listing shows
             // that 16 bytes are wrong.
             c.announceExtra = 6;
             c.fillAnnounced = true;
         },
         "16 of the 10 bytes the listing gave arrived"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::TerminalConfig config;
        c.terminal(config);
        StartTerminal(config);
        for (const auto& [path, content] : files)
            TerminalFile(path, content);
        EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
        EXPECT_EQ(maintenance.lastDefragEnd, DefragEnd::BackupFailed);
        EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kCopyFail});
        // Stops the test here when there is no message, because front() on an empty list is
        // undefined.
        ASSERT_FALSE(prompts.MessageTexts().empty());
        EXPECT_TRUE(prompts.MessageTexts().front().contains(QStringLiteral("D:\\Fonts\\BIG.FNT")));
        EXPECT_TRUE(prompts.MessageTexts().front().contains(QLatin1String(c.cause)))
            << prompts.MessageTexts().front().toStdString();
        EXPECT_EQ(Requests(4), 0);
        ExpectFilesOnD();
        EXPECT_TRUE(BackupFolders().isEmpty());
        TearDown();
        prompts.Clear();
    }
}

// The user's own files in the companion's folders of the same names as the
// copies are neither written over nor removed.
TEST_F(DefragTest, TheUsersOwnFilesBesideTheBackupStayAsTheyAre)
{
    StartWithFiles(201);
    // The run uses a folder of this name too, but inside its own QNDefrag-* folder, so the two
    // must not meet.
    QDir().mkpath(CompanionPath(QStringLiteral("QNFonts")));
    QFile own(CompanionPath(QStringLiteral("QNFonts/BIG.FNT")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own font");
    own.close();

    EXPECT_EQ(maintenance.OnDefragDiskD(), 1);
    ExpectFilesOnD();
    EXPECT_EQ(ReadPc(CompanionPath(QStringLiteral("QNFonts/BIG.FNT"))), QByteArray("the user's own font"));
    // The user's folder is the only entry left: the run removed its own folder and nothing else.
    EXPECT_EQ(BackupFolders(), QStringList{"QNFonts"});
}

TEST_F(DefragTest, AFailedListingIsNotAnEmptyFolder)
{
    // Every listing is refused with 10. Taken for empty folders, these would lead to a format with
    // no copies made.
    StartWithFiles(201, {{0, 10}});
    EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kCannotGetInformation});
    EXPECT_EQ(Requests(4), 0);
    ExpectFilesOnD();
    EXPECT_TRUE(BackupFolders().isEmpty());
}

TEST_F(DefragTest, AFileThatDoesNotGoBackKeepsItsCopyOnThePc)
{
    StartWithFiles(201, {{108, 5}}); // disk full for every restore
    EXPECT_EQ(maintenance.OnDefragDiskD(), 0);
    EXPECT_EQ(maintenance.lastDefragEnd, DefragEnd::RestoreIncomplete);
    EXPECT_EQ(Requests(4), 1);
    // The format has already emptied D:, so these copies are the only ones left and must outlive
    // the run.
    EXPECT_EQ(ReadPc(KeptCopy(QStringLiteral("QNFonts/BIG.FNT"))), QByteArray("font bytes"));
    EXPECT_EQ(ReadPc(KeptCopy(QStringLiteral("QNLook/CODES.LKP"))), QByteArray("lookup bytes"));
    EXPECT_EQ(ReadPc(KeptCopy(QStringLiteral("QNPro/APP.TZP"))), QByteArray("program bytes"));
    // One log line for each file, so the run goes on to the others after the first failure, while
    // a single message covers them all.
    EXPECT_EQ(prompts.LogLines().size(), 3);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kCopyFail});
    EXPECT_EQ(session.busyWindow.busy, 0);
}

} // namespace
