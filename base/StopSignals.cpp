#include "base/StopSignals.h"

#include "base/StopRequest.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quendrel {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_wakePipe[2] = {-1, -1};
struct sigaction g_previous[3] = {};
struct sigaction g_previousPipe = {};

// Only async-signal-safe work: an atomic store and a write to a pipe.
void OnStopSignal(int signal)
{
    const int saved = errno;
    RequestProgramStop(signal);
    const char byte = 1;
    if (g_wakePipe[1] >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(g_wakePipe[1], &byte, 1);
    }
    errno = saved;
}

} // namespace

StopSignals::StopSignals()
{
    if (::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_wakePipe[0] = g_wakePipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls keep the serial line and the file writes whole;
    // every wait of the program looks at the stop request on its own.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &action, &g_previous[i]);
    // A reader that went away (ls | head) makes a write fail instead of ending
    // the program in the middle of a transfer, temporary file and all.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &g_previousPipe);
}

StopSignals::~StopSignals()
{
    for (int i = 0; i < 3; ++i)
        sigaction(kSignals[i], &g_previous[i], nullptr);
    sigaction(SIGPIPE, &g_previousPipe, nullptr);
    for (int& fd : g_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

int StopSignals::WakeFd()
{
    return g_wakePipe[0];
}

const char* StopSignals::SignalName(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a stop request";
    }
}

} // namespace quendrel
