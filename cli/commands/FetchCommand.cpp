// fetch: any terminal file to a PC path (replacing it), byte for byte, as
// remote mode copies a terminal file to the PC; "-" as the PC path writes the
// file to standard output.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "cli/commands/StandardStreams.h"
#include "ops/remote/TerminalFileOps.h"
#include "res/Strings.h"

#include <QFileInfo>

namespace quendrel::cli {

namespace {

int RunFetch(CliSession& s, const QStringList& args)
{
    const QStringList operands = ops::Operands(args);
    if (operands.size() != 2)
        return ops::UsageError(s, QStringLiteral("fetch"), QStringLiteral("names one terminal file and one PC path"));
    if (s.options.json && ops::IsStandardStream(operands[1]))
        return ops::UsageError(s, QStringLiteral("fetch"),
                               QStringLiteral("--json and - both write to standard output; name a PC path"));
    if (!ops::ConnectTerminal(s))
        return s.FailureStatus();
    const QString source = ops::TerminalPathArg(operands[0]);
    const bool toStdout = ops::IsStandardStream(operands[1]);
    const QString target = toStdout ? ops::PrivateScratchFile(QStringLiteral("fetched.out")) : operands[1];
    TerminalFileOps fileOps(s.session);
    // A PC folder takes the file under its terminal name, which must stay inside it.
    const bool toFolder = !toStdout && QFileInfo(target).isDir();
    bool ok = (toFolder ? fileOps.TransferToPcFolder(source, target, 0) : fileOps.TransferToPc(source, target, 0)) != 0;
    std::optional<FailureKind> kind;
    if (ok && toStdout) {
        if (const auto error = ops::MoveFileToStandardOutput(s, target)) {
            s.prompts.ShowMessage(
                {0, QStringLiteral("quendrel-cli fetch: write error: %1").arg(*error), MessageIcon::Error});
            ok = false;
            kind = FailureKind::LocalIo;
        }
    }
    s.prompts.AddLogLine(StrF(ok ? msg::kCopyOk : msg::kCopyFail, {source}));
    if (s.options.json)
        ops::PrintJsonLine(s, QJsonObject{{QStringLiteral("terminalPath"), source},
                                          {QStringLiteral("pcPath"), target},
                                          {QStringLiteral("fetched"), ok}});
    return ok ? kExitOk : s.FailureStatus(kind);
}

const CommandRegistrar fetch({QStringLiteral("fetch"), QStringLiteral("fetch FILE PCPATH"),
                              QStringLiteral("copy any terminal file to a PC path (overwrites); "
                                             "PCPATH - is standard output"),
                              RunFetch, 60});

} // namespace

} // namespace quendrel::cli
