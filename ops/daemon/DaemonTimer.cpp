#include "ops/daemon/DaemonTimer.h"

#include <QTimer>

namespace quendrel {

QtDaemonTimer::QtDaemonTimer() : timer_(std::make_unique<QTimer>())
{
    timer_->setInterval(kPeriodMs);
    // The tick is taken from the member so that a restart with another handler
    // needs no new connection.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (tick_)
            tick_();
    });
}

QtDaemonTimer::~QtDaemonTimer() = default;

bool QtDaemonTimer::Start(std::function<void()> tick)
{
    tick_ = std::move(tick);
    timer_->start();
    return timer_->isActive();
}

void QtDaemonTimer::Stop()
{
    timer_->stop();
}

bool QtDaemonTimer::IsRunning() const
{
    return timer_->isActive();
}

} // namespace quendrel
