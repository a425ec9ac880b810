// What the link does after the user's Cancel cut an exchange off. The PC has
// no word that ends a transfer (it only answers 0 and 1): the terminal, left
// in the middle of it, goes on waiting for a block or sending its own until
// it gives up. The next command must not meet it before then, or the
// terminal reads its CommandPacket as a broken block.

#include "link/LinkChannel.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "link/LinkFailures.h"
#include "link/LinkVocabulary.h"

#include <algorithm>
#include <cstdint>

namespace quendrel {

namespace {
// The slice of the link's other waits.
constexpr int kSliceMs = 40;
} // namespace

void LinkChannel::EndCancelledExchange(bool refuseBlocks)
{
    if (!CancelledByUser(context_) || ProgramStopRequested())
        return;
    NoteFailure(CancelledCause());
    Trace("cancelled: letting the terminal give up");
    Clock& clock = GetClock();
    // The terminal's own waits are of the link's time unit; two of them in
    // silence, and it has let the transfer go.
    const std::int64_t quietMs = 2000LL * std::max(timing_.TimeUnit(), 1);
    // A terminal's block is on the line within a few slices; then it waits
    // for the answer, which a refusing PC gives as "not accepted".
    const std::int64_t blockEndMs = 2LL * kSliceMs;
    const std::int64_t giveUpAt = clock.MonotonicMs() + 1000LL * kMaxWaitSeconds;
    std::int64_t lastByteAt = clock.MonotonicMs();
    bool blockPending = false;
    while (!ProgramStopRequested()) {
        const std::int64_t now = clock.MonotonicMs();
        if (now >= giveUpAt)
            break;
        if (ring_.Available() > 0) {
            ring_.Empty();
            lastByteAt = now;
            blockPending = refuseBlocks;
        } else if (blockPending && now - lastByteAt >= blockEndMs) {
            // Each refusal counts towards the terminal's limit of failures in a row.
            blockPending = false;
            SendReply(kReplyRejected);
        } else if (now - lastByteAt >= quietMs) {
            break;
        }
        Prompts().ProcessPendingEvents();
        clock.WaitForData(arrival_, 1, kSliceMs);
    }
    PurgePort();
    ring_.Empty();
}

} // namespace quendrel
