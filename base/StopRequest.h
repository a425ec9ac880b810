#pragma once
// A request to end the program, made by a signal (SIGTERM, SIGINT, SIGHUP)
// and seen by every wait of the link: the exchange under way ends as a
// failure within one wait slice, the operations unwind on their normal paths,
// and the program leaves with its temporary file and folder removed.
//
// Setting it is async-signal-safe (one lock-free atomic store).

#include <atomic>

namespace quendrel {

namespace detail {
inline std::atomic<int> programStopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "the stop request is set from a signal handler");
} // namespace detail

// Records the request; the first signal is the one remembered.
inline void RequestProgramStop(int signal)
{
    int none = 0;
    detail::programStopSignal.compare_exchange_strong(none, signal == 0 ? -1 : signal);
}

inline bool ProgramStopRequested()
{
    return detail::programStopSignal.load(std::memory_order_relaxed) != 0;
}

// The signal that asked for the stop (-1 for a request without one), 0 when none did.
inline int ProgramStopSignal()
{
    return detail::programStopSignal.load(std::memory_order_relaxed);
}

// Forgets the request (tests that stop one operation and go on).
inline void ClearProgramStop()
{
    detail::programStopSignal.store(0);
}

} // namespace quendrel
