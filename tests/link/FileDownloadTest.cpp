// Files sent to the terminal, byte for byte over a real pseudo-terminal: both
// header layouts, the packed date and time, kernel images, the answers and the
// bounded restarts.

#include "LinkTestSupport.h"

#include "link/FileFormats.h"
#include "res/MessageIds.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quendrel;
using namespace quendrel::test;
using namespace std::chrono_literals;

namespace {

// Plays the terminal against the link's download calls and compares the received bytes field by
// field. MakeFile gives its files this one modification time, so the packed date and time can be
// checked against constants. Downloads that need answers run through OnLink while the test body
// serves the line, and their result is collected afterwards; those refused on the PC are called
// directly. DownloadFile asks for the firmware level before it sends, which ServeDownloadFile
// answers, while DownloadFileToPath starts with the transfer itself. The format functions are
// tested on plain buffers without a line.
const QDateTime kStamp(QDate(2006, 3, 15), QTime(10, 20, 30));

QByteArray DiskInfoResult(int level)
{
    QByteArray r(21, '\0');
    r[0] = 101;
    // The level sits little-endian in bytes 1 to 4, right after the result byte, so level 201 is
    // stored as C9 00 00 00. The rest of the 21 bytes stay zero.
    StoreLe32(reinterpret_cast<std::uint8_t*>(r.data()) + 1, static_cast<std::uint32_t>(level));
    return r;
}

class FileDownloadTest : public LinkFixture {
protected:
    QString MakeFile(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // The time is set in a second pass, because writing the content would move it again.
        // ReadWrite keeps the content, where WriteOnly alone would truncate the file.
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(kStamp, QFileDevice::FileModificationTime));
        return path;
    }
    // The terminal's side of DownloadFile: the firmware level, then the file.
    QByteArray ServeDownloadFile(int level, int* type = nullptr)
    {
        terminal.AnswerRequest(DiskInfoResult(level));
        return terminal.TakeTransfer(type);
    }
    QTemporaryDir dir;
};

std::uint32_t Le32(const QByteArray& b, int at)
{
    return LoadLe32(reinterpret_cast<const std::uint8_t*>(b.constData()) + at);
}

} // namespace

TEST(FileFormats, PackFileTimeInBothLayouts)
{
    std::uint8_t time[2];
    std::uint8_t date[2];
    PackFileTime(kStamp, 201, time, date);
    // The new layout is the DOS one, low byte first. The date is (2006 - 1980) * 512 + 3 * 32 + 15
    // = 0x346F, and the time is 10 * 2048 + 20 * 32 + 30 / 2 = 0x528F.
    EXPECT_EQ(date[0], 0x6F);
    EXPECT_EQ(date[1], 0x34);
    EXPECT_EQ(time[0], 0x8F);
    EXPECT_EQ(time[1], 0x52);
    PackFileTime(kStamp, 199, time, date);
    // Below level 200 the high byte comes first. The time value is unchanged, but the date is
    // 0x306F: its year field holds 24, not 26.
    EXPECT_EQ(date[0], 0x30);
    EXPECT_EQ(date[1], 0x6F);
    EXPECT_EQ(time[0], 0x52);
    EXPECT_EQ(time[1], 0x8F);
}

TEST(FileFormats, TerminalDatesReadInTheLayoutOfTheFirmwareLevel)
{
    // The bytes of a listing record's date and time fields, in record order.
    const struct {
        std::uint8_t date[2];
        std::uint8_t time[2];
        int level;
        const char* shown;
    } cases[] = {
        {{0x8F, 0x3C}, {0x6E, 0x5A}, 200, "2010/04/15 ,11:19:28"},
        {{0x8F, 0x3C}, {0x6E, 0x5A}, 201, "2010/04/15 ,11:19:28"},
        {{0x50, 0x8F}, {0x5A, 0x6E}, 199, "2010/04/15 ,11:19:28"},
        // Fields show as they decode: nothing is clamped or refused.
        {{0x00, 0x00}, {0x00, 0x00}, 201, "1980/00/00 ,00:00:00"},
        {{0xFF, 0xFF}, {0xFF, 0xFF}, 201, "2107/15/31 ,31:63:62"},
        {{0xFF, 0xFF}, {0xFF, 0xFF}, 199, "2031/63/31 ,31:63:62"},
    };
    for (const auto& c : cases) {
        const QString shown = FormatTerminalDate(LoadLe16(c.date), LoadLe16(c.time), c.level);
        EXPECT_EQ(shown, QLatin1String(c.shown)) << c.level;
    }
    // What the terminal is given is what it hands back.
    std::uint8_t time[2];
    std::uint8_t date[2];
    for (int level : {199, 201}) {
        PackFileTime(kStamp, level, time, date);
        EXPECT_EQ(FormatTerminalDate(LoadLe16(date), LoadLe16(time), level),
                  kStamp.toString(QStringLiteral("yyyy/MM/dd ,HH:mm:ss")))
            << level;
    }
}

