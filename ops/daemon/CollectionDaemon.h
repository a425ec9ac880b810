#pragma once
// The collection daemon: once a second it decides whether to fetch the files of
// the Standby settings from the terminal, at an interval or at fixed clock
// times, and copies each into the save folder with the receive options.
//
// It works on the link session (the link, the busy window, the settings)
// and leaves what a window does (hiding itself, the menu text) to hooks, so
// the window and quendrel-cli run the same daemon.

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

namespace quendrel {

class DaemonTimer;
class LinkSession;

// How a pass went, for callers that report it (quendrel-cli's exit status).
struct PassResult {
    int fetched = 0;
    int failed = 0;
    bool interrupted = false;
};

struct DaemonHooks {
    // After the daemon started: the window hides (or minimizes where the
    // desktop has no notification area).
    std::function<void()> hideWindow;
    // The text of the start/stop menu item changed ("Daemon Start"/"Daemon Stop").
    std::function<void(const QString&)> menuTextChanged;
    // Status texts of the ticks and passes; by default the status bar of the prompts.
    std::function<void(const QString&)> statusText;
    // Around each pass a tick makes: the window shows the session busy, and
    // says once when a stop cut the pass short (interrupted).
    std::function<void()> passBegins;
    std::function<void(const PassResult&)> passEnded;
    // A file is collected: its PC copy is whole and on stable storage.
    std::function<void(const QString& pcPath, const QString& terminalName)> fileCollected;
    // Every file's outcome: collected, or not with the cause.
    std::function<void(const QString& terminalName, const QString& pcPath, bool collected, const QString& cause)>
        fileDone;
};

class CollectionDaemon {
public:
    CollectionDaemon(LinkSession& session, DaemonTimer& timer);
    ~CollectionDaemon();
    CollectionDaemon(const CollectionDaemon&) = delete;
    CollectionDaemon& operator=(const CollectionDaemon&) = delete;

    // "Daemon start": switches the daemon on (after a connect) or off.
    void ToggleDaemon();
    // The one-second tick.
    void OnDaemonTick();
    // One pass over the ten files.
    PassResult FetchPass();
    // Called when a long terminal operation leaves its busy window.
    void CheckMissedFixedTimes();
    // The Setup dialog ended with "OK": the next interval pass is a full interval away.
    void OnSetupAccepted();
    // The port went offline: no more ticks arrive, the daemon stays switched on.
    void SuspendTicks();
    // Ends the daemon for good (program end, a service being stopped).
    void Stop();
    // The window was closed while the daemon runs: the timer starts afresh
    // and the window is put away. The terminal is not asked anything, so a
    // cradle that has gone cannot keep the daemon from going on (or from being
    // stopped later).
    void RestartAfterClose();

    // 61286 "Daemon Start" while off, 61287 "Daemon Stop" while on.
    QString MenuText() const { return MenuTextFor(daemonRunning != 0); }
    static QString MenuTextFor(bool running);
    bool TimerRunning() const;

    // A stop asked for from elsewhere (a signal handler may set it): a running
    // pass ends after the file it is fetching.
    std::atomic<bool> stopRequested{false};

    int daemonRunning = 0;
    int inTick = 0;
    std::int64_t lastFetchTime = 0;
    int missedFixedTime = 0;
    DaemonHooks hooks;

private:
    // Starts the timer with a fresh count; false when it could not start.
    bool StartTimer();
    // The menu shows the daemon's state; a running daemon puts the window away.
    void AnnounceState();
    bool FixedTimeReached(std::int64_t now) const;
    // A pass of the tick, between the hooks around it.
    void TickPass();
    bool FetchOne(const QString& name);
    void SetStatus(const QString& text);

    LinkSession& session_;
    DaemonTimer& timer_;
    // The clock at the last tick that ran: a fixed time fires when the clock has
    // passed it since then, so a late or skipped tick does not lose it.
    std::int64_t lastTickTime_ = 0;
};

} // namespace quendrel
