#include "ops/daemon/CollectionDaemon.h"

#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "ops/LinkSession.h"
#include "ops/daemon/DaemonTimer.h"
#include "ops/daemon/FixedTimes.h"
#include "res/Strings.h"

namespace quendrel {

CollectionDaemon::CollectionDaemon(LinkSession& session, DaemonTimer& timer) : session_(session), timer_(timer)
{
    session_.busyWindow.checkMissedFixedTimes = [this] { CheckMissedFixedTimes(); };
}

CollectionDaemon::~CollectionDaemon()
{
    timer_.Stop();
    session_.busyWindow.checkMissedFixedTimes = nullptr;
}

QString CollectionDaemon::MenuTextFor(bool running)
{
    return Str(running ? msg::kDaemonStop : msg::kDaemonStart);
}

bool CollectionDaemon::TimerRunning() const
{
    return timer_.IsRunning();
}

void CollectionDaemon::SetStatus(const QString& text)
{
    if (hooks.statusText)
        hooks.statusText(text);
    else
        session_.context.prompts.SetStatusText(text);
}

void CollectionDaemon::ToggleDaemon()
{
    // Only starting needs the terminal: switching off must work with the cradle
    // unplugged, or the daemon could not be stopped while it has nothing to fetch.
    if (daemonRunning == 0 && session_.ConnectLink(0) == 0) {
        // The menu says what is true: the daemon is off.
        AnnounceState();
        return;
    }
    daemonRunning = 1 - daemonRunning;
    timer_.Stop();
    if (daemonRunning != 0 && !StartTimer())
        daemonRunning = 0;
    AnnounceState();
}

void CollectionDaemon::AnnounceState()
{
    if (hooks.menuTextChanged)
        hooks.menuTextChanged(MenuText());
    if (daemonRunning != 0 && hooks.hideWindow)
        hooks.hideWindow();
}

bool CollectionDaemon::StartTimer()
{
    if (!timer_.Start([this] { OnDaemonTick(); }))
        return false;
    const std::int64_t now = session_.context.clock.Now();
    lastFetchTime = now;
    // A fixed time in the very second of the start still counts.
    lastTickTime_ = now - 1;
    // Times missed before the daemon ran are not owed to it.
    missedFixedTime = 0;
    stopRequested = false;
    return true;
}

void CollectionDaemon::RestartAfterClose()
{
    if (daemonRunning == 0)
        return;
    timer_.Stop();
    if (!StartTimer())
        daemonRunning = 0;
    AnnounceState();
}

void CollectionDaemon::Stop()
{
    timer_.Stop();
    daemonRunning = 0;
    stopRequested = true;
    if (hooks.menuTextChanged)
        hooks.menuTextChanged(MenuText());
}

void CollectionDaemon::SuspendTicks()
{
    timer_.Stop();
}

void CollectionDaemon::OnSetupAccepted()
{
    lastFetchTime = session_.context.clock.Now();
}

bool CollectionDaemon::FixedTimeReached(std::int64_t now) const
{
    const DaemonSettings& d = session_.context.settings.daemon;
    for (std::size_t i = 0; i < d.fixTime.size(); ++i) {
        // An unticked time, or one never set, does not fire.
        if (d.fixTimeEnabled[i] == 0 || d.fixTime[i] == 0)
            continue;
        if (TimeOfDayOccursIn(d.fixTime[i], lastTickTime_, now, RangeEnd::Closed))
            return true;
    }
    return false;
}

void CollectionDaemon::OnDaemonTick()
{
    if (session_.busyWindow.busy != 0 || inTick != 0)
        return;
    inTick = 1;
    Clock& clock = session_.context.clock;
    const DaemonSettings& d = session_.context.settings.daemon;
    const std::int64_t now = clock.Now();
    if (d.scheduleMode != 0) {
        const bool due = FixedTimeReached(now) || missedFixedTime != 0;
        lastTickTime_ = now;
        if (due)
            TickPass();
        missedFixedTime = 0;
    } else {
        lastTickTime_ = now;
        if (now - lastFetchTime >= d.intervalSeconds) {
            TickPass();
            lastFetchTime = clock.Now();
        }
    }
    inTick = 0;
    SetStatus(Str(msg::kEndPass));
}

void CollectionDaemon::TickPass()
{
    if (hooks.passBegins)
        hooks.passBegins();
    const PassResult result = FetchPass();
    if (hooks.passEnded)
        hooks.passEnded(result);
}

void CollectionDaemon::CheckMissedFixedTimes()
{
    const BusyWindow& busy = session_.busyWindow;
    const DaemonSettings& d = session_.context.settings.daemon;
    for (std::size_t i = 0; i < d.fixTime.size(); ++i) {
        if (d.fixTimeEnabled[i] == 0 || d.fixTime[i] == 0)
            continue;
        // Strictly inside the operation; the whole span counts, also past midnight.
        if (TimeOfDayOccursIn(d.fixTime[i], busy.busyStart, busy.busyEnd, RangeEnd::Open))
            missedFixedTime = 1;
    }
}

} // namespace quendrel
