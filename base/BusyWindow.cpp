/*
 * Stamps the start and end of a long operation, clearing busy only after the missed-time check.
 */
#include "base/BusyWindow.h"

#include "base/Clock.h"

namespace quendrel {

void BusyWindow::EnterBusy()
{
    busy = 1;
    busyStart = clock_.Now();
}

void BusyWindow::LeaveBusy()
{
    busyEnd = clock_.Now();
    if (checkMissedFixedTimes)
        checkMissedFixedTimes();
    busy = 0;
}

} // namespace quendrel
