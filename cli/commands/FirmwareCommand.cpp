// firmware KERNEL.bin -- writes new terminal firmware; the flash writer comes
// from the companion's folder.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/maintenance/FirmwareUpdate.h"

#include <QFileInfo>

namespace quendrel::cli {

namespace {

int RunFirmware(CliSession& s, const QStringList& args)
{
    const QStringList operands = ops::Operands(args);
    if (operands.size() != 1)
        return ops::UsageError(s, QStringLiteral("firmware"), QStringLiteral("takes one kernel file (*.bin)"));
    // The file dialog would only offer an existing file: check before anything is sent.
    const QFileInfo kernel(operands.front());
    if (!kernel.isFile() || !kernel.isReadable()) {
        s.prompts.ShowMessage(
            {0, QStringLiteral("The kernel file %1 does not exist or cannot be read.").arg(operands.front()),
             MessageIcon::Error});
        return s.FailureStatus(FailureKind::LocalIo);
    }
    if (!ops::PrepareTerminal(s))
        return kExitFailed;
    const bool done = OnFirmwareUpdate(s.session, kernel.absoluteFilePath()) == 1;
    if (s.options.json)
        ops::PrintJson(
            s, QJsonObject{{QStringLiteral("kernel"), kernel.absoluteFilePath()}, {QStringLiteral("written"), done}});
    return done ? kExitOk : s.FailureStatus();
}

const CommandRegistrar firmware({QStringLiteral("firmware"), QStringLiteral("firmware KERNEL.bin"),
                                 QStringLiteral("write new terminal firmware (the flash writer is taken from "
                                                "the companion's folder)"),
                                 RunFirmware, 420});

} // namespace

} // namespace quendrel::cli
