// The three packets of the link, byte for byte.

#include "link/LinkPackets.h"
#include "link/LinkChecksum.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quendrel;

namespace {

// Compares the packet builders with literal bytes and feeds the checkers good and damaged packets.
// A damaged packet is built whole and then edited; where a rule other than the checksum is meant
// to decide, the checksum is recomputed after the edit. The checkers take the packet together with
// a running sum over its bytes, the way a receiver collects it. Byte arrays are turned into ints
// so that they compare with plain lists.
template <std::size_t N> std::vector<int> Bytes(const std::array<std::uint8_t, N>& a)
{
    return {a.begin(), a.end()};
}

// Sums the whole packet, its two checksum bytes included. For the probe that is 0x3E + 0x3E =
// 0x7C, so a checker has to allow for the checksum's own bytes.
template <std::size_t N> std::uint16_t RunningSum(const std::array<std::uint8_t, N>& a)
{
    return AddToSum(0, a);
}

} // namespace

TEST(LinkPackets, PresenceProbeIsTheFourteenBytesTheTerminalExpects)
{
    // The checksum is 0x1B + 2 + 1 + 2 + 1 + 2 + 0x1B = 0x3E, sent low byte first.
    EXPECT_EQ(Bytes(BuildCommandPacket(kTransferProbe, 0)),
              (std::vector<int>{0x1B, 0x02, 0x01, 0x02, 0x00, 0x01, 0, 0, 0, 0, 0x02, 0x1B, 0x3E, 0x00}));
}

TEST(LinkPackets, CommandPacketCarriesTypeAndLengthLittleEndian)
{
    const auto p = BuildCommandPacket(kTransferFile, 0x01020304);
    EXPECT_EQ(p[5], 3);
    // Four different bytes in the length make a wrong byte order show.
    EXPECT_EQ(LoadLe32(&p[6]), 0x01020304u);
    EXPECT_EQ(LoadLe16(&p[12]), LinkChecksum(std::span(p).first(12)));
}

TEST(LinkPackets, AcceptanceAndRejectionReplies)
{
    // Byte 6 carries the code. The ten bytes before the checksum add up to 0x1F with code 1 and to
    // 0x1E with code 0.
    EXPECT_EQ(Bytes(BuildReplyPacket(1)),
              (std::vector<int>{0x02, 0x01, 0x02, 0, 0, 0, 0x01, 0x0D, 0x0A, 0x02, 0x1F, 0x00}));
    EXPECT_EQ(Bytes(BuildReplyPacket(0)),
              (std::vector<int>{0x02, 0x01, 0x02, 0, 0, 0, 0x00, 0x0D, 0x0A, 0x02, 0x1E, 0x00}));
}

TEST(LinkPackets, BlockOfFFBytesSumWrapsToLowSixteenBits)
{
    const std::vector<std::uint8_t> data(512, 0xFF);
    const auto block = BuildDataBlock(0, data);
    ASSERT_EQ(block.size(), 521u);
    // 0x02 + 512 * 0xFF + 0x02 = 130564 = 0x1FE04, of which 0xFE04 is sent.
    EXPECT_EQ(block[518], 0x02);
    EXPECT_EQ(LoadLe16(&block[519]), 0xFE04);
    const std::uint16_t running = AddToSum(0, block);
    EXPECT_EQ(CheckDataBlock(521, block.data(), running), 1);
}

TEST(LinkPackets, DataBlockLayoutAndSequenceByte)
{
    const std::vector<std::uint8_t> data{0x41, 0x42};
    const auto block = BuildDataBlock(7, data);
    // Byte 4 holds the sequence number, and the sum is 2 + 7 + 0x41 + 0x42 + 2 = 0x8E.
    EXPECT_EQ(std::vector<int>(block.begin(), block.end()),
              (std::vector<int>{0x02, 0, 0, 0, 7, 0, 0x41, 0x42, 0x02, 0x8E, 0x00}));
    EXPECT_EQ(CheckDataBlock(11, block.data(), AddToSum(0, block)), 1);
}

TEST(LinkPackets, DataBlockRejectedOnFrameOrSum)
{
    const std::vector<std::uint8_t> data{1, 2, 3};
    auto block = BuildDataBlock(0, data);
    auto badSum = block;
    // Turns the data byte 2 into 3, so the bytes add up to 0x0B while the block still carries
    // 0x0A.
    badSum[7] ^= 0x01;
    EXPECT_EQ(CheckDataBlock(12, badSum.data(), AddToSum(0, badSum)), 0);
    auto badEnd = block;
    badEnd[9] = 0x03;
    EXPECT_EQ(CheckDataBlock(12, badEnd.data(), AddToSum(0, badEnd)), 0);
    // Bytes 1 to 5 are not examined.
    auto odd = block;
    odd[1] = 0x55;
    odd[5] = 0x66;
    // The sum grows from 0x0A by 0xBB to 0xC5, which still fits the low byte, so byte 11 needs no
    // carry.
    odd[10] = static_cast<std::uint8_t>(odd[10] + 0x55 + 0x66);
    EXPECT_EQ(CheckDataBlock(12, odd.data(), AddToSum(0, odd)), 1);
}

