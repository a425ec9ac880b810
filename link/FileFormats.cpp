#include "link/FileFormats.h"

#include "link/LinkChecksum.h"
#include "res/MessageIds.h"
#include "res/Strings.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace quendrel {

std::uint8_t FileKindFor(const QString& terminalFolder, const QString& pcPath)
{
    const QString folder = terminalFolder.toLower();
    std::uint8_t kind = kKindData;
    if (folder.contains(QLatin1String(":\\program")))
        kind = kKindProgram;
    else if (folder.contains(QLatin1String(":\\lookup")))
        kind = kKindLookup;
    else if (folder.contains(QLatin1String(":\\fonts")))
        kind = kKindFont;
    // Tested last so that it overrides the folder's kind: "boot.bin" sent to "D:\Fonts" is a
    // kernel image, not a font.
    if (pcPath.toLower().contains(QLatin1String(".bin")))
        kind = kKindKernel;
    return kind;
}

void PackFileTime(const QDateTime& localTime, int firmwareLevel, std::uint8_t time[2], std::uint8_t date[2])
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    const auto packedTime = static_cast<std::uint16_t>((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    if (firmwareLevel >= kFirmwareLevelCurrent) {
        const int year = std::clamp(d.year(), 1980, 2107);
        const auto packedDate = static_cast<std::uint16_t>(((year - 1980) << 9) | (d.month() << 5) | d.day());
        StoreLe16(date, packedDate);
        StoreLe16(time, packedTime);
        return;
    }
    const int year = ((d.year() - 2000) % 32 + 32) % 32;
    const auto packedDate = static_cast<std::uint16_t>((year << 11) | (d.month() << 5) | d.day());
    date[0] = static_cast<std::uint8_t>(packedDate >> 8);
    date[1] = static_cast<std::uint8_t>(packedDate & 0xFF);
    time[0] = static_cast<std::uint8_t>(packedTime >> 8);
    time[1] = static_cast<std::uint8_t>(packedTime & 0xFF);
}

namespace {

struct DateFields {
    int year, month, day, hour, minute, second;
};

DateFields DecodeTerminalDate(std::uint16_t date, std::uint16_t time, int firmwareLevel)
{
    int year = 0;
    int month = 0;
    if (firmwareLevel >= kFirmwareLevelCurrent) {
        year = 1980 + (date >> 9);
        month = (date >> 5) & 0x0F;
    } else {
        // The old layout keeps the first byte high: swap before decoding. Its
        // month field is six bits wide.
        date = static_cast<std::uint16_t>((date << 8) | (date >> 8));
        time = static_cast<std::uint16_t>((time << 8) | (time >> 8));
        year = 2000 + (date >> 11);
        month = (date >> 5) & 0x3F;
    }
    return {year, month, date & 0x1F, time >> 11, (time >> 5) & 0x3F, 2 * (time & 0x1F)};
}

} // namespace

QString FormatTerminalDate(std::uint16_t date, std::uint16_t time, int firmwareLevel)
{
    const DateFields f = DecodeTerminalDate(date, time, firmwareLevel);
    return StrF(msg::kDateTimePattern, {f.year, f.month, f.day, f.hour, f.minute, f.second});
}

QString TerminalDateIso(std::uint16_t date, std::uint16_t time, int firmwareLevel)
{
    const DateFields f = DecodeTerminalDate(date, time, firmwareLevel);
    const QDate day(f.year, f.month, f.day);
    const QTime clock(f.hour, f.minute, f.second);
    if (!day.isValid() || !clock.isValid())
        return {};
    return day.toString(Qt::ISODate) + QLatin1Char('T') + clock.toString(Qt::ISODate);
}

void AddKernelTrailer(std::uint32_t length, std::uint8_t* word)
{
    StoreLe32(word, length + kKernelExtraBytes);
    // The whole content goes out, and its sum word follows it; a last partial
    // word is sent but not summed.
    StoreLe32(word + 4 + length, KernelWordSum(word + 4, length));
}

namespace {
// Appends the content, with the kernel image's two words around it when asked.
void AppendContent(QByteArray& out, const QByteArray& content, bool kernel)
{
    const qsizetype at = out.size();
    if (!kernel) {
        out += content;
        return;
    }
    // The resize may move the buffer, so the pointer is taken after it. The content must be copied
    // before AddKernelTrailer runs, because that sums it in place.
    out.resize(at + content.size() + kKernelExtraBytes);
    auto* word = reinterpret_cast<std::uint8_t*>(out.data()) + at;
    std::memcpy(word + 4, content.constData(), static_cast<size_t>(content.size()));
    AddKernelTrailer(static_cast<std::uint32_t>(content.size()), word);
}

std::uint32_t DataLength(const QByteArray& content, bool kernel)
{
    return static_cast<std::uint32_t>(content.size()) + (kernel ? kKernelExtraBytes : 0);
}
} // namespace

QByteArray BuildFileHeader(std::uint8_t kind, const QByteArray& name, int overwrite, const std::uint8_t date[2],
                           const std::uint8_t time[2], std::uint32_t dataLength)
{
    QByteArray out(kFileHeaderSize, '\0');
    auto* h = reinterpret_cast<std::uint8_t*>(out.data());
    h[0] = 1;
    h[1] = kind;
    // Twelve bytes of name, zero-padded; a name of twelve has no terminator.
    std::memcpy(h + 2, name.constData(), static_cast<size_t>(std::min<qsizetype>(name.size(), 12)));
    StoreLe32(h + 14, dataLength);
    h[18] = date[0];
    h[19] = date[1];
    h[20] = time[0];
    h[21] = time[1];
    h[22] = static_cast<std::uint8_t>(overwrite);
    return out;
}

QByteArray BuildPathFileHeader(const QByteArray& terminalPath, int overwrite, const std::uint8_t date[2],
                               const std::uint8_t time[2], std::uint32_t dataLength)
{
    QByteArray out(kPathFileHeaderFixed, '\0');
    auto* h = reinterpret_cast<std::uint8_t*>(out.data());
    h[0] = 1;
    StoreLe32(h + 1, dataLength);
    h[5] = date[0];
    h[6] = date[1];
    h[7] = time[0];
    h[8] = time[1];
    h[9] = static_cast<std::uint8_t>(overwrite);
    StoreLe16(h + 30, static_cast<std::uint16_t>(terminalPath.size()));
    out += terminalPath;
    return out;
}

QByteArray BuildFileTransfer(std::uint8_t kind, const QByteArray& name, int overwrite, const std::uint8_t date[2],
                             const std::uint8_t time[2], const QByteArray& content)
{
    const bool kernel = kind == kKindKernel;
    QByteArray out = BuildFileHeader(kind, name, overwrite, date, time, DataLength(content, kernel));
    AppendContent(out, content, kernel);
    return out;
}

QByteArray BuildPathFileTransfer(const QByteArray& terminalPath, int overwrite, const std::uint8_t date[2],
                                 const std::uint8_t time[2], const QByteArray& content, bool kernel)
{
    QByteArray out = BuildPathFileHeader(terminalPath, overwrite, date, time, DataLength(content, kernel));
    AppendContent(out, content, kernel);
    return out;
}

} // namespace quendrel
