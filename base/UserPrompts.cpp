#include "base/UserPrompts.h"

#include "base/Clock.h"

namespace quendrel {

void UserPrompts::RunFormatWait(FormatWait& dialog)
{
    // Without a window of its own, the wait is the dialog's timer run to its end.
    while (dialog.IsOpen()) {
        dialog.GetClock().SleepMs(FormatWait::kTimerMs);
        dialog.OnTimer();
    }
}

} // namespace quendrel
