#pragma once
// Starts the simulated terminal inside quendrel-cli for --simulator and
// returns the device the link should open.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quendrel::cli {

struct StartedSimulator {
    QString devicePath;
    std::function<void()> stop;
};

// Returns nothing and sets error when the simulator could not start.
std::optional<StartedSimulator> StartInProcessSimulator(const QStringList& simulatorArgs, QString* error);

} // namespace quendrel::cli
