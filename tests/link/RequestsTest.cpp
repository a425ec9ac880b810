// Requests over a real pseudo-terminal: the request data, the result rules, the
// flash-writer path, the messages shown by SendCommand and the format wait.

#include "LinkTestSupport.h"
#include "res/MessageIds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace quendrel;
using namespace quendrel::test;
using namespace std::chrono_literals;

namespace {

// Each test starts a link call with OnLink, plays the terminal's part while that call runs, and
// then fetches its return value with get(). The order matters: the call waits for the terminal's
// answers, so get() before them would hold up the very code that has to send them.
class RequestsTest : public LinkFixture {};

// Builds a disk info result of 21 bytes: the result byte 101 for success, then five little-endian
// 32-bit numbers at offsets 1, 5, 9, 13 and 17. A negative number keeps its bits through the cast,
// so -1 goes out as four 0xFF bytes and is read back as -1.
QByteArray DiskInfoResult(int level, int cTotal, int cFree, int dTotal, int dFree)
{
    QByteArray r(21, '\0');
    r[0] = 101;
    auto* p = reinterpret_cast<std::uint8_t*>(r.data());
    const int v[5] = {level, cTotal, cFree, dTotal, dFree};
    for (int i = 0; i < 5; ++i)
        StoreLe32(p + 1 + 4 * i, static_cast<std::uint32_t>(v[i]));
    return r;
}

} // namespace

TEST_F(RequestsTest, RequestDataAndResultBytes)
{
    OpenLine();
    struct Case {
        RequestCode code;
        QString argument;
        QByteArray result;
        QByteArray expectedRequest;
        int expected;
    };
    // The result byte at offset 0 stays zero here, and the request still succeeds: for the cradle
    // version SendCommand returns the number at offset 1 itself, not 1 or 0.
    QByteArray version(5, '\0');
    StoreLe32(reinterpret_cast<std::uint8_t*>(version.data()) + 1, 0x01020304);
    // Request data is the code byte, the argument and CR LF. Results 0x65 (101) and 0x64 (100)
    // mean done and not done. The literals are split after the code because a hex escape would
    // take the "C" of "C:" as one more digit.
    const std::vector<Case> cases = {
        {kRequestDiskInfo, QString(), DiskInfoResult(201, 1, 2, 3, -1), QByteArray("\x05\r\n", 3), 1},
        {kRequestDeleteFile, QStringLiteral("C:\\DATA\\X.DAT"), QByteArray("\x65", 1),
         QByteArray("\x01"
                    "C:\\DATA\\X.DAT\r\n"),
         1},
        {kRequestDeleteFile, QStringLiteral("C:\\DATA\\X.DAT"), QByteArray("\x64", 1),
         QByteArray("\x01"
                    "C:\\DATA\\X.DAT\r\n"),
         0},
        {kRequestCradleVersion, QString(), version, QByteArray("\x13\r\n", 3), 0x01020304},
        {kRequestCradleVersion, QString(), QByteArray(5, '\0'), QByteArray("\x13\r\n", 3),
         0}, // version 0 reads as failure
    };
    for (const Case& c : cases) {
        auto r = OnLink([&] { return link->SendCommand(c.code, c.argument); });
        EXPECT_EQ(terminal.AnswerRequest(c.result), c.expectedRequest) << "code " << static_cast<int>(c.code);
        EXPECT_EQ(r.get(), c.expected) << "code " << static_cast<int>(c.code);
    }
    // The last case answered with version 0, which replaced the 0x01020304 of the case before. The
    // disk info still comes from the first case, as the later requests leave it alone.
    EXPECT_EQ(link->LastCradleVersion(), 0);
    EXPECT_EQ(link->LastDiskInfo().firmwareLevel, 201);
    EXPECT_EQ(link->LastDiskInfo().dFree, -1);
}

