// Requests and both engines over the in-memory transport: the real link code
// against a scripted terminal, every exchange in one call on the manual clock.

#include "LoopbackTransport.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "link/FileFormats.h"
#include "link/LinkFailures.h"
#include "link/PdtLink.h"
#include "support/PcFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TestBytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quendrel;
using namespace quendrel::test;

namespace {

// A file as the terminal sends it: the 32-byte header announcing `announced`
// bytes, then the content.
QByteArray TerminalFile(const QByteArray& content, std::uint32_t announced)
{
    // Fixed values that fill the header's date and time; no test here reads them back.
    const std::uint8_t date[2] = {0x21, 0x34};
    const std::uint8_t time[2] = {0x00, 0x50};
    return BuildFileHeader(kKindData, "SCAN.TXT", 0, date, time, announced) + content;
}

// Link and terminal share the test's thread, so the terminal cannot be played while a call runs. A
// test first queues the transfer the terminal is to send or sets its hooks, then calls the link,
// and afterwards reads what the terminal received.
class LoopbackLinkTest : public ::testing::Test {
protected:
    LoopbackLinkTest()
    {
        settings.portChoice = 1;
        settings.baudRate = 115200;
        link = std::make_unique<CPdtLink>(context, LoopbackTransport::On(terminal));
        // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used
        // in a constructor.
        EXPECT_EQ(link->ReopenPort(0), 1);
        // Marks the terminal as recently seen, so that no presence probe goes out ahead of the
        // first request.
        link->Touch();
    }

