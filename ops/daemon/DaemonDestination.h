#pragma once
// Where the daemon puts a fetched file: in the save folder, under the part of
// the terminal name after its last backslash.

#include <QString>

namespace quendrel {

// The PC path for terminal file `terminalName` in `savePath`: C:\DATA\SCAN.TXT
// with save path /srv/collect gives /srv/collect/SCAN.TXT; a name without a
// backslash is used whole. The file always lands inside the save folder: a name
// part that is not a plain file name (empty, "." or "..", a separator, a drive
// colon, a control character) gives an empty result, and the fetch counts as failed.
QString DaemonDestination(const QString& savePath, const QString& terminalName);

} // namespace quendrel
