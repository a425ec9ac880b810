#pragma once
// What the terminal commands of quendrel-cli share: connecting for the run,
// terminal path arguments, the end of the options, usage errors and JSON.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace quendrel::cli {

class CliSession;

namespace ops {

// Starts the in-process simulated terminal when asked for and connects to the
// terminal; false when that failed (the reason has been shown).
bool ConnectTerminal(CliSession& s);
// Only the simulated terminal, for the operations that connect themselves;
// false when it could not start (said).
bool PrepareTerminal(CliSession& s);

// A terminal path argument: a bare name means a file in C:\Data.
QString TerminalPathArg(const QString& arg);

// The words of a command that takes no options of its own, with the "--" that
// may end the (shared) options taken out.
QStringList Operands(const QStringList& args);

// Prints a usage error in the one form every command uses; returns the usage
// exit status.
int UsageError(CliSession& s, const QString& command, const QString& text);

// What a command reports, for --json: one document, or one line per file
// (JSON lines) where a command reports on several.
void PrintJson(CliSession& s, const QJsonValue& value);
void PrintJsonLine(CliSession& s, const QJsonObject& object);

// A name the terminal sent, as JSON: "name" holds its bytes exactly, one
// character per byte (Latin-1), and "displayName" the form shown on a console.
void AddTerminalName(QJsonObject& object, const QString& name);

} // namespace ops
} // namespace quendrel::cli
