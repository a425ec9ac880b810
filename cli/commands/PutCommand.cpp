// put: PC files into a terminal folder, one log line each.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/remote/TerminalFileOps.h"

namespace quendrel::cli {

namespace {

int RunPut(CliSession& s, const QStringList& args)
{
    if (args.size() < 2)
        return ops::UsageError(s, QStringLiteral("put"), QStringLiteral("names PC files and a terminal folder"));
    if (!ops::ConnectTerminal(s))
        return kExitFailed;
    const QString& folder = args.back();
    TerminalFileOps fileOps(s.session);
    s.session.EnterBusy();
    bool allSent = true;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        allSent = fileOps.SendFileToTerminal(args[i], folder) == 1 && allSent;
    s.session.LeaveBusy();
    return allSent ? kExitOk : kExitFailed;
}

const CommandRegistrar put({QStringLiteral("put"), QStringLiteral("put PCFILE... FOLDER"),
                            QStringLiteral("copy PC files into a terminal folder"), RunPut, 40});

} // namespace

} // namespace quendrel::cli
