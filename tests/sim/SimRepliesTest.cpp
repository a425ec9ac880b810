// Every reply code the PC must handle, produced on demand by the simulated
// terminal's configuration or by its own state.

#include "SimFixture.h"

#include "link/LinkChecksum.h"

namespace quendrel::sim::test {
namespace {

class SimReplies : public SimFixture {
protected:
    // Sends content as a file for D:\PROGRAM with the fixed test date and returns the client's
    // verdict: 1 when stored, otherwise the terminal's reply code, or 0 for a transfer that broke
    // off.
    int SendToD(const QByteArray& name, const QByteArray& content, bool overwrite = false)
    {
        const QByteArray path = "D:\\PROGRAM\\" + name;
        return client->SendTransfer(kTransferPathFile,
                                    SimTestClient::PathFileHeader(path, static_cast<std::uint32_t>(content.size()),
                                                                  kDate2006, kTime102030, overwrite) +
                                        content);
    }
};

// Replies chosen by script: forced for every exchange, or queued for the next ones.
TEST_F(SimReplies, ForcedAndQueuedRepliesReplaceTheVerdict)
{
    StartTerminal();
    for (int code : {8, 9, 10, 12, 13, 14}) {
        // Transfers are keyed as 100 plus their type, so 103 is the file transfer of type 3. One
        // code is queued per round and used up by the SendTransfer below it.
        terminal->QueueReplies(103, code);
        const int expected = code == kReplyAborted ? 0 : code; // 9 ends the PC's transfer as a failure
        EXPECT_EQ(client->SendTransfer(kTransferFile, DataFile("Q.DAT", "x", true)), expected) << code;
    }
    EXPECT_EQ(client->SendTransfer(kTransferFile, DataFile("Q.DAT", "x", true)), 1) << "the queue is used up";

    // Plain numbers such as 5 are request codes; 108 is the path-file transfer that SendToD uses.
    Reconfigure([](TerminalConfig& c) {
        c.forcedReply[5] = kReplyRefused;
        c.forcedReply[108] = kReplyNotNow;
    });
    EXPECT_EQ(client->SendRequest(5, {}), kReplyRefused);
    EXPECT_EQ(client->SendRequest(5, {}), kReplyRefused) << "forced replies stay";
    EXPECT_EQ(SendToD("F.TZP", "abc"), kReplyNotNow);
    // Of all the downloads above, only the one after the queue ran empty was stored: a scripted
    // refusal also keeps the file off the disk.
    EXPECT_EQ(terminal->Stats().downloadsStored, 1);
}

TEST_F(SimReplies, UnformattedDiskAnswersFourReportsMinusOneAndListsNothing)
{
    TerminalConfig config;
    config.dFormatted = false;
    StartTerminal(config);
    EXPECT_EQ(SendToD("A.TZP", "abc"), kReplyNotFormatted);
    const auto info = client->Request(5, {});
    ASSERT_TRUE(info);
    const auto* p = reinterpret_cast<const std::uint8_t*>(info->constData());
    // Offset 17 holds the free bytes of D:, read as signed because -1 marks the unformatted disk.
    // Offset 9 is the same number for C:, which is still formatted.
    EXPECT_EQ(static_cast<std::int32_t>(LoadLe32(p + 17)), -1);
    EXPECT_GE(static_cast<std::int32_t>(LoadLe32(p + 9)), 0);
    const auto listing = client->Request(0, "D:\\");
    // The listing request itself succeeds; an unformatted disk gives an empty result instead of a
    // refusal.
    ASSERT_TRUE(listing);
    EXPECT_TRUE(listing->isEmpty());

    // Formatting D: makes it usable.
    const auto formatted = client->Request(4, "D:\\");
    ASSERT_TRUE(formatted);
    EXPECT_EQ(formatted->at(0), 101);
    // The format changes the terminal's own configuration, and that is why the next download is
    // accepted.
    EXPECT_TRUE(terminal->Config().dFormatted);
    EXPECT_EQ(SendToD("A.TZP", "abc"), 1);
}

TEST_F(SimReplies, FullDiskAnswersFiveAndAnOverwriteCountsTheOldFileAsFree)
{
    TerminalConfig config;
    // With room for 1000 bytes, 1001 are refused and 1000 fit exactly, which shows that the header
    // does not count. The disk then has 0 bytes free, so the 900-byte overwrite passes only
    // because the old 1000 are counted as free.
    config.diskDBytes = 1000;
    StartTerminal(config);
    EXPECT_EQ(SendToD("BIG.TZP", Pattern(1001)), kReplyDiskFull);
    EXPECT_EQ(SendToD("BIG.TZP", Pattern(1000)), 1);
    EXPECT_EQ(SendToD("MORE.TZP", "a"), kReplyDiskFull);
    EXPECT_EQ(SendToD("BIG.TZP", Pattern(900), true), 1);
}

TEST_F(SimReplies, ExistingFileAnswersSixUnlessTheOverwriteFlagIsSet)
{
    StartTerminal();
    ASSERT_EQ(SendToD("TWICE.TZP", "first"), 1);
    // The lower-case name must hit the file stored in upper case, as names on the terminal ignore
    // case. The refused download must also leave the first content untouched.
    EXPECT_EQ(SendToD("twice.tzp", "second"), kReplyFileExists);
    EXPECT_EQ(HostFile(QStringLiteral("D:\\PROGRAM\\TWICE.TZP")), QByteArray("first"));
    EXPECT_EQ(SendToD("TWICE.TZP", "second", true), 1);
    EXPECT_EQ(HostFile(QStringLiteral("D:\\PROGRAM\\TWICE.TZP")), QByteArray("second"));
}

TEST_F(SimReplies, DefragmentNeededAnswersElevenForDownloadsToDOnly)
{
    TerminalConfig config;
    config.dNeedsDefragment = true;
    StartTerminal(config);
    EXPECT_EQ(SendToD("A.TZP", "abc"), kReplyDefragmentFirst);
    // A data file of kind 5 goes to C:\DATA, so the state of D: does not stop it.
    EXPECT_EQ(client->SendTransfer(kTransferFile, DataFile("A.DAT", "abc")), 1);
    // Request 4, the format, clears the flag here, and the drive letter may be in lower case.
    ASSERT_TRUE(client->Request(4, "d:\\"));
    EXPECT_FALSE(terminal->Config().dNeedsDefragment);
    EXPECT_EQ(SendToD("A.TZP", "abc"), 1);
}

TEST_F(SimReplies, InUseAnswersTheChosenCodeForTheNextAttemptsThenAccepts)
{
    for (int code : {12, 13, 14}) {
        TerminalConfig config;
        config.inUseAttempts = 2;
        config.inUseCode = code;
        StartTerminal(config);
        // The rounds share one temporary folder, so BUSY.TZP from an earlier round may still be
        // there. The overwrite flag keeps it from being answered with 6 in place of the code under
        // test.
        EXPECT_EQ(SendToD("BUSY.TZP", "abc", true), code);
        EXPECT_EQ(SendToD("BUSY.TZP", "abc", true), code);
        EXPECT_EQ(terminal->Config().inUseAttempts, 0);
        EXPECT_EQ(SendToD("BUSY.TZP", "abc", true), 1);
        // The client goes first, while the device it has open still exists; StartTerminal would
        // otherwise replace the terminal underneath it.
        client.reset();
        terminal.reset();
    }
}

TEST_F(SimReplies, WaitRepliesComeBeforeTheRealReply)
{
    TerminalConfig config;
    config.waitReplies = 3;
    config.waitMs = 20;
    StartTerminal(config);
    EXPECT_EQ(SendToD("W.TZP", "abc"), 1);
    // Three for the whole transfer, although both its command and its block are answered: the
    // waits are not repeated for each packet. The counter runs on, so the request below brings it
    // to 6.
    EXPECT_EQ(client->waitRepliesSeen, 3);
    EXPECT_EQ(client->SendRequest(19, {}), 1) << "a request's verdict waits too";
    EXPECT_EQ(client->waitRepliesSeen, 6);
}

TEST_F(SimReplies, WaitPacketsComeBeforeTheResultTransfer)
{
    TerminalConfig config;
    config.waitPackets = 2;
    config.waitMs = 20;
    StartTerminal(config);
    const auto version = client->Request(19, {});
    ASSERT_TRUE(version);
    EXPECT_EQ(client->waitPacketsSeen, 2);
    // 12 is the cradle version of a default configuration; reading it here shows that the wait
    // packets were not mistaken for the result.
    EXPECT_EQ(static_cast<std::int32_t>(LoadLe32(reinterpret_cast<const std::uint8_t*>(version->constData()) + 1)), 12);
}

TEST_F(SimReplies, MissingFlashWriterAnswersThreeWithFirmwareNumbersUntilItArrives)
{
    TerminalConfig config;
    config.flashWriterPresent = false;
    config.firmwareMinor = 10121;
    StartTerminal(config);
    EXPECT_EQ(client->SendRequest(16, {}), kReplyFlashWriterMissing);
    // The numbers come with the refusal itself, so the client learns them although no result
    // transfer follows.
    EXPECT_EQ(client->firmwareMajor, 191);
    EXPECT_EQ(client->firmwareMinor, 10121);
    EXPECT_EQ(SendToD("A.TZP", "abc"), kReplyFlashWriterMissing);
    EXPECT_TRUE(client->Request(5, {})) << "disk information stays available while the flash writer is sent";

    const QByteArray writer = Pattern(600);
    // The flash writer is let through while other downloads are answered with 3. Kind 0 places it
    // in C:\PROGRAM, and its arrival sets flashWriterPresent, after which request 16 is accepted
    // again.
    EXPECT_EQ(
        client->SendTransfer(kTransferFile,
                             SimTestClient::FileHeader(0, "ROMWrite.tzp", 600, kDate2006, kTime102030, true) + writer),
        1);
    EXPECT_EQ(HostFile(QStringLiteral("C:\\PROGRAM\\ROMWRITE.TZP")), writer);
    EXPECT_TRUE(terminal->Config().flashWriterPresent);
    EXPECT_EQ(client->SendRequest(16, {}), 1);
}

TEST_F(SimReplies, UnknownRequestsAndMissingUploadsAreRefused)
{
    TerminalConfig config;
    config.cFormatted = false;
    StartTerminal(config);
    EXPECT_EQ(client->SendRequest(2, "C:\\DATA\\A.DAT"), kReplyRefused);
    EXPECT_EQ(client->SendRequest(42, {}), kReplyRefused);
    EXPECT_EQ(client->SendRequest(3, "D:\\PROGRAM\\NONE.TZP"), kReplyRefused);
    // The same request gets a different code on C:, because the unformatted disk is noticed before
    // the file is looked for.
    EXPECT_EQ(client->SendRequest(3, "C:\\DATA\\A.DAT"), kReplyNotFormatted);
    // Nothing follows a refused request: the PC's receive finds no CommandPacket.
    client->replyTimeoutMs = 100;
    // The short wait set above only saves time, as this receive is meant to run out.
    EXPECT_FALSE(client->ReceiveTransfer());
}

TEST_F(SimReplies, ProbeIsAcceptedAndOtherTransferTypesAreRefused)
{
    StartTerminal();
    EXPECT_EQ(client->SendTransfer(kTransferProbe, {}), 1);
    EXPECT_EQ(client->SendTransfer(9, {}), kReplyRefused);
    // 101 is the probe, type 1 plus 100. A rejected command packet makes SendTransfer return 0.
    Reconfigure([](TerminalConfig& c) { c.forcedReply[101] = kReplyRejected; });
    EXPECT_EQ(client->SendTransfer(kTransferProbe, {}), 0);
}

} // namespace
} // namespace quendrel::sim::test
