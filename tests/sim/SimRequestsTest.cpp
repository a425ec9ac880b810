// The results of the requests: disk information, firmware numbers, cradle
// version, delete, format and the start of flashing with a kernel image.

#include "SimFixture.h"

#include "link/LinkChecksum.h"

#include <QDir>
#include <QFileInfo>

namespace quendrel::sim::test {
namespace {

class SimRequests : public SimFixture {};

// Gives the bytes as unsigned, since plain char may be signed and would turn values from 128 up
// negative. The pointer is valid only as long as the array lives and is not changed.
const std::uint8_t* U8(const QByteArray& a)
{
    return reinterpret_cast<const std::uint8_t*>(a.constData());
}

// A kernel image as the PC wraps it: length + 8, the whole file, the sum of its
// whole words.
QByteArray KernelImage(const QByteArray& file, std::uint32_t sumDelta = 0)
{
    QByteArray out(4, '\0');
    // The 8 covers this length word and the sum at the end, so the prefix equals the size of the
    // finished image: 16 for an 8-byte file, 15 for a 7-byte one.
    StoreLe32(reinterpret_cast<std::uint8_t*>(out.data()), static_cast<std::uint32_t>(file.size() + 8));
    out += file;
    std::uint32_t sum = 0;
    // Stops before an incomplete word: with 7 bytes only the word at 0 is added and the last three
    // are left out. The sum wraps at 32 bits.
    for (qsizetype i = 0; i + 4 <= file.size(); i += 4)
        sum += LoadLe32(U8(file) + i);
    QByteArray word(4, '\0');
    // A sumDelta other than 0 makes an image that is well formed except for its sum, which is how
    // the refusals below are provoked.
    StoreLe32(reinterpret_cast<std::uint8_t*>(word.data()), sum + sumDelta);
    out.append(word);
    return out;
}

TEST_F(SimRequests, DiskInformationCarriesLevelTotalsAndFreeBytes)
{
    TerminalConfig config;
    config.firmwareLevel = 199;
    config.diskCBytes = 100000;
    config.diskDBytes = 300000;
    StartTerminal(config);
    ASSERT_EQ(client->SendTransfer(kTransferFile, DataFile("A.DAT", Pattern(1234))), 1);
    const auto info = client->Request(5, {});
    ASSERT_TRUE(info);
    // One result byte and five 32-bit numbers: the level, then total and free bytes of C:, then
    // the same for D:.
    ASSERT_EQ(info->size(), 21);
    EXPECT_EQ(U8(*info)[0], 101);
    EXPECT_EQ(LoadLe32(U8(*info) + 1), 199u);
    EXPECT_EQ(LoadLe32(U8(*info) + 5), 100000u);
    // Only the 1234 bytes of content are taken off, leaving 98766; the 32-byte header uses no disk
    // space.
    EXPECT_EQ(LoadLe32(U8(*info) + 9), 100000u - 1234u);
    EXPECT_EQ(LoadLe32(U8(*info) + 13), 300000u);
    EXPECT_EQ(LoadLe32(U8(*info) + 17), 300000u);
    EXPECT_EQ(terminal->Stats().requestsByCode.at(5), 1);
}

TEST_F(SimRequests, FirmwareNumbersAndCradleVersion)
{
    TerminalConfig config;
    config.firmwareMajor = 192;
    config.firmwareMinor = 10200;
    config.cradleVersion = 305;
    StartTerminal(config);
    const auto numbers = client->Request(16, {});
    ASSERT_TRUE(numbers);
    ASSERT_EQ(numbers->size(), 5);
    EXPECT_EQ(U8(*numbers)[0], 101);
    // These two numbers are 16 bits wide, which makes the result 1 + 2 + 2 = 5 bytes long.
    EXPECT_EQ(LoadLe16(U8(*numbers) + 1), 192);
    EXPECT_EQ(LoadLe16(U8(*numbers) + 3), 10200);
    const auto version = client->Request(19, {});
    ASSERT_TRUE(version);
    EXPECT_EQ(LoadLe32(U8(*version) + 1), 305u);
    EXPECT_EQ(client->receivedType, kTransferRequest);
}

TEST_F(SimRequests, DeleteRemovesAFileOnceAndRecordsTheRequest)
{
    StartTerminal();
    ASSERT_EQ(client->SendTransfer(kTransferFile, DataFile("GONE.DAT", "abc")), 1);
    // The first byte is 101 for done and 100 for not done. The "?" stands in when no result came:
    // its code is 63, so the check fails cleanly instead of reading a missing value.
    EXPECT_EQ(client->Request(1, "c:\\data\\gone.dat").value_or("?").at(0), 101);
    EXPECT_FALSE(QFileInfo::exists(terminal->HostPath(QStringLiteral("C:\\DATA\\GONE.DAT"))));
    EXPECT_EQ(client->Request(1, "c:\\data\\gone.dat").value_or("?").at(0), 100);
    EXPECT_EQ(client->Request(1, "c:\\data").value_or("?").at(0), 100) << "a folder is not deleted";
    EXPECT_EQ(terminal->Stats().lastRequestCode, 1);
    // The text is recorded as the client sent it, in lower case, although the file was found under
    // its upper-case path.
    EXPECT_EQ(terminal->Stats().lastRequestText, QStringLiteral("c:\\data"));
}

TEST_F(SimRequests, FormatEmptiesTheDiskAndRestoresItsFolders)
{
    StartTerminal();
    ASSERT_EQ(client->SendTransfer(kTransferFile, DataFile("A.DAT", "abc")), 1);
    // Written straight to the host folder, because a file beside the standard folders shows that
    // the format clears the whole disk and not just DATA and PROGRAM.
    ASSERT_TRUE(PutFile(QStringLiteral("C:\\STRAY.TXT"), "x"));
    EXPECT_EQ(client->Request(4, "C:\\").value_or("?").at(0), 101);
    // QDir sorts entries by name by default, so the expected order is fixed.
    EXPECT_EQ(QDir(terminal->RootDir() + QStringLiteral("/C")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("DATA"), QStringLiteral("PROGRAM")}));
    EXPECT_TRUE(QDir(terminal->HostPath(QStringLiteral("C:\\DATA"))).isEmpty());
    EXPECT_EQ(client->Request(4, "E:\\").value_or("?").at(0), 100);
    // Just the root of a known drive can be formatted; a folder path gets 100, as does the unknown
    // drive E:.
    EXPECT_EQ(client->Request(4, "C:\\DATA").value_or("?").at(0), 100);
}

TEST_F(SimRequests, KernelImageIsCheckedAndThenFlashingStarts)
{
    StartTerminal();
    EXPECT_EQ(client->Request(17, {}).value_or("?").at(0), 100) << "no kernel yet";

    const QByteArray kernel = Pattern(8);
    const QByteArray bad = KernelImage(kernel, 1);
    // Everything but the sum is right here: kind 4 and a size of 16, which is the 8 bytes of
    // kernel plus the wrapper's 8.
    EXPECT_EQ(client->SendTransfer(kTransferFile,
                                   SimTestClient::FileHeader(4, "NEW.BIN", 16, kDate2006, kTime102030, true) + bad),
              kReplyRefused);
    const QByteArray good = KernelImage(kernel);
    ASSERT_EQ(good.size(), 16);
    EXPECT_EQ(client->SendTransfer(kTransferFile,
                                   SimTestClient::FileHeader(4, "NEW.BIN", 16, kDate2006, kTime102030, true) + good),
              1);
    QFile image(terminal->RootDir() + QStringLiteral("/kernel/NEW.BIN"));
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // The length and the sum are stripped before storing, so the file on disk equals the kernel
    // alone.
    EXPECT_EQ(image.readAll(), kernel);
    image.close();
    EXPECT_EQ(client->Request(17, {}).value_or("?").at(0), 101);

    // An image whose length is no multiple of 4 arrives whole, its sum after it;
    // the bytes past the last whole word do not count in the sum.
    const QByteArray odd = Pattern(7);
    // The last three bytes filled up with a zero, read as a word. Passed as sumDelta it yields the
    // sum of a sender that pads the file, and the terminal must refuse that sum.
    const std::uint8_t tail[4] = {U8(odd)[4], U8(odd)[5], U8(odd)[6], 0};
    EXPECT_EQ(
        client->SendTransfer(kTransferFile, SimTestClient::FileHeader(4, "ODD.BIN", 15, kDate2006, kTime102030, true) +
                                                KernelImage(odd, LoadLe32(tail))),
        kReplyRefused)
        << "a zero-padded last word is not part of the sum";
    EXPECT_EQ(
        client->SendTransfer(kTransferFile, SimTestClient::FileHeader(4, "ODD.BIN", 15, kDate2006, kTime102030, true) +
                                                KernelImage(odd)),
        1);
    QFile oddImage(terminal->RootDir() + QStringLiteral("/kernel/ODD.BIN"));
    ASSERT_TRUE(oddImage.open(QIODevice::ReadOnly));
    EXPECT_EQ(oddImage.readAll(), odd);
    // Set by the accepted request 17 further up; storing another image afterwards does not reset
    // it.
    EXPECT_TRUE(terminal->Stats().flashStarted);
}

} // namespace
} // namespace quendrel::sim::test
