// get: the Receive command: a terminal data file into a PC folder, appended or
// replacing it, with the receive options of the profile or of the command line.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "cli/commands/StandardStreams.h"
#include "ops/LinkSession.h"
#include "ops/project/DataReceiver.h"
#include "ops/transfer/FileFetch.h"
#include "ops/transfer/TerminalNames.h"

#include <QFile>

#include <optional>

namespace quendrel::cli {

namespace {

struct GetArgs {
    QString file;
    QString dest;
    ReceiveMode mode = ReceiveMode::Append;
    std::optional<int> cr, lf, del;
};

// One on/off pair of options; the last one given wins.
bool TakeSwitch(const QString& a, const char* on, const char* off, std::optional<int>& value)
{
    if (a == QLatin1String(on))
        value = 1;
    else if (a == QLatin1String(off))
        value = 0;
    else
        return false;
    return true;
}

std::optional<QString> ParseGetArgs(QStringList args, bool json, GetArgs& g)
{
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--")) {
            // The end of the options: what follows are the file and the folder.
            positional += args.mid(i + 1);
            break;
        }
        if (a == QLatin1String("--mode")) {
            if (i + 1 >= args.size())
                return QStringLiteral("--mode needs append or overwrite");
            const QString m = args[++i];
            if (m == QLatin1String("append"))
                g.mode = ReceiveMode::Append;
            else if (m == QLatin1String("overwrite"))
                g.mode = ReceiveMode::NewOverwrite;
            else
                return QStringLiteral("--mode is append or overwrite, not \"%1\"").arg(m);
        } else if (TakeSwitch(a, "--cr", "--no-cr", g.cr) || TakeSwitch(a, "--lf", "--no-lf", g.lf) ||
                   TakeSwitch(a, "--delete", "--keep", g.del)) {
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(a);
        } else {
            positional << a;
        }
    }
    if (positional.isEmpty() || positional.size() > 2)
        return QStringLiteral("names one terminal file and at most one PC folder");
    g.file = positional[0];
    if (positional.size() == 2)
        g.dest = positional[1];
    // A pipe keeps nothing: the terminal's file must not be deleted for it.
    if (ops::IsStandardStream(g.dest) && g.del.value_or(0) == 1)
        return QStringLiteral("--delete needs a PC folder to keep the file in, not standard output");
    if (ops::IsStandardStream(g.dest) && json)
        return QStringLiteral("--json and - both write to standard output; name a PC folder");
    return std::nullopt;
}

// The data only, with the receive options' line ends, to standard output: a
// collected file piped on to grep or gzip. Append and delete have no meaning here.
int GetToStandardOutput(CliSession& s, const QString& terminalPath)
{
    if (!ops::ConnectTerminal(s))
        return s.FailureStatus();
    FetchRequest request;
    request.terminalPath = terminalPath;
    request.pcPath = ops::PrivateScratchFile(QStringLiteral("received.out"));
    request.mode = ReceiveMode::NewOverwrite;
    request.lineEnds = ReceiveLineEnds(s.settings);
    s.session.EnterBusy();
    const FetchResult result = FetchTerminalFile(s.session, request);
    s.session.LeaveBusy();
    std::optional<QString> writeError;
    if (result.Ok())
        writeError = ops::MoveFileToStandardOutput(s, request.pcPath);
    else
        QFile::remove(request.pcPath);
    const bool ok = result.Ok() && !writeError;
    if (!ok)
        s.prompts.ShowMessage({0,
                               QStringLiteral("quendrel-cli get: %1 did not reach standard output: %2")
                                   .arg(VisibleText(terminalPath), writeError ? *writeError : result.error),
                               MessageIcon::Error});
    if (ok)
        return kExitOk;
    const bool pcSide = writeError || result.outcome == FetchOutcome::WriteFailed;
    return s.FailureStatus(pcSide ? std::optional(FailureKind::LocalIo) : std::nullopt);
}

int RunGet(CliSession& s, const QStringList& args)
{
    GetArgs g;
    if (const auto error = ParseGetArgs(args, s.options.json, g))
        return ops::UsageError(s, QStringLiteral("get"), *error);
    // Options given here are for this run only: the profile keeps its receive
    // options, as it keeps every other setting a command line names.
    if (g.cr)
        s.settings.addCarriageReturn = *g.cr;
    if (g.lf)
        s.settings.addLineFeed = *g.lf;
    if (g.del)
        s.settings.deleteAfterReceive = *g.del;
    if (ops::IsStandardStream(g.dest))
        return GetToStandardOutput(s, ops::TerminalPathArg(g.file));
    if (!ops::ConnectTerminal(s))
        return s.FailureStatus();
    DataReceiveChoice choice;
    choice.terminalPath = ops::TerminalPathArg(g.file);
    choice.fileName = TerminalFileNamePart(choice.terminalPath);
    // Without a folder the file goes where the profile collects data (SavePath).
    choice.targetFolder = g.dest.isEmpty() ? s.settings.daemon.savePath : g.dest;
    choice.mode = g.mode;
    DataReceiver receiver(s.session);
    const ReceiveOutcome outcome = receiver.OnReceiveDataFile(choice);
    if (s.options.json)
        ops::PrintJsonLine(
            s, QJsonObject{{QStringLiteral("terminalPath"), choice.terminalPath},
                           {QStringLiteral("pcFolder"), choice.targetFolder},
                           {QStringLiteral("mode"),
                            g.mode == ReceiveMode::Append ? QStringLiteral("append") : QStringLiteral("overwrite")},
                           {QStringLiteral("received"), outcome == ReceiveOutcome::Received}});
    switch (outcome) {
    case ReceiveOutcome::Received:
        return kExitOk;
    case ReceiveOutcome::WriteFailed:
        return s.FailureStatus(FailureKind::LocalIo);
    case ReceiveOutcome::Refused:
        // The terminal's name was refused here, before anything was asked.
        return s.FailureStatus(FailureKind::Other);
    case ReceiveOutcome::NotConnected:
        return s.FailureStatus(FailureKind::NoAnswer);
    case ReceiveOutcome::DeleteFailed:
        // The copy is on the PC; the terminal's refusal or silence decides the status.
    case ReceiveOutcome::UploadFailed:
        break;
    }
    return s.FailureStatus();
}

const CommandRegistrar get({QStringLiteral("get"), QStringLiteral("get FILE [DEST] [OPTIONS]"),
                            QStringLiteral("receive a terminal data file (a bare name means C:\\Data\\NAME) into "
                                           "the PC folder DEST (default: the profile's SavePath folder; - is "
                                           "standard output); --mode append|overwrite (default append), "
                                           "--cr|--no-cr, --lf|--no-lf, --delete|--keep (default: the profile's "
                                           "receive options; given options apply to this run only)"),
                            RunGet, 50});

} // namespace

} // namespace quendrel::cli
