#pragma once
// The commands of quendrel-cli. Each command lives in a file of its own under
// cli/commands/ and registers itself with a CommandRegistrar.

#include "cli/ExitStatus.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quendrel::cli {

class CliSession;

struct CliCommand {
    QString name;
    QString synopsis; // "get FILE [DEST] [--mode append|overwrite] ..."
    QString summary;  // one line for the command list
    std::function<int(CliSession&, const QStringList& args)> run;
    int order = 100; // place in the help text
    // It has a JSON form of what it reports (--json); --json elsewhere is a usage error.
    bool json = true;
    // It serves several cradles at once (--port A --port B, --all-cradles).
    bool manyCradles = false;
};

class CommandRegistry {
public:
    static void Add(CliCommand command);
    static const std::vector<CliCommand>& All();
    static const CliCommand* Find(const QString& name);
};

// The one form of a usage error: "quendrel-cli COMMAND: TEXT", the
// command's synopsis and where its help is; for an empty command, the
// program's.
QString UsageErrorText(const QString& command, const QString& text);

struct CommandRegistrar {
    explicit CommandRegistrar(CliCommand command) { CommandRegistry::Add(std::move(command)); }
};

} // namespace quendrel::cli
