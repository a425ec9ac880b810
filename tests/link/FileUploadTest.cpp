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
