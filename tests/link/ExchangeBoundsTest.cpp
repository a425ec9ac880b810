// The bounds every exchange keeps, whatever the terminal does: the waits it may
// ask for, the lengths it may announce, the files the link can carry at all,
// and a PC file that is read as it is sent. On the manual clock, so a bound of
// half a minute passes in a moment.

#include "LinkTestSupport.h"

#include "link/FileFormats.h"
#include "link/TransferLimits.h"
#include "support/PcFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <thread>

using namespace quendrel;
using namespace quendrel::test;
using namespace std::chrono_literals;

namespace {

class ExchangeBounds : public LinkFixture {
protected:
    // Sends wait replies half a second apart (on the manual clock), each once
    // the link has taken the one before, until `count` went out or the
    // exchange ended; returns how many went out.
    template <typename Result> int SendWaits(int count, Result& result)
    {
        int sent = 0;
        for (; sent < count && result.wait_for(0ms) != std::future_status::ready; ++sent) {
            manual.Advance(500);
            terminal.Reply(kReplyWait);
            const auto until = std::chrono::steady_clock::now() + 5s;
            while (CountInTrace("<PDT reply") <= sent && result.wait_for(0ms) != std::future_status::ready &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(1ms);
        }
        return sent;
    }
    QString MakeFile(const QString& name, const QByteArray& content)
    {
        return WritePcFile(QDir(dir.path()), name, content);
    }
    QTemporaryDir dir;
};

struct WaitCase {
    int waits; // half a second apart
    int expected;
};

void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.waits << " waits";
}

class WaitBound : public ExchangeBounds, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitBound, WaitRepliesKeepAPacketWaitingUpToTheBoundAndNoLonger)
{
    const WaitCase c = GetParam();
    OpenLine();
    const std::int64_t start = manual.MonotonicMs();
    auto result = OnLink([&] { return link->SendTransfer(kTransferProbe, 0, nullptr, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    const int sent = SendWaits(c.waits, result);
    if (c.expected == kLinkDone) {
        // A terminal that is busy for a while, then answers: the exchange finishes.
        terminal.Reply(kReplyAccepted);
        EXPECT_EQ(result.get(), kLinkDone);
        EXPECT_EQ(sent, c.waits);
        EXPECT_TRUE(link->FailureCause().isEmpty()) << link->FailureCause().toStdString();
        return;
    }
    // One that never stops asking to wait: the exchange ends at the bound, with its cause.
    EXPECT_EQ(result.get(), kLinkFailed);
    const std::int64_t waited = manual.MonotonicMs() - start;
    EXPECT_GE(waited, kMaxWaitSeconds * 1000);
    EXPECT_LE(waited, kMaxWaitSeconds * 1000 + 2000);
    EXPECT_LT(sent, c.waits);
    EXPECT_TRUE(link->FailureCause().contains(QLatin1String("kept answering \"wait\" for more than 30 s")))
        << link->FailureCause().toStdString();
    EXPECT_EQ(CountInTrace("waited too long"), 1);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitBound,
                         ::testing::Values(WaitCase{2 * (kMaxWaitSeconds - 5), kLinkDone},
                                           WaitCase{2 * (kMaxWaitSeconds + 10), kLinkFailed}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) {
                             return p.param.expected == kLinkDone ? std::string("BrieflyBusy")
                                                                  : std::string("WaitingForEver");
                         });

struct Announcement {
    const char* name;
    int type;
    std::uint32_t length;
    bool taken; // answered 1 and read; otherwise refused, unanswered
};

void PrintTo(const Announcement& a, std::ostream* os)
{
    *os << a.name;
}

class AnnouncedLength : public ExchangeBounds, public ::testing::WithParamInterface<Announcement> {};

TEST_P(AnnouncedLength, BeyondWhatATerminalCanHaveToSendIsRefusedBeforeAByteIsTaken)
{
    const Announcement& a = GetParam();
    OpenLine();
    auto result = OnLink([&] { return link->ReceiveTransfer(false); });
    terminal.Command(a.type, a.length);
    if (a.taken) {
        EXPECT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), kReplyAccepted);
        // The terminal then sends nothing: the receive ends by its deadline.
        EXPECT_EQ(result.get(), 0);
        EXPECT_TRUE(link->FailureCause().contains(QLatin1String("stopped after 0 of")))
            << link->FailureCause().toStdString();
        return;
    }
    EXPECT_EQ(result.get(), 0);
    EXPECT_TRUE(terminal.LineQuiet()) << "a refused transfer is not answered";
    EXPECT_TRUE(link->FailureCause().contains(QLatin1String("it was refused"))) << link->FailureCause().toStdString();
    EXPECT_EQ(CountInTrace("announced length refused"), 1);
    EXPECT_TRUE(link->ReplyData().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, AnnouncedLength,
    ::testing::Values(Announcement{"ListingOf65536Records", kTransferReplyData, kMaxMemoryTransferBytes, true},
                      Announcement{"ListingBeyond65536Records", kTransferReplyData, kMaxMemoryTransferBytes + 1, false},
                      Announcement{"ResultOf4GiB", kTransferRequest, 0xFFFFFFFFu, false},
                      Announcement{"DroppedTypeOf4GiB", 6, 0xFFFFFFFFu, false},
                      Announcement{"FileAsLargeAsADisk", kTransferFile, kFileHeaderSize + kMaxTerminalFileBytes, true},
                      Announcement{"FileBeyondADisk", kTransferFile, kFileHeaderSize + kMaxTerminalFileBytes + 1u,
                                   false}),
    [](const ::testing::TestParamInfo<Announcement>& p) { return std::string(p.param.name); });

TEST(TransferLimits, AFileFitsWhenHeaderWordsAndContentFitThirtyTwoBits)
{
    const std::int64_t most = 0xFFFFFFFFLL;
    EXPECT_TRUE(FitsOneTransfer(most - kFileHeaderSize, kFileHeaderSize, false));
    EXPECT_FALSE(FitsOneTransfer(most - kFileHeaderSize + 1, kFileHeaderSize, false));
    EXPECT_TRUE(FitsOneTransfer(most - kFileHeaderSize - kKernelExtraBytes, kFileHeaderSize, true));
    EXPECT_FALSE(FitsOneTransfer(most - kFileHeaderSize - kKernelExtraBytes + 1, kFileHeaderSize, true));
    EXPECT_FALSE(FitsOneTransfer(4 * 1024LL * 1024 * 1024 + 100, kFileHeaderSize, false));
}

TEST_F(ExchangeBounds, AFileOf4GiBOrMoreIsRefusedBeforeAnythingIsSent)
{
    OpenLine();
    // Sparse: the length is what matters, and nothing of it is ever read.
    const QString path = dir.filePath(QStringLiteral("BIG.DAT"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(4 * 1024LL * 1024 * 1024 + 100));
    f.close();
    EXPECT_EQ(link->DownloadFile(path, QStringLiteral("c:\\data"), 0, 0, false), kLinkFailed);
    EXPECT_EQ(link->DownloadFileToPath(path, QStringLiteral("C:\\DATA\\BIG.DAT"), 0, false), kLinkFailed);
    const QStringList texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 2);
    for (const QString& t : texts)
        EXPECT_TRUE(t.contains(QLatin1String("BIG.DAT: the file is too long to send (4294967396 bytes)")))
            << t.toStdString();
    EXPECT_TRUE(terminal.LineQuiet());
}

TEST_F(ExchangeBounds, AFileIsReadAsItIsSentSoOneThatShrinksMeanwhileFails)
{
    OpenLine();
    const QString path = MakeFile(QStringLiteral("A.DAT"), QByteArray(3000, 'a'));
    auto result = OnLink([&] { return link->DownloadFileToPath(path, QStringLiteral("C:\\DATA\\A.DAT"), 0, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(kReplyAccepted);
    // The first block (the header and the file's first bytes) is read and on the line...
    ASSERT_EQ(terminal.ReadBlock(kMaxBlockData).size(), kMaxBlockSize);
    // ...when the rest of the file goes away: the next block cannot be read.
    ASSERT_TRUE(QFile::resize(path, 600));
    terminal.Reply(kReplyAccepted);
    EXPECT_EQ(result.get(), kLinkFailed);
    EXPECT_TRUE(terminal.LineQuiet()) << "nothing but the file's own bytes may go out";
    EXPECT_TRUE(link->FailureCause().contains(QLatin1String("A.DAT: the file became shorter while it was sent")))
        << link->FailureCause().toStdString();
}

} // namespace
