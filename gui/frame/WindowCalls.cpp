#include "gui/frame/WindowCalls.h"

#include <QElapsedTimer>
#include <QThread>

#include <memory>

namespace quendrel::gui {

namespace {
// How long one turn of the window's event loop runs queued calls before the
// clicks, keys and paints waiting behind them get their turn.
constexpr int kSliceMs = 4;
} // namespace

WindowCalls::WindowCalls(QObject* parent) : QObject(parent) {}

WindowCalls::~WindowCalls()
{
    Close();
}

bool WindowCalls::OnWindowThread() const
{
    return QThread::currentThread() == thread();
}

bool WindowCalls::Enqueue(std::function<void()> call, bool* queued)
{
    std::lock_guard lock(mutex_);
    *queued = !closed_;
    if (closed_)
        return false;
    queue_.push_back(std::move(call));
    if (wakePending_)
        return false;
    wakePending_ = true;
    return true;
}

void WindowCalls::Wake()
{
    // The wake-up names a slot and carries nothing: what to run is in the queue.
    QMetaObject::invokeMethod(this, "Drain", Qt::QueuedConnection);
}

void WindowCalls::Post(std::function<void()> call)
{
    if (OnWindowThread()) {
        call();
        return;
    }
    bool queued = false;
    if (Enqueue(std::move(call), &queued))
        Wake();
}

bool WindowCalls::RunAndWait(const std::function<void()>& call)
{
    if (OnWindowThread()) {
        call();
        return true;
    }
    // done is guarded by mutex_; the caller's call stays valid because this
    // thread waits until it ran or until Close() dropped it unrun.
    auto done = std::make_shared<bool>(false);
    bool queued = false;
    const bool wake = Enqueue(
        [this, &call, done] {
            call();
            std::lock_guard lock(mutex_);
            *done = true;
            answered_.notify_all();
        },
        &queued);
    if (!queued)
        return false;
    if (wake)
        Wake();
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [&] { return *done || closed_; });
    return *done;
}

void WindowCalls::Drain()
{
    QElapsedTimer spent;
    spent.start();
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) {
                wakePending_ = false;
                return;
            }
            if (spent.elapsed() >= kSliceMs)
                break;
            call = std::move(queue_.front());
            queue_.pop_front();
            // A call may run an event loop of its own (a message box): calls
            // queued meanwhile must wake it.
            wakePending_ = false;
        }
        call();
    }
    // Out of time with calls left: their turn comes after the events waiting now.
    {
        std::lock_guard lock(mutex_);
        wakePending_ = true;
    }
    Wake();
}

void WindowCalls::DrainAll()
{
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty())
                return;
            call = std::move(queue_.front());
            queue_.pop_front();
        }
        call();
    }
}

void WindowCalls::Close()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
        answered_.notify_all();
    }
    // Destroyed outside the lock: what they hold may queue or lock on its way out.
}

} // namespace quendrel::gui
