#pragma once
// The timing of one exchange step: the time unit of the line (whole seconds,
// set by the speed or the USB cradle), the block deadline of one unit, the
// overall deadline of five units that holds across the retries of a step, and
// the count of steps in a row that went wrong.

#include "link/LinkVocabulary.h"

#include <cstdint>

namespace quendrel {

class ExchangeTiming {
public:
    // Where the current step stands against its deadlines.
    enum State : int { kInTime = 0, kBlockLate = 1, kOverallLate = 2 };

    // Both deadlines at now, so nothing is in time before the first Arm.
    explicit ExchangeTiming(std::int64_t now) : overallDeadline_(now), blockDeadline_(now) {}

    // The unit for a line: the USB cradle's, or the one its speed lists. An
    // unlisted speed keeps the unit as it was (the line does not open at one).
    void ChooseUnit(bool usb, std::uint32_t baud);
    // Starts the block deadline afresh; the overall one only when no retry is
    // under way.
    void Arm(std::int64_t now);
    State Check(std::int64_t now);

    int TimeUnit() const { return timeUnit_; }

    // The retries of the step under way: kMaxRetries of them in a row end the
    // exchange with failure, GiveUp ends it at once.
    int Retries() const { return retries_; }
    void ResetRetries() { retries_ = 0; }
    int CountRetry() { return ++retries_; }
    void GiveUp() { retries_ = kGiveUp; }
    bool Exhausted() const { return retries_ >= kMaxRetries; }

private:
    int timeUnit_ = 0;
    State state_ = kBlockLate;
    std::int64_t overallDeadline_ = 0;
    std::int64_t blockDeadline_ = 0;
    int retries_ = 0;
};

} // namespace quendrel
