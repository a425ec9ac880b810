#pragma once
// A wait of a given length on the clock seam that ends on its due time: each
// sleep is the smaller of a slice and what is left as the clock measures it,
// so late wake-ups do not add up over a long wait.

#include <functional>

namespace quendrel {

class Clock;

// Waits ms milliseconds in slices of at most sliceMs, calling betweenSlices
// after each (a window repaints there). A stop request ends the wait after the
// slice under way; false then, true when the whole wait passed.
bool WaitOnClock(Clock& clock, int ms, int sliceMs, const std::function<void()>& betweenSlices = {});

} // namespace quendrel
