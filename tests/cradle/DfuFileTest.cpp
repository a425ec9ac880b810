// The DFU file reader: the suffix and its CRC, the three numbers, the S-record
// rules, and files written by the standard tools.

#include "cradle/DfuFile.h"
#include "DfuTestFiles.h"
#include "cradle/Crc32.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

// The record of the tests: 12 34 at 0xC000.
const QByteArray kC000Record = QByteArrayLiteral("S105C0001234F4\r\n");
// An S0 record: the count 06 covers two address bytes, three data bytes and the checksum. Its data
// must not end up in the image, although its address field reads 0000.
const QByteArray kHeader = QByteArrayLiteral("S00600004844521B\r\n");
// An S9 record with count 03, just an address and a checksum, so it brings no data.
const QByteArray kEnd = QByteArrayLiteral("S9030000FC\r\n");

struct Read {
    DfuResult result;
    std::uint16_t vendor, product, release;
};

// The numbers start at zero through Read r{}, so a value other than zero in them was put there by
// the reader. Leaving the image out asks for the check of the suffix alone.
Read ReadBytes(const QByteArray& file, DfuImage* image = nullptr)
{
    Read r{};
    r.result = ReadDfuBytes(file, image, r.vendor, r.product, r.release);
    return r;
}

TEST(Crc32Test, KnownAnswersOfTheReflectedTable)
{
    EXPECT_EQ(Crc32Table()[1], 0x77073096u);
    // Entry 128 is the reflected polynomial itself: seven shifts bring 0x80 down to 1, and the
    // eighth shifts that bit out and applies the polynomial once.
    EXPECT_EQ(Crc32Table()[128], 0xEDB88320u);
    EXPECT_EQ(Crc32Table()[255], 0x2D02EF8Du);
    const QByteArray check = QByteArrayLiteral("123456789");
    const auto* data = reinterpret_cast<const std::uint8_t*>(check.constData());
    // The familiar check value 0xCBF43926 is the inverted register; the DFU suffix keeps it uninverted.
    EXPECT_EQ(Crc32Update(kCrc32Start, data, 9), ~0xCBF43926u);
    // Running on in pieces gives the same as one pass.
    EXPECT_EQ(Crc32Update(Crc32Update(kCrc32Start, data, 4), data + 4, 5), ~0xCBF43926u);
    // With no bytes the register comes back as it went in.
    EXPECT_EQ(Crc32Update(kCrc32Start, data, 0), kCrc32Start);
}

TEST(DfuFileTest, GoodFileReturnsTheSuffixNumbersAndLoadsTheRecord)
{
    // The braces fill release, product and vendor in that order, which is their order in the
    // suffix; the reader hands them back with the vendor first.
    const QByteArray file = WithSuffix(kHeader + kC000Record + kEnd, {0x0120, 0x5740, 0x0483});
    const Read check = ReadBytes(file);
    EXPECT_EQ(check.result, kDfuOk);
    EXPECT_EQ(check.vendor, 0x0483);
    EXPECT_EQ(check.product, 0x5740);
    EXPECT_EQ(check.release, 0x0120);

    DfuImage image;
    ASSERT_EQ(ReadBytes(file, &image).result, kDfuOk);
    EXPECT_EQ(image.bytes[0xC000], 0x12);
    EXPECT_EQ(image.bytes[0xC001], 0x34);
    // The record has two data bytes. Storing its checksum, or bytes of the header or end record,
    // would raise the count above 2.
    int touched = 0;
    for (std::size_t a = 0; a < kDfuImageSize; ++a)
        touched += image.bytes[a] != 0xFF;
    EXPECT_EQ(touched, 2);
}

TEST(DfuFileTest, EveryChangedPayloadByteBreaksTheCrc)
{
    const QByteArray good = WithSuffix(kHeader + kC000Record + kEnd);
    // The last four bytes are the stored CRC and are left out. The loop covers the records and
    // also the twelve suffix bytes in front of the CRC.
    const qsizetype crcStart = good.size() - 4;
    for (qsizetype i = 0; i < crcStart; ++i) {
        QByteArray bad = good;
        // Flips one bit and leaves the stored CRC as it was, so the two no longer agree.
        bad[i] = static_cast<char>(bad[i] ^ 0x01);
        const Read r = ReadBytes(bad);
        // A changed byte of the suffix's own fields may also fail another check first; any way it is refused.
        EXPECT_EQ(r.result, kDfuErrSuffix) << "byte " << i;
    }
}

