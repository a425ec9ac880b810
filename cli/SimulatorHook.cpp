#include "cli/SimulatorHook.h"

namespace quendrel::cli {

std::optional<StartedSimulator> StartInProcessSimulator(const QStringList&, QString* error)
{
    if (error)
        *error = QStringLiteral("the simulated terminal is not part of this build");
    return std::nullopt;
}

} // namespace quendrel::cli
