// Remote mode's copies between PC and terminal and the deletion of terminal files.

#include "ops/remote/TerminalFileOps.h"
#include "base/Platform.h"
#include "ops/project/DataReceiver.h"
#include "project/TerminalFixture.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <chrono>
#include <thread>

namespace quendrel {
namespace {

// Runs remote copies, moves and deletions against a simulated terminal and checks the return code
// together with what the user was asked, shown and left in the log. Each test calls
// SetUpTerminal() before anything else, then plants files on either side, scripts answers or
// terminal replies, and runs operations through Ops(). Afterwards it compares the contents of both
// sides, so a right return code with wrong data still fails. Output gathers in the fixture's
// prompts, and prompts.Clear() separates steps whose boxes and log lines are judged on their own.
class TerminalFiles : public test::TerminalFixture {
protected:
    TerminalFileOps& Ops() { return ops_; }
    TerminalFileOps ops_{session};
};

TEST_F(TerminalFiles, APcFileGoesIntoAFolderButNeverIntoADisksRoot)
{
    SetUpTerminal();
    const QString file = PcFile(QStringLiteral("ITEMS.TXT"), "items");

    // The refusal shows two boxes in this order, and the log line names the PC file rather than
    // the target folder.
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("C:\\")), 0);
    EXPECT_EQ(prompts.MessageIds(), (std::vector<int>{msg::kFirmwareTooOld, msg::kTransmitFalse}));
    EXPECT_EQ(prompts.LogLines(), QStringList{QStringLiteral("Copy %1 Fail!!").arg(file)});

    prompts.Clear();
    // The folder is given with a trailing backslash here and without one in later tests; both
    // forms must end in the same kind of terminal path.
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("C:\\DATA\\")), 1);
    EXPECT_EQ(prompts.LogLines(), QStringList{QStringLiteral("Copy %1 OK").arg(file)});
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\ITEMS.TXT")), QByteArray("items"));
    EXPECT_TRUE(prompts.MessageIds().empty());
}

TEST_F(TerminalFiles, OldFirmwareIsAskedAboutOnEveryAttempt)
{
    sim::TerminalConfig config;
    // One below 200, the level which the next test shows to pass without a question.
    config.firmwareLevel = 199;
    config.forcedReply[108] = 10; // only the folder form may get through
    SetUpTerminal(config);
    TerminalFile(QStringLiteral("d:\\lookup\\ITEMS.TXT"), "old");
    const QString file = PcFile(QStringLiteral("ITEMS.TXT"), "new");
    // The answers match the questions asserted below in order: Yes to the firmware, Ok to the
    // overwrite, then Yes to the firmware again, because sending after the overwrite question
    // counts as a new attempt.
    prompts.answers = {Answer::Yes, Answer::Ok, Answer::Yes};

    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("D:\\LOOKUP")), 1);

    EXPECT_EQ(prompts.QuestionIds(),
              (std::vector<int>{msg::kOldFirmwareQuestion, msg::kOverwriteQuestion, msg::kOldFirmwareQuestion}));
    EXPECT_EQ(TerminalContent(QStringLiteral("d:\\lookup\\ITEMS.TXT")), QByteArray("new"));

    prompts.Clear();
    // Declining also returns 0, like the failed copy into the root, but without a log line or a
    // box: the user's own choice is not reported as an error.
    prompts.answers = {Answer::No};
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("D:\\LOOKUP")), 0);
    EXPECT_TRUE(prompts.LogLines().isEmpty());
    EXPECT_TRUE(prompts.MessageIds().empty());
}

TEST_F(TerminalFiles, Firmware200IsNotAskedAboutAndTakesTheFolderForm)
{
    sim::TerminalConfig config;
    config.firmwareLevel = 200;
    config.forcedReply[108] = 10; // only the folder form may get through
    SetUpTerminal(config);
    const QString file = PcFile(QStringLiteral("ITEMS.TXT"), "new");

    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("D:\\LOOKUP")), 1);

    EXPECT_TRUE(prompts.QuestionIds().empty());
    EXPECT_EQ(TerminalContent(QStringLiteral("d:\\lookup\\ITEMS.TXT")), QByteArray("new"));
}

