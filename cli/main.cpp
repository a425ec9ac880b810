// quendrel-cli: the program's operations for scripts, schedulers and desks
// without a desktop.

#include "base/ProgramIdentity.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace quendrel;
using namespace quendrel::cli;

namespace {

void PrintHelp(QTextStream& out)
{
    out << "Usage: quendrel-cli [OPTIONS] COMMAND [ARGS]\n"
           "Talks to a hand-held data terminal in its cradle: sends projects and files,\n"
           "fetches collected data, maintains the terminal's disks and the cradle.\n\n"
           "Options:\n"
           "  --port DEVICE       serial connection on DEVICE (a tty or a pseudo-terminal)\n"
           "  --usb DEVICE        USB connection through that USB-serial device\n"
           "  --baud N            line speed for this run\n"
           "  --simulator         start the simulated terminal in-process and connect to it\n"
           "  --sim-option ARG    pass ARG to the in-process simulated terminal (repeatable;\n"
           "                      see quendrel-sim --help), implies --simulator\n"
           "  --profile FILE      settings file instead of the per-user profile\n"
           "                      (also: environment variable QUENDREL_PROFILE)\n"
           "  --companion DIR     the companion program's folder for this run\n"
           "  --yes | --no        answer every question OK/Yes or Cancel/No; without them\n"
           "                      questions are asked on the terminal, and count as No when\n"
           "                      standard input is not a terminal\n"
           "  --json              machine-readable output of status and ls\n"
           "  --verbose           packet trace on standard error\n"
           "  --help, --version\n\n"
           "Commands:\n";
    for (const CliCommand& c : CommandRegistry::All()) {
        out << "  " << c.synopsis.leftJustified(32) << c.summary << '\n';
    }
    out << "\nMessages and log lines go to standard error, data to standard output.\n"
           "Exit status: 0 success, 1 failure, 2 usage error.\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quendrel-cli"));
    QCoreApplication::setApplicationVersion(VersionText());
    QTextStream out(stdout);
    QTextStream err(stderr);

    CliOptions options;
    if (const auto error = ParseCliOptions(QCoreApplication::arguments(), options)) {
        err << "quendrel-cli: " << *error << "\nTry 'quendrel-cli --help'.\n";
        return kExitUsage;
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
    CliSession session(options);
    return command->run(session, options.args);
}
