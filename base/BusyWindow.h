#pragma once
// The busy window of long terminal operations: while busy is 1 the daemon's
// timer does nothing; leaving it tells the daemon whether one of its fixed
// times fell inside the operation.

#include <cstdint>
#include <functional>

namespace quendrel {

class Clock;

class BusyWindow {
public:
    explicit BusyWindow(Clock& clock) : clock_(clock) {}

    // busy = 1, busyStart = now, before the first exchange.
    void EnterBusy();
    // busyEnd = now, the missed-fixed-time check, busy = 0.
    void LeaveBusy();
    // The ways out that skip the check: busy = 0 only.
    void ClearBusy() { busy = 0; }

    int busy = 0;
    std::int64_t busyStart = 0;
    std::int64_t busyEnd = 0;
    // Set by the daemon: CheckMissedFixedTimes.
    std::function<void()> checkMissedFixedTimes;

private:
    Clock& clock_;
};

} // namespace quendrel