TEST_F(TerminalFiles, ADeclinedOverwriteLogsNothingAndFullPathsAreUsedFrom201)
{
    sim::TerminalConfig config;
    config.forcedReply[103] = 10; // only the full-path form may get through
    SetUpTerminal(config);
    TerminalFile(QStringLiteral("c:\\data\\D1.TXT"), "old");
    const QString file = PcFile(QStringLiteral("D1.TXT"), "new");
    prompts.answers = {Answer::Cancel};

    // A declined overwrite has its own code, 6, so a caller can tell it from a failure (0) and
    // from a finished copy (1).
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("C:\\DATA")), 6);
    EXPECT_TRUE(prompts.LogLines().isEmpty());
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("old"));

    prompts.answers = {Answer::Ok};
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("C:\\DATA")), 1);
    EXPECT_EQ(TerminalContent(QStringLiteral("c:\\data\\D1.TXT")), QByteArray("new"));
    // Shows that the terminal received folder and file name as one path. The case is levelled
    // because the folder was sent as C:\DATA.
    EXPECT_EQ(terminal->Stats().lastStoredPath.toLower(), QStringLiteral("c:\\data\\d1.txt"));
}

TEST_F(TerminalFiles, DiskFullAndDefragmentAreReportedTheirOwnWay)
{
    SetUpTerminal();
    const QString file = PcFile(QStringLiteral("D1.TXT"), "x");
    // The scripted reply to command 108 comes back as the return value, here 5 and further down
    // 11.
    terminal->QueueReplies(108, 5);
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("C:\\DATA")), 5);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kTransmitFalse});
    // The disk message takes the place of the usual "Copy ... Fail!!" line, while the general
    // transmit box still appears.
    EXPECT_EQ(prompts.LogLines(), QStringList{Str(msg::kDiscCFull)});

    prompts.Clear();
    terminal->QueueReplies(108, 11);
    EXPECT_EQ(Ops().SendFileToTerminal(file, QStringLiteral("D:\\LOOKUP")), 11);
    // Reply 11 brings its own box instead of the transmit box, and nothing is logged.
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kDefragmentFirst});
    EXPECT_TRUE(prompts.LogLines().isEmpty());
}

TEST_F(TerminalFiles, AMoveToThePcKeepsEveryByteAndDeletesTheTerminalsFile)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "A\r\nB");
    settings.addCarriageReturn = 0; // Receive's option: a copy between the trees keeps the CR
    int relisted = 0;
    Ops().relistDiskC = [&] { ++relisted; };
    // The old PC file has 24 bytes and the new content 4, so appending, or overwriting without
    // truncating, would leave bytes that the comparison finds.
    PcFile(QStringLiteral("A.TXT"), "an older and longer file");
    // Set to the opposite on purpose: the check below proves that the transfer itself switches
    // this shared state to NewOverwrite.
    ProcessReceiveState().receiveMode = ReceiveMode::Append;

    // The last argument, 1, makes this a move, so the terminal's file is deleted after the copy.
    EXPECT_EQ(Ops().TransferToPc(QStringLiteral("C:\\DATA\\A.TXT"), PcPath(QStringLiteral("A.TXT")), 1), 1);

    EXPECT_EQ(ReadPc(PcPath(QStringLiteral("A.TXT"))), QByteArray("A\r\nB"));
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\A.TXT")).has_value());
    EXPECT_EQ(relisted, 1);
    EXPECT_EQ(ProcessReceiveState().receiveMode, ReceiveMode::NewOverwrite);
    EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));
    // The busy count must be back at 0, or the window would still count as busy after the
    // operation.
    EXPECT_EQ(session.busyWindow.busy, 0);
}

TEST_F(TerminalFiles, AFailedCopyToThePcKeepsBothSides)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "data");
    EXPECT_EQ(Ops().TransferToPc(QStringLiteral("C:\\DATA\\NONE.TXT"), PcPath(QStringLiteral("N.TXT")), 1), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFileUploadFail});
    // A failed fetch must not leave an empty or partial file under the target name.
    EXPECT_FALSE(QFile::exists(PcPath(QStringLiteral("N.TXT"))));

    prompts.Clear();
    // Now the terminal's file exists but the PC folder does not. The move must delete only after
    // the PC copy is written; in the other order the data would be lost on both sides.
    EXPECT_EQ(Ops().TransferToPc(QStringLiteral("C:\\DATA\\A.TXT"), PcPath(QStringLiteral("no/dir/A.TXT")), 1), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFileUploadFail});
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\A.TXT")), QByteArray("data"));
    EXPECT_FALSE(QFile::exists(platform::TemporaryTransferFile()));
}

