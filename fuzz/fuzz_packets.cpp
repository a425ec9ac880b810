// Arbitrary bytes from the line through the receive ring into the packet
// checkers, cut the way the engines cut them.

#include "link/LinkPackets.h"
#include "link/ReceiveRing.h"

#include <cstddef>
#include <cstdint>

using namespace quendrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReceiveRing ring;
    std::size_t offset = 0;
    std::uint8_t block[kMaxBlockSize];
    while (offset < size) {
        const std::size_t chunk = std::min<std::size_t>(size - offset, 700);
        ring.WriteRing(data + offset, static_cast<int>(chunk));
        offset += chunk;
        // A command packet, then blocks of the length it announces, then a reply.
        std::uint8_t command[kCommandPacketSize];
        std::uint16_t sum = 0;
        if (ring.ReadRing(command, kCommandPacketSize, nullptr, &sum) < kCommandPacketSize)
            break;
        const CheckedCommand c = CheckCommandPacket(std::span<const std::uint8_t, kCommandPacketSize>(command), sum);
        std::uint32_t remaining = c.verdict == 1 ? c.length : 0;
        do {
            const int length = ExpectedBlockSize(remaining);
            sum = 0;
            const int got = ring.ReadRing(block, length, nullptr, &sum);
            if (got < length)
                break;
            (void)CheckDataBlock(length, block, sum);
            remaining = remaining > kMaxBlockData ? remaining - kMaxBlockData : 0;
        } while (remaining > 0);
        std::uint8_t reply[kReplyPacketSize];
        sum = 0;
        if (ring.ReadRing(reply, kReplyPacketSize, nullptr, &sum) == kReplyPacketSize)
            (void)CheckReply(std::span<const std::uint8_t, kReplyPacketSize>(reply), sum);
    }
    return 0;
}
