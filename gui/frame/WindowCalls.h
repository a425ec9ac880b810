#pragma once
// The way from other threads to the window's thread: calls are queued in the
// order they are made and run there, a few milliseconds' worth per turn of the
// event loop so clicks and paints get their turn in between. A caller on the
// window's thread runs its call at once.
//
// The queue has its own mutex and condition variable rather than riding on
// Qt's queued connections: the hand-over of every call (and of the answer a
// waiting caller gets) is then a plain lock the thread checker sees, and the
// event that wakes the window carries no data.

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace quendrel::gui {

class WindowCalls : public QObject {
    Q_OBJECT
public:
    explicit WindowCalls(QObject* parent = nullptr);
    ~WindowCalls() override;

    bool OnWindowThread() const;

    // Runs call on the window's thread after the calls queued before it.
    // Dropped once the queue is closed.
    void Post(std::function<void()> call);

    // Runs call on the window's thread and waits for it to return; false when
    // the queue was closed before it ran.
    bool RunAndWait(const std::function<void()>& call);

    // The result of call run on the window's thread, or fallback when it could
    // not run there any more.
    template <typename R, typename F> R Call(F&& call, R fallback)
    {
        if (OnWindowThread())
            return call();
        std::optional<R> result;
        if (!RunAndWait([&] { result.emplace(call()); }))
            return fallback;
        return std::move(*result);
    }

    // Runs every call queued so far (the window's thread only).
    void DrainAll();
    // Takes no more calls; callers still waiting get their fallback.
    void Close();

private slots:
    void Drain();

private:
    // Queues call; true when the window must be woken for it.
    bool Enqueue(std::function<void()> call, bool* queued);
    void Wake();

    mutable std::mutex mutex_;
    std::condition_variable answered_;
    std::deque<std::function<void()>> queue_;
    bool wakePending_ = false;
    bool closed_ = false;
};

} // namespace quendrel::gui
