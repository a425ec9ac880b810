#include "cli/commands/OpsCommon.h"

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/LinkSession.h"

namespace quendrel::cli::ops {

bool ConnectTerminal(CliSession& s)
{
    const QString error = s.PrepareConnection();
    if (!error.isEmpty()) {
        s.prompts.ShowMessage({0, QStringLiteral("quendrel-cli: %1").arg(error), MessageIcon::Error});
        return false;
    }
    // A command-line run has no earlier connection: every command makes its own.
    return s.session.ConnectLink(0) != 0;
}

QString TerminalPathArg(const QString& arg)
{
    return arg.contains(QLatin1Char('\\')) ? arg : QStringLiteral("C:\\Data\\") + arg;
}

int UsageError(CliSession& s, const QString& command, const QString& text)
{
    QString line = QStringLiteral("quendrel-cli %1: %2").arg(command, text);
    if (const CliCommand* c = CommandRegistry::Find(command))
        line += QStringLiteral("\nUsage: quendrel-cli [OPTIONS] %1").arg(c->synopsis);
    s.prompts.ShowMessage({0, line, MessageIcon::Error});
    return kExitUsage;
}

} // namespace quendrel::cli::ops
