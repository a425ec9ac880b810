#pragma once
// What the terminal commands of quendrel-cli share: connecting for the run,
// terminal path arguments, and usage errors.

#include <QString>
#include <QStringList>

namespace quendrel::cli {

class CliSession;

namespace ops {

// Starts the in-process simulated terminal when asked for and connects to the
// terminal; false when that failed (the reason has been shown).
bool ConnectTerminal(CliSession& s);

// A terminal path argument: a bare name means a file in C:\Data.
QString TerminalPathArg(const QString& arg);

// Prints a usage error and the command's synopsis; returns the usage exit status.
int UsageError(CliSession& s, const QString& command, const QString& text);

} // namespace ops
} // namespace quendrel::cli
