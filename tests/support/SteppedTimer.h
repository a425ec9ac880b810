#pragma once
// The daemon's one-second tick, fired by the test: each Fire() is one tick.

#include "ops/daemon/DaemonTimer.h"

#include <functional>
#include <utility>

namespace quendrel::test {

class SteppedTimer final : public DaemonTimer {
public:
    bool Start(std::function<void()> tick) override
    {
        tick_ = std::move(tick);
        running_ = startable;
        return running_;
    }
    void Stop() override { running_ = false; }
    bool IsRunning() const override { return running_; }

    // False makes Start fail, as a timer the platform refuses.
    bool startable = true;
    void Fire()
    {
        if (running_ && tick_)
            tick_();
    }

private:
    std::function<void()> tick_;
    bool running_ = false;
};

} // namespace quendrel::test
