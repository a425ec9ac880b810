// Sending projects to the simulated terminal: which files go where, in which
// order, and what the user is told and asked on the way.

#include "ops/project/ProjectSender.h"
#include "project/TerminalFixture.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <QRegularExpression>

namespace quendrel {
namespace {

using test::ScriptedPrompts;

// Sends projects through ProjectSender to the simulated terminal and checks what was stored there
// and what the user saw. A test normally starts the terminal, creates its PC files, queues the
// answers to expected questions and then calls Send. The session, the terminal and the recorded
// prompts belong to the fixture and outlive each Send, so counters and messages add up within a
// test. Firmware levels, forced replies and unformatted disks in the terminal's configuration
// steer the sender into its different branches.
class ProjectSend : public test::TerminalFixture {
protected:
    SendReport Send(std::vector<ProjectRecord> projects)
    {
        // A new sender is built for each call, but on the same session, so a second Send in a test
        // works over the existing link.
        ProjectSender sender(session, std::move(projects));
        return sender.OnSendProjects();
    }
    ProjectRecord Project(const QString& program)
    {
        ProjectRecord p;
        p.inUse = 1;
        // The content repeats the file name, for example "program STOCK.TZP", so a content check
        // also shows that the right file arrived.
        p.program = PcFile(program, "program " + program.toLatin1());
        return p;
    }
    // The PC paths in the order the status pane named them.
    QStringList PassedFiles() const
    {
        QStringList passed;
        // Anchored at both ends and requiring the six dots, so other status texts such as "End
        // Pass" are passed over and only the path is captured.
        static const QRegularExpression re(QStringLiteral("^Passing (.*) \\.\\.\\.\\.\\.\\.$"));
        for (const QString& s : prompts.StatusTexts()) {
            const auto m = re.match(s);
            if (m.hasMatch())
                passed << m.captured(1);
        }
        return passed;
    }
};

TEST_F(ProjectSend, AProgramAndDataFile3AreExactlyTheTwoFilesSent)
{
    SetUpTerminal();
    ProjectRecord p = Project(QStringLiteral("STOCK.TZP"));
    // Index 2 is DataFile3. The empty slots before it must neither stop the send nor produce a
    // file.
    p.dataFiles[2] = PcFile(QStringLiteral("D3.TXT"), "d3");

    const SendReport r = Send({p});

    EXPECT_EQ(r.outcome, SendOutcome::Complete);
    // Compares the whole list, so an additional file or a different order fails as well.
    EXPECT_EQ(PassedFiles(), (QStringList{p.program, p.dataFiles[2]}));
    EXPECT_EQ(terminal->Stats().downloadsStored, 2);
    EXPECT_EQ(TerminalContent(QStringLiteral("d:\\program\\STOCK.TZP")), QByteArray("program STOCK.TZP"));
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D3.TXT")), QByteArray("d3"));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kDownloadComplete});
    EXPECT_EQ(prompts.StatusTexts().back(), QStringLiteral("End Pass"));
    // The busy count must be back at 0 once the send is over. The failure and refusal tests check
    // the same.
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(ProjectSend, ProjectsGoInSlotOrderWithLookupsAndDataFilesInterleaved)
{
    SetUpTerminal();
    ProjectRecord a = Project(QStringLiteral("A.TZP"));
    a.dataFiles[1] = PcFile(QStringLiteral("AD2.TXT"), "ad2");
    a.lookupFiles[0] = PcFile(QStringLiteral("AL1.TXT"), "al1");
    a.lookupFiles[1] = PcFile(QStringLiteral("AL2.TXT"), "al2");
    a.sysFont = PcFile(QStringLiteral("SYS.FNT"), "sys");
    a.userFont = PcFile(QStringLiteral("USER.FNT"), "user");
    // The PC file of this project does exist, so its absence on the terminal can only come from
    // inUse being 0.
    ProjectRecord unused = Project(QStringLiteral("X.TZP"));
    unused.inUse = 0;
    ProjectRecord b = Project(QStringLiteral("B.TZP"));
    b.dataFiles[0] = PcFile(QStringLiteral("BD1.TXT"), "bd1");

    ASSERT_EQ(Send({a, unused, b}).outcome, SendOutcome::Complete);

    // Eight files pass. Within a project the program comes first and the fonts last, and
    // everything of a precedes the program of b.
    EXPECT_EQ(PassedFiles(), (QStringList{a.program, a.lookupFiles[0], a.lookupFiles[1], a.dataFiles[1], a.sysFont,
                                          a.userFont, b.program, b.dataFiles[0]}));
    EXPECT_TRUE(TerminalContent(QStringLiteral("d:\\lookup\\AL2.TXT")).has_value());
    EXPECT_TRUE(TerminalContent(QStringLiteral("d:\\fonts\\SYS.FNT")).has_value());
    EXPECT_TRUE(TerminalContent(QStringLiteral("d:\\fonts\\USER.FNT")).has_value());
    EXPECT_FALSE(TerminalContent(QStringLiteral("d:\\program\\X.TZP")).has_value());
}

TEST_F(ProjectSend, Firmware200SendsToTheFolderAnd201ToTheFullPath)
{
    // Each run refuses the other form of download, so only the right form gets through.
    sim::TerminalConfig config;
    config.firmwareLevel = 200;
    // Command 108 is the full-path download and 103 the folder download. With 108 refused, level
    // 200 completes only if the sender picks the folder form.
    config.forcedReply[108] = 10;
    SetUpTerminal(config);
    ASSERT_EQ(Send({Project(QStringLiteral("OLD.TZP"))}).outcome, SendOutcome::Complete);
    EXPECT_TRUE(TerminalContent(QStringLiteral("d:\\program\\OLD.TZP")).has_value());
    // 2.00 is not old firmware: nothing is asked before the files go.
    EXPECT_TRUE(prompts.QuestionIds().empty());

    config.firmwareLevel = 201;
    // Assigning the whole map also removes the refusal of 108 left from the first run.
    config.forcedReply = {{103, 10}};
    terminal->SetConfig(config);
    ASSERT_EQ(Send({Project(QStringLiteral("stock.tzp"))}).outcome, SendOutcome::Complete);
    // Lowered before comparing, so the case in which the terminal records the path does not
    // matter.
    EXPECT_EQ(terminal->Stats().lastStoredPath.toLower(), QStringLiteral("d:\\program\\stock.tzp"));
    // The counter runs on across SetConfig: OLD.TZP from the first run and stock.tzp from the
    // second.
    EXPECT_EQ(terminal->Stats().downloadsStored, 2);
}

TEST_F(ProjectSend, AnUnreadableTerminalStatusSendsNothing)
{
    sim::TerminalConfig config;
    // Makes the status request fail, which comes before any file is passed.
    config.forcedReply[5] = 10;
    SetUpTerminal(config);

    EXPECT_EQ(Send({Project(QStringLiteral("STOCK.TZP"))}).outcome, SendOutcome::Failed);

    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kTransmitFalse});
    // No "Passing" line appears, yet "End Pass" is still shown after the failure.
    EXPECT_EQ(prompts.StatusTexts(), QStringList{QStringLiteral("End Pass")});
    EXPECT_EQ(terminal->Stats().downloadsStored, 0);
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(ProjectSend, NoProjectShowsItsMessageWithoutConnecting)
{
    // A default record is not in use, so there is nothing to send. SetUpTerminal is left out on
    // purpose: the answer has to come before any connection is tried.
    ProjectRecord empty;
    EXPECT_EQ(Send({empty}).outcome, SendOutcome::NothingToSend);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNoProjectToSend});
    EXPECT_FALSE(session.link);
}

