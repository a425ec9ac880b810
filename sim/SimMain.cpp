// quendrel-sim: the simulated terminal as a program of its own. It opens a
// pseudo-terminal pair (or serves a given device), prints the device the
// program should open, and serves until SIGINT or SIGTERM.

#include "base/ProgramIdentity.h"
#include "sim/SimOptions.h"
#include "sim/SimulatedTerminal.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    using namespace quendrel::sim;

    SimOptions options;
    QString error;
    if (!ParseSimOptions(app.arguments().mid(1), &options, &error)) {
        std::fprintf(stderr, "quendrel-sim: %s\n", qPrintable(error));
        return 2;
    }
    if (options.version) {
        std::printf("%s\n", qPrintable(quendrel::MainWindowTitle()));
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (options.help) {
        std::printf("Usage: quendrel-sim [OPTION]...\n"
                    "The simulated terminal in its cradle. Opens a pseudo-terminal pair, prints the\n"
                    "device the program should open on the first line, and serves it until stopped\n"
                    "with SIGINT or SIGTERM. Every option is --name=VALUE or --name VALUE.\n\n%s",
                    qPrintable(SimOptionsHelp()));
        return 0;
    }

    // The signals are taken by sigwait below; blocked first, so the serving
    // thread inherits the mask and never takes them itself.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimulatedTerminal terminal(options.config);
    const bool started =
        options.attachDevice.isEmpty() ? terminal.Start(&error) : terminal.Attach(options.attachDevice, &error);
    if (!started) {
        std::fprintf(stderr, "quendrel-sim: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n", qPrintable(terminal.DevicePath()));
    std::fflush(stdout);
    std::fprintf(stderr, "quendrel-sim: serving %s, disks in %s; stop with Ctrl+C\n", qPrintable(terminal.DevicePath()),
                 qPrintable(terminal.RootDir()));

    int signal = 0;
    sigwait(&stopSignals, &signal);
    terminal.Stop();
    const TerminalStats s = terminal.Stats();
    std::fprintf(stderr, "quendrel-sim: stopped; %d exchanges, %ld bytes in, %ld bytes out\n", s.exchangesDone,
                 s.bytesReceived, s.bytesSent);
    return 0;
}
