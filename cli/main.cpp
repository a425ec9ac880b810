// quendrel-cli: the program's operations for scripts, schedulers and desks
// without a desktop.

#include "base/ProgramIdentity.h"
#include "base/StopRequest.h"
#include "base/StopSignals.h"
#include "cli/BashCompletion.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/CommandWords.h"
#include "cli/ConsolePrompts.h"
#include "cli/HelpColumns.h"
#include "cli/StandardOutput.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>

using namespace quendrel;
using namespace quendrel::cli;

namespace {

// Qt's warnings (a profile value ignored, a profile not written) go to
// standard error as the program's own lines do: under the journal at warning
// priority, so `journalctl -p warning` finds them.
void WarningToStandardError(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    static const bool journal = quendrel::cli::ConsolePrompts::StderrIsJournal();
    const char* priority = type == QtDebugMsg || type == QtInfoMsg ? "<6>" : type == QtWarningMsg ? "<4>" : "<3>";
    std::fprintf(stderr, "%s%s\n", journal ? priority : "", qPrintable(text));
}

// The commands' column of --help; a longer synopsis puts its text on the next line.
constexpr int kCommandColumn = 34;

void PrintHelp(QTextStream& out)
{
    out << "Usage: quendrel-cli [OPTIONS] COMMAND [ARGS]\n"
           "Talks to a hand-held data terminal in its cradle: sends projects and files,\n"
           "fetches collected data, maintains the terminal's disks and the cradle.\n\n"
           "Options:\n"
        << SharedOptionsHelp()
        << "An option's value may also follow an equals sign: --port=/dev/ttyUSB0.\n"
           "\"--\" ends the options; for fetch and get \"-\" is standard output.\n\n"
           "Commands:\n";
    for (const CliCommand& c : CommandRegistry::All())
        out << HelpEntry(QStringLiteral("  ") + c.synopsis, c.summary, kCommandColumn);
    out << "\nMessages and log lines go to standard error, data to standard output.\n"
           "SIGTERM, SIGINT and SIGHUP end a command cleanly (the temporary file removed).\n\n"
        << ExitStatusHelp();
}

void PrintCommandHelp(QTextStream& out, const CliCommand& command)
{
    out << "Usage: quendrel-cli [OPTIONS] " << command.synopsis << '\n'
        << HelpEntry(QString(), command.summary, 2) << "\nTry 'quendrel-cli --help' for the shared options.\n";
}

int Usage(QTextStream& err, const QString& command, const QString& text)
{
    err << UsageErrorText(command, text) << '\n';
    return kExitUsage;
}

// Everything but the check of standard output; every stream on it is gone on return.
int Run()
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliOptions options;
    if (const auto error = ParseCliOptions(QCoreApplication::arguments(), options))
        return Usage(err, QString(), *error);
    if (options.bashCompletion) {
        out << BashCompletionScript(SharedOptions(), CommandRegistry::All());
        return kExitOk;
    }
    if (options.version) {
        out << MainWindowTitle() << '\n';
        return kExitOk;
    }
    if (options.help || options.command.isEmpty()) {
        if (options.help) {
            PrintHelp(out);
            return kExitOk;
        }
        return Usage(err, QString(), QStringLiteral("no command given"));
    }
    const CliCommand* command = CommandRegistry::Find(options.command);
    if (!command)
        return Usage(err, QString(), QStringLiteral("unknown command \"%1\"").arg(options.command));
    if (options.args.mid(0, options.args.indexOf(QStringLiteral("--"))).contains(QStringLiteral("--help"))) {
        PrintCommandHelp(out, *command);
        return kExitOk;
    }
    // An option the command does not name is a mistake, never a file name:
    // "rm --yes FILE" must not try to delete a terminal file "--yes".
    if (const auto unknown = UnknownOption(*command, options.args))
        return Usage(err, command->name, *unknown);
    if (options.json && !command->json)
        return Usage(err, command->name, QStringLiteral("has no JSON form; run it without --json"));
    if (options.allCradles && !command->manyCradles)
        return Usage(err, command->name, QStringLiteral("works on one cradle: name it with --port or --usb"));
    if (options.quiet && options.verbose)
        return Usage(err, command->name, QStringLiteral("--quiet and --verbose exclude each other"));
    int status = kExitFailed;
    {
        CliSession session(options);
        status = command->run(session, options.args);
    }
    if (ProgramStopRequested()) {
        const int signal = ProgramStopSignal();
        err << "quendrel-cli " << command->name << ": stopped by " << StopSignals::SignalName(signal)
            << (status == kExitOk ? "" : "; the exchange under way was ended") << '\n';
        // As a shell reports a program its signal ended. A command that had
        // done its work keeps its success (the daemon, stopped that way on
        // purpose, ends cleanly with 0).
        if (signal > 0 && status != kExitOk)
            status = kExitSignalBase + signal;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(WarningToStandardError);
    // From here on a stop signal ends the command through its normal path, so
    // the temporary file and the private folder always go with the program.
    StopSignals stopSignals;
    // A reader that went away (`| head`) makes writes fail with EPIPE, which
    // the command reports, instead of killing the program mid-transfer with
    // its temporary file left behind.
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication::setApplicationName(QStringLiteral("quendrel-cli"));
    QCoreApplication::setApplicationVersion(VersionText());
    int status = Run();
    if (const auto error = CloseStandardOutput()) {
        std::fprintf(stderr, "quendrel-cli: write error: %s\n", qPrintable(*error));
        if (status == kExitOk || status == kExitFailed)
            status = kExitLocalIo;
    }
    return status;
}
