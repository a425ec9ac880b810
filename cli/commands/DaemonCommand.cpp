// daemon [--once] -- the collection daemon with the profile's Standby settings,
// until SIGINT or SIGTERM, or a single pass.

#include "base/Platform.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonSetupModel.h"
#include "ops/daemon/DaemonTimer.h"
#include "res/Strings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace quendrel::cli {

namespace {

// The signal handler may only write a byte and set a lock-free flag.
int g_signalPipe[2] = {-1, -1};
std::atomic<bool>* g_stopFlag = nullptr;
static_assert(std::atomic<bool>::is_always_lock_free, "the stop flag is set from a signal handler");

void OnStopSignal(int)
{
    if (g_stopFlag)
        g_stopFlag->store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM end the event loop from the loop itself, so everything is
// torn down on the normal path (the private folder with its temporary file too).
class StopSignals {
public:
    explicit StopSignals(CollectionDaemon& daemon)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
            return;
        g_stopFlag = &daemon.stopRequested;
        notifier_ = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [&daemon] {
            char byte = 0;
            [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
            daemon.Stop();
            QCoreApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGINT, &action, &oldInt_);
        sigaction(SIGTERM, &action, &oldTerm_);
        installed_ = true;
    }
    ~StopSignals()
    {
        if (installed_) {
            sigaction(SIGINT, &oldInt_, nullptr);
            sigaction(SIGTERM, &oldTerm_, nullptr);
        }
        notifier_.reset();
        g_stopFlag = nullptr;
        for (int& fd : g_signalPipe) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }
    bool Installed() const { return installed_; }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction oldInt_ = {};
    struct sigaction oldTerm_ = {};
    bool installed_ = false;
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

int RunDaemon(CliSession& s, const QStringList& args)
{
    const bool once = args == QStringList{QStringLiteral("--once")};
    if (!args.isEmpty() && !once) {
        s.prompts.ShowMessage({0, QStringLiteral("daemon takes only --once"), MessageIcon::None});
        return kExitUsage;
    }
    const DaemonSettings& d = s.settings.daemon;
    if (std::none_of(d.fileEnabled.begin(), d.fileEnabled.end(), [](int e) { return e != 0; })) {
        s.prompts.ShowMessage(
            {0, QStringLiteral("No file is enabled in the Standby settings (daemon-setup --file N=PATH)."),
             MessageIcon::Error});
        return kExitFailed;
    }
    // Every pass would fail without a folder to write into.
    if (!DaemonSetupModel::FolderAcceptsFiles(d.savePath)) {
        s.prompts.ShowMessage(Msg(msg::kFolderNotExist, MessageIcon::Error));
        return kExitFailed;
    }
    if (const QString error = s.PrepareConnection(); !error.isEmpty()) {
        s.prompts.ShowMessage({0, error, MessageIcon::Error});
        return kExitFailed;
    }
    QtDaemonTimer timer;
    CollectionDaemon daemon(s.session, timer);
    // A status line every second helps nobody in a log: only with --verbose.
    daemon.hooks.statusText = [&s](const QString& text) {
        if (s.options.verbose)
            s.prompts.SetStatusText(text);
    };
    if (once) {
        if (s.session.ConnectLink(0) == 0)
            return kExitFailed;
        const PassResult pass = daemon.FetchPass();
        QFile::remove(platform::TemporaryTransferFile());
        return pass.failed == 0 ? kExitOk : kExitFailed;
    }
    StopSignals stopSignals(daemon);
    // This instance's private folder, where every fetch lands first, exists from
    // now on and goes with the program however it is stopped by a signal.
    QFile::remove(platform::TemporaryTransferFile());
    daemon.ToggleDaemon();
    if (daemon.daemonRunning == 0)
        return kExitFailed;
    s.prompts.ShowMessage(
        {0, QStringLiteral("Collecting %1 into %2; stop with Ctrl+C or SIGTERM.").arg(ScheduleText(d), d.savePath),
         MessageIcon::None});
    QCoreApplication::exec();
    daemon.Stop();
    QFile::remove(platform::TemporaryTransferFile());
    return kExitOk;
}

const CommandRegistrar
    daemonCommand({QStringLiteral("daemon"), QStringLiteral("daemon [--once]"),
                   QStringLiteral("run the collection daemon with the profile's Standby settings\n"
                                  "                                  until SIGINT or SIGTERM (clean stop, "
                                  "temporary file removed),\n"
                                  "                                  or one pass with --once"),
                   RunDaemon, 500});

} // namespace

} // namespace quendrel::cli
