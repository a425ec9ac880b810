/*
 * Refreshes the firmware level and free space in the daemon's state with one request to the
 * terminal. The helper returns a failure text, empty on success, and the numbers and their time
 * are overwritten only on success.
 */
#include "ops/daemon/DaemonDiskInfo.h"

#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonState.h"
#include "ops/daemon/FixedTimes.h"

namespace quendrel {

namespace {

// Empty when the terminal answered with its numbers.
QString AskDiskInfo(LinkSession& session, DiskInfo& info)
{
    if (!session.link)
        return QStringLiteral("there is no connection to the terminal");
    // Clears any older cause, so that the one read below belongs to this request.
    session.link->ClearFailureCause();
    if (session.link->GetDiskInfo(info) != 0)
        return {};
    const QString cause = session.link->FailureCause();
    return cause.isEmpty() ? QStringLiteral("the terminal refused the disk information request") : cause;
}

} // namespace

bool ReadTerminalDiskInfo(LinkSession& session, DaemonState& state, std::int64_t now)
{
    DiskInfo info;
    // Assigned on every call, so a successful read also wipes the previous failure.
    state.diskInfoFailure = AskDiskInfo(session, info);
    if (state.diskInfoFailure.isEmpty()) {
        state.firmwareLevel = info.firmwareLevel;
        state.freeC = info.cFree;
        state.freeD = info.dFree;
        state.diskInfoAt = now;
        return true;
    }
    // A time of 0 means there has been no successful read, so there are no values to speak of.
    const QString kept = state.diskInfoAt > 0
                             ? QStringLiteral("the values read at %1 are kept").arg(ClockText(state.diskInfoAt))
                             : QStringLiteral("none has been read yet");
    session.context.prompts.AddLogLine(
        QStringLiteral("Firmware level and free space not read (%1): %2").arg(kept, state.diskInfoFailure));
    return false;
}

bool PassChangedTheTerminal(const PassResult& pass)
{
    // With 3 files fetched but the pass interrupted this is false, so a stop does not lead to
    // another request.
    return pass.fetched > 0 && !pass.interrupted;
}

} // namespace quendrel
