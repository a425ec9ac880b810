#pragma once
// One run of quendrel-cli: the profile, the settings as this run's options
// change them (in memory only), the console prompts, the clock, and the
// connection the command needs.

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "cli/CliOptions.h"
#include "cli/ConsolePrompts.h"
#include "cli/ExitStatus.h"
#include "ops/LinkSession.h"

#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

namespace quendrel {
class PacketTrace;
}

namespace quendrel::cli {

// The exit status of a failed operation on one link session (CliSession's
// FailureStatus for a session of its own, as each cradle of a fan-out has).
int FailureStatusOf(const LinkSession& session, const AppSettings& settings,
                    std::optional<FailureKind> known = std::nullopt);

class CliSession {
public:
    explicit CliSession(const CliOptions& options);
    ~CliSession();

    // Prepares the line: starts the simulated terminal for --simulator and points
    // the settings at the device of --port/--usb. Returns an error text, or empty.
    QString PrepareConnection();

    // Writes back only what a command itself changed: the change is applied to
    // the profile as stored, not to this run's option-adjusted copy.
    void SaveSettingChange(const std::function<void(AppSettings&)>& change);

    // The exit status of a command that failed: the stop signal's when one
    // ended it, else the kind the command knows (a PC file it could not
    // write), else what the link says: no link left means the connect failed.
    int FailureStatus(std::optional<FailureKind> known = std::nullopt) const;

    const CliOptions& options;
    std::unique_ptr<SettingsStore> store;
    AppSettings settings;
    CompanionValues companion;
    ConsolePrompts prompts;
    SystemClock& clock;
    AppContext context;
    // The link session: the one link object behind the connect guard, and
    // the busy window.
    LinkSession session;
    // --trace: every packet in hex with time stamps on standard error.
    std::unique_ptr<PacketTrace> trace;
    QTextStream out;

    // Things the session owns for the run (the in-process simulated terminal).
    std::vector<std::function<void()>> cleanups;
};

} // namespace quendrel::cli
