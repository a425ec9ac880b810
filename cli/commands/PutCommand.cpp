// put: PC files into a terminal folder, one log line each; "-" sends what
// standard input holds under the name --name gives it.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/CradleFanOut.h"
#include "cli/commands/OpsCommon.h"
#include "cli/commands/StandardStreams.h"
#include "link/TransferLimits.h"
#include "ops/remote/TerminalFileOps.h"
#include "ops/transfer/FileSend.h"
#include "ops/transfer/TerminalNames.h"

#include <QFile>
#include <QFileInfo>

namespace quendrel::cli {

namespace {

struct PutArgs {
    QStringList files;
    QString folder;
    QString name;      // --name: the terminal name of what standard input holds
    QStringList named; // the files as the command line names them ("-" for standard input)
};

std::optional<QString> ParsePutArgs(const QStringList& args, PutArgs& p)
{
    QStringList operands;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--")) {
            operands += args.mid(i + 1);
            break;
        }
        if (args[i] == QLatin1String("--name") || args[i].startsWith(QLatin1String("--name="))) {
            const bool joined = args[i].contains(QLatin1Char('='));
            if (!joined && i + 1 >= args.size())
                return QStringLiteral("--name needs the terminal file name");
            p.name = joined ? args[i].section(QLatin1Char('='), 1) : args[++i];
            continue;
        }
        operands << args[i];
    }
    if (operands.size() < 2)
        return QStringLiteral("names PC files and a terminal folder");
    p.folder = operands.takeLast();
    p.files = p.named = operands;
    const qsizetype fromStdin = p.files.count(QStringLiteral("-"));
    if (fromStdin > 1)
        return QStringLiteral("standard input (-) can be sent once");
    if (fromStdin == 1 && p.name.isEmpty())
        return QStringLiteral("- (standard input) needs --name NAME, the file's name on the terminal");
    if (fromStdin == 0 && !p.name.isEmpty())
        return QStringLiteral("--name names what standard input (-) holds; no - is given");
    // The name becomes a PC file in the private folder and a terminal file in
    // the folder: one plain name, nothing that leaves either.
    if (!p.name.isEmpty() && !UnsafeNameReason(p.name).isEmpty())
        return QStringLiteral("--name takes a plain file name such as DATA.TXT: %1").arg(UnsafeNameReason(p.name));
    return std::nullopt;
}

// The same files to every cradle at once; each cradle's result in the table.
int PutToEveryCradle(CliSession& s, const PutArgs& p)
{
    const QStringList ports = CradlePorts(s.options);
    if (ports.isEmpty()) {
        s.prompts.ShowMessage({0, QStringLiteral("quendrel-cli put: no USB cradle is plugged in"), MessageIcon::Error});
        return kExitNoAnswer;
    }
    const auto results = RunOnEveryCradle(s, ports, [&p](LinkSession& session, const AppSettings& settings) {
        CradleOutcome o;
        if (!session.ConnectLink(0)) {
            o.outcome = QStringLiteral("not-connected");
            o.status = FailureStatusOf(session, settings);
            return o;
        }
        TerminalFileOps fileOps(session);
        session.EnterBusy();
        int lastStatus = kExitOk;
        for (const QString& file : p.files) {
            if (fileOps.SendFileToTerminal(file, p.folder) == 1) {
                ++o.filesSent;
            } else {
                ++o.filesSkipped;
                lastStatus = FailureStatusOf(session, settings);
            }
        }
        session.LeaveBusy();
        o.outcome = o.filesSkipped == 0 ? QStringLiteral("complete") : QStringLiteral("failed");
        o.status = lastStatus;
        return o;
    });
    return ReportCradles(s, results);
}

int RunPut(CliSession& s, const QStringList& args)
{
    PutArgs p;
    if (const auto error = ParsePutArgs(args, p))
        return ops::UsageError(s, QStringLiteral("put"), *error);
    // Standard input is read before the terminal is asked anything: a pipe
    // that fails leaves the terminal as it was.
    for (QString& file : p.files) {
        if (!ops::IsStandardStream(file))
            continue;
        file = ops::PrivateScratchFile(p.name);
        if (const auto error = ops::StandardInputToFile(file, kMaxTerminalFileBytes)) {
            QFile::remove(file);
            s.prompts.ShowMessage({0, QStringLiteral("quendrel-cli put: %1").arg(*error), MessageIcon::Error});
            return s.FailureStatus(FailureKind::LocalIo);
        }
    }
    if (ServesManyCradles(s.options))
        return PutToEveryCradle(s, p);
    // Files the link cannot carry are refused one by one without a word to
    // the terminal; when no file is left to send, the terminal is not even asked.
    TerminalFileOps fileOps(s.session);
    bool anySendable = false;
    for (const QString& file : p.files)
        anySendable = anySendable ||
                      UnsendableFileCause(file, p.folder + QLatin1Char('\\') + QFileInfo(file).fileName()).isEmpty();
    if (anySendable && !ops::ConnectTerminal(s))
        return s.FailureStatus();
    s.session.EnterBusy();
    bool allSent = true;
    for (qsizetype i = 0; i < p.files.size(); ++i) {
        const int result = fileOps.SendFileToTerminal(p.files[i], p.folder);
        allSent = result == 1 && allSent;
        if (s.options.json) {
            ops::PrintJsonLine(s, QJsonObject{{QStringLiteral("pcPath"), p.named[i]},
                                              {QStringLiteral("terminalFolder"), p.folder},
                                              {QStringLiteral("result"), result},
                                              {QStringLiteral("sent"), result == 1}});
        }
    }
    s.session.LeaveBusy();
    if (allSent)
        return kExitOk;
    // Refused before a word went to the terminal: the files, not the link.
    return anySendable ? s.FailureStatus() : s.FailureStatus(FailureKind::Other);
}

const CommandRegistrar put({QStringLiteral("put"), QStringLiteral("put PCFILE... FOLDER [--name NAME]"),
                            QStringLiteral("copy PC files into a terminal folder; PCFILE - sends standard input "
                                           "as the file NAME"),
                            RunPut, 40, true, true});

} // namespace

} // namespace quendrel::cli
