#include "link/ReceiveRing.h"

#include <algorithm>

#ifdef __linux__
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace quendrel {

namespace {
constexpr std::uint32_t Next(std::uint32_t i)
{
    return i + 1 == ReceiveRing::kSize ? 0 : i + 1;
}

constexpr std::uint32_t Unread(std::uint32_t w, std::uint32_t r)
{
    return w >= r ? w - r : ReceiveRing::kSize - r + w;
}

#ifdef __linux__
static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t), "a futex word is 32 bits");

std::uint32_t* FutexWord(std::atomic<std::uint32_t>& a)
{
    return reinterpret_cast<std::uint32_t*>(&a);
}

// Sleeps while *word still holds `expected`, at most `timeout`.
void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected, std::chrono::nanoseconds timeout)
{
    // A timespec needs its nanoseconds below one billion, so 1500 ms is split into 1 s and
    // 500000000 ns.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    timespec ts{static_cast<time_t>(seconds.count()), static_cast<long>((timeout - seconds).count())};
    // The result is not needed: a wake-up, a changed index, a signal and a timeout all lead back
    // to the checks in WaitForData.
    syscall(SYS_futex, FutexWord(word), FUTEX_WAIT_PRIVATE, expected, &ts, nullptr, 0);
}

void FutexWakeOne(std::atomic<std::uint32_t>& word)
{
    syscall(SYS_futex, FutexWord(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
#endif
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
    // Publishing the index and then looking for a sleeper are both sequentially
    // consistent, mirroring the consumer, so a wake-up is never lost.
    writeIndex_.store(w, std::memory_order_seq_cst);
    // The consumer sleeps until the bytes it asked for are all in; a part of
    // them is not worth its wake-up. Its own index is re-read, as it may have
    // taken bytes since the one loaded above.
    if (waiting_.load(std::memory_order_seq_cst) &&
        Unread(w, readIndex_.load(std::memory_order_acquire)) >= wanted_.load(std::memory_order_seq_cst)) {
        wakeCalls_.fetch_add(1, std::memory_order_relaxed);
#ifdef __linux__
        FutexWakeOne(writeIndex_);
#else
        std::lock_guard lock(wakeMutex_);
        wake_.notify_one();
#endif
    }
}

int ReceiveRing::ReadRing(std::uint8_t* buffer, int max, int* count, std::uint16_t* sum)
{
    const std::uint32_t w = writeIndex_.load(std::memory_order_acquire);
    std::uint32_t r = readIndex_.load(std::memory_order_relaxed);
    int taken = 0;
    // Starting from the caller's sum lets a packet read in pieces end with one total. It wraps at
    // 16 bits: 65530 plus 10 gives 4.
    std::uint16_t s = sum ? *sum : 0;
    while (r != w && taken < max) {
        const std::uint8_t b = bytes_[r];
        s = static_cast<std::uint16_t>(s + b);
        buffer[taken++] = b;
        r = Next(r);
    }
    readIndex_.store(r, std::memory_order_release);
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
}

bool ReceiveRing::HasData() const
{
    return readIndex_.load(std::memory_order_relaxed) != writeIndex_.load(std::memory_order_acquire);
}

int ReceiveRing::Available() const
{
    return static_cast<int>(
        Unread(writeIndex_.load(std::memory_order_acquire), readIndex_.load(std::memory_order_relaxed)));
}

int ReceiveRing::Shortfall() const
{
    if (!waiting_.load(std::memory_order_seq_cst))
        return 0;
    const auto unread = Unread(writeIndex_.load(std::memory_order_relaxed), readIndex_.load(std::memory_order_acquire));
    const std::uint32_t wanted = wanted_.load(std::memory_order_seq_cst);
    return wanted > unread ? static_cast<int>(wanted - unread) : 0;
}

bool ReceiveRing::WaitForData(int wanted, std::chrono::milliseconds timeout)
{
    using clock = std::chrono::steady_clock;
    // More than the ring can hold would never come: wait for a full ring then.
    const auto target = static_cast<std::uint32_t>(std::clamp(wanted, 1, static_cast<int>(kSize) - 1));
    const auto until = clock::now() + timeout;
    // Told before the sleep is announced, so a producer that sees the sleeper
    // also sees what it waits for.
    wanted_.store(target, std::memory_order_seq_cst);
    for (;;) {
        const std::uint32_t w = writeIndex_.load(std::memory_order_seq_cst);
        if (Unread(w, readIndex_.load(std::memory_order_relaxed)) >= target)
            return true;
        const auto left = until - clock::now();
        if (left <= clock::duration::zero())
            return false;
        waiting_.store(true, std::memory_order_seq_cst);
#ifdef __linux__
        // The kernel compares the index with the one seen above before it
        // sleeps, so bytes published in between end the wait at once.
        FutexWait(writeIndex_, w, left);
#else
        {
            std::unique_lock lock(wakeMutex_);
            wake_.wait_for(lock, left, [&] { return Available() >= static_cast<int>(target); });
        }
#endif
        waiting_.store(false, std::memory_order_relaxed);
    }
}

} // namespace quendrel