    QString PcPath(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static QByteArray ReadAll(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir;
    ManualClock clock{1'700'000'000, 0};
    AppSettings settings;
    CompanionValues companion;
    ScriptedPrompts prompts;
    AppContext context{settings, companion, prompts, clock};
    // Declared before the link whose transport is attached to it, so the link is destroyed first.
    LoopbackTerminal terminal;
    std::unique_ptr<CPdtLink> link;
};

TEST_F(LoopbackLinkTest, RequestsSendTheirDataAndReadTheirResults)
{
    // One result byte and five 32-bit numbers, low byte first, at offsets 1, 5, 9, 13 and 17: 21
    // bytes. The result byte 101 is the same 0x65 that means done for the delete below.
    QByteArray disk(21, '\0');
    disk[0] = 101;
    const int values[5] = {201, 1000, 400, 2000, -1};
    for (int i = 0; i < 5; ++i)
        StoreLe32(reinterpret_cast<std::uint8_t*>(disk.data()) + 1 + 4 * i, static_cast<std::uint32_t>(values[i]));
    // The result byte, then two 16-bit numbers at offsets 1 and 3.
    QByteArray firmware(5, '\0');
    firmware[0] = 101;
    StoreLe16(reinterpret_cast<std::uint8_t*>(firmware.data()) + 1, 7);
    StoreLe16(reinterpret_cast<std::uint8_t*>(firmware.data()) + 3, 10121);
    DiskInfo info;
    FirmwareNumbers numbers;
    struct Case {
        const char* name;
        std::function<int()> call;
        QByteArray result;
        QByteArray request;
        int expected;
    };
    const std::vector<Case> cases = {
        {"disk info", [&] { return link->GetDiskInfo(info); }, disk, QByteArray("\x05\r\n"), 1},
        {"firmware", [&] { return link->GetFirmwareNumbers(numbers); }, firmware, QByteArray("\x10\r\n"), 1},
        {"delete done", [&] { return link->SendCommand(kRequestDeleteFile, QStringLiteral("C:\\A.DAT")); },
         QByteArray("\x65"),
         QByteArray("\x01"
                    "C:\\A.DAT\r\n"),
         1},
        {"delete not done", [&] { return link->SendCommand(kRequestDeleteFile, QStringLiteral("C:\\A.DAT")); },
         QByteArray("\x64"),
         QByteArray("\x01"
                    "C:\\A.DAT\r\n"),
         0},
    };
    for (const Case& c : cases) {
        // Queued before the call, because the link asks and reads the answer within it.
        terminal.Queue(kTransferReplyData, c.result);
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_EQ(terminal.receivedType, kTransferRequest) << c.name;
        EXPECT_EQ(terminal.received, c.request) << c.name;
    }
    EXPECT_EQ(info.firmwareLevel, 201);
    // The last of the five numbers, sent as four 0xFF bytes, has to come back as a negative value.
    EXPECT_EQ(info.dFree, -1);
    EXPECT_EQ(numbers.major, 7);
    EXPECT_EQ(numbers.minor, 10121);
}

TEST_F(LoopbackLinkTest, AnUploadWritesExactlyTheAnnouncedBytes)
{
    const QByteArray content = Pattern(1300); // three blocks with the header
    struct Case {
        const char* name;
        QByteArray transfer;
        QByteArray expected;
    };
    const std::vector<Case> cases = {
        {"whole", TerminalFile(content, 1300), content},
        {"longer than announced", TerminalFile(content, 700), content.left(700)},
        {"empty file", TerminalFile({}, 0), QByteArray()},
    };
    for (const Case& c : cases) {
        terminal.Queue(kTransferFile, c.transfer);
        // The cases share one target and shrink from 1300 to 700 to 0 bytes, so content left over
        // from the case before would show.
        const QString target = PcPath("up.txt");
        ASSERT_EQ(link->UploadFile(QStringLiteral("C:\\DATA\\SCAN.TXT"), target, false), 1) << c.name;
        EXPECT_EQ(ReadAll(target), c.expected) << c.name;
        EXPECT_EQ(terminal.received, QByteArray("\x03"
                                                "C:\\DATA\\SCAN.TXT\r\n"))
            << c.name;
    }
}

TEST_F(LoopbackLinkTest, ADownloadArrivesOnceWholeThoughABlockWasRejected)
{
    const QByteArray content = Pattern(1300);
    const QString source = WritePcFile(QDir(dir.path()), QStringLiteral("SEND.DAT"), content);
    // The second block to arrive is rejected once; it comes again, and the
    // terminal keeps each block once.
    int arrivals = 0;
    terminal.blockReply = [&](int block) {
        // The index counts arrivals from 0, repeats included: arrival 1 is rejected, arrival 2 is
        // the same block again and is accepted.
        arrivals = block + 1;
        return block == 1 ? int{kReplyRejected} : int{kReplyAccepted};
    };
    EXPECT_EQ(link->DownloadFileToPath(source, QStringLiteral("D:\\SEND.DAT"), 1, false), 1);
    EXPECT_EQ(arrivals, 4); // three blocks and the one sent again
    EXPECT_EQ(terminal.receivedType, kTransferPathFile);
    EXPECT_TRUE(terminal.received.endsWith(content));
    // The exact size rules out a block kept twice: the fixed header part, 11 bytes of path and
    // 1300 of content.
    EXPECT_EQ(terminal.received.size(), kPathFileHeaderFixed + QByteArray("D:\\SEND.DAT").size() + content.size());
}

TEST_F(LoopbackLinkTest, ASilentTerminalEndsTheExchangeWithinItsDeadlines)
{
    terminal.silent = true;
    const std::int64_t start = clock.MonotonicMs();
    DiskInfo info;
    EXPECT_EQ(link->GetDiskInfo(info), 0);
    EXPECT_EQ(link->FailureCause(), NoAnswerCause());
    // Five units of one second at 115 200 baud bound the wait for one answer.
    const std::int64_t waited = clock.MonotonicMs() - start;
    // At least one unit must pass, so the failure comes from waiting and not from giving up at
    // once. With a unit of 1 the two bounds are 1000 and 6000 ms.
    EXPECT_GE(waited, 1000 * link->TimeUnit());
    EXPECT_LE(waited, 5 * 1000 * link->TimeUnit() + 1000);
}

TEST_F(LoopbackLinkTest, AnAbortEndsTheTransferUnderWayAndTheNextOperationRuns)
{
    // The abort comes while the terminal sends the second block of its file.
    terminal.onSend = [&](int packet, int, QByteArray&) {
        // Packet 0 is the CommandPacket and packet 1 the first block, so packet 2 is the second
        // block.
        if (packet == 2)
            link->AbortExchange();
    };
    terminal.Queue(kTransferFile, TerminalFile(Pattern(1300), 1300));
    EXPECT_EQ(link->UploadFile(QStringLiteral("C:\\A.TXT"), PcPath("a.txt"), false), 0);

    // A fresh value clears the hook and whatever was still queued, while the transport stays
    // attached to the same object.
    terminal = {};
    link->ReopenPort(0);
    terminal.Queue(kTransferFile, TerminalFile(Pattern(10), 10));
    EXPECT_EQ(link->UploadFile(QStringLiteral("C:\\A.TXT"), PcPath("a.txt"), false), 1);
    EXPECT_EQ(ReadAll(PcPath("a.txt")), Pattern(10));
}

TEST_F(LoopbackLinkTest, ABlockDamagedEveryTimeEndsTheReceiveSayingSo)
{
    // The second block of the file loses a bit on every attempt.
    terminal.onSend = [](int packet, int, QByteArray& wire) {
        // Byte 100 lies among the data, and flipping one bit changes the sum by 16, so the
        // checksum cannot match. The packet keeps its number when it is sent again, so the repeats
        // are damaged too.
        if (packet == 2)
            wire[100] = static_cast<char>(wire[100] ^ 0x10);
    };
    const QByteArray file = TerminalFile(Pattern(1300), 1300);
    terminal.Queue(kTransferFile, file);
    EXPECT_EQ(link->UploadFile(QStringLiteral("C:\\A.TXT"), PcPath("a.txt"), false), 0);
    // 512 counts the first block, which arrived whole; the announced size is the 1300 content
    // bytes and the 32-byte header, 1332.
    EXPECT_EQ(link->FailureCause(),
              QStringLiteral("The line damaged the terminal's next block 5 times in a row, after 512 of the %1 bytes "
                             "it announced.")
                  .arg(file.size()));
}
} // namespace
