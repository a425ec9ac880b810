#include "link/LinkPackets.h"

#include "link/LinkChecksum.h"

namespace quendrel {

namespace {
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
} // namespace

CommandPacketBytes BuildCommandPacket(std::uint8_t type, std::uint32_t length, LinkTags tags)
{
    CommandPacketBytes p{kEsc, kStx, tags.second, tags.first, 0x00, type, 0, 0, 0, 0, kStx, kEsc, 0, 0};
    StoreLe32(&p[6], length);
    // The length must already be in place, as the sum covers bytes 0 to 11: 600 travels as 58 02
    // 00 00 and adds 0x5A.
    StoreLe16(&p[12], LinkChecksum(std::span(p).first(12)));
    return p;
}

ReplyPacketBytes BuildReplyPacket(std::uint8_t code, LinkTags tags)
{
    ReplyPacketBytes p{kStx, tags.second, tags.first, 0, 0, 0, code, kCr, kLf, kStx, 0, 0};
    StoreLe16(&p[10], LinkChecksum(std::span(p).first(10)));
    return p;
}

ReplyPacketBytes BuildFirmwareReply(std::uint16_t firmwareMajor, std::uint16_t firmwareMinor)
{
    // Bytes 4-5 and 7-8 carry the two numbers; the PC checks only bytes 0 and 9.
    ReplyPacketBytes p{kStx, 0x01, 0x02, 0, 0, 0, kReplyFlashWriterMissing, 0, 0, kStx, 0, 0};
    StoreLe16(&p[4], firmwareMajor);
    StoreLe16(&p[7], firmwareMinor);
    StoreLe16(&p[10], LinkChecksum(std::span(p).first(10)));
    return p;
}

std::array<std::uint8_t, 6> BuildDataBlockHeader(std::uint8_t sequence)
{
    return {kStx, 0, 0, 0, sequence, 0};
}

// Must get the same header and data that are sent. With sequence 0 and one data byte 0x10, the sum
// is 0x02 + 0x10 + 0x02 = 0x14, giving the trailer 02 14 00.
std::array<std::uint8_t, 3> BuildDataBlockTrailer(std::span<const std::uint8_t, 6> header,
                                                  std::span<const std::uint8_t> data)
{
    std::uint16_t sum = AddToSum(0, header);
    sum = AddToSum(sum, data);
    sum = static_cast<std::uint16_t>(sum + kStx);
    std::array<std::uint8_t, 3> t{kStx, 0, 0};
    StoreLe16(&t[1], sum);
    return t;
}

std::vector<std::uint8_t> BuildDataBlock(std::uint8_t sequence, std::span<const std::uint8_t> data)
{
    const auto header = BuildDataBlockHeader(sequence);
    const auto trailer = BuildDataBlockTrailer(header, data);
    std::vector<std::uint8_t> block;
    block.reserve(header.size() + data.size() + trailer.size());
    block.insert(block.end(), header.begin(), header.end());
    block.insert(block.end(), data.begin(), data.end());
    block.insert(block.end(), trailer.begin(), trailer.end());
    return block;
}

CheckedReply CheckReply(std::span<const std::uint8_t, kReplyPacketSize> p, std::uint16_t runningSum)
{
    CheckedReply r;
    if (p[0] != kStx || p[9] != kStx)
        return r;
    // Tested before the CR LF check, which a firmware number in bytes 7 and 8 would normally fail.
    if (p[6] == kReplyFlashWriterMissing) {
        // The firmware reply is taken on its frame bytes alone: its bytes 7 and 8
        // carry a number, not CR LF, and its checksum is not examined.
        r.code = kReplyFlashWriterMissing;
        r.firmwareMajor = LoadLe16(&p[4]);
        r.firmwareMinor = LoadLe16(&p[7]);
        return r;
    }
    if (p[7] != kCr || p[8] != kLf || !RunningSumMatches(runningSum, p[10], p[11]))
        return r;
    // A valid reply with code 0 looks the same to the caller as an invalid packet.
    r.code = p[6];
    return r;
}

CheckedCommand CheckCommandPacket(std::span<const std::uint8_t, kCommandPacketSize> p, std::uint16_t runningSum)
{
    CheckedCommand c;
    if (p[0] != kEsc || p[1] != kStx || !RunningSumMatches(runningSum, p[12], p[13]))
        return c;
    c.type = p[5];
    c.length = LoadLe32(&p[6]);
    c.verdict = c.type == kTransferWait ? kCommandWait : kCommandValid;
    return c;
}

int CheckDataBlock(int length, const std::uint8_t* block, std::uint16_t runningSum)
{
    // The length test comes first so that the index length - 3 stays inside the block; exactly 9
    // bytes is a valid block without data.
    if (length < kBlockOverhead || block[0] != kStx || block[length - 3] != kStx)
        return 0;
    return RunningSumMatches(runningSum, block[length - 2], block[length - 1]) ? 1 : 0;
}

} // namespace quendrel
