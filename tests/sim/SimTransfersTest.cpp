// Downloads, uploads and listings against the simulated terminal over a real
// pseudo-terminal.

#include "SimFixture.h"

#include "link/LinkTypes.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>

namespace quendrel::sim::test {
namespace {

// Checks both ends of each exchange: what the client gets back, and what the terminal's disks hold
// on the PC afterwards. Each test calls StartTerminal before it uses the client or the terminal.
// Downloads go in through SendTransfer as a header followed by the content, and are then looked up
// as PC files; uploads and listings come back through Request. Listing data passes through
// Records, which turns the raw reply into entries the tests can index.
class SimTransfers : public SimFixture {};

// Copies the bytes out, so the result stays valid when the reply was a temporary. The division
// drops an incomplete record at the end, and an empty reply gives an empty vector.
std::vector<DirRecord> Records(const QByteArray& data)
{
    std::vector<DirRecord> out(static_cast<std::size_t>(data.size()) / sizeof(DirRecord));
    std::memcpy(out.data(), data.constData(), out.size() * sizeof(DirRecord));
    return out;
}

TEST_F(SimTransfers, DownloadOfTypeThreeStoresTheFileUnderItsUpperCaseNameWithItsDate)
{
    StartTerminal();
    const QByteArray content = Pattern(1000);
    EXPECT_EQ(client->SendTransfer(kTransferFile, DataFile("sales.txt", content)), 1);

    EXPECT_EQ(HostFile(QStringLiteral("c:\\data\\SALES.TXT")), content);
    // The lookup is spelled in lower case, so the upper-case file name expected next must come
    // from the terminal's own path mapping.
    const QFileInfo stored(terminal->HostPath(QStringLiteral("C:\\DATA\\sales.txt")));
    EXPECT_EQ(stored.fileName(), QStringLiteral("SALES.TXT"));
    EXPECT_EQ(stored.lastModified(), QDateTime(QDate(2006, 3, 15), QTime(10, 20, 30), Qt::LocalTime));
    EXPECT_EQ(terminal->Stats().downloadsStored, 1);
    EXPECT_EQ(terminal->Stats().lastStoredPath, QStringLiteral("C:\\DATA\\SALES.TXT"));
}

TEST_F(SimTransfers, DownloadOfTypeEightStoresTheFileAtItsFullPath)
{
    StartTerminal();
    const QByteArray content = Pattern(1537, 3); // four blocks, the last holding 1 byte past the header's share
    const QByteArray data =
        SimTestClient::PathFileHeader("D:\\Program\\menu.tzp", static_cast<std::uint32_t>(content.size()), kDate2006,
                                      kTime102030, false) +
        content;
    EXPECT_EQ(client->SendTransfer(kTransferPathFile, data), 1);
    EXPECT_EQ(HostFile(QStringLiteral("d:\\program\\MENU.TZP")), content);
}

TEST_F(SimTransfers, ProgramLookupAndFontKindsGoToTheirFoldersOnD)
{
    // The type 3 header carries a bare name, so its kind byte alone picks the folder. The kind
    // also seeds the content, so a file that landed in another case's folder would not match.
    StartTerminal();
    const struct {
        std::uint8_t kind;
        const char* folder;
    } cases[] = {{0, "D:\\PROGRAM\\"}, {1, "D:\\LOOKUP\\"}, {2, "D:\\FONTS\\"}, {5, "C:\\DATA\\"}};
    for (const auto& c : cases) {
        const QByteArray content = Pattern(40, c.kind);
        const QByteArray data = SimTestClient::FileHeader(c.kind, "FILE.DAT", 40, kDate2006, kTime102030, false);
        EXPECT_EQ(client->SendTransfer(kTransferFile, data + content), 1) << c.folder;
        EXPECT_EQ(HostFile(QString::fromLatin1(c.folder) + QStringLiteral("FILE.DAT")), content) << c.folder;
    }
}

TEST_F(SimTransfers, UploadSendsFileHeaderAndContentAcrossBlocks)
{
    StartTerminal();
    const QByteArray content = Pattern(481); // 480 in the first block, 1 in the second
    ASSERT_TRUE(PutFile(QStringLiteral("C:\\DATA\\COUNT.DAT"), content));

    // The lower-case path must still find the file. 32 header bytes and 481 of content make 513,
    // one more than a 512-byte block holds.
    const auto data = client->Request(3, "c:\\data\\count.dat");
    ASSERT_TRUE(data);
    EXPECT_EQ(client->receivedType, kTransferFile);
    ASSERT_EQ(data->size(), 32 + 481);
    // Offsets within the 32-byte header: kind at 1, name from 2, content length at 14.
    const auto* h = reinterpret_cast<const std::uint8_t*>(data->constData());
    EXPECT_EQ(LoadLe32(h + 14), 481u);
    EXPECT_EQ(h[1], 5); // a data file
    EXPECT_EQ(QByteArray(data->constData() + 2, 9), QByteArray("COUNT.DAT"));
    EXPECT_EQ(data->mid(32), content);
    // Holding the data does not prove that the terminal has finished its own half, so the counter
    // is read only after this wait.
    ASSERT_TRUE(terminal->WaitForExchanges(1, 2000));
    EXPECT_EQ(terminal->Stats().uploadsSent, 1);
}

TEST_F(SimTransfers, UploadOfEmptyFileIsOneBlockOfHeaderOnly)
{
    StartTerminal();
    ASSERT_TRUE(PutFile(QStringLiteral("C:\\DATA\\EMPTY.DAT"), {}));
    const auto data = client->Request(3, "C:\\DATA\\EMPTY.DAT");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size(), 32);
}

TEST_F(SimTransfers, ListingGivesFoldersThenFilesWithSizesAndNewLayoutDates)
{
    StartTerminal();
    // These two downloads are the only files the listing of C:\DATA may show, hence a stop here if
    // one fails.
    ASSERT_EQ(client->SendTransfer(kTransferFile, DataFile("B.TXT", Pattern(700))), 1);
    ASSERT_EQ(client->SendTransfer(kTransferFile, DataFile("LONGNAME.CSV", Pattern(5))), 1);

    const auto root = client->Request(0, "C:\\");
    ASSERT_TRUE(root);
    EXPECT_EQ(client->receivedType, kTransferReplyData);
    const auto dirs = Records(*root);
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_EQ(dirs[0].Name(), QStringLiteral("DATA"));
    EXPECT_EQ(dirs[0].attributes, DirRecord::kFolder);
    EXPECT_EQ(dirs[1].Name(), QStringLiteral("PROGRAM"));

    // A failed request becomes an empty list, which the size check stops before any entry is
    // indexed.
    const auto files = Records(client->Request(0, "c:\\Data").value_or(QByteArray()));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].JoinedName(), QStringLiteral("B.TXT"));
    EXPECT_EQ(files[0].attributes, DirRecord::kFile);
    EXPECT_EQ(files[0].Size(), 700u);
    EXPECT_EQ(files[0].Date(), kDate2006);
    EXPECT_EQ(files[0].Time(), kTime102030);
    // An 8-character name fills its field without a terminator.
    EXPECT_EQ(files[1].JoinedName(), QStringLiteral("LONGNAME.CSV"));
}

