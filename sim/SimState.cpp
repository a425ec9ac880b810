/*
 * Keeps the configuration, statistics, queued replies and fault counters behind one mutex. Readers
 * get copies, while Update and Count run the caller's function with the lock held. The mutex is
 * not recursive, so such a function must not call back into this object.
 */
#include "sim/SimState.h"

#include <chrono>

namespace quendrel::sim {

TerminalConfig SimState::Snapshot() const
{
    std::lock_guard lock(mutex_);
    return config_;
}

void SimState::SetConfig(const TerminalConfig& config)
{
    std::lock_guard lock(mutex_);
    config_ = config;
    ResetFaultCounters();
}

void SimState::Update(const std::function<void(TerminalConfig&)>& change)
{
    std::lock_guard lock(mutex_);
    change(config_);
}

// Takes no lock itself: SetConfig already holds it, and the constructor runs before the object is
// shared.
void SimState::ResetFaultCounters()
{
    rejectionsLeft_ = config_.faults.rejectFirstPackets;
    repliesSent_ = 0;
}

void SimState::QueueReplies(int key, int code, int times)
{
    std::lock_guard lock(mutex_);
    for (int i = 0; i < times; ++i)
        queued_[key].push_back(code);
}

std::optional<int> SimState::TakeForcedReply(int key)
{
    std::lock_guard lock(mutex_);
    auto q = queued_.find(key);
    // A used-up queue stays in the map as an empty deque, so finding the key is not enough.
    if (q != queued_.end() && !q->second.empty()) {
        const int code = q->second.front();
        q->second.pop_front();
        return code;
    }
    auto f = config_.forcedReply.find(key);
    if (f != config_.forcedReply.end())
        return f->second;
    return std::nullopt;
}

bool SimState::TakeRejection()
{
    std::lock_guard lock(mutex_);
    if (rejectionsLeft_ <= 0)
        return false;
    --rejectionsLeft_;
    return true;
}

int SimState::TakeReplyDelay()
{
    std::lock_guard lock(mutex_);
    ++repliesSent_;
    const FaultPlan& f = config_.faults;
    // With lateReplyEvery at 3, replies 3, 6 and 9 are late. Testing for > 0 first avoids a
    // division by zero.
    return f.lateReplyEvery > 0 && repliesSent_ % f.lateReplyEvery == 0 ? f.lateReplyMs : 0;
}

void SimState::Count(const std::function<void(TerminalStats&)>& change)
{
    {
        std::lock_guard lock(mutex_);
        change(stats_);
    }
    changed_.notify_all();
}

TerminalStats SimState::Stats() const
{
    std::lock_guard lock(mutex_);
    return stats_;
}

bool SimState::WaitForExchanges(int count, int timeoutMs) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return stats_.exchangesDone >= count; });
}

} // namespace quendrel::sim
