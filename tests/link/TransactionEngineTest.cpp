// The two transaction engines over a real pseudo-terminal, with a scripted
// terminal on the far end: the exact packets, rejections, resends, waits and
// time-outs.

#include "LinkTestSupport.h"
#include "base/Platform.h"
#include "res/MessageIds.h"

using namespace quendrel;
using namespace quendrel::test;
using namespace std::chrono_literals;

namespace {

// Plays the terminal's side of a link by hand over a pseudo-terminal, and checks what SendTransfer
// and ReceiveTransfer put on the line and return. OnLink hands back a future for the call under
// test, so a test reads packets and writes replies in strict order while the call is under way,
// and collects the result last. In the fixture-based tests deadlines are measured on a manual
// clock, whose Now() counts whole seconds while Advance() takes milliseconds. The closing test
// builds its own link on the system clock, because it counts what happens during a real wait.
QByteArray Pattern(int n)
{
    QByteArray b(n, '\0');
    // Bytes 0, 1 and 2 become 3, 10 and 17. The values repeat every 256 bytes, so two full
    // 512-byte blocks carry the same data and differ on the line through their sequence byte.
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(i * 7 + 3);
    return b;
}

// The pointer borrows the array's storage: the array must outlive every use of it and stay
// unchanged meanwhile.
const std::uint8_t* Data(const QByteArray& b)
{
    return reinterpret_cast<const std::uint8_t*>(b.constData());
}

class SendTransferTest : public LinkFixture {};
class ReceiveTransferTest : public LinkFixture {};

} // namespace

TEST_F(SendTransferTest, LengthZeroSendsOnlyTheCommandPacket)
{
    OpenLine();
    auto result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
    EXPECT_EQ(terminal.ReadCommand(), Bytes(BuildCommandPacket(kTransferProbe, 0)));
    terminal.Reply(1);
    EXPECT_EQ(result.get(), 1);
    // With no data announced, the one reply to the command packet completes the exchange, and no
    // empty block may follow.
    EXPECT_TRUE(terminal.LineQuiet());
}

