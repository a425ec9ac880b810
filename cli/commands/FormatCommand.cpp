// format C:|D: -- formats one of the terminal's disks once the user agreed.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/maintenance/DiskMaintenance.h"

namespace quendrel::cli {

namespace {

// "C:", "c:", "C", "C:\" all name disk C:.
QChar DiskLetter(const QString& arg)
{
    QString a = arg.trimmed().toUpper();
    // The backslash goes first because it stands last: "c:\" becomes "C:\", then "C:", then "C".
    // In the other order the colon would stay and the disk would be refused.
    if (a.endsWith(QLatin1Char('\\')))
        a.chop(1);
    if (a.endsWith(QLatin1Char(':')))
        a.chop(1);
    // A null QChar stands for anything else, such as "E:" or an empty argument.
    return a == QLatin1String("C") || a == QLatin1String("D") ? a.front() : QChar();
}

int RunFormat(CliSession& s, const QStringList& args)
{
    const QStringList operands = ops::Operands(args);
    const QChar disk = operands.size() == 1 ? DiskLetter(operands.front()) : QChar();
    if (disk.isNull())
        return ops::UsageError(s, QStringLiteral("format"), QStringLiteral("takes one disk: C: or D:"));
    if (!ops::PrepareTerminal(s))
        return kExitFailed;
    DiskMaintenance maintenance(s.session);
    const int done = disk == QLatin1Char('C') ? maintenance.OnFormatDiskC() : maintenance.OnFormatDiskD();
    if (s.options.json)
        ops::PrintJson(s, QJsonObject{{QStringLiteral("disk"), QString(disk) + QLatin1Char(':')},
                                      {QStringLiteral("formatted"), done != 0}});
    return done ? kExitOk : s.FailureStatus();
}

const CommandRegistrar format({QStringLiteral("format"), QStringLiteral("format C:|D:"),
                               QStringLiteral("format a terminal disk (asks first unless --yes or --no)"), RunFormat,
                               400});

} // namespace

} // namespace quendrel::cli
