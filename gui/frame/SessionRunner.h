#pragma once
// The window's way to the terminal: every operation that talks over the link
// is started here as a job on the link session, and its outcome comes back to
// the window's thread as the job's done callback. While a job runs the runner
// is busy: the commands that talk to the terminal are disabled, and Start
// refuses another job rather than queueing it (no user input is held back and
// replayed later).
//
// A job receives the session and must not touch a widget: it reads what it
// needs before it starts (captured by value) and hands its results to done,
// which runs on the window's thread once the job has ended.
//
// Jobs run on the session thread, which the runner owns: the link and the
// operations live there and the window's thread never waits on the line.
// What a job shows or asks goes through the prompt seam, which hands it to
// the window's thread (FramePrompts). The session thread also carries the
// daemon's one-second tick (StartTicks): a tick finds the session either free,
// and holds it while it runs, or busy, and skips its turn.
//
// Who holds the session is one atomic value, so a job started from the window,
// a tick on the session thread and the window's own short work on what the
// session reads (WhileIdle) never overlap.

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace quendrel {
class LinkSession;
}

namespace quendrel::gui {

class WindowCalls;

class SessionRunner : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(LinkSession& session)>;
    using Done = std::function<void()>;

    // calls: the queue to the window's thread shared with the prompt seam, so
    // a job's last prompts reach the window before its done callback.
    SessionRunner(LinkSession& session, WindowCalls& calls, QObject* parent = nullptr);
    // A runner with a queue of its own.
    explicit SessionRunner(LinkSession& session, QObject* parent = nullptr);
    ~SessionRunner() override;

    // Starts job with the status text what shown while it runs; done follows on
    // the window's thread. False, and nothing started, while another job runs.
    bool Start(const QString& what, Job job, Done done = {});
    bool Busy() const { return windowJob_ || sessionWork_; }
    // What the running job is doing (its status text); empty when idle.
    QString Activity() const { return Busy() ? activity_ : QString(); }
    // True while the session's own work (the daemon's pass) makes it busy.
    bool SessionWorkRunning() const { return sessionWork_; }

    // Runs work at once on the window's thread while the session is idle,
    // holding it so that nothing starts there meanwhile: for what the window
    // changes that the session reads (the receive options, the port choice)
    // or reads that the session changes (the link's state). False, and
    // nothing run, while the session is busy.
    bool WhileIdle(const std::function<void()>& work);

    // The tick every periodMs on the session thread, each run while it holds
    // the session; a tick that finds the session busy is skipped. Any thread.
    void StartTicks(std::function<void()> tick, int periodMs = 1000);
    void StopTicks();
    bool Ticking() const;

    // From work running on the session thread (a tick): the window now shows
    // the session busy with what, until that work ends.
    void AnnounceOnSession(const QString& what);
    // From a job: runs call on the window's thread, in order with the job's
    // prompts and before its done callback (through the window's call queue,
    // whose hand-over the thread checker sees, unlike a queued connection).
    void PostToWindow(std::function<void()> call);
    bool OnSessionThread() const;

    // Waits on the window's thread, serving its events, until no job runs;
    // false after timeoutMs (negative: no limit).
    bool WaitUntilIdle(int timeoutMs = -1);
    // Waits for the work in progress to end, then ends the session thread.
    // Start refuses from then on. Called by the frame before the session goes.
    void Shutdown();

signals:
    // The runner became busy or idle: the window refreshes its commands.
    void busyChanged(bool busy);

private:
    enum Holder : int { kFree = 0, kWindowJob, kTick, kWindowIdleWork, kShutDown };
    bool Claim(Holder holder);
    void Release() { holder_.store(kFree, std::memory_order_release); }
    void Queue(std::function<void()> task);
    void SessionLoop();
    void RunTick();
    void Finish(const Done& done);
    void SetBusy(bool windowJob, bool sessionWork);

    LinkSession& session_;
    std::unique_ptr<WindowCalls> ownCalls_;
    WindowCalls& calls_;
    std::atomic<int> holder_{kFree};

    // The window's view, on the window's thread only.
    bool windowJob_ = false;
    bool sessionWork_ = false;
    QString activity_;

    // The session thread's queue and tick, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::function<void()> tick_;
    std::chrono::milliseconds tickPeriod_{1000};
    std::chrono::steady_clock::time_point nextTick_;
    bool ticking_ = false;
    bool quit_ = false;
    // Set and read on the session thread: the running tick was announced.
    bool tickAnnounced_ = false;
    std::thread thread_;
};

} // namespace quendrel::gui
