#include "gui/frame/SessionRunner.h"

#include "gui/frame/WindowCalls.h"
#include "ops/LinkSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace quendrel::gui {

namespace {
// How often a window-thread wait looks again between serving its events.
constexpr int kIdlePollMs = 2;
} // namespace

SessionRunner::SessionRunner(LinkSession& session, WindowCalls& calls, QObject* parent)
    : QObject(parent), session_(session), calls_(calls), thread_([this] { SessionLoop(); })
{
}

SessionRunner::SessionRunner(LinkSession& session, QObject* parent)
    : QObject(parent), session_(session), ownCalls_(std::make_unique<WindowCalls>()), calls_(*ownCalls_),
      thread_([this] { SessionLoop(); })
{
}

SessionRunner::~SessionRunner()
{
    Shutdown();
}

bool SessionRunner::Claim(Holder holder)
{
    int expected = kFree;
    return holder_.compare_exchange_strong(expected, holder, std::memory_order_acq_rel);
}

void SessionRunner::PostToWindow(std::function<void()> call)
{
    calls_.Post(std::move(call));
}

bool SessionRunner::OnSessionThread() const
{
    return std::this_thread::get_id() == thread_.get_id();
}

void SessionRunner::SetBusy(bool windowJob, bool sessionWork)
{
    const bool was = Busy();
    windowJob_ = windowJob;
    sessionWork_ = sessionWork;
    if (Busy() != was)
        emit busyChanged(Busy());
}

bool SessionRunner::Start(const QString& what, Job job, Done done)
{
    if (Busy() || !Claim(kWindowJob))
        return false;
    activity_ = what;
    // A Cancel belongs to the job it was pressed in.
    if (CancelRequest* cancel = session_.context.cancel)
        cancel->Reset();
    SetBusy(true, sessionWork_);
    Queue([this, job = std::move(job), done = std::move(done)]() mutable {
        job(session_);
        // Behind every prompt the job queued: done sees the window as the job left it.
        calls_.Post([this, done = std::move(done)] { Finish(done); });
    });
    return true;
}

void SessionRunner::Finish(const Done& done)
{
    // Free before the window hears of it, so that done may start the next job.
    Release();
    SetBusy(false, sessionWork_);
    if (done)
        done();
}

bool SessionRunner::WhileIdle(const std::function<void()>& work)
{
    if (Busy() || !Claim(kWindowIdleWork))
        return false;
    work();
    Release();
    return true;
}

void SessionRunner::Queue(std::function<void()> task)
{
    std::lock_guard lock(mutex_);
    if (quit_)
        return;
    tasks_.push_back(std::move(task));
    wake_.notify_one();
}

void SessionRunner::StartTicks(std::function<void()> tick, int periodMs)
{
    std::lock_guard lock(mutex_);
    tick_ = std::move(tick);
    tickPeriod_ = std::chrono::milliseconds(periodMs);
    nextTick_ = std::chrono::steady_clock::now() + tickPeriod_;
    ticking_ = true;
    wake_.notify_one();
}

void SessionRunner::StopTicks()
{
    std::lock_guard lock(mutex_);
    ticking_ = false;
    wake_.notify_one();
}

bool SessionRunner::Ticking() const
{
    std::lock_guard lock(mutex_);
    return ticking_;
}

void SessionRunner::AnnounceOnSession(const QString& what)
{
    if (!OnSessionThread() || holder_.load(std::memory_order_acquire) != kTick)
        return;
    tickAnnounced_ = true;
    calls_.Post([this, what] {
        activity_ = what;
        SetBusy(windowJob_, true);
    });
}

void SessionRunner::RunTick()
{
    std::function<void()> tick;
    {
        std::lock_guard lock(mutex_);
        tick = tick_;
    }
    // A tick that lands while a job holds the session skips its turn.
    if (!tick || !Claim(kTick))
        return;
    if (CancelRequest* cancel = session_.context.cancel)
        cancel->Reset();
    tick();
    Release();
    if (tickAnnounced_) {
        tickAnnounced_ = false;
        calls_.Post([this] { SetBusy(windowJob_, false); });
    }
}

void SessionRunner::SessionLoop()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!tasks_.empty()) {
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            task = nullptr;
            lock.lock();
            continue;
        }
        if (!ticking_) {
            wake_.wait(lock);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now < nextTick_) {
            wake_.wait_until(lock, nextTick_);
            continue;
        }
        // A late tick does not fire again for the periods it missed: the daemon
        // reads the clock, so one tick covers them.
        nextTick_ += tickPeriod_;
        if (nextTick_ <= now)
            nextTick_ = now + tickPeriod_;
        lock.unlock();
        RunTick();
        lock.lock();
    }
}

bool SessionRunner::WaitUntilIdle(int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (Busy() || holder_.load(std::memory_order_acquire) != kFree) {
        if (timeoutMs >= 0 && waited.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(kIdlePollMs);
    }
    return true;
}

void SessionRunner::Shutdown()
{
    if (!thread_.joinable())
        return;
    StopTicks();
    // The work in progress ends first; the window answers its prompts meanwhile.
    while (!Claim(kShutDown)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(kIdlePollMs);
    }
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        wake_.notify_all();
    }
    thread_.join();
    calls_.DrainAll();
    SetBusy(false, false);
}

} // namespace quendrel::gui