TEST(DfuFileTest, SuffixMismatchesStillReturnTheNumbers)
{
    struct Case {
        const char* what;
        SuffixFields fields;
    };
    SuffixFields v110;
    v110.bcdDfu = 0x0110;
    SuffixFields sig;
    // A good suffix has the three letters in reverse, as UFD.
    sig.signature = QByteArrayLiteral("DFU");
    SuffixFields len;
    len.length = 15;
    // Every case spoils one field. WithSuffix() computes the CRC after the fields are in place, so
    // the CRC is right and the refusal has to come from the check of that field.
    for (const Case& c : {Case{"bcdDFU 0x0110", v110}, Case{"signature DFU", sig}, Case{"length 15", len}}) {
        SuffixFields f = c.fields;
        // Three different values, so that numbers returned in the wrong order would be noticed.
        f.vendor = 0x1111;
        f.product = 0x2222;
        f.release = 0x3333;
        DfuImage image;
        const Read r = ReadBytes(WithSuffix(kC000Record, f), &image);
        EXPECT_EQ(r.result, kDfuErrSuffix) << c.what;
        EXPECT_EQ(r.vendor, 0x1111) << c.what;
        EXPECT_EQ(r.product, 0x2222) << c.what;
        EXPECT_EQ(r.release, 0x3333) << c.what;
        EXPECT_EQ(image.bytes[0xC000], 0xFF) << c.what << ": nothing is loaded on a mismatch";
    }
}

TEST(DfuFileTest, RecordRulesGiveTheirResultCodes)
{
    struct Case {
        const char* what;
        QByteArray payload;
        DfuResult expected;
    };
    // A record's count covers two address bytes, the data and one checksum byte. 0x23 is 35 = 2 +
    // 32 + 1, so 64 data digits, the longest accepted here; 0x24 would be 33 data bytes. At 0xFFFF
    // one byte still fits, while the second byte of 1234 would land on 0x10000. The checksum is
    // not compared: S1051000 with data 1234 would sum to A4, and the row with AA is expected to
    // load.
    const Case cases[] = {
        {"S1 at 0xFFF", "S1050FFF1234AA", kDfuErrAddress},
        {"S1 at 0x1000 is the lowest allowed", "S10510001234AA", kDfuOk},
        {"count 0x24", "S124C000" + QByteArray(66, '0') + "AA", kDfuErrNotSRecord},
        {"count 0x23 (32 data bytes)", "S123C000" + QByteArray(64, '0') + "AA", kDfuOk},
        {"not starting with S", "X105C0001234F4", kDfuErrNotSRecord},
        {"lower-case digits", "S105c0001234f4", kDfuErrNotSRecord},
        {"lower-case data digit", "S105C00012a4F4", kDfuErrNotSRecord},
        {"truncated record", "S105C00012", kDfuErrNotSRecord},
        {"count too small for an address", "S102C0", kDfuErrNotSRecord},
        {"data past 0xFFFF", "S105FFFF1234AA", kDfuErrNotSRecord},
        {"last byte at 0xFFFF", "S104FFFF12AA", kDfuOk},
        {"24-bit data record", "S206C000001234AA", kDfuErrNotSRecord},
        {"32-bit data record", "S307C00000001234AA", kDfuErrNotSRecord},
        {"count and start records are skipped",
         "S5030001FB"
         "S70500000000FA"
         "S804000000FB" +
             kC000Record,
         kDfuOk},
        {"empty payload", "", kDfuOk},
    };
    // Every payload gets a valid suffix, so a failure of the read with an image comes from the
    // records. The image is new in each pass, so no bytes carry over from one row to the next.
    for (const Case& c : cases) {
        DfuImage image;
        EXPECT_EQ(ReadBytes(WithSuffix(c.payload), &image).result, c.expected) << c.what;
        // Without an image only the suffix is checked.
        EXPECT_EQ(ReadBytes(WithSuffix(c.payload)).result, kDfuOk) << c.what;
    }
}

TEST(DfuFileTest, BlanksAndLineEndsBetweenAndInsideRecordsLoadTheSameImage)
{
    // Count 07 is two address bytes, four data bytes and the checksum, so the data fills 0xD000 to
    // 0xD003.
    const QByteArray second = QByteArrayLiteral("S107D000A1B2C3D4AA");
    // The same two records in each row, laid out differently. Line ends and blanks may even split
    // a record or separate its digits, and the next record may follow with nothing in between.
    const QByteArray layouts[] = {
        "S105C0001234F4\r\n" + second + "\r\n",
        "S105C0001234F4\n" + second + "\n",
        "S105C0001234F4  " + second,
        "S105C0001234F4" + second,
        "S105C0\r\n001234F4\nS107D0 00A1B2\r\nC3D4AA\n\n",
        " S 1 0 5 C 0 0 0 1 2 3 4 F 4 " + second,
    };
    DfuImage reference;
    ASSERT_EQ(ReadBytes(WithSuffix(layouts[0]), &reference).result, kDfuOk);
    // Proves that the second record was loaded to its last byte. Without this, images that lack it
    // would compare equal below and pass.
    EXPECT_EQ(reference.bytes[0xD003], 0xD4);
    for (const QByteArray& payload : layouts) {
        DfuImage image;
        EXPECT_EQ(ReadBytes(WithSuffix(payload), &image).result, kDfuOk) << payload.toStdString();
        EXPECT_EQ(image.bytes, reference.bytes) << payload.toStdString();
    }
}

