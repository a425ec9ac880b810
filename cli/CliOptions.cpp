/*
 * Turns argv into CliOptions in one pass from left to right and hands back the first usage error
 * as text. The first argument that is neither a known option nor starts with "--" becomes the
 * command. From then on everything but four shared switches is collected in args for that command.
 * Options that exclude each other are compared after the pass, so the order they were typed in
 * does not matter.
 */
#include "cli/CliOptions.h"

namespace quendrel::cli {

std::optional<QString> ParseCliOptions(const QStringList& argv, CliOptions& out)
{
    // argv[0] is the program name, so the scan starts at 1.
    for (int i = 1; i < argv.size(); ++i) {
        const QString& a = argv[i];
        // Takes the argument after the option as its value and moves i past it, so that the loop
        // does not read the value again as an option or as the command.
        auto value = [&](QString& into) -> std::optional<QString> {
            if (i + 1 >= argv.size())
                return QStringLiteral("option %1 needs a value").arg(a);
            into = argv[++i];
            return std::nullopt;
        };
        std::optional<QString> err;
        if (!out.command.isEmpty()) {
            // Options after the command belong to it, except the shared answers
            // and output switches, which read naturally anywhere.
            if (a == QLatin1String("--yes"))
                out.answerAll = true;
            else if (a == QLatin1String("--no"))
                out.answerAll = false;
            else if (a == QLatin1String("--json"))
                out.json = true;
            else if (a == QLatin1String("--verbose"))
                out.verbose = true;
            else
                out.args << a;
            // Nothing is rejected once the command is known: an option such as --once lands in
            // args, and the command decides whether it is valid.
            continue;
        }
        if (a == QLatin1String("--port"))
            err = value(out.port);
        else if (a == QLatin1String("--usb"))
            err = value(out.usb);
        else if (a == QLatin1String("--baud")) {
            QString v;
            err = value(v);
            bool ok = false;
            const int b = v.toInt(&ok);
            // A missing value leaves v empty, which fails toInt as well; testing err first keeps
            // the "needs a value" text. "0" and "-5" do parse and are refused by b <= 0.
            if (!err && (!ok || b <= 0))
                err = QStringLiteral("--baud needs a positive number, not \"%1\"").arg(v);
            out.baud = b;
        } else if (a == QLatin1String("--simulator"))
            out.simulator = true;
        else if (a == QLatin1String("--sim-option")) {
            QString v;
            err = value(v);
            out.simulatorArgs << v;
            // Giving a simulator argument is enough to select the simulator; --simulator need not
            // be added.
            out.simulator = true;
        } else if (a == QLatin1String("--profile"))
            err = value(out.profile);
        else if (a == QLatin1String("--companion"))
            err = value(out.companion);
        else if (a == QLatin1String("--yes"))
            out.answerAll = true;
        else if (a == QLatin1String("--no"))
            out.answerAll = false;
        else if (a == QLatin1String("--json"))
            out.json = true;
        else if (a == QLatin1String("--verbose"))
            out.verbose = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            out.help = true;
        else if (a == QLatin1String("--version"))
            out.version = true;
        else if (a.startsWith(QLatin1String("--")))
            err = QStringLiteral("unknown option %1").arg(a);
        else
            out.command = a;
        if (err)
            return err;
    }
    if (!out.port.isEmpty() && !out.usb.isEmpty())
        return QStringLiteral("--port and --usb exclude each other");
    if (out.simulator && (!out.port.isEmpty() || !out.usb.isEmpty()))
        return QStringLiteral("--simulator excludes --port and --usb");
    return std::nullopt;
}

} // namespace quendrel::cli
