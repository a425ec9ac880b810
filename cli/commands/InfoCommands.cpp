// Commands that only report on this installation, without a terminal.

#include "base/ProgramIdentity.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "res/InstalledFiles.h"

namespace quendrel::cli {

namespace {

int RunWhere(CliSession& s, const QStringList& args)
{
    if (!ops::Operands(args).isEmpty())
        return ops::UsageError(s, QStringLiteral("where"), QStringLiteral("takes no arguments"));
    const QString data = InstalledDataFolder();
    const QString startMode = s.companion.startInProjectMode ? QStringLiteral("project") : QStringLiteral("remote");
    if (s.options.json) {
        ops::PrintJson(s, QJsonObject{{QStringLiteral("profile"), s.store->Location()},
                                      {QStringLiteral("companion"), s.companion.companionPath},
                                      {QStringLiteral("savePath"), s.settings.daemon.savePath},
                                      {QStringLiteral("startMode"), startMode},
                                      {QStringLiteral("dataFolder"), data.isEmpty() ? QJsonValue() : data}});
        return kExitOk;
    }
    s.out << "profile: " << s.store->Location() << '\n'
          << "companion: " << s.companion.companionPath << '\n'
          << "save path: " << s.settings.daemon.savePath << '\n'
          << "start mode: " << startMode << '\n'
          << "data folder: " << (data.isEmpty() ? QStringLiteral("none (translations built in)") : data) << '\n';
    return kExitOk;
}

const CommandRegistrar where({QStringLiteral("where"), QStringLiteral("where"),
                              QStringLiteral("where the settings live and what start-up read"), RunWhere, 900});

} // namespace

} // namespace quendrel::cli
