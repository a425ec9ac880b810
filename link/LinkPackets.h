#pragma once
// Building and checking the three packets of the link: CommandPacket, DataBlock
// and ReplyPacket. Framing and checksum only; the exchange rules live in the
// transaction engine and the terminal's own rules in the simulated terminal.

#include "link/LinkVocabulary.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace quendrel {

constexpr int kCommandPacketSize = 14;
constexpr int kReplyPacketSize = 12;
constexpr int kMaxBlockData = 512;
constexpr int kBlockOverhead = 9;
constexpr int kMaxBlockSize = kMaxBlockData + kBlockOverhead; // 521

// The two tag bytes every packet of the PC carries: bytes 3 and 2 of a
// CommandPacket, bytes 2 and 1 of a ReplyPacket.
struct LinkTags {
    std::uint8_t first = 2;
    std::uint8_t second = 1;
};

using CommandPacketBytes = std::array<std::uint8_t, kCommandPacketSize>;
using ReplyPacketBytes = std::array<std::uint8_t, kReplyPacketSize>;

CommandPacketBytes BuildCommandPacket(std::uint8_t type, std::uint32_t length, LinkTags tags = {});

// A ReplyPacket as the PC sends it (codes 0 and 1). The simulated terminal also
// uses it for the codes only the terminal sends; firmware numbers go in bytes 4-5
// and 7-8 of a code-3 reply, see BuildFirmwareReply.
ReplyPacketBytes BuildReplyPacket(std::uint8_t code, LinkTags tags = {});
ReplyPacketBytes BuildFirmwareReply(std::uint16_t firmwareMajor, std::uint16_t firmwareMinor);

// The 6-byte header, the trailer (0x02 and the sum) and a whole block. The sum
// starts with the header bytes, takes each data byte and then the trailing 0x02.
std::array<std::uint8_t, 6> BuildDataBlockHeader(std::uint8_t sequence);
std::array<std::uint8_t, 3> BuildDataBlockTrailer(std::span<const std::uint8_t, 6> header,
                                                  std::span<const std::uint8_t> data);
std::vector<std::uint8_t> BuildDataBlock(std::uint8_t sequence, std::span<const std::uint8_t> data);

// Length of the block that carries the next part of a transfer with `remaining`
// data bytes outstanding: 521 while more than 512 remain, else remaining + 9.
inline int ExpectedBlockSize(std::uint32_t remaining)
{
    return remaining > kMaxBlockData ? kMaxBlockSize : static_cast<int>(remaining) + kBlockOverhead;
}

// Result of checking a received ReplyPacket: the ReplyCode, or 0 when invalid.
// A code-3 reply (the firmware reply) is accepted on bytes 0 and 9 alone and then
// carries the firmware numbers.
struct CheckedReply {
    int code = 0;
    std::uint16_t firmwareMajor = 0;
    std::uint16_t firmwareMinor = 0;
};
CheckedReply CheckReply(std::span<const std::uint8_t, kReplyPacketSize> packet, std::uint16_t runningSum);

// Result of checking a received CommandPacket: 0 invalid, 7 wait, 1 valid.
enum CommandVerdict : int { kCommandInvalid = 0, kCommandValid = 1, kCommandWait = kTransferWait };
struct CheckedCommand {
    int verdict = 0;
    std::uint8_t type = 0;
    std::uint32_t length = 0;
};
CheckedCommand CheckCommandPacket(std::span<const std::uint8_t, kCommandPacketSize> packet, std::uint16_t runningSum);

// 1 when a received block of `length` bytes (9 + n) is well framed and its sum
// matches; bytes 1 to 5 are not examined.
int CheckDataBlock(int length, const std::uint8_t* block, std::uint16_t runningSum);

} // namespace quendrel
