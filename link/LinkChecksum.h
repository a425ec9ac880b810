#pragma once
// The one checksum of the link protocol: a 16-bit running sum of bytes that wraps
// at 65536 and travels little-endian after the bytes it covers.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quendrel {

// Adds every byte to the running sum; the sum wraps modulo 65536.
inline std::uint16_t AddToSum(std::uint16_t sum, std::span<const std::uint8_t> bytes)
{
    for (std::uint8_t b : bytes)
        sum = static_cast<std::uint16_t>(sum + b);
    return sum;
}

inline std::uint16_t LinkChecksum(std::span<const std::uint8_t> bytes)
{
    return AddToSum(0, bytes);
}

inline void StoreLe16(std::uint8_t* at, std::uint16_t v)
{
    at[0] = static_cast<std::uint8_t>(v & 0xFF);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void StoreLe32(std::uint8_t* at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

inline std::uint16_t LoadLe16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline std::uint32_t LoadLe32(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The kernel image's sum word: the sum, modulo 2^32, of the image's whole
// little-endian 32-bit words (length / 4 of them). Bytes past the last whole
// word do not count, so an image shorter than 4 bytes sums to 0; the terminal
// checks the word this way.
inline std::uint32_t KernelWordSum(const std::uint8_t* content, std::uint32_t length)
{
    std::uint32_t sum = 0;
    for (std::uint32_t i = 0; i + 4 <= length; i += 4)
        sum += LoadLe32(content + i);
    return sum;
}

// The receiver keeps a running sum of every byte it took for a packet, the two
// checksum bytes included. Taking those two back out leaves the sum of the bytes
// before them, which must equal the little-endian word they form.
inline bool RunningSumMatches(std::uint16_t runningSum, std::uint8_t lo, std::uint8_t hi)
{
    const auto covered = static_cast<std::uint16_t>(runningSum - lo - hi);
    return covered == static_cast<std::uint16_t>(lo | (hi << 8));
}

} // namespace quendrel
