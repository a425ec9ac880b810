#pragma once
// "-" as a file on the command line: the data of fetch and get go to standard
// output, and put reads the file it sends from standard input. Both pass
// through a file in the program's private folder, so the operations see an
// ordinary PC file and the temporary copy goes with the program.

#include <QString>

#include <cstdint>
#include <optional>

namespace quendrel::cli {

class CliSession;

namespace ops {

inline bool IsStandardStream(const QString& arg)
{
    return arg == QLatin1String("-");
}

// A file in the private folder under this name; the folder is made on first use.
QString PrivateScratchFile(const QString& name);

// Copies the file's bytes to standard output as they are (no text encoding)
// and removes the file; the system's words when standard output refused them.
std::optional<QString> MoveFileToStandardOutput(CliSession& s, const QString& path);

// Copies standard input into the file, at most maxBytes; the words for what
// went wrong (a read or write error, more than maxBytes), or nothing.
std::optional<QString> StandardInputToFile(const QString& path, std::int64_t maxBytes);

} // namespace ops
} // namespace quendrel::cli
