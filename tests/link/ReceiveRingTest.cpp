// The receive ring: wrap-around, sums, and a producer racing the consumer.

#include "link/ReceiveRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace quendrel;

// The ring has 1600 places. The second thousand starts at index 1000, puts 600 bytes up to the end
// and 400 at the start, so the write index is 2000 - 1600 = 400. The first thousand has to be read
// before, since both together would not fit.
TEST(ReceiveRing, ThousandPlusThousandWrapsAndLeavesWriteIndexAt400)
{
    ReceiveRing ring;
    std::vector<std::uint8_t> first(1000), second(1000), out(1000);
    for (int i = 0; i < 1000; ++i) {
        first[i] = static_cast<std::uint8_t>(i);
        second[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    ring.WriteRing(first.data(), 1000);
    std::uint16_t sum = 0;
    ASSERT_EQ(ring.ReadRing(out.data(), 1000, nullptr, &sum), 1000);
    ring.WriteRing(second.data(), 1000);
    EXPECT_EQ(ring.WriteIndex(), 400u);
    int count = 0;
    ASSERT_EQ(ring.ReadRing(out.data(), 1000, &count, nullptr), 1000);
    EXPECT_EQ(count, 1000);
    EXPECT_EQ(out, second);
}

TEST(ReceiveRing, ShortReadAddsExactlyWhatItTook)
{
    ReceiveRing ring;
    const std::uint8_t bytes[5] = {10, 20, 30, 40, 50};
    ring.WriteRing(bytes, 5);
    std::uint8_t out[12] = {};
    // The sum starts at 1000 and the count at -1 to tell their rules apart: the sum is added to,
    // 1000 + 150 = 1150, while the count is overwritten with 5.
    std::uint16_t sum = 1000;
    int count = -1;
    EXPECT_EQ(ring.ReadRing(out, 12, &count, &sum), 5);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(sum, 1150);
    EXPECT_EQ(ring.LastReadCount(), 5);
    EXPECT_FALSE(ring.HasData());
}

// A negative count must not turn into a huge unsigned length, which would read far beyond the one
// byte given.
TEST(ReceiveRing, ZeroOrNegativeCountWritesNothing)
{
    ReceiveRing ring;
    const std::uint8_t b = 1;
    ring.WriteRing(&b, 0);
    ring.WriteRing(&b, -3);
    EXPECT_FALSE(ring.HasData());
}

TEST(ReceiveRing, FullRingDropsNewBytesAndKeepsUnreadOnes)
{
    ReceiveRing ring;
    // Of the 1600 places at most 1599 hold unread bytes, so the first write fills the ring. All
    // ten bytes of the second are dropped and counted as overruns.
    std::vector<std::uint8_t> a(1599, 0xAA), b(10, 0xBB), out(1600);
    ring.WriteRing(a.data(), 1599);
    ring.WriteRing(b.data(), 10);
    EXPECT_EQ(ring.Overruns(), 10u);
    EXPECT_EQ(ring.ReadRing(out.data(), 1600, nullptr, nullptr), 1599);
    EXPECT_EQ(out[1598], 0xAA);
}

TEST(ReceiveRing, EmptyDiscardsUnreadBytes)
{
    ReceiveRing ring;
    const std::uint8_t bytes[3] = {1, 2, 3};
    ring.WriteRing(bytes, 3);
    ring.Empty();
    EXPECT_FALSE(ring.HasData());
    // Bytes thrown away must not count as an arrival, so this wait has to run out.
    EXPECT_FALSE(ring.WaitForData(std::chrono::milliseconds(10)));
}

TEST(ReceiveRing, WaitWakesWhenBytesArriveAndTimesOutOtherwise)
{
    ReceiveRing ring;
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(ring.WaitForData(std::chrono::milliseconds(50)));
    // The bound is 5 ms under the timeout, so a wait that ends slightly early still passes.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(45));
    std::thread producer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::uint8_t b = 9;
        ring.WriteRing(&b, 1);
    });
    EXPECT_TRUE(ring.WaitForData(std::chrono::seconds(10)));
    producer.join();
}