// A move whose delete the terminal refuses is no move: the copy stays on the
// PC, the file on the terminal, and the user is told in a box and the log.
TEST_F(TerminalFiles, AMoveWhoseDeleteIsRefusedKeepsBothCopiesAndSaysSo)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "data");
    // Only the delete command, 1, is answered with 10, so the copy itself succeeds and the move
    // fails at its last step.
    terminal->QueueReplies(1, 10);
    EXPECT_EQ(Ops().TransferToPc(QStringLiteral("C:\\DATA\\A.TXT"), PcPath(QStringLiteral("A.TXT")), 1), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kDeleteFail});
    ASSERT_EQ(prompts.LogLines().size(), 1);
    EXPECT_TRUE(prompts.LogLines().front().startsWith(StrF(msg::kDeleteFail, {QStringLiteral("C:\\DATA\\A.TXT")})));
    EXPECT_EQ(ReadPc(PcPath(QStringLiteral("A.TXT"))), QByteArray("data"));
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\A.TXT")), QByteArray("data"));
}

TEST_F(TerminalFiles, IntoAPcFolderOnlyPlainTerminalNamesAreAccepted)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "a");
    EXPECT_EQ(Ops().TransferToPcFolder(QStringLiteral("C:\\DATA\\A.TXT"), PcPath(QString()), 0), 1);
    EXPECT_EQ(ReadPc(PcPath(QStringLiteral("A.TXT"))), QByteArray("a"));
    // The terminal counts its upload once the PC's last answer reached it,
    // which may be a moment after the PC is done.
    for (int i = 0; i < 200 && terminal->Stats().uploadsSent < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // The part after the last backslash is ".." here and "../x" below; joined to the PC folder,
    // either would point outside it.
    EXPECT_EQ(Ops().TransferToPcFolder(QStringLiteral("C:\\DATA\\.."), PcPath(QString()), 0), 0);
    EXPECT_EQ(Ops().TransferToPcFolder(QStringLiteral("C:\\DATA\\../x"), PcPath(QString()), 0), 0);
    // The count still stands at 1 from the accepted copy, so both names were refused before an
    // upload took place. The loop above waits at most 200 times 10 ms, about 2 seconds.
    EXPECT_EQ(terminal->Stats().uploadsSent, 1);
}

TEST_F(TerminalFiles, DeletingMarkedFilesLogsEachOutcome)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\A.TXT"), "a");
    TerminalFile(QStringLiteral("D:\\LOOKUP\\B.TXT"), "b");
    const QStringList paths{QStringLiteral("C:\\DATA\\A.TXT"), QStringLiteral("C:\\DATA\\NONE.TXT"),
                            QStringLiteral("D:\\LOOKUP\\B.TXT")};

    // One result for each path, in the order given: the missing file in the middle yields false
    // and does not stop the third deletion.
    EXPECT_EQ(Ops().DeleteTerminalFiles(paths), (std::vector<bool>{true, false, true}));

    EXPECT_EQ(prompts.LogLines(), (QStringList{QStringLiteral("Delete C:\\DATA\\A.TXT OK!!"),
                                               QStringLiteral("Delete C:\\DATA\\NONE.TXT Fail!!"),
                                               QStringLiteral("Delete D:\\LOOKUP\\B.TXT OK!!")}));
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\A.TXT")).has_value());
    EXPECT_FALSE(TerminalContent(QStringLiteral("D:\\LOOKUP\\B.TXT")).has_value());
    EXPECT_EQ(session.busyWindow.busy, 0);

    // An exit asked for meanwhile ends the deleting after the file under way.
    TerminalFile(QStringLiteral("C:\\DATA\\C.TXT"), "c");
    TerminalFile(QStringLiteral("C:\\DATA\\D.TXT"), "d");
    // Set before the call, so the first file is still deleted and the second is left alone and
    // reported as false.
    session.stopAfterCurrentFile = true;
    EXPECT_EQ(Ops().DeleteTerminalFiles({QStringLiteral("C:\\DATA\\C.TXT"), QStringLiteral("C:\\DATA\\D.TXT")}),
              (std::vector<bool>{true, false}));
    EXPECT_TRUE(TerminalContent(QStringLiteral("C:\\DATA\\D.TXT")).has_value());
    // The log was not cleared: three lines from the first call plus one for C.TXT. The skipped
    // D.TXT gets no line.
    EXPECT_EQ(prompts.LogLines().size(), 4);
    EXPECT_EQ(session.busyWindow.busy, 0);
}

} // namespace
} // namespace quendrel
