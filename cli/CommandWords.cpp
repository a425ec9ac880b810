/*
 * Reads a command's options, their values and its argument out of its help text with regular
 * expressions, then checks a command line against what was read. WordsOf scans the synopsis and
 * summary together for options, but the synopsis alone for the argument. UnknownOption builds on
 * that result, so rewording a synopsis or summary changes which options the program accepts.
 */
#include "cli/CommandWords.h"

#include "cli/CommandRegistry.h"
#include "ops/transfer/TerminalNames.h"

#include <QRegularExpression>

#include <algorithm>

namespace quendrel::cli {

namespace {

// Words of a list of alternatives: "append|overwrite", "C:|D:".
const QString kAlternatives = QStringLiteral("[A-Za-z0-9:]+(?:\\|[A-Za-z0-9:]+)+");

void AddOnce(QStringList& list, const QString& word)
{
    if (!list.contains(word))
        list << word;
}

} // namespace

CommandWords WordsOf(const CliCommand& command)
{
    CommandWords words;
    const QString text = command.synopsis + QLatin1Char(' ') + command.summary;
    // The lookbehind refuses dashes inside a word or after another dash, so "pre--x" and "---x"
    // name no option.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    for (const QRegularExpressionMatch& m : option.globalMatch(text))
        AddOnce(words.options, m.captured());
    static const QRegularExpression choice(QStringLiteral("(--[a-z][a-z0-9-]*)[ =](%1)").arg(kAlternatives));
    for (const QRegularExpressionMatch& m : choice.globalMatch(text))
        words.choices.emplace_back(m.captured(1), m.captured(2).split(QLatin1Char('|')));
    // An option followed by a placeholder in capitals or by alternatives takes
    // a value ("--device N", "--at N=HH:MM:SS"); "--simulated-dfu[=...]" takes
    // one only after "=".
    static const QRegularExpression valued(
        QStringLiteral("(--[a-z][a-z0-9-]*) ([A-Z][A-Za-z0-9:=._]*|%1)").arg(kAlternatives));
    for (const QRegularExpressionMatch& m : valued.globalMatch(text)) {
        // The first placeholder found for an option stays; a later mention, for instance in the
        // summary, adds none.
        if (std::none_of(words.values.begin(), words.values.end(),
                         [&](const auto& v) { return v.first == m.captured(1); }))
            words.values.emplace_back(m.captured(1), m.captured(2));
    }
    // A synopsis word of alternatives that no option comes before is the
    // command's argument ("format C:|D:").
    static const QRegularExpression argument(QStringLiteral("^%1$").arg(kAlternatives));
    const QStringList tokens = command.synopsis.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Word 0 is the command's own name. In "get FILE [--mode append|overwrite]", FILE sets
    // takesArgument, "--mode" is skipped as an option, and "append|overwrite" is skipped because
    // the word before it holds "--".
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        QString token = tokens[i];
        token.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (token.startsWith(QLatin1String("--")) || token == QLatin1String("OPTIONS") ||
            tokens[i - 1].contains(QLatin1String("--")))
            continue;
        words.takesArgument = true;
        if (argument.match(token).hasMatch())
            words.choices.emplace_back(QString(), token.split(QLatin1Char('|')));
    }
    return words;
}

std::optional<QString> UnknownOption(const CliCommand& command, const QStringList& args)
{
    const CommandWords words = WordsOf(command);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // "--" ends the options: whatever follows is the command's operands.
        if (a == QLatin1String("--"))
            break;
        if (!a.startsWith(QLatin1String("--")))
            continue;
        // "--mode=append" gives eq 6 and the name "--mode"; without "=" eq is -1 and the whole
        // word is the name.
        const qsizetype eq = a.indexOf(QLatin1Char('='));
        const QString name = eq > 0 ? a.left(eq) : a;
        if (name != QLatin1String("--help") && !words.options.contains(name))
            return QStringLiteral("unknown option %1").arg(VisibleText(name));
        const bool takesValue =
            std::any_of(words.values.begin(), words.values.end(), [&](const auto& v) { return v.first == name; });
        // The next word is the value and is skipped unchecked, even if it begins with "--"; after
        // "--mode=append" nothing is skipped. If no word follows, the loop simply ends.
        if (takesValue && eq < 0)
            ++i;
    }
    return std::nullopt;
}

} // namespace quendrel::cli
