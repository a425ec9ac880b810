#include "cli/ExitStatus.h"

#include "cli/HelpColumns.h"
#include "link/LinkFailures.h"

#include <QRegularExpression>

namespace quendrel::cli {

namespace {

constexpr ExitStatusRow kRows[] = {
    {"0", "success"},
    {"1", "failure of another kind (a file left out, a check that failed)"},
    {"2", "usage error: an unknown command or option, a missing or wrong value"},
    {"3", "no answer: the port could not be opened or the terminal did not answer in time; "
          "worth trying again later"},
    {"4", "the terminal refused: it answered, and said no (a full or unformatted disk, "
          "a missing file, a file in use)"},
    {"5", "local input/output: a PC file or standard output could not be read or written"},
    {"6", "configuration: the profile or the Standby settings need fixing first, or "
          "(daemon) this user may not open the port"},
    {"128+N", "stopped by signal N (130 for SIGINT, 143 for SIGTERM); the temporary file is removed"},
};

// The link's causes that come from the line, not from the terminal's word:
// trying again later may well succeed.
const char* const kLineTrouble[] = {
    "did not send its transfer in time",
    "kept answering \"wait\"",
    "stopped after",
    "did not accept a block",
    "No terminal answered",
    "in use by another program",
};

} // namespace

int ExitStatusOf(FailureKind kind)
{
    switch (kind) {
    case FailureKind::NoAnswer:
        return kExitNoAnswer;
    case FailureKind::Refused:
        return kExitRefused;
    case FailureKind::LocalIo:
        return kExitLocalIo;
    case FailureKind::Configuration:
        return kExitConfig;
    case FailureKind::Other:
        break;
    }
    return kExitFailed;
}

FailureKind KindOfCause(const QString& cause, const QString& device)
{
    if (cause.isEmpty())
        return FailureKind::Other;
    if (cause == NoAnswerCause() || (!device.isEmpty() && cause.startsWith(device + QLatin1Char(':'))))
        return FailureKind::NoAnswer;
    // A speed of the profile that the port cannot take.
    if (cause.startsWith(QLatin1String("The line speed")))
        return FailureKind::Configuration;
    // A PC path with the system's words after it: what the PC could not write
    // (platform::WriteFailureText) or read (the download's source).
    static const QRegularExpression pcFile(QStringLiteral("^/[^:]*: "));
    if (pcFile.match(cause).hasMatch())
        return FailureKind::LocalIo;
    for (const char* words : kLineTrouble) {
        if (cause.contains(QLatin1String(words)))
            return FailureKind::NoAnswer;
    }
    // Everything else the link says is the terminal's answer: a reply code
    // ("reply 5: the terminal's disk is full"), another transfer than the one
    // asked for, a file it will not replace, an announcement refused.
    return FailureKind::Refused;
}

std::span<const ExitStatusRow> ExitStatusTable()
{
    return kRows;
}

QString ExitStatusHelp()
{
    QString text = QStringLiteral("Exit status:\n");
    for (const ExitStatusRow& row : kRows)
        text += HelpEntry(QStringLiteral("  ") + QLatin1String(row.status), QLatin1String(row.meaning), 10);
    return text;
}

} // namespace quendrel::cli
