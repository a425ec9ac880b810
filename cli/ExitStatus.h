#pragma once
// The exit statuses of quendrel-cli: one small table that --help, the manual
// page (made from --help) and the commands share, so a script can tell a
// terminal that did not answer (try again later) from one that refused, from
// a PC file that could not be written, from a profile that needs fixing.

#include <QString>

#include <span>

namespace quendrel::cli {

enum ExitCode {
    kExitOk = 0,
    kExitFailed = 1,   // any other failure
    kExitUsage = 2,    // the command line is wrong
    kExitNoAnswer = 3, // the link failed: no port, no terminal, no answer in time
    kExitRefused = 4,  // the terminal answered and refused
    kExitLocalIo = 5,  // a PC file or standard output could not be read or written
    kExitConfig = 6,   // the profile or the settings need fixing first
};
// A stop by a signal is 128 plus the signal's number, as shells report it.
constexpr int kExitSignalBase = 128;

// Why a command failed, as far as its exit status tells.
enum class FailureKind { Other, NoAnswer, Refused, LocalIo, Configuration };

int ExitStatusOf(FailureKind kind);

// What the link's failure cause (CPdtLink::FailureCause) says about whose
// fault the failure was; device is the port the run opened, whose own errors
// are the line's. Other when the cause says nothing that tells.
FailureKind KindOfCause(const QString& cause, const QString& device);

struct ExitStatusRow {
    const char* status; // "0", "128+N"
    const char* meaning;
};
std::span<const ExitStatusRow> ExitStatusTable();

// The "Exit status:" block of --help, one entry per row.
QString ExitStatusHelp();

} // namespace quendrel::cli
