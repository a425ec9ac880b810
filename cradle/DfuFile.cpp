#include "cradle/DfuFile.h"

#include "base/LocalFiles.h"
#include "cradle/Crc32.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace quendrel {

namespace {

// A firmware file for a 64 KB cradle is a few hundred kilobytes of text at
// most; anything far larger is not one, and reading it whole would only waste memory.
constexpr qint64 kMaxDfuFileSize = 16 * 1024 * 1024;

// Upper-case hexadecimal only: the cradle's files are written that way, and a
// digit of any other form is refused rather than read as a wrong value.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::uint8_t> HexByte(const QByteArray& text, qsizetype at)
{
    if (at + 2 > text.size())
        return std::nullopt;
    const int hi = HexDigit(text[at]);
    const int lo = HexDigit(text[at + 1]);
    if (hi < 0 || lo < 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(hi * 16 + lo);
}

std::uint16_t Le16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

QByteArray WithoutBlanks(const QByteArray& payload)
{
    QByteArray text;
    text.reserve(payload.size());
    for (char c : payload) {
        if (c != ' ' && c != '\r' && c != '\n')
            text.append(c);
    }
    return text;
}

// Stores one S1 record whose count byte is at text[at]; returns the result.
DfuResult StoreS1(const QByteArray& text, qsizetype at, int count, DfuImage& image)
{
    // Count covers the two address bytes, up to 32 data bytes and the checksum.
    if (count > 35 || count < 3)
        return kDfuErrNotSRecord;
    const auto hi = HexByte(text, at + 2);
    const auto lo = HexByte(text, at + 4);
    if (!hi || !lo)
        return kDfuErrNotSRecord;
    const std::uint32_t address = (std::uint32_t{*hi} << 8) | *lo;
    if (address < 0x1000)
        return kDfuErrAddress;
    const int dataBytes = count - 3;
    // The image ends at 0xFFFF; data past it cannot be placed, so the file is refused.
    if (address + static_cast<std::uint32_t>(dataBytes) > kDfuImageSize)
        return kDfuErrNotSRecord;
    for (int i = 0; i < dataBytes; ++i) {
        const auto byte = HexByte(text, at + 6 + 2 * i);
        if (!byte)
            return kDfuErrNotSRecord;
        image.bytes[address + static_cast<std::uint32_t>(i)] = *byte;
    }
    // The record checksum is not checked: the file's CRC already covers it.
    return kDfuOk;
}

} // namespace

DfuResult LoadSRecords(const QByteArray& payload, DfuImage& image)
{
    // Records may be split or joined freely: spaces and line ends carry no meaning.
    const QByteArray text = WithoutBlanks(payload);
    qsizetype pos = 0;
    while (text.size() - pos >= 2) {
        if (text[pos] != 'S')
            return kDfuErrNotSRecord;
        const char type = text[pos + 1];
        const auto count = HexByte(text, pos + 2);
        if (!count)
            return kDfuErrNotSRecord;
        const qsizetype end = pos + 4 + 2 * qsizetype{*count};
        // A record shorter than its count says is a truncated file.
        if (end > text.size())
            return kDfuErrNotSRecord;
        switch (type) {
        case '1': {
            const DfuResult r = StoreS1(text, pos + 2, *count, image);
            if (r != kDfuOk)
                return r;
            break;
        }
        // Header, record counts and start addresses carry no firmware bytes.
        case '0':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            break;
        // S2 and S3 hold data at addresses this 16-bit cradle does not have;
        // skipping them would write incomplete firmware, so the file is refused.
        default:
            return kDfuErrNotSRecord;
        }
        pos = end;
    }
    return kDfuOk;
}

DfuResult ReadDfuBytes(const QByteArray& file, DfuImage* image, std::uint16_t& vendorId, std::uint16_t& productId,
                       std::uint16_t& deviceRelease)
{
    vendorId = productId = deviceRelease = 0;
    const qsizetype size = file.size();
    if (size < qsizetype{kDfuSuffixSize})
        return kDfuErrSuffix;
    const qsizetype suffix = size - qsizetype{kDfuSuffixSize};
    deviceRelease = Le16(file, suffix);
    productId = Le16(file, suffix + 2);
    vendorId = Le16(file, suffix + 4);

    // USB DFU 1.0 appendix B: bcdDFU 0x0100, "UFD", length 16, then the CRC of
    // everything before the CRC field, with no final inversion.
    const std::uint32_t crc = Crc32Update(kCrc32Start, reinterpret_cast<const std::uint8_t*>(file.constData()),
                                          static_cast<std::size_t>(size - 4));
    const std::uint8_t expected[10] = {0x00,
                                       0x01,
                                       0x55,
                                       0x46,
                                       0x44,
                                       16,
                                       static_cast<std::uint8_t>(crc),
                                       static_cast<std::uint8_t>(crc >> 8),
                                       static_cast<std::uint8_t>(crc >> 16),
                                       static_cast<std::uint8_t>(crc >> 24)};
    for (int i = 0; i < 10; ++i) {
        if (static_cast<std::uint8_t>(file[suffix + 6 + i]) != expected[i])
            return kDfuErrSuffix;
    }
    if (!image)
        return kDfuOk;
    // The payload is parsed in memory: no temporary file is needed for it.
    return LoadSRecords(file.left(suffix), *image);
}

DfuResult ReadDfuFile(const QString& path, DfuImage* image, std::uint16_t& vendorId, std::uint16_t& productId,
                      std::uint16_t& deviceRelease)
{
    vendorId = productId = deviceRelease = 0;
    // Only a regular file is read, opened without blocking: a FIFO would hold
    // the check until something wrote to it.
    QFile file;
    if (!OpenRegularFile(file, path, nullptr))
        return kDfuErrFileOpen;
    // Read at most one byte more than the limit, so a device node or a huge file
    // cannot stall the check; a regular file's size keeps the buffer small.
    const qint64 want = file.isSequential() ? kMaxDfuFileSize + 1 : std::min(file.size(), kMaxDfuFileSize) + 1;
    const QByteArray content = file.read(want);
    if (content.size() > kMaxDfuFileSize)
        return kDfuErrSuffix;
    return ReadDfuBytes(content, image, vendorId, productId, deviceRelease);
}

} // namespace quendrel
