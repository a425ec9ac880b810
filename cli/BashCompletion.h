#pragma once
// The bash completion script of quendrel-cli, written from the shared option
// table and the command registry, so it completes exactly what the parser and
// --help know. The build installs its output; `--bash-completion` prints it.

#include <QString>

#include <span>
#include <vector>

namespace quendrel::cli {

struct CliCommand;
struct SharedOption;

QString BashCompletionScript(std::span<const SharedOption> options, const std::vector<CliCommand>& commands);

} // namespace quendrel::cli
