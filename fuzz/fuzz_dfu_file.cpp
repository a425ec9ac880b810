// Arbitrary DFU files: the suffix and CRC check, then the S-record loader, from
// memory and from a file on disk; both ways must agree, and the loader on the
// bare payload may not fail on any content either.

#include "cradle/DfuFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace quendrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzz_dfu_file-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("cradle.dfu"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The images are reused: a fresh 64 KiB allocation per input costs more than the parse.
    static auto fromMemory = std::make_unique<DfuImage>();
    static auto fromFile = std::make_unique<DfuImage>();
    static auto image = std::make_unique<DfuImage>();
    fromMemory->bytes.fill(0xFF);
    fromFile->bytes.fill(0xFF);
    image->bytes.fill(0xFF);
    std::uint16_t vendor = 1, product = 1, release = 1;
    const DfuResult memoryResult = ReadDfuBytes(bytes, fromMemory.get(), vendor, product, release);
    // Reading from disk costs a large buffer per call, so only one input in
    // eight (chosen by its length, so a reproducer behaves the same) also goes
    // through the file and must give the same answer.
    if (size % 8 == 0) {
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
                return 0;
        }
        std::uint16_t vendor2 = 2, product2 = 2, release2 = 2;
        const DfuResult fileResult = ReadDfuFile(path, fromFile.get(), vendor2, product2, release2);
        if (fileResult != memoryResult || vendor != vendor2 || product != product2 || release != release2)
            __builtin_trap();
        if (memoryResult == kDfuOk && fromMemory->bytes != fromFile->bytes)
            __builtin_trap();
    }

    // The loader alone, as if the suffix had already been taken off.
    (void)LoadSRecords(bytes, *image);
    return 0;
}
