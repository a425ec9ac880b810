#pragma once
// What the simulated terminal's serving thread shares with the threads that
// configure and inspect it: the live configuration, the one-shot reply queue,
// the fault counters and the statistics, all under one lock.

#include "sim/SimulatedTerminal.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace quendrel::sim {

class SimState {
public:
    explicit SimState(TerminalConfig config) : config_(std::move(config)) { ResetFaultCounters(); }

    TerminalConfig Snapshot() const;
    // Replaces the configuration and restarts the fault counters.
    void SetConfig(const TerminalConfig& config);
    // Changes the configuration from the serving thread (a counted-down attempt,
    // a disk that was formatted); the fault counters go on.
    void Update(const std::function<void(TerminalConfig&)>& change);

    void QueueReplies(int key, int code, int times);
    // The reply forced for this key: a queued one first (used up), then forcedReply.
    std::optional<int> TakeForcedReply(int key);

    // True when this packet is one of the first rejectFirstPackets.
    bool TakeRejection();
    // The delay of this reply: lateReplyMs for every lateReplyEvery-th, else 0.
    int TakeReplyDelay();

    void Count(const std::function<void(TerminalStats&)>& change);
    TerminalStats Stats() const;
    bool WaitForExchanges(int count, int timeoutMs) const;

private:
    void ResetFaultCounters();

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    TerminalConfig config_;
    std::map<int, std::deque<int>> queued_;
    int rejectionsLeft_ = 0;
    int repliesSent_ = 0;
    TerminalStats stats_;
};

} // namespace quendrel::sim
