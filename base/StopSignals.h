#pragma once
// SIGTERM, SIGINT and SIGHUP for the whole run of a program: the first one
// asks the program to stop (base/StopRequest.h), so the exchange under way ends
// at its next wait slice and every command unwinds on its normal path, removing
// the temporary file and the private folder. A later signal is ignored: the
// stop is already on its way and bounded. An event loop (the CLI's daemon, the
// window) watches WakeFd() to end at once.

namespace quendrel {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Readable once a stop signal arrived (a byte per signal); -1 if unavailable.
    static int WakeFd();
    // "SIGTERM" and the like, for the message that says why the command ended.
    static const char* SignalName(int signal);
};

} // namespace quendrel
