#pragma once
// The daemon's one-second tick. The window and quendrel-cli use the QTimer one
// under their event loop; tests drive ticks themselves with a test clock.

#include <functional>
#include <memory>

class QTimer;

namespace quendrel {

class DaemonTimer {
public:
    virtual ~DaemonTimer() = default;
    // Starts calling tick once a second; false when no timer could be started.
    virtual bool Start(std::function<void()> tick) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

// A QTimer of 1000 ms on the calling thread's event loop.
class QtDaemonTimer final : public DaemonTimer {
public:
    QtDaemonTimer();
    ~QtDaemonTimer() override;
    bool Start(std::function<void()> tick) override;
    void Stop() override;
    bool IsRunning() const override;

    static constexpr int kPeriodMs = 1000;

private:
    std::unique_ptr<QTimer> timer_;
    std::function<void()> tick_;
};

} // namespace quendrel