TEST_F(SimTransfers, OldFirmwareTakesAndListsDatesInTheOldLayout)
{
    TerminalConfig config;
    config.firmwareLevel = 191;
    StartTerminal(config);
    // 2006-03-15 10:20:30 in the old layout: date bytes 30 6F, time bytes 52 8F.
    const QByteArray content = Pattern(10);
    ASSERT_EQ(client->SendTransfer(kTransferFile,
                                   SimTestClient::FileHeader(5, "OLD.DAT", 10, 0x6F30, 0x8F52, false) + content),
              1);
    // The file's real date is checked as well as the listing: a terminal that merely stored and
    // returned the raw bytes would pass the listing checks alone.
    EXPECT_EQ(QFileInfo(terminal->HostPath(QStringLiteral("C:\\DATA\\OLD.DAT"))).lastModified(),
              QDateTime(QDate(2006, 3, 15), QTime(10, 20, 30), Qt::LocalTime));
    const auto files = Records(client->Request(0, "C:\\DATA").value_or(QByteArray()));
    ASSERT_EQ(files.size(), 1u);
    // Compared byte by byte to fix the order too: 0x6F30 travels low byte first, as 30 then 6F.
    EXPECT_EQ(files[0].date[0], 0x30);
    EXPECT_EQ(files[0].date[1], 0x6F);
    EXPECT_EQ(files[0].time[0], 0x52);
    EXPECT_EQ(files[0].time[1], 0x8F);
}

TEST_F(SimTransfers, ListingOfPdtNamesBothDisksFromLevel201Only)
{
    StartTerminal();
    const auto disks = Records(client->Request(0, "PDT").value_or(QByteArray()));
    ASSERT_EQ(disks.size(), 2u);
    EXPECT_EQ(disks[0].Name(), QStringLiteral("C:\\"));
    EXPECT_EQ(disks[1].Name(), QStringLiteral("D:\\"));
    EXPECT_EQ(disks[0].attributes, DirRecord::kDisk);

    // Level 200 is the last one without the disk list. The request itself must still succeed, with
    // an empty result rather than none.
    Reconfigure([](TerminalConfig& c) { c.firmwareLevel = 200; });
    const auto none = client->Request(0, "PDT");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
}

TEST_F(SimTransfers, PathsThatLeaveTheDiskOrBreakTheEightThreeRuleAreRefused)
{
    StartTerminal();
    // One broken rule per path: climbing above the disk, an 11-character name, an unknown disk, a
    // slash inside a name, and a folder that does not exist.
    for (const char* path : {"D:\\PROGRAM\\..\\..\\X.TZP", "D:\\PROGRAM\\TOOLONGNAME.TZP", "E:\\X.TZP",
                             "D:\\PROGRAM\\A/B.TZP", "D:\\NOFOLDER\\X.TZP"}) {
        // The length of 3 matches "abc", so the path is the only ground for refusal.
        const QByteArray data = SimTestClient::PathFileHeader(path, 3, kDate2006, kTime102030, false) + "abc";
        EXPECT_EQ(client->SendTransfer(kTransferPathFile, data), kReplyRefused) << path;
    }
    EXPECT_EQ(client->SendTransfer(kTransferFile, DataFile("../EVIL.TXT", "abc")), kReplyRefused);
    EXPECT_EQ(terminal->Stats().downloadsStored, 0);
    // Two steps up from PROGRAM leave first that folder and then the disk's own, so a followed
    // first path would put X.TZP here, beside the disks.
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(QStringLiteral("disks/X.TZP"))));
}

} // namespace
} // namespace quendrel::sim::test
