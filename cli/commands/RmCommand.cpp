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
    if (args.isEmpty())
        return ops::UsageError(s, QStringLiteral("rm"), QStringLiteral("names at least one terminal file"));
    if (!ops::ConnectTerminal(s))
        return kExitFailed;
    QStringList paths;
    for (const QString& a : args)
        paths << ops::TerminalPathArg(a);
    TerminalFileOps fileOps(s.session);
    const std::vector<bool> deleted = fileOps.DeleteTerminalFiles(paths);
    return std::all_of(deleted.begin(), deleted.end(), [](bool d) { return d; }) ? kExitOk : kExitFailed;
}

const CommandRegistrar rm({QStringLiteral("rm"), QStringLiteral("rm FILE..."), QStringLiteral("delete terminal files"),
                           RunRm, 70});

} // namespace

} // namespace quendrel::cli
