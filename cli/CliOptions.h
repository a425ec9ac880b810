#pragma once
// The options every quendrel-cli command shares, kept in one table that the
// parser, --help, the manual page (made from --help) and the bash completion
// all read, so none of them can list an option the others do not know.

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace quendrel::cli {

struct CliOptions {
    QString port;            // --port DEVICE: serial connection on DEVICE (the last one given)
    QStringList ports;       // every --port given: send and put go to all of them at once
    bool allCradles = false; // --all-cradles: send and put go to every USB cradle present
    QString usb;             // --usb DEVICE: USB connection through that USB-serial device
    std::optional<int> baud;
    bool simulator = false;
    QStringList simulatorArgs; // --sim-option ARG, passed to the in-process simulator
    QString profile;
    QString companion;
    std::optional<bool> answerAll; // --yes (true) / --no (false)
    bool json = false;
    bool quiet = false;   // -q: no progress, no information; warnings and errors still
    bool verbose = false; // -v: the port's state and every status text as well
    bool trace = false;   // --trace: every packet in hex with time stamps
    bool help = false;
    bool version = false;
    bool bashCompletion = false;

    QString command;
    QStringList args; // what follows the command, its own options included; a "--" in it ends them
};

enum class OptionId {
    Port,
    AllCradles,
    Usb,
    Baud,
    Simulator,
    SimOption,
    Profile,
    Companion,
    Yes,
    No,
    Json,
    Quiet,
    Verbose,
    Trace,
    Help,
    Version,
    BashCompletion
};

// What an option's value is, so the shell completion can offer the right words.
enum class OptionValue { None, Device, Number, File, Folder, Text };

struct SharedOption {
    OptionId id;
    const char* name;      // "--port"
    const char* shortName; // "-h", or nullptr
    const char* valueName; // "DEVICE"; nullptr for a switch
    OptionValue value;
    // Also taken after the command: the answers and output switches read
    // naturally anywhere; every other option after the command is the command's.
    bool afterCommand;
    const char* help; // "\n" separates the lines of a longer text
};

std::span<const SharedOption> SharedOptions();

// The "Options:" block of --help, one entry per row of the table.
QString SharedOptionsHelp();

// Parses the shared options that come before the command ("--name VALUE" or
// "--name=VALUE"), and the answers and output switches after it up to "--",
// which ends the options: "--" and every word after it are handed to the
// command as they are. Returns an error text for a usage error, or nothing.
std::optional<QString> ParseCliOptions(const QStringList& argv, CliOptions& out);

} // namespace quendrel::cli
