#pragma once
// The ring between the transport's reader thread and the transaction engines.
//
// One producer (the reader thread, through WriteRing) and one consumer (the
// engines, through ReadRing). Each index is written by one side only and
// published with release/acquire ordering, so no lock is taken on a received
// byte's path. The consumer can block until data arrive or a deadline passes,
// so the engines never spin: on Linux it sleeps in the kernel on the write
// index itself (a futex), woken by the producer only while someone waits.

#include "base/Clock.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace quendrel {

class ReceiveRing final : public DataArrival {
public:
    static constexpr std::uint32_t kSize = 1600;

    ReceiveRing() = default;
    ReceiveRing(const ReceiveRing&) = delete;
    ReceiveRing& operator=(const ReceiveRing&) = delete;

    // Producer side. Stores every byte and only then publishes the advanced write
    // index. Bytes that would overrun unread data are dropped: the exchange rules
    // never leave more than 521 bytes outstanding, so an overrun is a line fault
    // that the checksums will report, and unread bytes are never overwritten.
    void WriteRing(const std::uint8_t* bytes, int count);

    // Consumer side. Takes up to max bytes into buffer, adding each to the 16-bit
    // running sum; returns (and stores in count, when given) how many it took.
    int ReadRing(std::uint8_t* buffer, int max, int* count, std::uint16_t* sum);

    // Consumer side: empties the ring by moving the read index to the write index,
    // so a byte arriving at this very moment cannot corrupt either index.
    void Empty();

    // Consumer side: waits until at least `wanted` unread bytes exist or the
    // timeout passes; true when they do. The producer wakes the consumer only
    // once that many are in, so a packet costs one wake-up however many chunks
    // the line delivers it in.
    bool WaitForData(int wanted, std::chrono::milliseconds timeout) override;
    using DataArrival::WaitForData;

    bool HasData() const override;
    int Available() const override;
    int LastReadCount() const { return lastReadCount_; }
    std::uint32_t WriteIndex() const { return writeIndex_.load(std::memory_order_acquire); }
    std::uint32_t ReadIndex() const { return readIndex_.load(std::memory_order_acquire); }
    // Bytes dropped because the ring was full (a diagnostic for the trace).
    std::uint64_t Overruns() const { return overruns_.load(std::memory_order_relaxed); }
    // Wake-up calls the producer made (a diagnostic: one per packet is the aim),
    // and whether the consumer is asleep in WaitForData now.
    std::uint64_t WakeCalls() const { return wakeCalls_.load(std::memory_order_relaxed); }
    bool ConsumerWaiting() const { return waiting_.load(std::memory_order_seq_cst); }
    // Producer side: how many more bytes the sleeping consumer waits for; 0 when
    // it does not wait.
    int Shortfall() const;

private:
    std::array<std::uint8_t, kSize> bytes_{};
    std::atomic<std::uint32_t> writeIndex_{0};
    std::atomic<std::uint32_t> readIndex_{0};
    std::atomic<std::uint64_t> overruns_{0};
    std::atomic<std::uint64_t> wakeCalls_{0};
    // Set while the consumer sleeps, with the count of unread bytes it waits
    // for, so the producer makes the wake-up call only when it is needed.
    std::atomic<bool> waiting_{false};
    std::atomic<std::uint32_t> wanted_{1};
#ifndef __linux__
    std::mutex wakeMutex_;
    std::condition_variable wake_;
#endif
    int lastReadCount_ = 0;
};

} // namespace quendrel