TEST_F(SendTransferTest, RepeatedWaitRepliesKeepItWaitingPastBothDeadlines)
{
    OpenLine();
    auto result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    const std::int64_t start = manual.Now();
    // Twelve waits 500 ms apart: more than the overall deadline of five units (5 s
    // at 115200 baud), so each wait must have armed both deadlines afresh.
    for (int i = 0; i < 12; ++i) {
        // The clock moves before the reply is written, so each wait reply finds both deadlines 500
        // ms older.
        manual.Advance(500);
        terminal.Reply(kReplyWait);
        // The next half second passes only once the link has taken this reply.
        const auto until = std::chrono::steady_clock::now() + 5s;
        // Round i needs i + 1 replies in the trace. Advancing earlier could add up several half
        // seconds before the link has seen the wait that should renew its deadlines. The limit is
        // real time, so a stuck link cannot hang the loop.
        while (CountInTrace("<PDT reply") <= i && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
    }
    terminal.Reply(1);
    EXPECT_EQ(result.get(), 1);
    // Twelve advances of 500 ms make 6 on the whole-second clock.
    EXPECT_GE(manual.Now() - start, 6);
    EXPECT_EQ(CountInTrace("purge"), 0);
}

TEST_F(SendTransferTest, AWaitReplyGivesTheBlockItsFiveTriesAgain)
{
    OpenLine();
    const QByteArray data = Pattern(100);
    auto result = OnLink([&] { return link->SendTransfer(kTransferFile, 100, Data(data), false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(1);
    // An ASSERT inside a lambda leaves only the lambda, so the calls below are wrapped in
    // ASSERT_NO_FATAL_FAILURE to stop the test itself.
    const auto rejectBlock = [&](int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_EQ(terminal.ReadBlock(100).size(), 100 + kBlockOverhead);
            terminal.Reply(0);
        }
    };
    // Four rejections leave one try; the wait before the fifth verdict starts
    // the count again, so four more rejections still do not end the exchange.
    ASSERT_NO_FATAL_FAILURE(rejectBlock(4));
    ASSERT_EQ(terminal.ReadBlock(100).size(), 100 + kBlockOverhead);
    terminal.Reply(kReplyWait);
    // Without the fresh count this would be the fifth rejection and the end. Instead it is the
    // first of a new count, the next three make four, and the block is accepted on its fifth try.
    terminal.Reply(0);
    ASSERT_NO_FATAL_FAILURE(rejectBlock(3));
    ASSERT_EQ(terminal.ReadBlock(100).size(), 100 + kBlockOverhead);
    terminal.Reply(1);
    EXPECT_EQ(result.get(), 1);
}

TEST_F(SendTransferTest, UnansweredAt9600EndsAfterItsWaitsEachFollowedByAPurge)
{
    settings.baudRate = 9600;
    OpenLine();
    const std::int64_t start = manual.Now();
    auto result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    // The test sends no reply and does not move the clock itself; get() returns once the link has
    // given up.
    EXPECT_EQ(result.get(), 0);
    // The unit grows as the line slows: 2 s here, against 1 s at 115200 baud.
    EXPECT_EQ(link->TimeUnit(), 2);
    // Block waits of 2 s (taken in whole seconds) within an overall deadline of
    // 5 x 2 s: every block time-out purges the line and waits again, nothing is
    // sent again, and the overall deadline ends it.
    const std::int64_t elapsed = manual.Now() - start;
    // The lower bound is the overall deadline; the 2 s above it are the length of one more block
    // wait.
    EXPECT_GE(elapsed, 10);
    EXPECT_LE(elapsed, 12);
    EXPECT_EQ(CountInTrace("block time-out"), CountInTrace("purge"));
    EXPECT_GE(CountInTrace("purge"), 3);
    EXPECT_EQ(CountInTrace("overall time-out"), 1);
    EXPECT_TRUE(terminal.LineQuiet());
}

TEST_F(SendTransferTest, RejectedBlocksAreSentAgainWithTheRightSequenceByte)
{
    OpenLine();
    const QByteArray data = Pattern(1100);
    auto result = OnLink([&] { return link->SendTransfer(kTransferFile, 1100, Data(data), false); });
    ASSERT_EQ(terminal.ReadCommand(), Bytes(BuildCommandPacket(kTransferFile, 1100)));
    terminal.Reply(1);
    // Builds the exact packet expected for n bytes from offset at. The 1100 bytes split at 0, 512
    // and 1024, which leaves 76 for the last block.
    const auto block = [&](std::uint8_t seq, qsizetype at, int n) {
        return Bytes(BuildDataBlock(seq, std::span(Data(data) + at, static_cast<size_t>(n))));
    };
    // A rejected first block starts the sequence again at 0.
    EXPECT_EQ(terminal.ReadBlock(512), block(0, 0, 512));
    terminal.Reply(0);
    EXPECT_EQ(terminal.ReadBlock(512), block(0, 0, 512));
    terminal.Reply(1);
    // A rejected second block goes again with the next sequence byte.
    EXPECT_EQ(terminal.ReadBlock(512), block(1, 512, 512));
    terminal.Reply(0);
    EXPECT_EQ(terminal.ReadBlock(512), block(2, 512, 512));
    terminal.Reply(1);
    // The resend used up 2, so the third block carries 3: after the first block is accepted, the
    // byte counts blocks sent, not positions in the data.
    EXPECT_EQ(terminal.ReadBlock(76), block(3, 1024, 76));
    terminal.Reply(1);
    EXPECT_EQ(result.get(), 1);
}

TEST_F(SendTransferTest, RejectedCommandPacketEndsAtOnce)
{
    OpenLine();
    // The temporary array lives until the end of the full expression, so its bytes stay valid for
    // the whole SendTransfer call.
    auto result = OnLink([&] { return link->SendTransfer(kTransferRequest, 3, Data(QByteArray("\x05\r\n")), false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(0);
    EXPECT_EQ(result.get(), 0);
    // A command packet gets no second try, unlike a data block: nothing more is sent, neither the
    // packet again nor the three bytes.
    EXPECT_TRUE(terminal.LineQuiet());
}

TEST_F(SendTransferTest, TerminalAnswersEndTheExchangeWithTheirCode)
{
    OpenLine();
    // Codes passed through, 9 (aborted) and codes above 14 end with failure.
    const std::vector<std::pair<int, int>> cases = {{4, 4},   {5, 5},   {6, 6},   {8, 8}, {10, 10}, {11, 11},
                                                    {12, 12}, {13, 13}, {14, 14}, {9, 0}, {15, 0},  {200, 0}};
    // The cases share one open line, so each also shows that the ending before it left the link
    // ready for another exchange.
    for (const auto& [reply, expected] : cases) {
        auto result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
        ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
        terminal.Reply(reply);
        EXPECT_EQ(result.get(), expected) << "reply " << reply;
    }
}

TEST_F(SendTransferTest, ProgressShowsZeroDuringTheFirstBlockAnd51AfterTheSecondIsSent)
{
    OpenLine();
    const QByteArray data = Pattern(1000);
    auto result = OnLink(
        [&] { return link->SendTransfer(kTransferFile, 1000, Data(data), true, QStringLiteral("C:/work/TEST.TZP")); });
    // Takes the command packet and both blocks, 512 and 488 bytes, and answers them. The 51
    // expected below is 512 of 1000 bytes, 51.2 % cut to a whole number.
    ASSERT_EQ(terminal.TakeTransfer().size(), 1000);
    EXPECT_EQ(result.get(), 1);
    const auto shows = prompts.EventsOf(ScriptedPrompts::Kind::ProgressShow);
    ASSERT_EQ(shows.size(), 1u);
    // The window shows the file name without its folder, behind the platform's own separator.
    EXPECT_EQ(shows[0].text, QStringLiteral("Download....|...") + platform::PathSeparator() + "TEST.TZP");
    // Open (0), first block under way (0), second block sent (51), finished (100).
    EXPECT_EQ(prompts.ProgressPositions(), (std::vector<int>{0, 0, 51, 100}));
}

TEST_F(SendTransferTest, FirmwareReplySetsTheFlashWriterPathOrRefusesAnUnknownWriter)
{
    OpenLine();
    companion.companionPath = QStringLiteral("/opt/praxton/");
    auto result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    pty.Write(Bytes(BuildFirmwareReply(191, 10121)));
    EXPECT_EQ(result.get(), 3);
    EXPECT_EQ(link->LastFirmwareNumbers().minor, 10121);
    // The companion path already ends in a slash and the writer's part begins with one, so the
    // joined path holds two.
    EXPECT_EQ(link->FlashWriterPath(), QStringLiteral("/opt/praxton//DP/SST_RW.tzp"));

    result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    pty.Write(Bytes(BuildFirmwareReply(191, 999)));
    EXPECT_EQ(result.get(), 0);
    // The prompts are not cleared between the two exchanges, so this also proves that the first
    // one raised no message.
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFlashWriterMissing});
}

TEST_F(ReceiveTransferTest, ReadsAnnouncedDataAsBlocksOf521And521And10)
{
    OpenLine();
    const QByteArray data = Pattern(1025);
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    // The announced length fixes the block sizes: 1025 bytes are 512, 512 and 1, and 9 bytes of
    // framing on each make 521, 521 and 10 on the line.
    terminal.Command(kTransferReplyData, 1025);
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    terminal.Block(0, data.mid(0, 512));
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    terminal.Block(1, data.mid(512, 512));
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    terminal.Block(2, data.mid(1024, 1)); // 10 bytes on the line
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    EXPECT_EQ(result.get(), 1);
    EXPECT_EQ(link->ReplyData(), data);
    // A begun record counts as one. The number fits records of 28 bytes: 36 of them hold 1008
    // bytes, and the last 17 begin the 37th.
    EXPECT_EQ(link->ReplyRecords(), 37);
    const QByteArray t = trace.Text();
    EXPECT_EQ(t.count("<PDT block 521:"), 2);
    EXPECT_EQ(t.count("<PDT block 10:"), 1);
}

TEST_F(ReceiveTransferTest, BadBlockIsAnsweredZeroAndReadAgain)
{
    OpenLine();
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    terminal.Command(kTransferRequest, 57);
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    QByteArray bad = Bytes(BuildDataBlock(0, std::span(Data(Pattern(57)), 57)));
    // Byte 20 lies within the data, and flipping one bit keeps the length right, so only the check
    // over the contents can reject the block.
    bad[20] = static_cast<char>(bad[20] ^ 0x40);
    pty.Write(bad);
    EXPECT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 0);
    // The repeat carries sequence byte 0 again, and its data must replace the rejected bytes
    // rather than follow them.
    terminal.Block(0, Pattern(57));
    EXPECT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    EXPECT_EQ(result.get(), 1);
    EXPECT_EQ(link->ReplyData(), Pattern(57));
    // 57 bytes of memory data: two whole records and one begun.
    EXPECT_EQ(link->ReplyRecords(), 3);
}

TEST_F(ReceiveTransferTest, FiveBadBlocksInARowFail)
{
    OpenLine();
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    terminal.Command(kTransferRequest, 20);
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 1);
    QByteArray bad = Bytes(BuildDataBlock(0, std::span(Data(Pattern(20)), 20)));
    // Seven header bytes and 20 data bytes put the checksum at index 27; the data itself stays
    // correct.
    bad[27] = static_cast<char>(bad[27] + 1); // the checksum
    // The fifth bad block is still answered with 0 before the call gives up, so the terminal gets
    // a verdict on every block.
    for (int i = 0; i < 5; ++i) {
        pty.Write(bad);
        EXPECT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), 0) << "bad block " << i + 1;
    }
    EXPECT_EQ(result.get(), 0);
}

