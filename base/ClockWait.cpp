#include "base/ClockWait.h"

#include "base/Clock.h"
#include "base/StopRequest.h"

#include <algorithm>
#include <cstdint>

namespace quendrel {

bool WaitOnClock(Clock& clock, int ms, int sliceMs, const std::function<void()>& betweenSlices)
{
    const std::int64_t sliceUs = static_cast<std::int64_t>(std::max(sliceMs, 1)) * 1000;
    const std::int64_t due = clock.MonotonicUs() + static_cast<std::int64_t>(ms) * 1000;
    for (;;) {
        if (ProgramStopRequested())
            return false;
        // What is left is measured, not counted down: a sleep that woke late
        // shortens the next one.
        const std::int64_t left = due - clock.MonotonicUs();
        if (left <= 0)
            return true;
        clock.SleepUs(std::min(left, sliceUs));
        if (betweenSlices)
            betweenSlices();
    }
}

} // namespace quendrel
