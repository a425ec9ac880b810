// The shared option table of quendrel-cli: what the parser makes of a command
// line, and that the bash completion written from the same table completes
// what the parser takes.

#include "cli/CliOptions.h"
#include "cli/CommandRegistry.h"
#include "cli/CommandWords.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace quendrel::cli;

namespace {

// Puts the program name in front, since the parser is handed a whole command line: Argv({"-q",
// "rm"}) gives three words, with the options starting at index 1.
QStringList Argv(std::initializer_list<const char*> words)
{
    QStringList argv{QStringLiteral("quendrel-cli")};
    for (const char* w : words)
        argv << QString::fromUtf8(w);
    return argv;
}

// Both spellings go through the same expectations, so the two forms have to fill CliOptions
// identically.
TEST(CliOptions, ValuesComeAfterASpaceOrAnEqualsSign)
{
    for (const QStringList& argv : {Argv({"--port", "/dev/ttyS1", "--baud", "9600", "--profile", "p=1.ini", "status"}),
                                    Argv({"--port=/dev/ttyS1", "--baud=9600", "--profile=p=1.ini", "status"})}) {
        SCOPED_TRACE(argv.join(' ').toStdString());
        CliOptions o;
        // The parser returns an optional error message, so a false result means the line was
        // accepted.
        ASSERT_FALSE(ParseCliOptions(argv, o));
        EXPECT_EQ(o.port, QStringLiteral("/dev/ttyS1"));
        EXPECT_EQ(o.baud, 9600);
        EXPECT_EQ(o.profile, QStringLiteral("p=1.ini")); // only the first "=" separates
        EXPECT_EQ(o.command, QStringLiteral("status"));
    }
}

TEST(CliOptions, AfterTheCommandOnlyAnswersAndOutputSwitchesAreShared)
{
    CliOptions o;
    // The word after --sim-option is taken as its value even though it begins with dashes. The
    // command is then "get", and from there on --port is no longer the shared option.
    ASSERT_FALSE(ParseCliOptions(
        Argv({"--sim-option", "--root=/x", "get", "--port", "A.TXT", "--yes", "--json", "--verbose", "--help"}), o));
    EXPECT_TRUE(o.simulator); // --sim-option implies it
    EXPECT_EQ(o.simulatorArgs, QStringList{QStringLiteral("--root=/x")});
    EXPECT_EQ(o.command, QStringLiteral("get"));
    EXPECT_TRUE(o.port.isEmpty());
    // Of the six words after "get", --yes, --json and --verbose are taken out wherever they stand.
    // The other three stay in their order for the command, --help among them, which is why o.help
    // remains false below.
    EXPECT_EQ(o.args, (QStringList{QStringLiteral("--port"), QStringLiteral("A.TXT"), QStringLiteral("--help")}));
    // The answer has three states: true for --yes, false for --no, and no value when neither was
    // given.
    EXPECT_EQ(o.answerAll, true);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.help);

    // "--" ends the options: a file named like a switch reaches the command as it is.
    CliOptions ended;
    ASSERT_FALSE(ParseCliOptions(Argv({"-q", "rm", "--", "--yes", "-v"}), ended));
    EXPECT_TRUE(ended.quiet);
    EXPECT_FALSE(ended.answerAll.has_value());
    EXPECT_FALSE(ended.verbose);
    // The "--" itself is kept in the arguments, so the command can also tell that what follows is
    // not an option.
    EXPECT_EQ(ended.args, (QStringList{QStringLiteral("--"), QStringLiteral("--yes"), QStringLiteral("-v")}));

    CliOptions n;
    // A line without any command parses without an error as well.
    ASSERT_FALSE(ParseCliOptions(Argv({"-h", "--no", "-V", "--bash-completion"}), n));
    EXPECT_TRUE(n.help && n.version && n.bashCompletion);
    EXPECT_EQ(n.answerAll, false);
}

