#pragma once
// What every operation works with: the settings record, the companion's
// values, the user-prompt seam and the clock. The window and the command-line
// tool each build one and hand it down; nothing reaches for globals.

#include "base/AppSettings.h"
#include "base/Companion.h"

namespace quendrel {

class Clock;
class UserPrompts;

struct AppContext {
    AppSettings& settings;
    CompanionValues& companion;
    UserPrompts& prompts;
    Clock& clock;
};

} // namespace quendrel
