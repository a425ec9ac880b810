// defrag -- defragments disk D: by way of backup copies on the PC.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "link/PdtLink.h"
#include "ops/maintenance/DiskMaintenance.h"

namespace quendrel::cli {

namespace {

QString DefragEndName(DefragEnd end)
{
    switch (end) {
    case DefragEnd::Done:
        return QStringLiteral("done");
    case DefragEnd::Refused:
        return QStringLiteral("refused");
    case DefragEnd::NotFormatted:
        return QStringLiteral("not-formatted");
    case DefragEnd::BackupFailed:
        return QStringLiteral("backup-failed");
    case DefragEnd::Cancelled:
        return QStringLiteral("cancelled");
    case DefragEnd::FormatFailed:
        return QStringLiteral("format-failed");
    case DefragEnd::RestoreIncomplete:
        return QStringLiteral("restore-incomplete");
    }
    return QStringLiteral("unknown");
}

int RunDefrag(CliSession& s, const QStringList& args)
{
    if (!ops::Operands(args).isEmpty())
        return ops::UsageError(s, QStringLiteral("defrag"), QStringLiteral("takes no arguments"));
    if (!ops::PrepareTerminal(s))
        return kExitFailed;
    DiskMaintenance maintenance(s.session);
    const bool done = maintenance.OnDefragDiskD() != 0;
    if (s.options.json)
        ops::PrintJson(s, QJsonObject{{QStringLiteral("defragmented"), done},
                                      {QStringLiteral("end"), DefragEndName(maintenance.lastDefragEnd)}});
    if (done)
        return kExitOk;
    // The window says nothing in these two cases; a script deserves a word.
    if (maintenance.lastDefragEnd == DefragEnd::NotFormatted)
        s.prompts.ShowMessage(
            {0, QStringLiteral("Disk D: is not formatted: nothing to defragment."), MessageIcon::None});
    if (maintenance.lastDefragEnd == DefragEnd::FormatFailed)
        s.prompts.ShowMessage(
            {0, QStringLiteral("The terminal did not format disk D:; its files were sent back."), MessageIcon::None});
    // A backup copy the PC could not write is the PC's fault; the rest are
    // the terminal's answers or the line's.
    if (maintenance.lastDefragEnd == DefragEnd::BackupFailed && s.session.link &&
        KindOfCause(s.session.link->FailureCause(), QString()) == FailureKind::LocalIo)
        return s.FailureStatus(FailureKind::LocalIo);
    return s.FailureStatus();
}

const CommandRegistrar defrag({QStringLiteral("defrag"), QStringLiteral("defrag"), QStringLiteral("defragment disk D:"),
                               RunDefrag, 410});

} // namespace

} // namespace quendrel::cli
