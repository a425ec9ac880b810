#pragma once
// The message-log line that says how a defragmentation of disk D: ended, so a
// run that shows no message box still leaves a word behind.

#include "ops/maintenance/DiskMaintenance.h"

#include <QString>

namespace quendrel {

// The line for an end, in the interface language; empty when the user has
// already been told why nothing happened (no connection, no disk numbers, old
// firmware).
QString DefragEndLine(DefragEnd end);

} // namespace quendrel
