// firmware KERNEL.bin -- writes new terminal firmware; the flash writer comes
// from the companion's folder.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/maintenance/FirmwareUpdate.h"

#include <QFileInfo>

namespace quendrel::cli {

namespace {

int RunFirmware(CliSession& s, const QStringList& args)
{
    if (args.size() != 1) {
        s.prompts.ShowMessage({0, QStringLiteral("firmware takes one kernel file (*.bin)"), MessageIcon::None});
        return kExitUsage;
    }
    // The file dialog would only offer an existing file: check before anything is sent.
    const QFileInfo kernel(args.front());
    if (!kernel.isFile() || !kernel.isReadable()) {
        s.prompts.ShowMessage({0,
                               QStringLiteral("The kernel file %1 does not exist or cannot be read.").arg(args.front()),
                               MessageIcon::Error});
        return kExitFailed;
    }
    if (const QString error = s.PrepareConnection(); !error.isEmpty()) {
        s.prompts.ShowMessage({0, error, MessageIcon::Error});
        return kExitFailed;
    }
    return OnFirmwareUpdate(s.session, kernel.absoluteFilePath()) == 1 ? kExitOk : kExitFailed;
}

const CommandRegistrar firmware({QStringLiteral("firmware"), QStringLiteral("firmware KERNEL.bin"),
                                 QStringLiteral("write new terminal firmware (the flash writer is taken from\n"
                                                "                                  the companion's folder)"),
                                 RunFirmware, 420});

} // namespace

} // namespace quendrel::cli