TEST_F(ReceiveTransferTest, WaitPacketIsNotAnsweredAndTheTransferFollows)
{
    OpenLine();
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    terminal.Command(kTransferWait, 0);
    EXPECT_TRUE(terminal.LineQuiet(100ms));
    // The two codes are the answers to the command packet and to the single block. An answer to
    // the earlier wait packet would have shown up in the quiet check above.
    EXPECT_EQ(terminal.SendTransfer(kTransferRequest, QByteArray("\x65", 1)), (std::vector<int>{1, 1}));
    EXPECT_EQ(result.get(), 1);
    EXPECT_EQ(link->ReplyData(), QByteArray("\x65", 1));
}

TEST_F(ReceiveTransferTest, RejectedAndWaitPacketsDoNotExtendTheOverallDeadline)
{
    OpenLine();
    const std::int64_t start = manual.Now();
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    QByteArray broken = Bytes(BuildCommandPacket(kTransferRequest, 4));
    broken[13] = static_cast<char>(broken[13] ^ 1);
    // A packet every 600 ms, alternately broken and "wait": the overall deadline
    // of five units (5 s) passes all the same.
    auto done = std::future_status::timeout;
    // Nine advances, 5.4 s, are enough to pass the deadline. The 30 rounds only bound the loop
    // should the call not end.
    for (int i = 0; i < 30 && done != std::future_status::ready; ++i) {
        manual.Advance(600);
        if (i % 2 == 0) {
            pty.Write(broken);
            // Takes the rejection off the line so that it does not pile up. The answer is not
            // checked, as the call may already have ended.
            terminal.ReadReply(200ms);
        } else {
            terminal.Command(kTransferWait, 0);
        }
        // A short real pause lets the link act on the packet and the new time before the next
        // advance.
        done = result.wait_for(5ms);
    }
    EXPECT_EQ(result.get(), 0);
    // If either kind of packet renewed the deadline, the loop would run through all its rounds, 18
    // s. Wait replies during a send, by contrast, do renew it.
    EXPECT_LE(manual.Now() - start, 7);
}

