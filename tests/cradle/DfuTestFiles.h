#pragma once
// Building DFU files in tests: S-record text plus a suffix whose fields can be
// spoiled one at a time.

#include "cradle/Crc32.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>

namespace quendrel::test {

struct SuffixFields {
    std::uint16_t release = 0x0120;
    std::uint16_t product = 0x5740;
    std::uint16_t vendor = 0x0483;
    std::uint16_t bcdDfu = 0x0100;
    QByteArray signature = QByteArrayLiteral("UFD");
    std::uint8_t length = 16;
};

inline void PutLe16(QByteArray& b, std::uint16_t v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>(v >> 8));
}

// The payload with a suffix and a correct CRC over everything before the CRC.
inline QByteArray WithSuffix(const QByteArray& payload, const SuffixFields& f = {})
{
    QByteArray file = payload;
    PutLe16(file, f.release);
    PutLe16(file, f.product);
    PutLe16(file, f.vendor);
    PutLe16(file, f.bcdDfu);
    file.append(f.signature.left(3));
    file.append(static_cast<char>(f.length));
    const std::uint32_t crc = Crc32Update(kCrc32Start, reinterpret_cast<const std::uint8_t*>(file.constData()),
                                          static_cast<std::size_t>(file.size()));
    for (int i = 0; i < 4; ++i)
        file.append(static_cast<char>((crc >> (8 * i)) & 0xFF));
    return file;
}

inline QString WriteFile(const QDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

#ifdef QUENDREL_CRADLE_FIXTURES
inline QString FixturePath(const QString& name)
{
    return QStringLiteral(QUENDREL_CRADLE_FIXTURES "/") + name;
}
#endif

} // namespace quendrel::test