TEST_F(ProjectSend, OldFirmwareAsksFirstAndNoSendsNothing)
{
    sim::TerminalConfig config;
    // Below 200, the level at which the sender stops asking.
    config.firmwareLevel = 190;
    SetUpTerminal(config);
    prompts.answers = {Answer::No};

    EXPECT_EQ(Send({Project(QStringLiteral("STOCK.TZP"))}).outcome, SendOutcome::Declined);

    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kOldFirmwareQuestion});
    // Saying No ends quietly, with neither the failure nor the completion message.
    EXPECT_TRUE(prompts.MessageIds().empty());
    EXPECT_EQ(terminal->Stats().downloadsStored, 0);
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(ProjectSend, OldFirmwareCountsProgramsOnDriveCAndTheOtherFilesOnTheirOwn)
{
    // The folder form carries no drive: the disk shows only in which disk a refusal names.
    sim::TerminalConfig config;
    config.firmwareLevel = 190;
    // The terminal answers each folder download as if the disk were unformatted, so the sender has
    // to name the disk it believes it is writing to.
    config.forcedReply[103] = 4;
    SetUpTerminal(config);
    // One Yes for each Send, as the question about old firmware is asked again every time.
    prompts.answers = {Answer::Yes, Answer::Yes};

    EXPECT_EQ(Send({Project(QStringLiteral("STOCK.TZP"))}).outcome, SendOutcome::Failed);
    // A project without a program is still sent when another of its files is set.
    ProjectRecord lookupOnly;
    lookupOnly.inUse = 1;
    lookupOnly.lookupFiles[0] = PcFile(QStringLiteral("ITEMS.TXT"), "items");
    EXPECT_EQ(Send({lookupOnly}).outcome, SendOutcome::Failed);

    // The program's folder d:\program becomes c:\program on old firmware, so its refusal names
    // disk C. The lookup file stays in d:\lookup, so the same reply names disk D. Each refusal is
    // followed by the general failure message.
    EXPECT_EQ(prompts.MessageIds(), (std::vector<int>{msg::kDiscCUnformatted, msg::kTransmitFalse,
                                                      msg::kDiscDUnformatted, msg::kTransmitFalse}));
    EXPECT_EQ(prompts.QuestionIds(), (std::vector<int>{msg::kOldFirmwareQuestion, msg::kOldFirmwareQuestion}));
}

