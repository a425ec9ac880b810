#pragma once
// The commands of quendrel-cli. Each command lives in a file of its own under
// cli/commands/ and registers itself with a CommandRegistrar.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quendrel::cli {

class CliSession;

enum ExitCode { kExitOk = 0, kExitFailed = 1, kExitUsage = 2 };

struct CliCommand {
    QString name;
    QString synopsis; // "get FILE [DEST] [--mode append|overwrite] ..."
    QString summary;  // one line for the command list
    std::function<int(CliSession&, const QStringList& args)> run;
    int order = 100; // place in the help text
};

class CommandRegistry {
public:
    static void Add(CliCommand command);
    static const std::vector<CliCommand>& All();
    static const CliCommand* Find(const QString& name);
};

struct CommandRegistrar {
    explicit CommandRegistrar(CliCommand command) { CommandRegistry::Add(std::move(command)); }
};

} // namespace quendrel::cli
