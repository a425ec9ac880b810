// defrag -- defragments disk D: by way of backup copies on the PC.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/maintenance/DiskMaintenance.h"

namespace quendrel::cli {

namespace {

int RunDefrag(CliSession& s, const QStringList& args)
{
    if (!args.isEmpty()) {
        s.prompts.ShowMessage({0, QStringLiteral("defrag takes no arguments"), MessageIcon::None});
        return kExitUsage;
    }
    if (const QString error = s.PrepareConnection(); !error.isEmpty()) {
        s.prompts.ShowMessage({0, error, MessageIcon::Error});
        return kExitFailed;
    }
    DiskMaintenance maintenance(s.session);
    if (maintenance.OnDefragDiskD())
        return kExitOk;
    // The window says nothing in these two cases; a script deserves a word.
    if (maintenance.lastDefragEnd == DefragEnd::NotFormatted)
        s.prompts.ShowMessage(
            {0, QStringLiteral("Disk D: is not formatted: nothing to defragment."), MessageIcon::None});
    if (maintenance.lastDefragEnd == DefragEnd::FormatFailed)
        s.prompts.ShowMessage(
            {0, QStringLiteral("The terminal did not format disk D:; its files were sent back."), MessageIcon::None});
    return kExitFailed;
}

const CommandRegistrar defrag({QStringLiteral("defrag"), QStringLiteral("defrag"), QStringLiteral("defragment disk D:"),
                               RunDefrag, 410});

} // namespace

} // namespace quendrel::cli
