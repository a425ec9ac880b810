// The one fetch and the one send as the views call them: what reaches the PC
// and the terminal, what the user is asked, and what is left behind.

#include "base/Platform.h"
#include "ops/transfer/FileFetch.h"
#include "ops/transfer/FileSend.h"
#include "project/TerminalFixture.h"
#include "res/MessageIds.h"

namespace quendrel {
namespace {

// Runs whole fetches and sends between a PC folder and a simulated terminal, then judges them by
// the result code and by the files left on both sides. A test sets up the terminal first, places
// its files, fills a request and passes it with the fixture's session to FetchTerminalFile or
// SendPcFile. User answers come from the scripted prompts, which also record what was asked.
class FileTransferOps : public test::TerminalFixture {
protected:
    // Mode, line ends and deletion keep the request's own defaults; a test that needs others sets
    // them on the returned copy.
    FetchRequest Fetch(const QString& terminalPath, const QString& pcPath)
    {
        FetchRequest r;
        r.terminalPath = terminalPath;
        r.pcPath = pcPath;
        r.showProgress = false;
        return r;
    }
    // The path takes no argument, so the check works after any fetch, failed or successful.
    static bool TemporaryFileGone() { return !QFileInfo::exists(platform::TemporaryTransferFile()); }
};

TEST_F(FileTransferOps, AFetchAppendsWithTheLineEndsAndDeletesOnlyAfterAGoodWrite)
{
    SetUpTerminal();
    TerminalFile(QStringLiteral("C:\\DATA\\SALES.TXT"), "A\r\nB\r\n");
    const QString target = PcFile(QStringLiteral("sales.txt"), "old\n");

    // A folder that does not exist cannot be written: the terminal keeps its file.
    FetchRequest request = Fetch(QStringLiteral("C:\\DATA\\SALES.TXT"), PcPath(QStringLiteral("none/sales.txt")));
    // Set already for the failing attempt, so that the surviving terminal file shows deletion
    // depends on the PC write.
    request.deleteOnTerminal = true;
    FetchResult r = FetchTerminalFile(session, request);
    EXPECT_EQ(r.outcome, FetchOutcome::WriteFailed);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(TemporaryFileGone());
    EXPECT_EQ(TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")), QByteArray("A\r\nB\r\n"));

    // The same request goes out again with deletion still on; only the target, mode and line ends
    // change.
    request.pcPath = target;
    request.mode = ReceiveMode::Append;
    // With this pair "A\r\nB\r\n" arrives as "A\nB\n", and appending it to "old\n" gives
    // "old\nA\nB\n".
    request.lineEnds = {false, true};
    r = FetchTerminalFile(session, request);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(ReadPc(target), QByteArray("old\nA\nB\n"));
    EXPECT_TRUE(TemporaryFileGone());
    EXPECT_FALSE(TerminalContent(QStringLiteral("C:\\DATA\\SALES.TXT")).has_value());
}

TEST_F(FileTransferOps, AFileTheTerminalDoesNotHaveLeavesThePcFileAlone)
{
    SetUpTerminal();
    const QString target = PcFile(QStringLiteral("keep.txt"), "kept");
    const FetchResult r = FetchTerminalFile(session, Fetch(QStringLiteral("C:\\DATA\\NONE.TXT"), target));
    // Upload is meant from the terminal's side: a fetch is its upload, a send its download.
    EXPECT_EQ(r.outcome, FetchOutcome::UploadFailed);
    EXPECT_EQ(ReadPc(target), QByteArray("kept"));
    EXPECT_TRUE(TemporaryFileGone());

    // Without a link nothing is fetched either.
    session.link.reset();
    EXPECT_EQ(FetchTerminalFile(session, Fetch(QStringLiteral("C:\\DATA\\NONE.TXT"), target)).outcome,
              FetchOutcome::UploadFailed);
}

TEST_F(FileTransferOps, ASendAsksBeforeOverwritingAndUsesTheFormOfTheFirmwareLevel)
{
    struct Case {
        int level;
        Answer answer;
        TransferResult expected;
        QByteArray stored;
    };
    // Cancel yields kReplyFileExists as the result and must leave "old" in place.
    const std::vector<Case> cases = {{200, Answer::Ok, kLinkDone, "new"},
                                     {201, Answer::Ok, kLinkDone, "new"},
                                     {201, Answer::Cancel, kReplyFileExists, "old"}};
    for (const Case& c : cases) {
        sim::TerminalConfig config;
        config.firmwareLevel = c.level;
        // Each form is refused where it must not be used.
        config.forcedReply[c.level >= kFirmwareLevelFullPath ? 103 : 108] = kReplyRefused;
        // The level and the forced reply must be in the config before this call, which takes it.
        SetUpTerminal(config);
        TerminalFile(QStringLiteral("d:\\lookup\\ITEMS.TXT"), "old");
        SendRequest request;
        request.pcPath = PcFile(QStringLiteral("ITEMS.TXT"), "new");
        request.terminalFolder = QStringLiteral("d:\\lookup");
        request.terminalPath = QStringLiteral("d:\\lookup\\ITEMS.TXT");
        request.firmwareLevel = c.level;
        request.showProgress = false;
        // Exactly one answer: a second question would find the script empty and fail the test.
        prompts.answers = {c.answer};
        EXPECT_EQ(SendPcFile(session, request), c.expected) << c.level;
        // Compares the whole record, so questions from an earlier round must be gone by now.
        EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kOverwriteQuestion}) << c.level;
        EXPECT_EQ(TerminalContent(QStringLiteral("d:\\lookup\\ITEMS.TXT")), c.stored) << c.level;
        // Called by hand to end the round; GoogleTest calls it again after the last one, so it
        // must bear a second call.
        TearDown();
    }
}

TEST_F(FileTransferOps, AResultBeforeAnAttemptEndsTheSendWithNothingSent)
{
    SetUpTerminal();
    SendRequest request;
    request.pcPath = PcFile(QStringLiteral("ITEMS.TXT"), "new");
    request.terminalFolder = QStringLiteral("d:\\lookup");
    request.terminalPath = QStringLiteral("d:\\lookup\\ITEMS.TXT");
    request.firmwareLevel = 201;
    int asked = 0;
    // A value returned here ends the send and becomes its result.
    request.beforeAttempt = [&]() -> std::optional<TransferResult> {
        ++asked;
        return kLinkFailed;
    };
    EXPECT_EQ(SendPcFile(session, request), kLinkFailed);
    // One call only: the failure is not followed by another attempt.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(terminal->Stats().downloadsStored, 0);
    EXPECT_FALSE(TerminalContent(QStringLiteral("d:\\lookup\\ITEMS.TXT")).has_value());
}

} // namespace
} // namespace quendrel