TEST(FileFormats, KernelTrailerKeepsEveryByteAndSumsOnlyWholeWords)
{
    // The sum word follows the whole content; bytes past the last whole word are
    // sent but not summed, so an image shorter than 4 bytes sums to 0.
    const struct {
        QByteArray content;
        std::uint32_t sum;
    } cases[] = {
        {QByteArray("\xAA\xBB\xCC", 3), 0u},
        {QByteArray("\x01\x00\x00\x00\x02\x00\x00\x01\xAA\xBB", 10), 1u + 0x01000002u},
        {QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00\x03\x00\x00\x00", 12), 6u},
    };
    for (const auto& c : cases) {
        const auto length = static_cast<std::uint32_t>(c.content.size());
        QByteArray b(static_cast<qsizetype>(length) + 8, '\0');
        auto* w = reinterpret_cast<std::uint8_t*>(b.data());
        std::memcpy(w + 4, c.content.constData(), length);
        AddKernelTrailer(length, w);
        EXPECT_EQ(Le32(b, 0), length + 8) << length;
        EXPECT_EQ(b.mid(4, length), c.content) << length;
        EXPECT_EQ(Le32(b, static_cast<int>(4 + length)), c.sum) << length;
    }
}

TEST(FileFormats, FileKindByFolderAndName)
{
    EXPECT_EQ(FileKindFor(QStringLiteral("d:\\program"), QStringLiteral("/p/A.TZP")), kKindProgram);
    EXPECT_EQ(FileKindFor(QStringLiteral("D:\\Lookup"), QStringLiteral("/p/A.LKP")), kKindLookup);
    EXPECT_EQ(FileKindFor(QStringLiteral("d:\\fonts"), QStringLiteral("/p/A.FNT")), kKindFont);
    EXPECT_EQ(FileKindFor(QStringLiteral("c:\\data"), QStringLiteral("/p/A.DAT")), kKindData);
    // A folder without a kind of its own falls back to data.
    EXPECT_EQ(FileKindFor(QStringLiteral("c:\\other"), QStringLiteral("/p/A.TXT")), kKindData);
    // The file name outranks the folder here, since c:\data would otherwise give the data kind.
    EXPECT_EQ(FileKindFor(QStringLiteral("c:\\data"), QStringLiteral("/p/KERNEL.BIN")), kKindKernel);
}

TEST_F(FileDownloadTest, TwelveCharacterNameFillsItsFieldAndDatesFollowTheFirmwareLevel)
{
    OpenLine();
    const QString path = MakeFile(QStringLiteral("ABCDEFGH.TZP"), QByteArray("program"));
    for (const int level : {201, 150}) {
        // The result is fetched after the terminal's side has been served. Calling get() first
        // would wait for a download that nobody answers.
        auto r = OnLink([&] { return link->DownloadFile(path, QStringLiteral("d:\\program"), 1, 0, false); });
        int type = 0;
        const QByteArray d = ServeDownloadFile(level, &type);
        EXPECT_EQ(r.get(), 1);
        EXPECT_EQ(type, kTransferFile);
        ASSERT_EQ(d.size(), 32 + 7);
        EXPECT_EQ(d[0], 1);
        EXPECT_EQ(d[1], kKindProgram);
        // Twelve characters take up bytes 2 to 13 completely. There is no terminating zero, and
        // the length follows at byte 14.
        EXPECT_EQ(d.mid(2, 12), QByteArray("ABCDEFGH.TZP"));
        EXPECT_EQ(Le32(d, 14), 7u);
        const QByteArray dateTime = level >= 200 ? QByteArray("\x6F\x34\x8F\x52") : QByteArray("\x30\x6F\x52\x8F");
        EXPECT_EQ(d.mid(18, 4), dateTime) << level;
        EXPECT_EQ(d[22], 1);
        EXPECT_EQ(d.mid(23, 9), QByteArray(9, '\0'));
        EXPECT_EQ(d.mid(32), QByteArray("program"));
    }
    // The 1000 ms wait after each download goes through the clock.
    EXPECT_GE(manual.SleptMs(), 2000);
}

TEST_F(FileDownloadTest, ThirteenCharacterNameIsRefusedBeforeAnyProbe)
{
    const QString path = MakeFile(QStringLiteral("ABCDEFGHI.TZP"), QByteArray("x"));
    EXPECT_EQ(link->DownloadFile(path, QStringLiteral("d:\\program"), 0, 0, false), 0);
    EXPECT_EQ(link->DownloadFileToPath(path, QStringLiteral("D:\\PROGRAM\\A.TZP"), 0, false), 0);
    EXPECT_EQ(prompts.MessageIds(), (std::vector<int>{msg::kFileNameTooLong, msg::kFileNameTooLong}));
    EXPECT_TRUE(terminal.LineQuiet());
}

TEST_F(FileDownloadTest, KernelImageOfEightBytesIs48DataBytes)
{
    OpenLine();
    // The length is passed explicitly because the content holds zero bytes, at which a plain C
    // string would end.
    const QByteArray content("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    const QString path = MakeFile(QStringLiteral("kernel.bin"), content);
    auto r = OnLink([&] { return link->DownloadFile(path, QStringLiteral("c:\\program"), 0, 0, false); });
    const QByteArray d = ServeDownloadFile(201);
    EXPECT_EQ(r.get(), 1);
    // 32 header bytes, a 4-byte length word, 8 bytes of content and a 4-byte sum.
    ASSERT_EQ(d.size(), 48);
    EXPECT_EQ(d[1], kKindKernel);
    // The header announces the wrapped image, 16 bytes, and not the 8 bytes of the PC file. The
    // length word that opens the image repeats the number.
    EXPECT_EQ(Le32(d, 14), 16u);
    EXPECT_EQ(Le32(d, 32), 16u);
    EXPECT_EQ(d.mid(36, 8), content);
    EXPECT_EQ(Le32(d, 44), 3u);
}

TEST_F(FileDownloadTest, PathFileHeaderIs46BytesForAFourteenCharacterPath)
{
    OpenLine();
    const QString path = MakeFile(QStringLiteral("A.DAT"), QByteArray("abc"));
    auto r = OnLink([&] { return link->DownloadFileToPath(path, QStringLiteral("C:\\DATA\\AB.DAT"), 1, false); });
    int type = 0;
    // No firmware-level request: the path form always packs the new layout.
    const QByteArray d = terminal.TakeTransfer(&type);
    EXPECT_EQ(r.get(), 1);
    EXPECT_EQ(type, kTransferPathFile);
    ASSERT_EQ(d.size(), 46 + 3);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(Le32(d, 1), 3u);
    EXPECT_EQ(d.mid(5, 4), QByteArray("\x6F\x34\x8F\x52"));
    EXPECT_EQ(d[9], 1);
    EXPECT_EQ(d.mid(10, 20), QByteArray(20, '\0'));
    EXPECT_EQ(d[30], 14);
    EXPECT_EQ(d[31], 0);
    EXPECT_EQ(d.mid(32, 14), QByteArray("C:\\DATA\\AB.DAT"));
    EXPECT_EQ(d.mid(46), QByteArray("abc"));
}

TEST_F(FileDownloadTest, EveryAnswerGivesItsResult)
{
    OpenLine();
    const QString path = MakeFile(QStringLiteral("A.DAT"), QByteArray("abc"));
    const std::vector<std::pair<int, int>> cases = {{4, 4},   {5, 5}, {6, 6}, {10, 10}, {11, 11},
                                                    {13, 13}, {0, 0}, {9, 0}, {15, 0}};
    for (const auto& [reply, expected] : cases) {
        prompts.Clear();
        auto r = OnLink([&] { return link->DownloadFileToPath(path, QStringLiteral("C:\\DATA\\A.DAT"), 0, false); });
        ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
        terminal.Reply(reply);
        EXPECT_EQ(r.get(), expected) << "reply " << reply;
        // The callers word these results; the download itself shows nothing.
        EXPECT_TRUE(prompts.MessageIds().empty()) << "reply " << reply;
    }
}

TEST_F(FileDownloadTest, BusyAnswersStartTheDownloadOverABoundedNumberOfTimes)
{
    OpenLine();
    const QString path = MakeFile(QStringLiteral("A.DAT"), QByteArray("abc"));
    // Answered 8, then 14, then accepted: the whole file goes three times.
    auto r = OnLink([&] { return link->DownloadFileToPath(path, QStringLiteral("C:\\DATA\\A.DAT"), 0, false); });
    for (const int reply : {8, 14}) {
        ASSERT_EQ(terminal.ReadCommand().size(), kCommandPacketSize);
        terminal.Reply(reply);
    }
    EXPECT_EQ(terminal.TakeTransfer().right(3), QByteArray("abc"));
    EXPECT_EQ(r.get(), 1);

    // A terminal that stays busy is given up on with a message.
    r = OnLink([&] { return link->DownloadFileToPath(path, QStringLiteral("C:\\DATA\\A.DAT"), 0, false); });
    int sent = 0;
    while (terminal.ReadCommand(500ms).size() == kCommandPacketSize) {
        ++sent;
        terminal.Reply(12);
    }
    EXPECT_EQ(r.get(), 0);
    EXPECT_EQ(sent, 1 + kMaxDownloadRestarts);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFileInUse});
}

TEST_F(FileDownloadTest, UnreadablePcFileFailsWithTheSystemTextAndItsName)
{
    OpenLine();
    const QString missing = dir.filePath(QStringLiteral("NONE.DAT"));
    EXPECT_EQ(link->DownloadFile(missing, QStringLiteral("c:\\data"), 0, 0, false), 0);
    const auto texts = prompts.MessageTexts();
    ASSERT_EQ(texts.size(), 1);
    QFile probe(missing);
    ASSERT_FALSE(probe.open(QIODevice::ReadOnly));
    EXPECT_EQ(texts[0], missing + QStringLiteral(": ") + probe.errorString());
    EXPECT_TRUE(terminal.LineQuiet());
}
