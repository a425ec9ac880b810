// A file fetched from the terminal, written block by block as it arrives, over
// a real pseudo-terminal with a scripted terminal.

#include "LinkTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quendrel;
using namespace quendrel::test;

namespace {

class FileUploadTest : public LinkFixture {
protected:
    QTemporaryDir dir;
};

// What the terminal sends for a file: the 32-byte header with the announced
// content length in bytes 14-17, then the content.
QByteArray UploadData(std::uint32_t announced, const QByteArray& content)
{
    QByteArray d(32, '\0');
    d[0] = 1;
    StoreLe32(reinterpret_cast<std::uint8_t*>(d.data()) + 14, announced);
    return d + content;
}

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST_F(FileUploadTest, FileArrivesBlockByBlockAndEndsAtItsAnnouncedLength)
{
    OpenLine();
    const QString target = dir.filePath(QStringLiteral("A.DAT"));
    const QByteArray content(1000, 'z');
    auto r = OnLink([&] { return link->UploadFile(QStringLiteral("C:\\DATA\\A.DAT"), target, false); });
    EXPECT_EQ(terminal.TakeTransfer(), QByteArray("\x03"
                                                  "C:\\DATA\\A.DAT\r\n"));
    // Bytes beyond the announced length (here 8 of padding) are not written.
    EXPECT_EQ(terminal.SendTransfer(kTransferFile, UploadData(1000, content + QByteArray(8, '\x01'))),
              (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(r.get(), 1);
    EXPECT_EQ(Read(target), content);
}

TEST_F(FileUploadTest, FileShorterThanItsHeaderSaysIsNotReceived)
{
    OpenLine();
    const QString target = dir.filePath(QStringLiteral("B.DAT"));
    auto r = OnLink([&] { return link->UploadFile(QStringLiteral("C:\\DATA\\B.DAT"), target, false); });
    terminal.TakeTransfer();
    terminal.SendTransfer(kTransferFile, UploadData(100, QByteArray(50, 'q')));
    EXPECT_EQ(r.get(), 0);
    // What arrived stays on the PC, closed.
    EXPECT_EQ(Read(target), QByteArray(50, 'q'));
}

TEST_F(FileUploadTest, RefusedRequestLetsTheReceiveTimeOut)
{
    OpenLine();
    const QString target = dir.filePath(QStringLiteral("C.DAT"));
    auto r = OnLink([&] { return link->UploadFile(QStringLiteral("C:\\DATA\\C.DAT"), target, false); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(1);
    ASSERT_EQ(terminal.ReadBlock(16).size(), 16 + kBlockOverhead);
    terminal.Reply(kReplyRefused);
    EXPECT_EQ(r.get(), 0);
    EXPECT_FALSE(QFile::exists(target));
}

// Each block is answered before its data are written, so the terminal hears
// "accepted" for data the PC may still fail to write. Such a failure must
// still fail the receive, with the write's cause, whether it shows at once
// (a file larger than the file's buffer) or only at the final flush.
TEST_F(FileUploadTest, AWriteThatFailsAfterItsBlockWasAnsweredStillFailsTheReceive)
{
    // /dev/full accepts an open and fails every write: the classic full disk.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    OpenLine();
    for (const int size : {1000, 40000}) {
        SCOPED_TRACE(size);
        link->ClearFailureCause();
        auto r = OnLink([&] { return link->UploadFile(QStringLiteral("C:\\DATA\\F.DAT"), "/dev/full", false); });
        terminal.TakeTransfer();
        const std::vector<int> replies = terminal.SendTransfer(kTransferFile, UploadData(size, QByteArray(size, 'f')));
        EXPECT_EQ(replies, std::vector<int>(replies.size(), kReplyAccepted));
        EXPECT_EQ(r.get(), 0);
        EXPECT_TRUE(link->FailureCause().startsWith(QStringLiteral("/dev/full: No space left on device")))
            << qPrintable(link->FailureCause());
    }
}

// While a receive runs, the link's own thread reads the line. An abort from
// another thread must still end it, and the line must go back to the
// transport's reader, so the next fetch works.
TEST_F(FileUploadTest, AnAbortFromAnotherThreadEndsAReceiveAndTheNextFetchWorks)
{
    OpenLine();
    const QString target = dir.filePath(QStringLiteral("G.DAT"));
    auto r = OnLink([&] { return link->UploadFile(QStringLiteral("C:\\DATA\\G.DAT"), target, false); });
    terminal.TakeTransfer();
    // The terminal announces its file, sends the first block and falls silent.
    const QByteArray data = UploadData(2000, QByteArray(2000, 'g'));
    terminal.Command(kTransferFile, static_cast<std::uint32_t>(data.size()));
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), kReplyAccepted);
    terminal.Block(0, data.left(512));
    ASSERT_EQ(ScriptedTerminal::ReplyCode(terminal.ReadReply()), kReplyAccepted);
    link->AbortExchange();
    EXPECT_EQ(r.get(), 0);

    auto again = OnLink([&] { return link->UploadFile(QStringLiteral("C:\\DATA\\G.DAT"), target, false); });
    EXPECT_EQ(terminal.TakeTransfer(), QByteArray("\x03"
                                                  "C:\\DATA\\G.DAT\r\n"));
    terminal.SendTransfer(kTransferFile, UploadData(10, QByteArray(10, 'h')));
    EXPECT_EQ(again.get(), 1);
    EXPECT_EQ(Read(target), QByteArray(10, 'h'));
}
