#pragma once
// Standard output as the commands' data channel: whatever a command printed
// must have reached it, or the command fails. A full disk behind "> file" or
// a closed pipe shows only when the buffers are flushed and the stream is
// closed, so the program does both before it exits.

#include <QString>

#include <optional>

namespace quendrel::cli {

// Flushes and closes standard output. The system's words when something
// written did not reach it; nothing when all did (or nothing was written to a
// closed descriptor). Every QTextStream on stdout must be gone before.
std::optional<QString> CloseStandardOutput();

} // namespace quendrel::cli