TEST_F(ProjectSend, UnformattedDiskDStopsAtTheProgram)
{
    sim::TerminalConfig config;
    config.dFormatted = false;
    SetUpTerminal(config);
    ProjectRecord p = Project(QStringLiteral("STOCK.TZP"));
    p.lookupFiles[0] = PcFile(QStringLiteral("ITEMS.TXT"), "items");
    p.dataFiles[0] = PcFile(QStringLiteral("D1.TXT"), "d1");
    p.sysFont = PcFile(QStringLiteral("SYS.FNT"), "sys");

    EXPECT_EQ(Send({p}).outcome, SendOutcome::Failed);

    EXPECT_EQ(prompts.MessageIds(), (std::vector<int>{msg::kDiscDUnformatted, msg::kTransmitFalse}));
    // The program goes to disk D and is refused there. The lookup, data and font files behind it
    // are not even announced.
    EXPECT_EQ(PassedFiles(), QStringList{p.program});
    EXPECT_EQ(terminal->Stats().downloadsStored, 0);
}

TEST_F(ProjectSend, AnExistingDataFileIsSentAgainWithOverwriteOnOk)
{
    SetUpTerminal();
    // Puts the file on the terminal first, so that the download of D1.TXT meets an existing one.
    // The program has no such counterpart and causes no question.
    TerminalFile(QStringLiteral("c:\\data\\D1.TXT"), "old");
    ProjectRecord p = Project(QStringLiteral("STOCK.TZP"));
    p.dataFiles[0] = PcFile(QStringLiteral("D1.TXT"), "new");
    prompts.answers = {Answer::Ok};

    ASSERT_EQ(Send({p}).outcome, SendOutcome::Complete);

    const auto questions = prompts.EventsOf(ScriptedPrompts::Kind::Question);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].id, msg::kOverwriteQuestion);
    // The question names the file alone, without its PC folder.
    EXPECT_EQ(questions[0].text, QStringLiteral("D1.TXT have already exist.Are you want to overwrite it?"));
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("new"));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kDownloadComplete});
}

TEST_F(ProjectSend, ADeclinedOverwriteIsReportedAndTheSendGoesOn)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("c:\\data\\D1.TXT"), "old");
    ProjectRecord p = Project(QStringLiteral("STOCK.TZP"));
    p.dataFiles[0] = PcFile(QStringLiteral("D1.TXT"), "new");
    p.userFont = PcFile(QStringLiteral("USER.FNT"), "user");
    prompts.answers = {Answer::Cancel};

    const SendReport r = Send({p});

    EXPECT_EQ(r.outcome, SendOutcome::Complete);
    // A declined file counts as skipped, while the outcome stays Complete.
    EXPECT_EQ(r.filesSkipped, 1);
    // Unlike the question, this message carries the full PC path. The completion message still
    // follows it.
    EXPECT_EQ(prompts.MessageTexts(),
              (QStringList{QStringLiteral("Copy %1 Fail!!").arg(p.dataFiles[0]), Str(msg::kDownloadComplete)}));
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("old"));
    // Fonts are sent after data files, so the arrival of this one proves that the send went on
    // past the refusal.
    EXPECT_TRUE(TerminalContent(QStringLiteral("d:\\fonts\\USER.FNT")).has_value());
}

TEST(ProjectSendTargets, FullPathsAlwaysPutTheFileInsideTheFolder)
{
    // The folder is given without a trailing backslash, so the function has to add the separator
    // itself.
    EXPECT_EQ(ProjectSender::FullTerminalPath(QStringLiteral("C:\\Work\\ITEMS.TXT"), QStringLiteral("d:\\lookup")),
              QStringLiteral("d:\\lookup\\ITEMS.TXT"));
    EXPECT_EQ(ProjectSender::FullTerminalPath(QStringLiteral("/home/u/stock.tzp"), QStringLiteral("d:\\program")),
              QStringLiteral("d:\\program\\stock.tzp"));
    // A bare name is not glued to the folder's name.
    EXPECT_EQ(ProjectSender::FullTerminalPath(QStringLiteral("demo.tzp"), QStringLiteral("d:\\program")),
              QStringLiteral("d:\\program\\demo.tzp"));
    // Only the drive letter changes, and the extension decides: STOCK.TZP moves to drive C, while
    // tzp.txt, which has tzp merely as its base name, stays on D.
    EXPECT_EQ(ProjectSender::OldFirmwareFolder(QStringLiteral("/p/STOCK.TZP"), QStringLiteral("d:\\program")),
              QStringLiteral("c:\\program"));
    EXPECT_EQ(ProjectSender::OldFirmwareFolder(QStringLiteral("/p/tzp.txt"), QStringLiteral("d:\\lookup")),
              QStringLiteral("d:\\lookup"));
}

} // namespace
} // namespace quendrel
