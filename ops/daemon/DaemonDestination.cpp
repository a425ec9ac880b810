#include "ops/daemon/DaemonDestination.h"

#include "ops/transfer/TerminalNames.h"

namespace quendrel {

QString DaemonDestination(const QString& savePath, const QString& terminalName)
{
    if (savePath.isEmpty())
        return {};
    // The same rule as every other name that becomes a PC file: a plain name
    // that stays inside the folder.
    return PcPathInFolder(savePath, TerminalFileNamePart(terminalName)).value_or(QString());
}

} // namespace quendrel
