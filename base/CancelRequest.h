#pragma once
// The user's request to stop the work under way (Cancel in a progress window,
// "stop now" on exit). Every wait of the link looks at it between its slices,
// as it does at a stop signal: the exchange under way ends as a failure and
// the operation unwinds on its normal path, while the program goes on.
//
// Work that must not be cut off once it has begun (the files going back to a
// freshly formatted disk) closes it: from then on a request is ignored until
// the next job opens it again. Set from the window's thread, read on the
// session's.

#include <atomic>

namespace quendrel {

class CancelRequest {
public:
    void Request()
    {
        if (!closed_.load())
            requested_.store(true);
    }
    bool Requested() const { return requested_.load(); }
    // No more requests for this job; any made so far are forgotten.
    void Close()
    {
        closed_.store(true);
        requested_.store(false);
    }
    // A new job: nothing requested, and requests taken again.
    void Reset()
    {
        requested_.store(false);
        closed_.store(false);
    }
    bool Closed() const { return closed_.load(); }

private:
    std::atomic<bool> requested_{false};
    std::atomic<bool> closed_{false};
};

} // namespace quendrel
