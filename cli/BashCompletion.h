#pragma once
// The bash completion script of quendrel-cli, written from the shared option
// table and the command registry, so it completes exactly what the parser and
// --help know. The build installs its output; `--bash-completion` prints it.

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace quendrel::cli {

struct CliCommand;
struct SharedOption;

// A command's own options as its help text names them ("--mode", "--cr" ...),
// and the words an option offers where the text lists them ("--mode
// append|overwrite"; "format C:|D:" for the command's argument itself).
struct CommandWords {
    QStringList options;
    bool takesArgument = false;                           // the synopsis names something besides options
    std::vector<std::pair<QString, QStringList>> choices; // option (or "" for the argument) → words
};
CommandWords WordsOf(const CliCommand& command);

QString BashCompletionScript(std::span<const SharedOption> options, const std::vector<CliCommand>& commands);

} // namespace quendrel::cli
