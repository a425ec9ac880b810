#pragma once
// A cradle firmware file (".dfu"): Motorola S-record text followed by the
// 16-byte file suffix of USB DFU 1.0. ReadDfuFile checks the suffix and its
// CRC, hands back the three numbers the suffix names and, when given an image,
// loads the firmware bytes into it at their addresses.

#include "cradle/DfuResult.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

namespace quendrel {

inline constexpr std::size_t kDfuImageSize = 65536;
inline constexpr std::size_t kDfuSuffixSize = 16;

// The cradle's 64 KB address space; bytes not named by the file stay 0xFF.
struct DfuImage {
    DfuImage() { bytes.fill(0xFF); }
    std::array<std::uint8_t, kDfuImageSize> bytes;
};

// image may be null (check only). vendorId, productId and deviceRelease are set
// from the suffix whenever the file is long enough to hold one, also when the
// result is a mismatch; otherwise they are set to 0.
DfuResult ReadDfuFile(const QString& path, DfuImage* image, std::uint16_t& vendorId, std::uint16_t& productId,
                      std::uint16_t& deviceRelease);

// The same on the file's content in memory.
DfuResult ReadDfuBytes(const QByteArray& file, DfuImage* image, std::uint16_t& vendorId, std::uint16_t& productId,
                       std::uint16_t& deviceRelease);

// Loads the S-record payload (suffix already removed) into the image.
DfuResult LoadSRecords(const QByteArray& payload, DfuImage& image);

} // namespace quendrel
