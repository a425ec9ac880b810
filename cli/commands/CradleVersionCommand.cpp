// cradle-version -- the firmware version of the terminal's cradle.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/maintenance/CradleVersion.h"

namespace quendrel::cli {

namespace {

int RunCradleVersion(CliSession& s, const QStringList& args)
{
    if (!args.isEmpty()) {
        s.prompts.ShowMessage({0, QStringLiteral("cradle-version takes no arguments"), MessageIcon::None});
        return kExitUsage;
    }
    if (const QString error = s.PrepareConnection(); !error.isEmpty()) {
        s.prompts.ShowMessage({0, error, MessageIcon::Error});
        return kExitFailed;
    }
    const int version = OnCradleVersion(s.session, [&s](int tenths, const QString& text) {
        if (s.options.json)
            s.out << "{\"cradleVersion\": " << QString::number(tenths / 10.0, 'f', 1) << "}\n";
        else
            s.out << text << '\n';
    });
    return version != 0 ? kExitOk : kExitFailed;
}

const CommandRegistrar cradleVersion({QStringLiteral("cradle-version"), QStringLiteral("cradle-version"),
                                      QStringLiteral("the cradle's firmware version"), RunCradleVersion, 430});

} // namespace

} // namespace quendrel::cli
