// rm: deletes terminal files, one log line each.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/remote/TerminalFileOps.h"

#include <algorithm>

namespace quendrel::cli {

namespace {

int RunRm(CliSession& s, const QStringList& args)
{
    const QStringList operands = ops::Operands(args);
    if (operands.isEmpty())
        return ops::UsageError(s, QStringLiteral("rm"), QStringLiteral("names at least one terminal file"));
    if (!ops::ConnectTerminal(s))
        return s.FailureStatus();
    QStringList paths;
    for (const QString& a : operands)
        paths << ops::TerminalPathArg(a);
    TerminalFileOps fileOps(s.session);
    const std::vector<bool> deleted = fileOps.DeleteTerminalFiles(paths);
    // One line per file named; a file after a stop is reported as not deleted.
    if (s.options.json) {
        for (qsizetype i = 0; i < paths.size(); ++i)
            ops::PrintJsonLine(s,
                               QJsonObject{{QStringLiteral("terminalPath"), paths[i]},
                                           {QStringLiteral("deleted"), static_cast<std::size_t>(i) < deleted.size() &&
                                                                           deleted[static_cast<std::size_t>(i)]}});
    }
    if (std::all_of(deleted.begin(), deleted.end(), [](bool d) { return d; }) &&
        deleted.size() == static_cast<std::size_t>(paths.size()))
        return kExitOk;
    // A delete the terminal answered with anything but OK leaves the link no
    // cause of its own: the terminal said no.
    const int status = s.FailureStatus();
    return status == kExitFailed ? kExitRefused : status;
}

const CommandRegistrar rm({QStringLiteral("rm"), QStringLiteral("rm FILE..."), QStringLiteral("delete terminal files"),
                           RunRm, 70});

} // namespace

} // namespace quendrel::cli
