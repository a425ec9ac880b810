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

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace quendrel;
using namespace quendrel::cli;

namespace {

// The commands' column of --help; a longer synopsis puts its text on the next line.
constexpr int kCommandColumn = 34;

void PrintHelp(QTextStream& out)
{
    out << "Usage: quendrel-cli [OPTIONS] COMMAND [ARGS]\n"
           "Talks to a hand-held data terminal in its cradle: sends projects and files,\n"
           "fetches collected data, maintains the terminal's disks and the cradle.\n\n"
           "Options:\n"
        << SharedOptionsHelp()
        << "An option's value may also follow an equals sign: --port=/dev/ttyUSB0.\n\n"
           "Commands:\n";
    for (const CliCommand& c : CommandRegistry::All()) {
        QString head = QStringLiteral("  ") + c.synopsis;
        if (head.size() >= kCommandColumn)
            head += QLatin1Char('\n') + QString(kCommandColumn, QLatin1Char(' '));
        out << head.leftJustified(kCommandColumn) << c.summary << '\n';
    }
    out << "\nMessages and log lines go to standard error, data to standard output.\n"
           "Exit status: 0 success, 1 failure, 2 usage error. SIGTERM, SIGINT and SIGHUP end\n"
           "a command cleanly (the temporary file removed) with status 1.\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // From here on a stop signal ends the command through its normal path, so
    // the temporary file and the private folder always go with the program.
    StopSignals stopSignals;
    QCoreApplication::setApplicationName(QStringLiteral("quendrel-cli"));
    QCoreApplication::setApplicationVersion(VersionText());
    QTextStream out(stdout);
    QTextStream err(stderr);

    CliOptions options;
    if (const auto error = ParseCliOptions(QCoreApplication::arguments(), options)) {
        err << "quendrel-cli: " << *error << "\nTry 'quendrel-cli --help'.\n";
        return kExitUsage;
    }
    if (options.bashCompletion) {
        out << BashCompletionScript(SharedOptions(), CommandRegistry::All());
        return kExitOk;
    }
    if (options.version) {
        out << MainWindowTitle() << '\n';
        return kExitOk;
    }
    if (options.help || options.command.isEmpty()) {
        PrintHelp(options.help ? out : err);
        return options.help ? kExitOk : kExitUsage;
    }
    const CliCommand* command = CommandRegistry::Find(options.command);
    if (!command) {
        err << "quendrel-cli: unknown command \"" << options.command << "\"\nTry 'quendrel-cli --help'.\n";
        return kExitUsage;
    }
    if (options.args.contains(QStringLiteral("--help"))) {
        out << "Usage: quendrel-cli [OPTIONS] " << command->synopsis << "\n  " << command->summary << '\n';
        return kExitOk;
    }
    // An option the command does not name is a mistake, never a file name:
    // "rm --yes FILE" must not try to delete a terminal file "--yes".
    if (const auto unknown = UnknownOption(*command, options.args)) {
        err << "quendrel-cli " << command->name << ": " << *unknown << "\nUsage: quendrel-cli [OPTIONS] "
            << command->synopsis << '\n';
        return kExitUsage;
    }
    int status = kExitFailed;
    {
        CliSession session(options);
        status = command->run(session, options.args);
    }
    if (ProgramStopRequested()) {
        err << "quendrel-cli " << command->name << ": stopped by " << StopSignals::SignalName(ProgramStopSignal())
            << (status == kExitOk ? "" : "; the exchange under way was ended") << '\n';
    }
    return status;
}