TEST_F(RequestsTest, DiskInfoAndCradleVersionKeepTheLastValuesOnFailure)
{
    OpenLine();
    DiskInfo info;
    auto r = OnLink([&] { return link->GetDiskInfo(info); });
    terminal.AnswerRequest(DiskInfoResult(150, 100, 50, 200, 80));
    ASSERT_EQ(r.get(), 1);
    EXPECT_EQ(info.cFree, 50);

    // Refused (reply 9) and not done (100): the last values stay.
    info = DiskInfo{};
    // The struct was cleared just before, so the 150 and 200 checked below can only come from the
    // values the link kept.
    r = OnLink([&] { return link->GetDiskInfo(info); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(kReplyAborted);
    EXPECT_EQ(r.get(), 0);
    EXPECT_EQ(info.firmwareLevel, 150);
    EXPECT_EQ(info.dTotal, 200);
    r = OnLink([&] { return link->GetDiskInfo(info); });
    // All 21 bytes are 0x64, so the first one says "not done". Had the link taken over the numbers
    // behind it, dFree would be 0x64646464 and not 80.
    terminal.AnswerRequest(QByteArray(21, '\x64'));
    EXPECT_EQ(r.get(), 0);
    EXPECT_EQ(info.dFree, 80);

    // Starting at -1 shows that the failed call does write to the variable.
    int version = -1;
    auto v = OnLink([&] { return link->GetCradleVersion(version); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(kReplyAborted);
    EXPECT_EQ(v.get(), 0);
    EXPECT_EQ(version, 0); // a new link's value
}

TEST_F(RequestsTest, TerminalAnswersShowTheirMessages)
{
    OpenLine();
    // Each case is a reply code to the CommandPacket and the messages it must bring up. All of
    // them make the call return 0, also those that show nothing.
    const std::vector<std::pair<int, std::vector<int>>> cases = {{10, {}},
                                                                 {11, {msg::kDefragmentFirst}},
                                                                 {12, {msg::kFileInUse}},
                                                                 {13, {msg::kFileInUse}},
                                                                 {14, {msg::kFileInUse}},
                                                                 {9, {}},
                                                                 {0, {}}};
    for (const auto& [reply, messages] : cases) {
        prompts.Clear();
        auto r = OnLink([&] { return link->SendCommand(kRequestDeleteFile, QStringLiteral("D:\\LOOKUP\\A.LKP")); });
        ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
        terminal.Reply(reply);
        EXPECT_EQ(r.get(), 0) << "reply " << reply;
        EXPECT_EQ(prompts.MessageIds(), messages) << "reply " << reply;
        // After a refused command the link must not send the block with the request data, so
        // nothing more may arrive.
        EXPECT_TRUE(terminal.LineQuiet(50ms));
    }
}

TEST_F(RequestsTest, FirmwareReplySendsTheFlashWriterAndRepeatsTheRequest)
{
    QTemporaryDir companionDir;
    ASSERT_TRUE(companionDir.isValid());
    ASSERT_TRUE(QDir(companionDir.path()).mkpath(QStringLiteral("DP")));
    QFile writer(companionDir.filePath(QStringLiteral("DP/SST_RW.tzp")));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    writer.write("WRITER");
    // The file has to be closed before the link reads it, since QFile may still hold the written
    // bytes in its buffer.
    writer.close();
    companion.companionPath = companionDir.path() + QLatin1Char('/');
    OpenLine();

    FirmwareNumbers firmware;
    // This one call covers four exchanges: the request, a disk info request, the transfer of the
    // flash writer, and the request once more. The terminal's steps below must follow that order.
    auto r = OnLink([&] { return link->GetFirmwareNumbers(firmware); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    // The firmware packet takes the place of the usual reply to the command. Its 10113 differs
    // from the 31015 sent later, so the last check shows that the numbers come from the repeated
    // request.
    pty.Write(Bytes(BuildFirmwareReply(191, 10113)));
    // The flash writer: the firmware level first, then the file as "ROMWrite.tzp".
    EXPECT_EQ(terminal.AnswerRequest(DiskInfoResult(201, 1, 1, 1, 1)), QByteArray("\x05\r\n", 3));
    int type = 0;
    const QByteArray file = terminal.TakeTransfer(&type);
    EXPECT_EQ(type, kTransferFile);
    // A file transfer starts with a header of 32 bytes, followed by the six bytes of "WRITER".
    ASSERT_EQ(file.size(), 32 + 6);
    EXPECT_EQ(file[1], 0); // program kind: "c:\program"
    EXPECT_EQ(file.mid(2, 12), QByteArray("ROMWrite.tzp"));
    EXPECT_EQ(file.mid(32), QByteArray("WRITER"));
    // Then the same request again, and its result.
    QByteArray result(5, '\0');
    result[0] = 101;
    // The numbers are little-endian from offset 1. The second one has its low byte 0x27 at offset
    // 3 and its high byte 0x79 at offset 4.
    result[1] = static_cast<char>(191);
    result[3] = 0x27;
    result[4] = 0x79; // 0x7927 = 31015
    EXPECT_EQ(terminal.AnswerRequest(result), QByteArray("\x10\r\n", 3));
    EXPECT_EQ(r.get(), 1);
    EXPECT_EQ(firmware.major, 191);
    EXPECT_EQ(firmware.minor, 31015);
}

TEST_F(RequestsTest, OnlyFormattingDiskDInCapitalsWaitsTwelveSeconds)
{
    OpenLine();
    struct Case {
        QString argument;
        WaitStyle waits;
        std::int64_t sleptMs;
        bool dialog;
    };
    // Both the capital letter and the drive count: "C:\" and "d:\" return without a wait. The wait
    // style decides only about the dialog, as the silent case sleeps the same 12000 ms.
    const std::vector<Case> cases = {{QStringLiteral("D:\\"), WaitStyle::Dialog, 12000, true},
                                     {QStringLiteral("D:\\"), WaitStyle::Silent, 12000, false},
                                     {QStringLiteral("C:\\"), WaitStyle::Dialog, 0, false},
                                     {QStringLiteral("d:\\"), WaitStyle::Dialog, 0, false}};
    for (const Case& c : cases) {
        prompts.Clear();
        // The clock adds up its sleep over all cases, so each case is measured as a difference.
        // The time is the manual clock's own.
        const std::int64_t before = manual.SleptMs();
        auto r = OnLink([&] { return link->SendCommand(kRequestFormat, c.argument, c.waits); });
        // Skips the code byte and compares the three characters of the argument, which must arrive
        // with their case unchanged.
        EXPECT_EQ(terminal.AnswerRequest(QByteArray("\x65", 1)).mid(1, 3), c.argument.toLatin1());
        EXPECT_EQ(r.get(), 1);
        EXPECT_EQ(manual.SleptMs() - before, c.sleptMs) << c.argument.toStdString();
        const auto waits = prompts.EventsOf(ScriptedPrompts::Kind::FormatWait);
        EXPECT_EQ(waits.size(), c.dialog ? 1u : 0u) << c.argument.toStdString();
        if (c.dialog) {
            EXPECT_EQ(waits[0].text, QStringLiteral("Format...."));
        }
    }
}

TEST_F(RequestsTest, ListingCountsRecordsRoundedUpAndZeroFillsTheLastOne)
{
    OpenLine();
    // A record takes 28 bytes, so 57 bytes are two full records and one byte of a third, rounded
    // up to three. The name starts at offset 0 of a record and the attributes are at offset 11.
    QByteArray records(57, 'A');
    records[11] = 0x20;
    auto r = OnLink([&] { return link->ListDirectory(QStringLiteral("D:\\Program")); });
    // The length 13 is given because the code byte is zero and would end a C string at once: one
    // code byte, ten characters and CR LF.
    EXPECT_EQ(terminal.AnswerRequest(records), QByteArray("\x00"
                                                          "D:\\Program\r\n",
                                                          13));
    const auto first = r.get();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 3u);
    EXPECT_EQ((*first)[0].attributes, 0x20);
    // The third record holds one byte of data; the rest reads as zeros.
    EXPECT_EQ((*first)[2].name[0], 'A');
    EXPECT_EQ((*first)[2].name[1], 0);
    EXPECT_EQ((*first)[2].Size(), 0u);

    // An empty listing is a success with no records.
    r = OnLink([&] { return link->ListDirectory(QStringLiteral("C:\\")); });
    terminal.AnswerRequest(QByteArray());
    const auto empty = r.get();
    // The optional tells the two outcomes apart: an empty list means the terminal answered with no
    // records, no value means the request failed.
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 0u);

    // A listing the terminal refuses: none.
    r = OnLink([&] { return link->ListDirectory(QStringLiteral("X:\\")); });
    ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
    terminal.Reply(kReplyAborted);
    EXPECT_FALSE(r.get().has_value());
}
