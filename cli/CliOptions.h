#pragma once
// The options every quendrel-cli command shares.

#include <QString>
#include <QStringList>

#include <optional>

namespace quendrel::cli {

struct CliOptions {
    QString port; // --port DEVICE: serial connection on DEVICE
    QString usb;  // --usb DEVICE: USB connection through that USB-serial device
    std::optional<int> baud;
    bool simulator = false;
    QStringList simulatorArgs; // --sim-option ARG, passed to the in-process simulator
    QString profile;
    QString companion;
    std::optional<bool> answerAll; // --yes (true) / --no (false)
    bool json = false;
    bool verbose = false;
    bool help = false;
    bool version = false;

    QString command;
    QStringList args; // what follows the command, its own options included
};

// Parses the shared options that come before the command. Returns an error text
// for a usage error, or nothing.
std::optional<QString> ParseCliOptions(const QStringList& argv, CliOptions& out);

} // namespace quendrel::cli