TEST(DfuFileTest, ShortAndMissingFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = WithSuffix(kC000Record);
    // Starts from 1 so that the 0 expected after the empty file shows that the reader clears the
    // numbers even when it refuses the file.
    std::uint16_t v = 1, p = 1, r = 1;
    EXPECT_EQ(ReadDfuFile(WriteFile(QDir(dir.path()), "empty.dfu", {}), nullptr, v, p, r), kDfuErrSuffix);
    EXPECT_EQ(v, 0);
    // Fifteen bytes are one less than the 16-byte suffix, so there is no whole suffix to read.
    EXPECT_EQ(ReadDfuFile(WriteFile(QDir(dir.path()), "short.dfu", good.right(15)), nullptr, v, p, r), kDfuErrSuffix);
    // Without the last byte, every field counted from the end of the file is read one byte too
    // early.
    EXPECT_EQ(ReadDfuFile(WriteFile(QDir(dir.path()), "cut.dfu", good.left(good.size() - 1)), nullptr, v, p, r),
              kDfuErrSuffix);
    EXPECT_EQ(ReadDfuFile(dir.filePath("missing.dfu"), nullptr, v, p, r), kDfuErrFileOpen);
    EXPECT_EQ(ReadDfuFile(dir.path(), nullptr, v, p, r), kDfuErrFileOpen) << "a folder is not a file";
    // Far larger than any cradle firmware: refused without reading it all.
    const QByteArray huge = WithSuffix(QByteArray(16 * 1024 * 1024, 'S'));
    // The suffix itself is correct and no image is asked for, so neither the CRC nor the records
    // can be the cause of the refusal.
    EXPECT_EQ(ReadDfuFile(WriteFile(QDir(dir.path()), "huge.dfu", huge), nullptr, v, p, r), kDfuErrSuffix);
}

TEST(DfuFileTest, LeavesNoTemporaryFileInTheCurrentFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = WriteFile(QDir(dir.path()), "fw.dfu", WithSuffix(kC000Record));
    // The current folder belongs to the whole process, so it is saved here and put back before the
    // final check, ahead of the removal of the temporary folder.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DfuImage image;
    std::uint16_t v = 0, p = 0, r = 0;
    // Read once with an image and once without, since both ways must leave the folder as it was.
    EXPECT_EQ(ReadDfuFile(path, &image, v, p, r), kDfuOk);
    EXPECT_EQ(ReadDfuFile(path, nullptr, v, p, r), kDfuOk);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QDir::setCurrent(before);
    EXPECT_EQ(left, QStringList{"fw.dfu"});
}

TEST(DfuFileTest, FilesMadeByTheStandardToolsAreAccepted)
{
    DfuImage image;
    std::uint16_t v = 0, p = 0, r = 0;
    ASSERT_EQ(ReadDfuFile(FixturePath("tool-c000.dfu"), &image, v, p, r), kDfuOk);
    EXPECT_EQ(v, 0x0483);
    EXPECT_EQ(p, 0x5740);
    EXPECT_EQ(r, 0x0120);
    QFile bin(FixturePath("tool-c000.bin"));
    ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
    const QByteArray expected = bin.readAll();
    // 256 bytes fill 0xC000 to 0xC0FF. The addresses on either side, 0xBFFF and 0xC100, are
    // checked below to be untouched.
    ASSERT_EQ(expected.size(), 256);
    for (int i = 0; i < expected.size(); ++i)
        ASSERT_EQ(image.bytes[0xC000 + static_cast<std::size_t>(i)], static_cast<std::uint8_t>(expected[i])) << i;
    EXPECT_EQ(image.bytes[0xBFFF], 0xFF);
    EXPECT_EQ(image.bytes[0xC100], 0xFF);

    DfuImage big;
    ASSERT_EQ(ReadDfuFile(FixturePath("tool-8000-crlf.dfu"), &big, v, p, r), kDfuOk);
    EXPECT_EQ(r, 0x0100);
    EXPECT_EQ(big.bytes[0x8000], 0x00);
    EXPECT_EQ(big.bytes[0x8011], 0x00);
    // The first area holds the offset modulo 17. Offset 0x11 is back at 0, and the last offset
    // 0x0FFF is 4095 = 240 * 17 + 15, which gives 0x0F.
    EXPECT_EQ(big.bytes[0x8FFF], 0x0FFF % 17);
    // The first byte after that area; the file leaves a gap here before its data near 0xE000.
    EXPECT_EQ(big.bytes[0x9000], 0xFF);
    EXPECT_EQ(big.bytes[0xE07F], 0x5A);

    // The DfuSe extension's suffix (bcdDFU 0x011A) is not DFU 1.0.
    EXPECT_EQ(ReadDfuFile(FixturePath("tool-dfuse-011a.dfu"), nullptr, v, p, r), kDfuErrSuffix);
    // The vendor number is returned although the file is refused.
    EXPECT_EQ(v, 0x0483);
}

} // namespace
} // namespace quendrel::test
