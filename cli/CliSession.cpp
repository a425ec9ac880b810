/*
 * Sets up one run's state from its options and turns a failure into an exit status. The
 * constructor loads the profile first and then lays the options over the settings in memory.
 * PrepareConnection may redirect them to a simulated terminal, so it has to run before the link is
 * opened. The destructor takes things down in the opposite order.
 */
#include "cli/CliSession.h"

#include "cli/SimulatorHook.h"
#include "link/LineSpeeds.h"
#include "link/PacketTrace.h"
#include "link/PdtLink.h"

#include "base/StopRequest.h"

#include <algorithm>
#include <cstdio>

namespace quendrel::cli {

namespace {
std::unique_ptr<SettingsStore> OpenStore(const CliOptions& o)
{
    return o.profile.isEmpty() ? std::make_unique<SettingsStore>() : std::make_unique<SettingsStore>(o.profile);
}
} // namespace

// The session keeps a reference to opts, so the caller's object must outlive it.
CliSession::CliSession(const CliOptions& opts)
    : options(opts), store(OpenStore(opts)),
      clock(SystemClock::Instance()), context{settings, companion, prompts, clock}, session(context), out(stdout)
{
    companion = LoadCompanionAndSettings(*store, settings, opts.companion);
    prompts.answerAll = opts.answerAll;
    prompts.verbose = opts.verbose;
    prompts.quiet = opts.quiet;
    if (opts.trace) {
        // The link session gets a bare pointer; this object owns the trace.
        trace = std::make_unique<PacketTrace>();
        session.packetTrace = trace.get();
    }
    if (opts.baud)
        settings.baudRate = *opts.baud;
    if (!opts.port.isEmpty()) {
        settings.portChoice = 1;
        settings.serialDevice = opts.port;
    }
    if (!opts.usb.isEmpty()) {
        settings.portChoice = 0;
        settings.usbDevice = opts.usb;
    }
}

CliSession::~CliSession()
{
    out.flush();
    // The link goes before the simulated terminal it may be talking to.
    session.link.reset();
    // Newest first, so a later cleanup can still rely on what was set up earlier.
    for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it)
        (*it)();
}

QString CliSession::PrepareConnection()
{
    if (!options.simulator)
        return {};
    QString error;
    auto sim = StartInProcessSimulator(options.simulatorArgs, &error);
    if (!sim)
        return error;
    settings.portChoice = 1;
    settings.serialDevice = sim->devicePath;
    if (sim->stop)
        cleanups.push_back(sim->stop);
    return {};
}

int CliSession::FailureStatus(std::optional<FailureKind> known) const
{
    return FailureStatusOf(session, settings, known);
}

int FailureStatusOf(const LinkSession& session, const AppSettings& settings, std::optional<FailureKind> known)
{
    // A stop signal outranks even a known failure kind: signal 2 gives kExitSignalBase + 2.
    if (ProgramStopRequested() && ProgramStopSignal() > 0)
        return kExitSignalBase + ProgramStopSignal();
    if (known)
        return ExitStatusOf(*known);
    // The connect guard deletes a link that could not connect: a line speed
    // of the profile that no port takes is the profile's fault, the rest the line's.
    if (!session.link)
        return FindLineSpeed(static_cast<std::uint32_t>(std::max(settings.baudRate, 0))) ? kExitNoAnswer : kExitConfig;
    // portChoice 1 goes with serialDevice, and other values with usbDevice, matching what the
    // constructor sets.
    const QString device = settings.portChoice == 1 ? settings.serialDevice : settings.usbDevice;
    return ExitStatusOf(KindOfCause(session.link->FailureCause(), device));
}

void CliSession::SaveSettingChange(const std::function<void(AppSettings&)>& change)
{
    // The change runs twice, on a freshly loaded profile and on this run's settings, so it must be
    // repeatable. Only the first copy is saved, which keeps overrides such as --baud out of the
    // profile.
    AppSettings stored;
    LoadSettings(*store, stored);
    change(stored);
    change(settings);
    SaveSettings(*store, stored);
}

} // namespace quendrel::cli
