#pragma once
// The clock seam: whole-second wall time for the rules that count in seconds,
// a monotonic millisecond clock for waits, and sleeps. The engines wait for
// received data through WaitForData so that a test clock can let silent
// periods pass without real time passing.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace quendrel {

// Received data as a clock waits for them: the link's receive ring implements
// it, so the clock needs nothing of the link.
class DataArrival {
public:
    // Waits until at least `wanted` unread bytes exist or the timeout passes;
    // true when they do.
    virtual bool WaitForData(int wanted, std::chrono::milliseconds timeout) = 0;
    bool WaitForData(std::chrono::milliseconds timeout) { return WaitForData(1, timeout); }
    virtual bool HasData() const = 0;
    virtual int Available() const = 0;

protected:
    ~DataArrival() = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC, as time() gives them.
    virtual std::int64_t Now() const = 0;
    virtual std::int64_t MonotonicMs() const = 0;
    virtual void SleepMs(int ms) = 0;
    // The same monotonic clock in microseconds, and a sleep of that grain, so a
    // wait can end on its due time; a clock of whole milliseconds keeps the
    // defaults (its sleeps round up, so a wait never ends early).
    virtual std::int64_t MonotonicUs() const { return MonotonicMs() * 1000; }
    virtual void SleepUs(std::int64_t us) { SleepMs(static_cast<int>((us + 999) / 1000)); }
    // Waits up to timeoutMs until the ring holds at least `wanted` unread bytes;
    // true when it does.
    virtual bool WaitForData(DataArrival& ring, int wanted, int timeoutMs) = 0;
};

// The real clock: the system's time, real sleeps, real waits on the ring.
class SystemClock final : public Clock {
public:
    std::int64_t Now() const override;
    std::int64_t MonotonicMs() const override;
    void SleepMs(int ms) override;
    std::int64_t MonotonicUs() const override;
    void SleepUs(std::int64_t us) override;
    bool WaitForData(DataArrival& ring, int wanted, int timeoutMs) override;

    static SystemClock& Instance();
};

// A clock whose time moves only when told or when something waits on it: a
// sleep passes at once, and a wait for data that finds none within a short real
// grace period moves the clock on by the whole timeout. Used by unit tests of
// the rules and by simulated long runs; never by timing tests.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startSeconds = 1'700'000'000, int realGraceMs = 5);
    std::int64_t Now() const override;
    std::int64_t MonotonicMs() const override;
    void SleepMs(int ms) override;
    bool WaitForData(DataArrival& ring, int wanted, int timeoutMs) override;

    void Advance(std::int64_t ms);
    void SetNow(std::int64_t seconds);
    // Total of all sleeps asked for, so tests can check the mandated waits.
    std::int64_t SleptMs() const { return sleptMs_.load(); }

private:
    std::atomic<std::int64_t> ms_;
    std::atomic<std::int64_t> sleptMs_{0};
    int realGraceMs_;
};

} // namespace quendrel
