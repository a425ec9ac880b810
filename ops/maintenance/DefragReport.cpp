/*
 * Picks the text key for how a defragmentation ended and has ProgramText supply the line.
 */
#include "ops/maintenance/DefragReport.h"

#include "res/ResourceTexts.h"

namespace quendrel {

QString DefragEndLine(DefragEnd end)
{
    switch (end) {
    case DefragEnd::Done:
        return ProgramText("text.defrag.done");
    case DefragEnd::NotFormatted:
        return ProgramText("text.defrag.unformatted");
    case DefragEnd::BackupFailed:
        return ProgramText("text.defrag.backupfailed");
    case DefragEnd::Cancelled:
        return ProgramText("text.defrag.cancelled");
    case DefragEnd::FormatFailed:
        return ProgramText("text.defrag.formatfailed");
    case DefragEnd::RestoreIncomplete:
        return ProgramText("text.defrag.restoreincomplete");
    // Leaves the switch for the empty return below, so a caller must take an empty string as
    // nothing to log.
    case DefragEnd::Refused:
        break;
    }
    return {};
}

} // namespace quendrel
