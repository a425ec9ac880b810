#include "app/UserPrompts.h"

#include "app/Clock.h"
#include "link/ProgressDialog.h"

namespace quendrel {

void UserPrompts::RunFormatWait(CProgressDlg& dialog)
{
    // Without a window of its own, the wait is the dialog's timer run to its end.
    while (dialog.IsOpen()) {
        dialog.GetClock().SleepMs(CProgressDlg::kFormatWaitTimerMs);
        dialog.OnTimer();
    }
}

} // namespace quendrel
