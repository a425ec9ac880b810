#include "cradle/Crc32.h"

#include <array>

namespace quendrel {

namespace {

constexpr std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        table[n] = c;
    }
    return table;
}

// Built at compile time so the table is constant data, as the DFU suffix tools keep it.
constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

} // namespace

const std::array<std::uint32_t, 256>& Crc32Table()
{
    return kTable;
}

std::uint32_t Crc32Update(std::uint32_t crc, const std::uint8_t* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        crc = kTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc;
}

} // namespace quendrel
