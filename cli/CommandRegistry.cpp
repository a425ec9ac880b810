/*
 * Keeps the program's commands in one ordered list, filled by the registrars, and words usage
 * errors with the synopsis of the command looked up there.
 */
#include "cli/CommandRegistry.h"

#include <algorithm>

namespace quendrel::cli {

namespace {
std::vector<CliCommand>& Commands()
{
    // A function-local static is built at its first use, so registrars in other source files can
    // add to it whatever order their initializers run in.
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

void CommandRegistry::Add(CliCommand command)
{
    auto& all = Commands();
    all.push_back(std::move(command));
    std::stable_sort(all.begin(), all.end(),
                     [](const CliCommand& a, const CliCommand& b) { return a.order < b.order; });
}

const std::vector<CliCommand>& CommandRegistry::All()
{
    return Commands();
}

// The pointer refers into the list, so a later Add, which may move the elements, leaves it
// dangling.
const CliCommand* CommandRegistry::Find(const QString& name)
{
    for (const CliCommand& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

QString UsageErrorText(const QString& command, const QString& text)
{
    if (command.isEmpty())
        return QStringLiteral("quendrel-cli: %1\nTry 'quendrel-cli --help'.").arg(text);
    QString line = QStringLiteral("quendrel-cli %1: %2").arg(command, text);
    if (const CliCommand* c = CommandRegistry::Find(command))
        line += QStringLiteral("\nUsage: quendrel-cli [OPTIONS] %1").arg(c->synopsis);
    return line + QStringLiteral("\nTry 'quendrel-cli %1 --help'.").arg(command);
}

} // namespace quendrel::cli
