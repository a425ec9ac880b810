// fetch: any terminal file to a PC path (replacing it), byte for byte, as
// remote mode copies a terminal file to the PC.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/remote/TerminalFileOps.h"
#include "res/Strings.h"

#include <QFileInfo>

namespace quendrel::cli {

namespace {

int RunFetch(CliSession& s, const QStringList& args)
{
    if (args.size() != 2)
        return ops::UsageError(s, QStringLiteral("fetch"), QStringLiteral("names one terminal file and one PC path"));
    if (!ops::ConnectTerminal(s))
        return kExitFailed;
    const QString source = ops::TerminalPathArg(args[0]);
    TerminalFileOps fileOps(s.session);
    // A PC folder takes the file under its terminal name, which must stay inside it.
    const int ok = QFileInfo(args[1]).isDir() ? fileOps.TransferToPcFolder(source, args[1], 0)
                                              : fileOps.TransferToPc(source, args[1], 0);
    s.prompts.AddLogLine(StrF(ok ? msg::kCopyOk : msg::kCopyFail, {source}));
    return ok ? kExitOk : kExitFailed;
}

const CommandRegistrar fetch({QStringLiteral("fetch"), QStringLiteral("fetch FILE PCPATH"),
                              QStringLiteral("copy any terminal file to a PC path (overwrites)"), RunFetch, 60});

} // namespace

} // namespace quendrel::cli
