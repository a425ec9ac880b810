// put: PC files into a terminal folder, one log line each.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/remote/TerminalFileOps.h"
#include "ops/transfer/FileSend.h"

#include <QFileInfo>

namespace quendrel::cli {

namespace {

int RunPut(CliSession& s, const QStringList& args)
{
    if (args.size() < 2)
        return ops::UsageError(s, QStringLiteral("put"), QStringLiteral("names PC files and a terminal folder"));
    const QString& folder = args.back();
    // Files the link cannot carry are refused one by one without a word to
    // the terminal; when no file is left to send, the terminal is not even asked.
    bool anySendable = false;
    for (qsizetype i = 0; i + 1 < args.size(); ++i)
        anySendable =
            anySendable ||
            UnsendableFileCause(args[i], folder + QLatin1Char('\\') + QFileInfo(args[i]).fileName()).isEmpty();
    if (anySendable && !ops::ConnectTerminal(s))
        return kExitFailed;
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