TEST(CliOptions, UsageErrorsNameTheOption)
{
    struct Case {
        QStringList argv;
        const char* error;
    };
    // Besides unknown names, the rows cover a missing value, an empty one after "=", a value given
    // to a switch, and options that exclude each other. 230400 is a positive number, yet fails on
    // the list of speeds, with a message different from the one for "fast".
    const Case cases[] = {
        {Argv({"--frobnicate", "status"}), "unknown option --frobnicate"},
        {Argv({"--frobnicate=1"}), "unknown option --frobnicate"},
        {Argv({"--port"}), "option --port needs a value"},
        {Argv({"--profile="}), "option --profile needs a value"},
        {Argv({"--json=yes"}), "option --json takes no value"},
        {Argv({"--baud", "fast"}), "--baud needs a positive number, not \"fast\""},
        {Argv({"--baud=-5"}), "--baud needs a positive number, not \"-5\""},
        {Argv({"--baud", "230400"}),
         "--baud 230400 is not a supported line speed; the supported speeds are 4800 9600 19200 38400 57600 115200"},
        {Argv({"--port", "/dev/a", "--usb", "/dev/b"}), "--port and --usb exclude each other"},
        {Argv({"--usb=/dev/b", "--simulator"}), "--simulator excludes --port and --usb"},
    };
    for (const Case& c : cases) {
        CliOptions o;
        const auto error = ParseCliOptions(c.argv, o);
        // Has to be an ASSERT: the next line dereferences the optional, which must not be empty.
        ASSERT_TRUE(error) << c.argv.join(' ').toStdString();
        EXPECT_EQ(error->toStdString(), c.error);
    }
}

TEST(CliOptions, TheHelpListsEveryRowOfTheTable)
{
    const QString help = SharedOptionsHelp();
    // The text is wrapped to the console's width: read it as one run of words.
    const QString words = help.simplified();
    for (const SharedOption& o : SharedOptions()) {
        // The name is looked for in the unsimplified text, because simplified() would collapse the
        // two leading spaces that mark the start of an entry.
        const QString entry = QStringLiteral("  ") + QLatin1String(o.name);
        EXPECT_TRUE(help.contains(entry)) << o.name;
        EXPECT_TRUE(words.contains(QString::fromLatin1(o.help).simplified())) << o.name;
    }
}

// Runs the completion function as bash would for a command line whose last
// word is being typed, and returns the offered words.
QStringList Complete(const QString& script, const QStringList& words)
{
    // The single quotes keep an empty word as an array element, which stands for a cursor after a
    // space. A word must not contain a single quote itself.
    QStringList quoted;
    for (const QString& w : words)
        quoted << QStringLiteral("'%1'").arg(w);
    // COMP_CWORD is the index of the word being typed. The program name holds index 0, so for the
    // three words --baud 9600 da it is 3, which equals words.size().
    const QString run = QStringLiteral("source '%1'; COMP_WORDS=(quendrel-cli %2); COMP_CWORD=%3; _quendrel_cli; "
                                       "printf '%s\\n' \"${COMPREPLY[@]}\"")
                            .arg(script, quoted.join(QLatin1Char(' ')))
                            .arg(words.size());
    QProcess bash;
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), run});
    bash.waitForFinished(10000);
    // With nothing to offer, printf still writes one newline; skipping empty parts turns that into
    // an empty list.
    QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    offered.sort();
    return offered;
}

TEST(BashCompletion, OffersWhatTheParserAndTheCommandsTake)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(QStringLiteral("quendrel-cli"));
    QProcess cli;
    // The script goes to a file because Complete has bash source it by path.
    cli.setStandardOutputFile(script);
    cli.start(QStringLiteral(QUENDREL_CLI_PATH), {QStringLiteral("--bash-completion")});
    ASSERT_TRUE(cli.waitForFinished(10000));
    ASSERT_EQ(cli.exitCode(), 0);

    QStringList everyOption;
    for (const SharedOption& o : SharedOptions())
        everyOption << QLatin1String(o.name);
    // Complete returns its words sorted, so the expected list must be sorted too.
    everyOption.sort();
    EXPECT_EQ(Complete(script, {QStringLiteral("--")}), everyOption);
    EXPECT_EQ(Complete(script, {QStringLiteral("--p")}), (QStringList{"--port", "--profile"}));
    // An option's value is not taken for the command.
    EXPECT_EQ(Complete(script, {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("da")}),
              (QStringList{"daemon", "daemon-setup"}));
    EXPECT_EQ(Complete(script, {QStringLiteral("--baud"), QStringLiteral("11")}), QStringList{"115200"});
    EXPECT_EQ(Complete(script, {QStringLiteral("get"), QStringLiteral("--no-")}), (QStringList{"--no-cr", "--no-lf"}));
    EXPECT_EQ(Complete(script, {QStringLiteral("get"), QStringLiteral("--mode"), QString()}),
              (QStringList{"append", "overwrite"}));
    // The same option offers other words than under get above: the values depend on the command
    // before it.
    EXPECT_EQ(Complete(script, {QStringLiteral("daemon-setup"), QStringLiteral("--mode"), QString()}),
              (QStringList{"fixed", "interval"}));
    // --simulator takes no value, so "format" is already the command here.
    EXPECT_EQ(Complete(script, {QStringLiteral("--simulator"), QStringLiteral("format"), QString()}),
              (QStringList{"C:", "D:"}));
    // --port is missing on purpose: after the command the parser no longer takes it as a shared
    // option.
    EXPECT_EQ(Complete(script, {QStringLiteral("daemon"), QStringLiteral("--")}),
              (QStringList{"--help", "--json", "--no", "--on-collected", "--once", "--quiet", "--trace", "--verbose",
                           "--yes"}));
    EXPECT_TRUE(Complete(script, {QStringLiteral("status"), QString()}).isEmpty());
}

