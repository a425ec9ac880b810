#include "link/ReceiveRing.h"

namespace quendrel {

namespace {
constexpr std::uint32_t Next(std::uint32_t i) { return i + 1 == ReceiveRing::kSize ? 0 : i + 1; }
} // namespace

void ReceiveRing::WriteRing(const std::uint8_t* bytes, int count)
{
    if (count <= 0)
        return;
    std::uint32_t w = writeIndex_.load(std::memory_order_relaxed);
    const std::uint32_t r = readIndex_.load(std::memory_order_acquire);
    int stored = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t next = Next(w);
        if (next == r) {
            overruns_.fetch_add(static_cast<std::uint64_t>(count - i), std::memory_order_relaxed);
            break;
        }
        bytes_[w] = bytes[i];
        w = next;
        ++stored;
    }
    if (stored == 0)
        return;
    writeIndex_.store(w, std::memory_order_release);
    arrivals_.release();
}

int ReceiveRing::ReadRing(std::uint8_t* buffer, int max, int* count, std::uint16_t* sum)
{
    const std::uint32_t w = writeIndex_.load(std::memory_order_acquire);
    std::uint32_t r = readIndex_.load(std::memory_order_relaxed);
    int taken = 0;
    std::uint16_t s = sum ? *sum : 0;
    while (r != w && taken < max) {
        const std::uint8_t b = bytes_[r];
        s = static_cast<std::uint16_t>(s + b);
        buffer[taken++] = b;
        r = Next(r);
    }
    readIndex_.store(r, std::memory_order_release);
    // Keep the wake-up count bounded: once everything published was taken, old
    // wake-ups mean nothing (a late one only makes WaitForData look again).
    if (r == w)
        while (arrivals_.try_acquire()) {
        }
    if (sum)
        *sum = s;
    if (count)
        *count = taken;
    lastReadCount_ = taken;
    return taken;
}

void ReceiveRing::Empty()
{
    readIndex_.store(writeIndex_.load(std::memory_order_acquire), std::memory_order_release);
    while (arrivals_.try_acquire()) {
    }
}

bool ReceiveRing::HasData() const
{
    return readIndex_.load(std::memory_order_relaxed) != writeIndex_.load(std::memory_order_acquire);
}

int ReceiveRing::Available() const
{
    const std::uint32_t w = writeIndex_.load(std::memory_order_acquire);
    const std::uint32_t r = readIndex_.load(std::memory_order_relaxed);
    return static_cast<int>(w >= r ? w - r : kSize - r + w);
}

bool ReceiveRing::WaitForData(std::chrono::milliseconds timeout)
{
    if (HasData())
        return true;
    // A release may be left over from bytes already read; loop until the ring
    // really has data or the time is up.
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!HasData()) {
        if (!arrivals_.try_acquire_until(until))
            return HasData();
    }
    return true;
}

} // namespace quendrel