TEST_F(ReceiveTransferTest, EmptyTransferIsOneHeaderOnlyBlock)
{
    OpenLine();
    // Data of an earlier transfer, which the empty one replaces.
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    EXPECT_EQ(terminal.SendTransfer(kTransferRequest, QByteArray("old")), (std::vector<int>{1, 1}));
    ASSERT_EQ(result.get(), 1);
    ASSERT_EQ(link->ReplyData(), QByteArray("old"));
    result = OnLink([&] { return link->ReceiveTransfer(false); });
    // Even without data there are two answers, one for the command packet and one for the block
    // that carries only a header.
    EXPECT_EQ(terminal.SendTransfer(kTransferRequest, QByteArray()), (std::vector<int>{1, 1}));
    EXPECT_EQ(result.get(), 1);
    EXPECT_TRUE(link->ReplyData().isEmpty());
    EXPECT_EQ(link->ReplyRecords(), 0);
}

TEST(EngineWaiting, AWaitingEngineLetsTheWindowRepaintAndSleepsBetween)
{
    // A window's prompts count the event passes; the terminal answers after 300 ms.
    struct WindowPrompts : ScriptedPrompts {
        // Atomic because the call that waits runs on the async thread, while the test reads the
        // count on its own.
        std::atomic<int> passes{0};
        void ProcessPendingEvents() override { ++passes; }
    };
    PtyPair pty;
    ASSERT_TRUE(pty.IsValid());
    AppSettings settings;
    settings.serialDevice = pty.SlavePath();
    CompanionValues companion;
    WindowPrompts prompts;
    AppContext context{settings, companion, prompts, SystemClock::Instance()};
    CPdtLink link(context);
    ASSERT_EQ(link.ReopenPort(0), 1);
    ScriptedTerminal terminal(pty);
    // Declared after the link and the prompts, so it is destroyed first. The destructor of a
    // std::async future waits for its thread, which keeps both alive for the call even when an
    // ASSERT leaves the test early.
    auto result = std::async(std::launch::async, [&] { return link.SendTransfer(kTransferProbe, 0, nullptr, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    std::this_thread::sleep_for(300ms);
    terminal.Reply(1);
    EXPECT_EQ(result.get(), 1);
    // Every 20 to 50 ms of waiting: a handful of passes, not thousands.
    EXPECT_GE(prompts.passes.load(), 5);
    // 300 ms give about 6 passes at 50 ms and 15 at 20 ms; the bounds leave room for a busy
    // machine yet still catch a loop that does not sleep.
    EXPECT_LE(prompts.passes.load(), 40);
}