// A command's synopsis is the one table of its options: --help prints it, the
// manual page and the completion are written from it, and the program takes
// exactly what it names. An option it does not name is refused before the
// command does anything (no port is opened); every option it names is taken.
TEST(CommandOptions, ACommandTakesTheOptionsItsSynopsisNamesAndNoOther)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUENDREL_PROFILE"), dir.filePath(QStringLiteral("profile.ini")));
    // Nothing creates this path, so a command that gets past its options finds no port to open.
    const QString noPort = dir.filePath(QStringLiteral("no-such-tty"));
    const auto run = [&](const QStringList& args) {
        QProcess cli;
        cli.setProcessEnvironment(environment);
        // --port has to stand before the command, or it would be passed on as an argument of the
        // command.
        cli.start(QStringLiteral(QUENDREL_CLI_PATH), QStringList{QStringLiteral("--port"), noPort} + args);
        if (!cli.waitForFinished(20000))
            cli.kill();
        // Collects the process after a kill; if it has already ended, this returns at once.
        cli.waitForFinished(5000);
        return std::make_pair(cli.exitCode(), QString::fromUtf8(cli.readAllStandardError()));
    };
    // A value of each kind the synopses show.
    const std::map<QString, QString> sample{{"N", "1"},
                                            {"S", "10"},
                                            {"LEVEL", "201"},
                                            {"DIR", dir.path()},
                                            {"N=HH:MM:SS", "1=10:00:00"},
                                            {"N=PATH", "1=C:\\DATA\\A.TXT"}};
    QStringList shared{QStringLiteral("--help")};
    for (const SharedOption& o : SharedOptions())
        shared << QLatin1String(o.name);

    ASSERT_FALSE(CommandRegistry::All().empty());
    int named = 0;
    for (const CliCommand& c : CommandRegistry::All()) {
        const auto [code, refusal] = run({c.name, QStringLiteral("--no-such-option"), QStringLiteral("X")});
        EXPECT_EQ(code, 2) << c.name.toStdString();
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("quendrel-cli %1: unknown option --no-such-option").arg(c.name)))
            << refusal.toStdString();
        // That text is what a failed port opening prints, so its absence shows that the option was
        // refused first.
        EXPECT_FALSE(refusal.contains(QLatin1String("Connnet Fail"))) << refusal.toStdString();

        const CommandWords words = WordsOf(c);
        for (const QString& option : words.options) {
            if (shared.contains(option))
                continue;
            // Counts per command: an option that two commands name counts twice.
            ++named;
            QStringList args{c.name, option};
            const auto value = std::find_if(words.values.begin(), words.values.end(),
                                            [&](const auto& v) { return v.first == option; });
            if (value != words.values.end()) {
                const QString& placeholder = value->second;
                // For alternatives such as "append|overwrite" the first, "append", is used.
                // Otherwise the placeholder is looked up in the samples, so LEVEL gives 201, and
                // one not listed there gets 1.
                args << (placeholder.contains(QLatin1Char('|')) ? placeholder.section(QLatin1Char('|'), 0, 0)
                         : sample.count(placeholder)            ? sample.at(placeholder)
                                                                : QStringLiteral("1"));
            }
            // The exit code is not checked, since the run may still fail for want of a port or an
            // operand. Only the complaint about an unknown option counts.
            const auto [taken, said] = run(args);
            EXPECT_FALSE(said.contains(QLatin1String("unknown option")))
                << args.join(' ').toStdString() << ": " << said.toStdString();
        }
    }
    // get, ls, daemon, daemon-setup and the DFU commands have options of their own.
    EXPECT_GE(named, 15);
}

} // namespace
