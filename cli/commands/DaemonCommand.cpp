// daemon [--once] -- the collection daemon with the profile's Standby settings,
// until SIGINT or SIGTERM, or a single pass.

#include "base/Platform.h"
#include "base/StopRequest.h"
#include "base/StopSignals.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "ops/daemon/CollectedFileCommand.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonDiskInfo.h"
#include "ops/daemon/DaemonSetupModel.h"
#include "ops/daemon/DaemonState.h"
#include "ops/daemon/DaemonTimer.h"
#include "res/Strings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace quendrel::cli {

namespace {

// The stop signals (base/StopSignals) end the event loop from the loop itself,
// so everything is torn down on the normal path (the private folder with its
// temporary file too). A pass under way ends first: its exchange gives up at
// its next wait slice.
class StopOnSignal {
public:
    explicit StopOnSignal(CollectionDaemon& daemon)
    {
        if (StopSignals::WakeFd() < 0)
            return;
        notifier_ = std::make_unique<QSocketNotifier>(StopSignals::WakeFd(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [&daemon] {
            char byte = 0;
            [[maybe_unused]] const ssize_t n = ::read(StopSignals::WakeFd(), &byte, 1);
            daemon.Stop();
            QCoreApplication::quit();
        });
    }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

QString ScheduleText(const DaemonSettings& d)
{
    if (d.scheduleMode == 0)
        return QStringLiteral("every %1 s").arg(d.intervalSeconds);
    QStringList times;
    for (std::size_t i = 0; i < d.fixTime.size(); ++i) {
        if (d.fixTimeEnabled[i] != 0 && d.fixTime[i] != 0)
            times << QDateTime::fromSecsSinceEpoch(d.fixTime[i]).toString(QStringLiteral("HH:mm:ss"));
    }
    return times.isEmpty() ? QStringLiteral("at fixed times (none is ticked)")
                           : QStringLiteral("daily at %1").arg(times.join(QStringLiteral(", ")));
}

// When the next pass is due: an interval after this one, or the next of the
// fixed times of day that are ticked.
std::int64_t NextPassAfter(const DaemonSettings& d, std::int64_t now)
{
    if (d.scheduleMode == 0)
        return now + d.intervalSeconds;
    std::int64_t next = 0;
    const QDateTime at = QDateTime::fromSecsSinceEpoch(now);
    for (std::size_t i = 0; i < d.fixTime.size(); ++i) {
        if (!d.fixTimeEnabled[i] || d.fixTime[i] == 0)
            continue;
        QDateTime due(at.date(), QDateTime::fromSecsSinceEpoch(d.fixTime[i]).time());
        if (due.toSecsSinceEpoch() <= now)
            due = due.addDays(1);
        if (next == 0 || due.toSecsSinceEpoch() < next)
            next = due.toSecsSinceEpoch();
    }
    return next;
}

// Why the daemon could not connect, as its exit status. A port that exists
// but that this user may not open (not in the group that owns it) stays so
// until someone changes the groups: that is the set-up's fault, which the
// service unit does not start again and again for, like a profile to fix.
int ConnectFailureStatus(CliSession& s, const QString& device)
{
    if (!ProgramStopRequested() && !device.isEmpty() && ::access(QFile::encodeName(device).constData(), F_OK) == 0 &&
        ::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0 && errno == EACCES) {
        s.prompts.ShowMessage({0,
                               QStringLiteral("quendrel-cli daemon: this user may not open %1; the daemon does not "
                                              "start until that is set up.")
                                   .arg(device),
                               MessageIcon::Error});
        return kExitConfig;
    }
    return s.FailureStatus();
}

int RunDaemon(CliSession& s, const QStringList& args)
{
    const QStringList operands = ops::Operands(args);
    bool once = false;
    // The command for each collected file: the option's, else the profile's.
    QString onCollected = s.store->GetString(QStringLiteral("Standby"), QStringLiteral("OnCollected"), QString());
    for (qsizetype i = 0; i < operands.size(); ++i) {
        if (operands[i] == QLatin1String("--once"))
            once = true;
        else if (operands[i] == QLatin1String("--on-collected") && i + 1 < operands.size())
            onCollected = operands[++i];
        else
            return ops::UsageError(s, QStringLiteral("daemon"),
                                   QStringLiteral("takes only --once and --on-collected CMD"));
    }
    const CollectedFileCommand collectedCommand(onCollected);
    if (!collectedCommand.Error().isEmpty()) {
        s.prompts.ShowMessage({0, QStringLiteral("OnCollected: ") + collectedCommand.Error(), MessageIcon::Error});
        return kExitConfig;
    }
    const DaemonSettings& d = s.settings.daemon;
    if (std::none_of(d.fileEnabled.begin(), d.fileEnabled.end(), [](int e) { return e != 0; })) {
        s.prompts.ShowMessage(
            {0, QStringLiteral("No file is enabled in the Standby settings (daemon-setup --file N=PATH)."),
             MessageIcon::Error});
        return kExitConfig;
    }
    // Every pass would fail without a folder to write into.
    MakeDataFolderOnFirstUse(s.companion, d.savePath);
    if (!DaemonSetupModel::FolderAcceptsFiles(d.savePath)) {
        s.prompts.ShowMessage(Msg(msg::kFolderNotExist, MessageIcon::Error));
        return kExitConfig;
    }
    if (!ops::PrepareTerminal(s))
        return kExitFailed;
    QtDaemonTimer timer;
    CollectionDaemon daemon(s.session, timer);
    const QString cradle = s.session.context.settings.portChoice == 0 ? s.settings.usbDevice : s.settings.serialDevice;
    if (collectedCommand.IsSet()) {
        daemon.hooks.fileCollected = [&s, &collectedCommand, cradle](const QString& pcPath, const QString& name) {
            collectedCommand.Run({pcPath, name, cradle}, s.prompts);
        };
    }
    // The desk's view of this daemon (quendrel-cli desk), gone when it ends.
    DaemonState state;
    state.device = cradle;
    state.profile = s.store->Location();
    state.pid = QCoreApplication::applicationPid();
    state.started = s.clock.Now();
    const QString stateFile = DaemonStateFile(cradle);
    const auto writeState = [&] { WriteDaemonState(stateFile, state); };
    struct RemoveAtEnd {
        QString file;
        ~RemoveAtEnd() { QFile::remove(file); }
    } removeState{stateFile};
    daemon.hooks.passBegins = [&] {
        state.lastPass = s.clock.Now();
        state.nextPass = 0;
        writeState();
    };
    // The terminal's firmware level and free space: read once connected, and
    // again after the last file of a pass that took something off the
    // terminal, never while a stop is under way.
    const auto readDiskInfo = [&] {
        ReadTerminalDiskInfo(s.session, state, s.clock.Now());
        writeState();
    };
    daemon.hooks.passEnded = [&](const PassResult& pass) {
        if (PassChangedTheTerminal(pass) && !daemon.stopRequested.load())
            ReadTerminalDiskInfo(s.session, state, s.clock.Now());
        state.nextPass = NextPassAfter(d, s.clock.Now());
        writeState();
    };
    daemon.hooks.fileDone = [&](const QString& name, const QString& pcPath, bool ok, const QString& cause) {
        state.Record({name, pcPath, ok, cause, s.clock.Now()});
        writeState();
    };
    writeState();
    // A status line every second helps nobody in a log: only with --verbose.
    daemon.hooks.statusText = [&s](const QString& text) {
        if (s.options.verbose)
            s.prompts.SetStatusText(text);
    };
    if (once) {
        if (s.session.ConnectLink(0) == 0)
            return ConnectFailureStatus(s, cradle);
        readDiskInfo();
        const PassResult pass = daemon.FetchPass();
        return pass.failed == 0 ? kExitOk : s.FailureStatus();
    }
    StopOnSignal stopOnSignal(daemon);
    // A stop signal that came before the loop runs is a stop all the same.
    if (ProgramStopRequested())
        return kExitOk;
    // This instance's private folder, where every fetch lands first, exists from
    // now on and goes with the program however it is stopped by a signal; a
    // daemon that could not make one would fail every pass, so it does not start.
    if (platform::PrivateInstanceFolder().isEmpty()) {
        s.prompts.ShowMessage({0, platform::PrivateInstanceFolderProblem(), MessageIcon::Exclamation});
        return s.FailureStatus(FailureKind::LocalIo);
    }
    daemon.ToggleDaemon();
    if (daemon.daemonRunning == 0)
        return ProgramStopRequested() ? kExitOk : ConnectFailureStatus(s, cradle);
    // The desk says when the first pass is due, not only the later ones.
    state.nextPass = NextPassAfter(d, s.clock.Now());
    readDiskInfo();
    s.prompts.ShowMessage(
        {0, QStringLiteral("Collecting %1 into %2; stop with Ctrl+C or SIGTERM.").arg(ScheduleText(d), d.savePath),
         MessageIcon::None});
    QCoreApplication::exec();
    daemon.Stop();
    return kExitOk;
}

const CommandRegistrar
    daemonCommand({QStringLiteral("daemon"), QStringLiteral("daemon [--once] [--on-collected CMD]"),
                   QStringLiteral("run the collection daemon with the profile's Standby settings "
                                  "until SIGINT or SIGTERM (clean stop, temporary file removed), "
                                  "or one pass with --once; its messages are its log. CMD (or the profile's "
                                  "OnCollected) runs once per collected file, without a shell, "
                                  "with the PC path, terminal name and cradle added; a port this user may not "
                                  "open ends it with 6, as a profile to fix does"),
                   RunDaemon, 500, false});

} // namespace

} // namespace quendrel::cli
