// status: the terminal's firmware version and the space on its disks.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/project/TerminalStatus.h"

#include <QJsonObject>

namespace quendrel::cli {

namespace {

QJsonObject DiskJson(const DiskSpace& d)
{
    QJsonObject o{{QStringLiteral("formatted"), d.formatted}};
    if (d.formatted) {
        o.insert(QStringLiteral("total"), d.total);
        o.insert(QStringLiteral("used"), d.used);
        o.insert(QStringLiteral("free"), d.free);
        o.insert(QStringLiteral("plausible"), d.plausible);
    }
    return o;
}

// Numbers no disk can have are shown as reported, flagged as such.
QString Flag(bool plausible)
{
    return plausible ? QString() : QLatin1Char(' ') + ImplausibleNote();
}

void PrintDisk(QTextStream& out, const char* name, const DiskSpace& d)
{
    const QString unit = (d.formatted ? QStringLiteral(" bytes") : QString()) + Flag(d.plausible);
    out << name << '\n'
        << "  Total Space: " << d.TotalText() << unit << '\n'
        << "  Used Space:  " << d.UsedText() << unit << '\n'
        << "  Free Space:  " << d.FreeText() << unit << '\n';
}

int RunStatus(CliSession& s, const QStringList& args)
{
    if (!ops::Operands(args).isEmpty())
        return ops::UsageError(s, QStringLiteral("status"), QStringLiteral("takes no arguments"));
    if (!ops::ConnectTerminal(s))
        return s.FailureStatus();
    const auto values = OnTerminalStatus(s.session);
    if (!values)
        return s.FailureStatus();
    if (s.options.json) {
        const QJsonObject o{{QStringLiteral("firmwareLevel"), values->firmwareLevel},
                            {QStringLiteral("firmwareVersion"), values->versionText},
                            {QStringLiteral("firmwarePlausible"), values->firmwarePlausible},
                            {QStringLiteral("diskC"), DiskJson(values->diskC)},
                            {QStringLiteral("diskD"), DiskJson(values->diskD)}};
        ops::PrintJson(s, o);
    } else {
        s.out << "Firmware Ver.: " << values->versionText << Flag(values->firmwarePlausible) << '\n';
        PrintDisk(s.out, "Disc C:", values->diskC);
        PrintDisk(s.out, "Disc D:", values->diskD);
    }
    return kExitOk;
}

// RunStatus is local to this file, so the pointer passed here is how command->run in main reaches
// it.
const CommandRegistrar status({QStringLiteral("status"), QStringLiteral("status"),
                               QStringLiteral("firmware version and disk space"), RunStatus, 10});

} // namespace

} // namespace quendrel::cli
