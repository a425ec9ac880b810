// A wait on the clock seam asks for the slices that end it on its due time,
// whatever each sleep oversleeps, and a stop request ends it between slices.

#include "base/ClockWait.h"

#include "base/Clock.h"
#include "base/StopRequest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quendrel;

namespace {

// Time moves only by sleeps, each waking lateUs after what it asked for.
class OversleepingClock final : public Clock {
public:
    explicit OversleepingClock(std::int64_t lateUs) : lateUs_(lateUs) {}
    std::int64_t Now() const override { return us_ / 1'000'000; }
    std::int64_t MonotonicMs() const override { return us_ / 1000; }
    std::int64_t MonotonicUs() const override { return us_; }
    void SleepMs(int ms) override { SleepUs(static_cast<std::int64_t>(ms) * 1000); }
    void SleepUs(std::int64_t us) override
    {
        asked.push_back(us);
        us_ += us + lateUs_;
    }
    bool WaitForData(DataArrival&, int, int) override { return false; }

    std::vector<std::int64_t> asked;

private:
    std::int64_t us_ = 5'000'000'123; // not on a millisecond
    std::int64_t lateUs_;
};

} // namespace

TEST(WaitOnClock, EachSliceIsTheSmallerOfTheSliceAndWhatIsLeft)
{
    struct Case {
        int ms;
        int sliceMs;
        std::int64_t lateUs;
        std::vector<std::int64_t> slices;
    };
    const std::vector<Case> cases = {
        {120, 40, 0, {40'000, 40'000, 40'000}},
        // 3 ms late each time: the last slice takes only what is left.
        {100, 40, 3'000, {40'000, 40'000, 14'000}},
        {25, 40, 500, {25'000}},
        {0, 40, 500, {}},
        // Woken so late that the due time has passed: no further sleep.
        {50, 40, 60'000, {40'000}},
    };
    for (const Case& c : cases) {
        OversleepingClock clock(c.lateUs);
        const std::int64_t due = clock.MonotonicUs() + c.ms * 1000LL;
        int between = 0;
        EXPECT_TRUE(WaitOnClock(clock, c.ms, c.sliceMs, [&] { ++between; })) << c.ms;
        EXPECT_EQ(clock.asked, c.slices) << c.ms << " ms, " << c.lateUs << " us late";
        EXPECT_EQ(between, static_cast<int>(c.slices.size()));
        // It ends at the first wake-up at or after the due time.
        EXPECT_GE(clock.MonotonicUs(), due);
        if (!c.slices.empty()) {
            EXPECT_LT(clock.MonotonicUs() - c.lateUs, due + 1) << c.ms;
        }
    }
}

TEST(WaitOnClock, MandatedSecondEndsWithinOneOversleepOfItsDueTime)
{
    OversleepingClock clock(700);
    const std::int64_t due = clock.MonotonicUs() + 1'000'000;
    ASSERT_TRUE(WaitOnClock(clock, 1000, 40));
    EXPECT_LE(clock.MonotonicUs() - due, 700);
    for (std::int64_t us : clock.asked)
        EXPECT_LE(us, 40'000);
}

TEST(WaitOnClock, StopRequestEndsTheWaitAfterTheSliceUnderWay)
{
    OversleepingClock clock(0);
    int between = 0;
    const bool whole = WaitOnClock(clock, 1000, 40, [&] {
        if (++between == 3)
            RequestProgramStop(15);
    });
    ClearProgramStop();
    EXPECT_FALSE(whole);
    EXPECT_EQ(clock.asked.size(), 3u);
}
