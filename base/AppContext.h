#pragma once
// What every operation works with: the settings record, the companion's
// values, the user-prompt seam and the clock. The window and the command-line
// tool each build one and hand it down; nothing reaches for globals.

#include "base/AppSettings.h"
#include "base/CancelRequest.h"
#include "base/Companion.h"
#include "base/StopRequest.h"

namespace quendrel {

class Clock;
class UserPrompts;

struct AppContext {
    AppSettings& settings;
    CompanionValues& companion;
    UserPrompts& prompts;
    Clock& clock;
    // Where the user can stop the work under way (the window's Cancel); none
    // where only a stop signal can (the command-line tool).
    CancelRequest* cancel = nullptr;
};

// Whether the exchange under way is to end now: a stop signal, or the user's Cancel.
inline bool ExchangeStopRequested(const AppContext& context)
{
    return ProgramStopRequested() || (context.cancel && context.cancel->Requested());
}
inline bool CancelledByUser(const AppContext& context)
{
    return context.cancel && context.cancel->Requested();
}

} // namespace quendrel
