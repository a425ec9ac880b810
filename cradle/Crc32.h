#pragma once
// The CRC-32 of the IEEE 802.3 polynomial in its reflected table form
// (0xEDB88320), as the USB DFU 1.0 file suffix uses it: started at 0xFFFFFFFF
// and, for the suffix, compared without the final inversion.

#include <array>
#include <cstddef>
#include <cstdint>

namespace quendrel {

// The standard 256-entry table of the reflected polynomial.
const std::array<std::uint32_t, 256>& Crc32Table();

// Continues a running CRC over the bytes; start with kCrc32Start. No final
// inversion is applied: the DFU suffix stores the register as it stands.
std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size);

constexpr std::uint32_t kCrc32Start = 0xFFFFFFFFu;

} // namespace quendrel
