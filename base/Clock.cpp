#include "base/Clock.h"

#include <ctime>
#include <thread>

namespace quendrel {

std::int64_t SystemClock::Now() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t SystemClock::MonotonicMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::int64_t SystemClock::MonotonicUs() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepUs(std::int64_t us)
{
    if (us > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(us));
}

bool SystemClock::WaitForData(DataArrival& ring, int wanted, int timeoutMs)
{
    return ring.WaitForData(wanted, std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs));
}

SystemClock& SystemClock::Instance()
{
    static SystemClock clock;
    return clock;
}

ManualClock::ManualClock(std::int64_t startSeconds, int realGraceMs)
    : ms_(startSeconds * 1000), realGraceMs_(realGraceMs)
{
}

std::int64_t ManualClock::Now() const
{
    return ms_.load() / 1000;
}
std::int64_t ManualClock::MonotonicMs() const
{
    return ms_.load();
}

void ManualClock::SleepMs(int ms)
{
    if (ms <= 0)
        return;
    sleptMs_ += ms;
    ms_ += ms;
}

bool ManualClock::WaitForData(DataArrival& ring, int wanted, int timeoutMs)
{
    // A real peer on a pseudo-terminal answers within microseconds; give it a
    // short real grace period before treating the line as silent. Bytes that
    // came in the meantime show a live line: its time does not move then.
    const int before = ring.Available();
    if (ring.WaitForData(wanted, std::chrono::milliseconds(realGraceMs_)))
        return true;
    if (ring.Available() > before)
        return false;
    if (timeoutMs > 0)
        ms_ += timeoutMs;
    return ring.Available() >= wanted;
}

void ManualClock::Advance(std::int64_t ms)
{
    ms_ += ms;
}
void ManualClock::SetNow(std::int64_t seconds)
{
    ms_ = seconds * 1000;
}

} // namespace quendrel