TEST(LinkPackets, EmptyBlockIsNineBytes)
{
    const auto block = BuildDataBlock(0, {});
    EXPECT_EQ(block.size(), 9u);
    EXPECT_EQ(CheckDataBlock(9, block.data(), AddToSum(0, block)), 1);
    EXPECT_EQ(ExpectedBlockSize(0), 9);
    EXPECT_EQ(ExpectedBlockSize(512), 521);
    // The size is capped at 512 data bytes: with 513 left, a full block comes next and the last
    // byte waits for another.
    EXPECT_EQ(ExpectedBlockSize(513), 521);
    EXPECT_EQ(ExpectedBlockSize(1), 10);
}

TEST(LinkPackets, ReceivedCommandPacketWithOddTagBytesIsStillAccepted)
{
    auto p = BuildCommandPacket(kTransferRequest, 57);
    p[2] = 0x33;
    p[3] = 0x44;
    p[4] = 0x55;
    p[10] = 0x66;
    p[11] = 0x77;
    // With the checksum made right again, acceptance shows that the changed tag bytes are ignored.
    StoreLe16(&p[12], LinkChecksum(std::span(p).first(12)));
    const auto c = CheckCommandPacket(p, RunningSum(p));
    EXPECT_EQ(c.verdict, 1);
    EXPECT_EQ(c.type, 4);
    EXPECT_EQ(c.length, 57u);
}

TEST(LinkPackets, CommandPacketChecks)
{
    const auto wait = BuildCommandPacket(kTransferWait, 0);
    // A wait packet has a verdict of its own, apart from 1 for accepted and 0 for rejected.
    EXPECT_EQ(CheckCommandPacket(wait, RunningSum(wait)).verdict, 7);
    auto badSum = BuildCommandPacket(kTransferRequest, 3);
    badSum[13] ^= 1;
    EXPECT_EQ(CheckCommandPacket(badSum, RunningSum(badSum)).verdict, 0);
    auto badStart = BuildCommandPacket(kTransferRequest, 3);
    badStart[1] = 0x03;
    // The recomputed checksum leaves the wrong start byte as the reason for the rejection.
    StoreLe16(&badStart[12], LinkChecksum(std::span(badStart).first(12)));
    EXPECT_EQ(CheckCommandPacket(badStart, RunningSum(badStart)).verdict, 0);
}

TEST(LinkPackets, FirmwareReplyAcceptedWithWrongChecksumAndCarriesNumbers)
{
    auto p = BuildFirmwareReply(191, 10113);
    p[10] ^= 0xFF; // checksum no longer matches
    const auto r = CheckReply(p, RunningSum(p));
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.firmwareMajor, 191);
    EXPECT_EQ(r.firmwareMinor, 10113);
}

TEST(LinkPackets, OtherRepliesNeedChecksumAndCrLf)
{
    // Every frame fault but the checksum's own keeps a checksum that matches
    // the changed bytes, so only the frame rule itself can reject it.
    struct Edit {
        int index;
        std::uint8_t value;
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
    };
    // Bytes 7 and 8 are CR and LF. Swapping them leaves the sum as it was, so the LF CR case is
    // decided by their order.
    const Case cases[] = {{"no CR", {{7, 0x00}}},
                          {"no LF", {{8, 0x00}}},
                          {"LF CR", {{7, 0x0A}, {8, 0x0D}}},
                          {"bad start", {{0, 0x03}}},
                          {"bad end", {{9, 0x03}}}};
    for (const auto& c : cases) {
        auto p = BuildReplyPacket(kReplyFinished);
        for (const Edit& e : c.edits)
            p[e.index] = e.value;
        StoreLe16(&p[10], LinkChecksum(std::span(p).first(10)));
        EXPECT_EQ(CheckReply(p, RunningSum(p)).code, 0) << c.what;
    }
    auto wrongSum = BuildReplyPacket(kReplyFinished);
    wrongSum[10] ^= 0x01;
    EXPECT_EQ(CheckReply(wrongSum, RunningSum(wrongSum)).code, 0) << "wrong checksum";
    // An unedited reply passes, which shows that the rejections above come from the edits.
    const auto good = BuildReplyPacket(kReplyFileExists);
    EXPECT_EQ(CheckReply(good, RunningSum(good)).code, 6);
}