// One producer thread writes a long numbered stream in chunks while the consumer
// reads and checks every byte; run under ThreadSanitizer with the tsan preset.
TEST(ReceiveRing, ProducerRacingConsumerLosesNothingAndKeepsOrder)
{
    ReceiveRing ring;
    constexpr int kTotal = 2'000'000;
    std::thread producer([&] {
        int next = 0;
        // 97 does not divide 1600, so the wrap falls at changing places within a chunk.
        std::uint8_t chunk[97];
        while (next < kTotal) {
            const int n = std::min<int>(static_cast<int>(sizeof chunk), kTotal - next);
            // Only write what fits, so no byte is dropped on purpose.
            if (ring.Available() + n >= static_cast<int>(ReceiveRing::kSize) - 1) {
                std::this_thread::yield();
                continue;
            }
            // Each byte follows from its place in the stream. As 31 is odd, 256 neighbouring
            // places give 256 different values, so a lost or swapped byte shows in the comparison.
            for (int i = 0; i < n; ++i)
                chunk[i] = static_cast<std::uint8_t>((next + i) * 31);
            ring.WriteRing(chunk, n);
            next += n;
        }
    });
    int got = 0;
    bool inOrder = true;
    std::uint8_t buf[600];
    while (got < kTotal) {
        if (!ring.WaitForData(std::chrono::seconds(5)))
            break;
        // A read takes what is there, up to 600 bytes, so the expected values are counted from the
        // bytes got so far and not from a fixed step.
        const int n = ring.ReadRing(buf, sizeof buf, nullptr, nullptr);
        for (int i = 0; i < n; ++i)
            inOrder = inOrder && buf[i] == static_cast<std::uint8_t>((got + i) * 31);
        got += n;
    }
    producer.join();
    EXPECT_EQ(got, kTotal);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.Overruns(), 0u);
}

TEST(ReceiveRing, WaitForCountIsMetOnlyByThatManyUnreadBytes)
{
    ReceiveRing ring;
    const std::uint8_t bytes[12] = {};
    ring.WriteRing(bytes, 11);
    // A timeout of zero only looks and does not sleep: eleven unread bytes are not enough, and the
    // twelfth meets the count.
    EXPECT_FALSE(ring.WaitForData(12, std::chrono::milliseconds(0)));
    ring.WriteRing(bytes, 1);
    EXPECT_TRUE(ring.WaitForData(12, std::chrono::milliseconds(0)));
    // More than the ring can ever hold is taken as a full ring.
    EXPECT_FALSE(ring.WaitForData(5000, std::chrono::milliseconds(0)));
}

// A reply trickling in byte by byte costs the sleeping engine one wake-up, made
// by the byte that completes it.
TEST(ReceiveRing, ProducerWakesTheWaiterOnlyWhenTheWantedCountIsIn)
{
    ReceiveRing ring;
    bool complete = false;
    std::thread consumer([&] { complete = ring.WaitForData(12, std::chrono::seconds(30)); });
    // The bytes may come only once the consumer sleeps. Otherwise it could find all twelve at its
    // first look, and the wake-ups would prove nothing.
    while (!ring.ConsumerWaiting())
        std::this_thread::yield();
    const std::uint8_t b = 0x02;
    for (int i = 0; i < 11; ++i)
        ring.WriteRing(&b, 1);
    EXPECT_EQ(ring.WakeCalls(), 0u);
    ring.WriteRing(&b, 1);
    consumer.join();
    // The flag is a plain bool written by the other thread, so it may be read only after the join.
    EXPECT_TRUE(complete);
    EXPECT_LE(ring.WakeCalls(), 1u);
    EXPECT_EQ(ring.Available(), 12);
}
