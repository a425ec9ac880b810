// format C:|D: -- formats one of the terminal's disks after the question 61247.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/maintenance/DiskMaintenance.h"

namespace quendrel::cli {

namespace {

// "C:", "c:", "C", "C:\" all name disk C:.
QChar DiskLetter(const QString& arg)
{
    QString a = arg.trimmed().toUpper();
    if (a.endsWith(QLatin1Char('\\')))
        a.chop(1);
    if (a.endsWith(QLatin1Char(':')))
        a.chop(1);
    return a == QLatin1String("C") || a == QLatin1String("D") ? a.front() : QChar();
}

int RunFormat(CliSession& s, const QStringList& args)
{
    const QChar disk = args.size() == 1 ? DiskLetter(args.front()) : QChar();
    if (disk.isNull()) {
        s.prompts.ShowMessage({0, QStringLiteral("format takes one disk: C: or D:"), MessageIcon::None});
        return kExitUsage;
    }
    if (const QString error = s.PrepareConnection(); !error.isEmpty()) {
        s.prompts.ShowMessage({0, error, MessageIcon::Error});
        return kExitFailed;
    }
    DiskMaintenance maintenance(s.session);
    const int done = disk == QLatin1Char('C') ? maintenance.OnFormatDiskC() : maintenance.OnFormatDiskD();
    return done ? kExitOk : kExitFailed;
}

const CommandRegistrar format({QStringLiteral("format"), QStringLiteral("format C:|D:"),
                               QStringLiteral("format a terminal disk (asks 61247 unless --yes/--no)"), RunFormat,
                               400});

} // namespace

} // namespace quendrel::cli
