/*
 * Parses the simulator arguments, starts a simulated terminal in this process, and returns its
 * device path with a function that stops it. A failure at any of these steps gives an error text,
 * if the caller passed a place for it, and no result.
 */
#include "cli/SimulatorHook.h"

#include "sim/SimOptions.h"
#include "sim/SimulatedTerminal.h"

#include <memory>

namespace quendrel::cli {

std::optional<StartedSimulator> StartInProcessSimulator(const QStringList& simulatorArgs, QString* error)
{
    sim::SimOptions options;
    QString why;
    if (!sim::ParseSimOptions(simulatorArgs, &options, &why)) {
        if (error)
            *error = QStringLiteral("simulated terminal: %1").arg(why);
        return std::nullopt;
    }
    if (options.help || !options.attachDevice.isEmpty()) {
        if (error)
            *error = QStringLiteral("simulated terminal: --help and --attach are options of quendrel-sim only");
        return std::nullopt;
    }
    // Shared ownership lets the stop function keep the terminal alive after this function returns.
    // A std::function must be copyable, so a unique_ptr could not be captured in its place.
    auto terminal = std::make_shared<sim::SimulatedTerminal>(options.config);
    if (!terminal->Start(&why)) {
        if (error)
            *error = QStringLiteral("simulated terminal: %1").arg(why);
        return std::nullopt;
    }
    StartedSimulator started;
    started.devicePath = terminal->DevicePath();
    started.stop = [terminal] { terminal->Stop(); };
    return started;
}

} // namespace quendrel::cli
