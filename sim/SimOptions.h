#pragma once
// The options of the simulated terminal, parsed in one place for the
// quendrel-sim executable and for the simulator started inside the program.
// Each option is "--name=value" or "--name value"; flags take no value.

#include "sim/SimulatedTerminal.h"

#include <QString>
#include <QStringList>

namespace quendrel::sim {

struct SimOptions {
    TerminalConfig config;
    QString attachDevice; // serve this device instead of a new pseudo-terminal
    bool help = false;
    bool version = false;
};

// Parses the arguments (without the program name) on top of what `out`
// holds; false with a message naming the bad argument.
bool ParseSimOptions(const QStringList& args, SimOptions* out, QString* error);

// The option list, one option a line, for --help.
QString SimOptionsHelp();

} // namespace quendrel::sim
