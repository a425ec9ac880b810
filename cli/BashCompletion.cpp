#include "cli/BashCompletion.h"

#include "cli/CliOptions.h"
#include "cli/CommandRegistry.h"
#include "cli/CommandWords.h"
#include "link/LineSpeeds.h"

#include <QRegularExpression>

namespace quendrel::cli {

namespace {

// The words a bash "case" pattern may hold as they are: option names, command
// names and the choices above never need quoting, and anything else is left out
// rather than quoted, so no text of the table can change what the script runs.
bool PlainWord(const QString& word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9:._/-]+$"));
    return plain.match(word).hasMatch();
}

QString Words(const QStringList& words)
{
    QStringList plain;
    for (const QString& w : words) {
        if (PlainWord(w))
            plain << w;
    }
    return plain.join(QLatin1Char(' '));
}

QString ValueCompletion(OptionValue value)
{
    switch (value) {
    case OptionValue::Device:
        return QStringLiteral("mapfile -t COMPREPLY < <(compgen -f -- \"${cur:-/dev/tty}\")");
    case OptionValue::Number:
        return QStringLiteral("mapfile -t COMPREPLY < <(compgen -W \"%1\" -- \"$cur\")")
            .arg(LineSpeedTexts().join(QLatin1Char(' ')));
    case OptionValue::File:
        return QStringLiteral("mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")");
    case OptionValue::Folder:
        return QStringLiteral("mapfile -t COMPREPLY < <(compgen -d -- \"$cur\")");
    default:
        return QStringLiteral("COMPREPLY=()");
    }
}

// The "case" of the word before the cursor: a shared option that takes a value.
QString ValueCases(std::span<const SharedOption> options)
{
    QString text;
    for (const SharedOption& o : options) {
        if (o.valueName)
            text += QStringLiteral("        %1) %2; return ;;\n").arg(QLatin1String(o.name), ValueCompletion(o.value));
    }
    return text;
}

// The "case" of the command and the word before the cursor: a command's option
// with listed words ("get --mode" offers append and overwrite).
QString CommandValueCases(const std::vector<CliCommand>& commands)
{
    QString text;
    for (const CliCommand& c : commands) {
        for (const auto& [option, words] : WordsOf(c).choices) {
            if (!option.isEmpty() && PlainWord(c.name) && PlainWord(option))
                text +=
                    QStringLiteral("    '%1 %2') mapfile -t COMPREPLY < <(compgen -W \"%3\" -- \"$cur\"); return ;;\n")
                        .arg(c.name, option, Words(words));
        }
    }
    return text;
}

// The "case" of the command: its options after a dash, else its argument
// (listed words where the synopsis has them, else a PC file name).
QString CommandCases(std::span<const SharedOption> options, const std::vector<CliCommand>& commands)
{
    QStringList anywhere{QStringLiteral("--help")};
    for (const SharedOption& o : options) {
        if (o.afterCommand)
            anywhere << QLatin1String(o.name);
    }
    QString text;
    for (const CliCommand& c : commands) {
        if (!PlainWord(c.name))
            continue;
        const CommandWords words = WordsOf(c);
        QString argument = words.takesArgument ? QStringLiteral("compgen -f -- \"$cur\"") : QString();
        for (const auto& [option, choices] : words.choices) {
            if (option.isEmpty())
                argument = QStringLiteral("compgen -W \"%1\" -- \"$cur\"").arg(Words(choices));
        }
        QStringList offered = words.options + anywhere;
        offered.removeDuplicates();
        text += QStringLiteral(
                    "    %1)\n"
                    "        if [[ $cur == -* ]]; then mapfile -t COMPREPLY < <(compgen -W \"%2\" -- \"$cur\")\n")
                    .arg(c.name, Words(offered));
        text += argument.isEmpty() ? QStringLiteral("        fi ;;\n")
                                   : QStringLiteral("        else mapfile -t COMPREPLY < <(%1); fi ;;\n").arg(argument);
    }
    return text;
}

} // namespace

QString BashCompletionScript(std::span<const SharedOption> options, const std::vector<CliCommand>& commands)
{
    QStringList all, valued, names;
    for (const SharedOption& o : options) {
        all << QLatin1String(o.name);
        if (o.valueName)
            valued << QLatin1String(o.name);
    }
    for (const CliCommand& c : commands)
        names << c.name;
    return QStringLiteral("# bash completion for quendrel-cli. Written by quendrel-cli --bash-completion\n"
                          "# from its own option table and command list: do not edit.\n"
                          "\n"
                          "_quendrel_cli()\n"
                          "{\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                          "    local cmd='' i\n"
                          "    COMPREPLY=()\n"
                          "    # The command is the first word that is neither an option nor an option's value.\n"
                          "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                          "        case ${COMP_WORDS[i]} in\n"
                          "        %1) ((i++)) ;;\n"
                          "        -*) ;;\n"
                          "        *) cmd=${COMP_WORDS[i]}; break ;;\n"
                          "        esac\n"
                          "    done\n"
                          "    if [[ -z $cmd ]]; then\n"
                          "        case $prev in\n"
                          "%2"
                          "        esac\n"
                          "        if [[ $cur == -* ]]; then\n"
                          "            mapfile -t COMPREPLY < <(compgen -W \"%3\" -- \"$cur\")\n"
                          "        else\n"
                          "            mapfile -t COMPREPLY < <(compgen -W \"%4\" -- \"$cur\")\n"
                          "        fi\n"
                          "        return\n"
                          "    fi\n"
                          "    case \"$cmd $prev\" in\n"
                          "%5"
                          "    esac\n"
                          "    case $cmd in\n"
                          "%6"
                          "    esac\n"
                          "}\n"
                          "complete -o filenames -F _quendrel_cli quendrel-cli\n")
        .arg(Words(valued).replace(QLatin1Char(' '), QLatin1Char('|')), ValueCases(options), Words(all), Words(names),
             CommandValueCases(commands), CommandCases(options, commands));
}

} // namespace quendrel::cli
