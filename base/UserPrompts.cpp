#include "base/UserPrompts.h"

#include "base/Clock.h"
#include "base/StopRequest.h"

namespace quendrel {

Answer SafeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::Cancel;
}

void UserPrompts::RunFormatWait(FormatWait& dialog)
{
    // Without a window of its own, the wait is the dialog's timer run to its end.
    // A stop request cuts it short; the terminal formats all the same.
    while (dialog.IsOpen() && !ProgramStopRequested()) {
        dialog.GetClock().SleepMs(FormatWait::kTimerMs);
        dialog.OnTimer();
    }
}

} // namespace quendrel
