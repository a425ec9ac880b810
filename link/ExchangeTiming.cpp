#include "link/ExchangeTiming.h"

#include "link/LineSpeeds.h"

namespace quendrel {

void ExchangeTiming::ChooseUnit(bool usb, std::uint32_t baud)
{
    if (usb) {
        timeUnit_ = kUsbTimeUnitSeconds;
        return;
    }
    if (const LineSpeed* speed = FindLineSpeed(baud))
        timeUnit_ = speed->timeUnitSeconds;
}

void ExchangeTiming::Arm(std::int64_t now)
{
    blockDeadline_ = now + timeUnit_;
    if (retries_ == 0)
        overallDeadline_ = now + 5 * static_cast<std::int64_t>(timeUnit_);
    state_ = kInTime;
}

ExchangeTiming::State ExchangeTiming::Check(std::int64_t now)
{
    state_ = now > blockDeadline_ ? kBlockLate : kInTime;
    if (now > overallDeadline_)
        state_ = kOverallLate;
    return state_;
}

} // namespace quendrel
