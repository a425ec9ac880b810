// cradle-version -- the firmware version of the terminal's cradle.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/maintenance/CradleVersion.h"

namespace quendrel::cli {

namespace {

int RunCradleVersion(CliSession& s, const QStringList& args)
{
    if (!ops::Operands(args).isEmpty())
        return ops::UsageError(s, QStringLiteral("cradle-version"), QStringLiteral("takes no arguments"));
    if (!ops::PrepareTerminal(s))
        return kExitFailed;
    const int version = OnCradleVersion(s.session, [&s](int tenths, const QString& text) {
        if (s.options.json)
            ops::PrintJson(s, QJsonObject{{QStringLiteral("cradleVersion"), tenths / 10.0},
                                          {QStringLiteral("versionText"), text}});
        else
            s.out << text << '\n';
    });
    return version != 0 ? kExitOk : s.FailureStatus();
}

const CommandRegistrar cradleVersion({QStringLiteral("cradle-version"), QStringLiteral("cradle-version"),
                                      QStringLiteral("the cradle's firmware version"), RunCradleVersion, 430});

} // namespace

} // namespace quendrel::cli
