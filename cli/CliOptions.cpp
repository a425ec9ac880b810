/*
 * Turns the command line into a CliOptions and builds the option block of the help text, both from
 * the one table kOptions. ParseCliOptions walks the words from left to right: Find looks a name
 * up, then ApplySwitch or ApplyValue stores the result, and other words become the command or its
 * arguments. Once the command is known, the rows marked afterCommand are the only options still
 * read here. Conflicts between options are checked after the walk, so they are found whichever
 * came first. Errors come back as text, and an empty optional means success.
 */
#include "cli/CliOptions.h"

#include "cli/HelpColumns.h"
#include "link/LineSpeeds.h"

namespace quendrel::cli {

namespace {

// The parser decides by valueName whether a row takes a value; the OptionValue beside it plays no
// part in parsing. A new row also needs its case in ApplySwitch or ApplyValue, since their default
// branches accept an unhandled id without storing anything. Rows appear in the help in this order.
constexpr SharedOption kOptions[] = {
    {OptionId::Port, "--port", nullptr, "DEVICE", OptionValue::Device, false,
     "serial connection on DEVICE (a tty or a pseudo-terminal); send and put take several"},
    {OptionId::AllCradles, "--all-cradles", nullptr, nullptr, OptionValue::None, false,
     "send and put: to every USB cradle present, all at once"},
    {OptionId::Usb, "--usb", nullptr, "DEVICE", OptionValue::Device, false,
     "USB connection through that USB-serial device"},
    {OptionId::Baud, "--baud", nullptr, "N", OptionValue::Number, false, "line speed for this run"},
    {OptionId::Simulator, "--simulator", nullptr, nullptr, OptionValue::None, false,
     "start the simulated terminal in-process and connect to it"},
    {OptionId::SimOption, "--sim-option", nullptr, "ARG", OptionValue::Text, false,
     "pass ARG to the in-process simulated terminal (repeatable;\n"
     "see quendrel-sim --help), implies --simulator"},
    {OptionId::Profile, "--profile", nullptr, "FILE", OptionValue::File, false,
     "settings file instead of the per-user profile\n"
     "(also: environment variable QUENDREL_PROFILE)"},
    {OptionId::Companion, "--companion", nullptr, "DIR", OptionValue::Folder, false,
     "the companion program's folder for this run"},
    {OptionId::Yes, "--yes", nullptr, nullptr, OptionValue::None, true,
     "answer every question OK/Yes; without --yes or --no questions\n"
     "are asked on the terminal, and count as No when standard input\n"
     "is not a terminal"},
    {OptionId::No, "--no", nullptr, nullptr, OptionValue::None, true, "answer every question Cancel/No"},
    {OptionId::Json, "--json", nullptr, nullptr, OptionValue::None, true,
     "what the command reports as JSON on standard output (docs/CLI.md)"},
    {OptionId::Quiet, "--quiet", "-q", nullptr, OptionValue::None, true,
     "no progress and no information; warnings and errors only"},
    {OptionId::Verbose, "--verbose", "-v", nullptr, OptionValue::None, true,
     "say more: the port's state and every status text"},
    {OptionId::Trace, "--trace", nullptr, nullptr, OptionValue::None, true,
     "every packet in hex with time stamps on standard error"},
    {OptionId::Help, "--help", "-h", nullptr, OptionValue::None, false,
     "show this help and exit (COMMAND --help: that command's)"},
    {OptionId::Version, "--version", "-V", nullptr, OptionValue::None, false,
     "print the program's name and version and exit"},
    {OptionId::BashCompletion, "--bash-completion", nullptr, nullptr, OptionValue::None, false,
     "print the bash completion script of these options and commands"},
};

// The help text's second column starts here.
constexpr int kHelpColumn = 24;

// The match is exact and case-sensitive, on the long or the short name. Testing shortName for null
// keeps an empty word from matching a row that has no short name. The result points into the
// static table, so it stays valid.
const SharedOption* Find(const QString& name)
{
    for (const SharedOption& o : kOptions) {
        if (name == QLatin1String(o.name) || (o.shortName && name == QLatin1String(o.shortName)))
            return &o;
    }
    return nullptr;
}

// Sets what a switch stands for; the answers and output switches are the ones
// that may also come after the command.
void ApplySwitch(OptionId id, CliOptions& out)
{
    switch (id) {
    case OptionId::Simulator:
        out.simulator = true;
        break;
    case OptionId::AllCradles:
        out.allCradles = true;
        break;
    // --yes and --no write the same optional, so the later one on the command line wins, and it
    // stays unset when neither is given.
    case OptionId::Yes:
        out.answerAll = true;
        break;
    case OptionId::No:
        out.answerAll = false;
        break;
    case OptionId::Json:
        out.json = true;
        break;
    case OptionId::Quiet:
        out.quiet = true;
        break;
    case OptionId::Verbose:
        out.verbose = true;
        break;
    case OptionId::Trace:
        out.trace = true;
        break;
    case OptionId::Help:
        out.help = true;
        break;
    case OptionId::Version:
        out.version = true;
        break;
    case OptionId::BashCompletion:
        out.bashCompletion = true;
        break;
    default:
        break;
    }
}

// Returns the error text for a bad value, or nothing once it is stored. The caller has already
// refused empty values.
std::optional<QString> ApplyValue(const SharedOption& o, const QString& value, CliOptions& out)
{
    switch (o.id) {
    case OptionId::Port:
        // One cradle's commands take the last one, as they always did.
        out.port = value;
        // Repeats are dropped from the list but still set port: "--port a --port b --port a"
        // leaves port at a and ports as a, b.
        if (!out.ports.contains(value))
            out.ports << value;
        break;
    case OptionId::Usb:
        out.usb = value;
        break;
    case OptionId::Baud: {
        bool ok = false;
        const int b = value.toInt(&ok);
        // Text that is no number fails through ok. Refusing zero and negatives here also keeps the
        // cast below from wrapping, as -5 would become a huge unsigned speed.
        if (!ok || b <= 0)
            return QStringLiteral("--baud needs a positive number, not \"%1\"").arg(value);
        // The line would open at no other speed, and the engines' deadlines
        // have no time unit for one.
        if (!FindLineSpeed(static_cast<std::uint32_t>(b)))
            return QStringLiteral("--baud %1 is not a supported line speed; the supported speeds are %2")
                .arg(value, LineSpeedTexts().join(QLatin1Char(' ')));
        out.baud = b;
        break;
    }
    case OptionId::SimOption:
        out.simulatorArgs << value;
        // Because this turns the simulator on, --sim-option alone is enough to conflict with
        // --port, --usb or --all-cradles in the final checks.
        out.simulator = true;
        break;
    case OptionId::Profile:
        out.profile = value;
        break;
    case OptionId::Companion:
        out.companion = value;
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

std::span<const SharedOption> SharedOptions()
{
    return kOptions;
}

QString SharedOptionsHelp()
{
    QString text;
    for (const SharedOption& o : kOptions) {
        QString head = QStringLiteral("  ") + QLatin1String(o.name);
        if (o.shortName)
            head += QStringLiteral(", ") + QLatin1String(o.shortName);
        if (o.valueName)
            head += QLatin1Char(' ') + QLatin1String(o.valueName);
        // The line breaks in the table's texts become spaces, so HelpEntry receives each
        // description as one running text.
        text += HelpEntry(head, QString::fromLatin1(o.help).replace(QLatin1Char('\n'), QLatin1Char(' ')), kHelpColumn);
    }
    return text;
}

// Expects the program's name in argv[0] and skips it. Parsing stops at the first error, and out
// then keeps whatever was set before it.
std::optional<QString> ParseCliOptions(const QStringList& argv, CliOptions& out)
{
    for (int i = 1; i < argv.size(); ++i) {
        const QString& a = argv[i];
        // Worked out afresh for each word, since the word before may have been the command.
        const bool afterCommand = !out.command.isEmpty();
        if (a == QLatin1String("--")) {
            // The end of the options: after the command, the rest is the
            // command's as it stands; before it, the next word is the command.
            if (!afterCommand) {
                // Stepping past "--" lets the command itself begin with a dash. With nothing
                // behind it, the command stays empty.
                if (++i >= argv.size())
                    break;
                out.command = argv[i];
                continue;
            }
            // The "--" itself is passed on too: "send -- -x" gives the arguments "--" and "-x", so
            // the command can tell where its own options end.
            out.args += argv.mid(i);
            break;
        }
        // "--name=VALUE" is "--name VALUE"; the value may hold "=" itself.
        const qsizetype eq = a.startsWith(QLatin1String("--")) ? a.indexOf(QLatin1Char('=')) : -1;
        // For "--baud=9600" eq is 6, so the name is "--baud" and the value starts at 7. Words with
        // a single dash are not split, so "-q=1" is looked up whole and not found.
        const QString name = eq > 0 ? a.left(eq) : a;
        const SharedOption* o = Find(name);
        // So "--port" after the command goes to the command untouched, with any "=VALUE" still
        // attached, while "--yes" there is handled below like one before it.
        if (afterCommand && (!o || !o->afterCommand)) {
            // Everything else after the command is the command's own.
            out.args << a;
            continue;
        }
        if (!o) {
            // A lone "-" is no option and is taken as the command.
            if (a.startsWith(QLatin1String("--")) || (a.size() > 1 && a.startsWith(QLatin1Char('-'))))
                return QStringLiteral("unknown option %1").arg(name);
            out.command = a;
            continue;
        }
        if (!o->valueName) {
            if (eq > 0)
                return QStringLiteral("option %1 takes no value").arg(name);
            ApplySwitch(o->id, out);
            continue;
        }
        QString value;
        if (eq > 0) {
            value = a.mid(eq + 1);
        } else {
            if (i + 1 >= argv.size())
                return QStringLiteral("option %1 needs a value").arg(name);
            // Advancing i consumes the value, so the loop does not read it again as an option or
            // the command.
            value = argv[++i];
        }
        // An empty device, file or folder would silently mean "the default".
        if (value.isEmpty())
            return QStringLiteral("option %1 needs a value").arg(name);
        if (auto error = ApplyValue(*o, value, out))
            return error;
    }
    if (out.allCradles && (!out.port.isEmpty() || !out.usb.isEmpty() || out.simulator))
        return QStringLiteral("--all-cradles excludes --port, --usb and --simulator");
    if (!out.port.isEmpty() && !out.usb.isEmpty())
        return QStringLiteral("--port and --usb exclude each other");
    if (out.simulator && (!out.port.isEmpty() || !out.usb.isEmpty()))
        return QStringLiteral("--simulator excludes --port and --usb");
    return std::nullopt;
}

} // namespace quendrel::cli
