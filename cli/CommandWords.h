#pragma once
// A command's own options as its synopsis and summary name them: the one
// table of them. --help prints it, the manual page and the bash completion
// are written from it, and the dispatcher refuses any option it does not name
// before the command runs.

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quendrel::cli {

struct CliCommand;

// The words a command's text names: its options ("--mode", "--cr" ...), the
// value each one takes where the text shows it ("--device N", "--mode
// append|overwrite"), and the words an option offers where the text lists
// them ("--mode append|overwrite"; "format C:|D:" for the command's argument).
struct CommandWords {
    QStringList options;
    std::vector<std::pair<QString, QString>> values; // option → its value's placeholder ("N", "append|overwrite")
    bool takesArgument = false;                      // the synopsis names something besides options
    std::vector<std::pair<QString, QStringList>> choices; // option (or "" for the argument) → words
};
CommandWords WordsOf(const CliCommand& command);

// "unknown option --x" for the first word of args that looks like an option
// ("--x", "--x=1") the command does not name; the word after an option that
// takes a value is that value, whatever it looks like. Nothing when all are known.
std::optional<QString> UnknownOption(const CliCommand& command, const QStringList& args);

} // namespace quendrel::cli
