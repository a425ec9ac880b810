/*
 * Keeps the commands in one process-wide list sorted by their order value, which the registrars
 * fill and the lookups read.
 */
#include "cli/CommandRegistry.h"

#include <algorithm>

namespace quendrel::cli {

namespace {
std::vector<CliCommand>& Commands()
{
    // A function-local static is built on first use, so registrars in other files can add to it in
    // whatever order their globals are initialised.
    static std::vector<CliCommand> commands;
    return commands;
}
} // namespace

void CommandRegistry::Add(CliCommand command)
{
    auto& all = Commands();
    all.push_back(std::move(command));
    // A stable sort leaves commands with equal order values in the order they were added.
    std::stable_sort(all.begin(), all.end(),
                     [](const CliCommand& a, const CliCommand& b) { return a.order < b.order; });
}

const std::vector<CliCommand>& CommandRegistry::All()
{
    return Commands();
}

// The pointer refers into the vector, so a later Add can invalidate it.
const CliCommand* CommandRegistry::Find(const QString& name)
{
    for (const CliCommand& c : Commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace quendrel::cli
