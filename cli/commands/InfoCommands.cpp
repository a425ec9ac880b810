// Commands that only report on this installation, without a terminal.

#include "base/ProgramIdentity.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "res/InstalledFiles.h"

namespace quendrel::cli {

namespace {

int RunWhere(CliSession& s, const QStringList& args)
{
    if (!args.isEmpty()) {
        s.prompts.ShowMessage({0, QStringLiteral("where takes no arguments"), MessageIcon::None});
        return kExitUsage;
    }
    const QString data = InstalledDataFolder();
    s.out << "profile: " << s.store->Location() << '\n'
          << "companion: " << s.companion.companionPath << '\n'
          << "save path: " << s.settings.daemon.savePath << '\n'
          << "start mode: " << (s.companion.startInProjectMode ? "project" : "remote") << '\n'
          << "data folder: " << (data.isEmpty() ? QStringLiteral("none (translations built in)") : data) << '\n';
    return kExitOk;
}

const CommandRegistrar where({QStringLiteral("where"), QStringLiteral("where"),
                              QStringLiteral("where the settings live and what start-up read"), RunWhere, 900});

} // namespace

} // namespace quendrel::cli
