// The main frame's side of the session thread: the daemon's hooks handed to
// the window's thread, the busy state in the commands and the status bar,
// Daemon Stop during a pass, and an exit while the session works.

#include "base/Clock.h"
#include "gui/CommandIds.h"
#include "gui/frame/FrameStatusBar.h"
#include "gui/frame/MainFrame.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/FixedTimes.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QAction>
#include <QSystemTrayIcon>
#include <QTimer>

namespace quendrel::gui {

QString MainFrame::ExitQuestion()
{
    return QStringLiteral("The link to the terminal is working.\r\n"
                          "Yes: exit after the current file.\r\n"
                          "No: stop now and exit.\r\n"
                          "Cancel: go on working.");
}

QString MainFrame::ExitPendingNotice()
{
    return QStringLiteral("Exiting when the current file is done ...");
}

QString MainFrame::NoFileToFetchLine(const QString& clock)
{
    return ProgramText("text.daemon.nofile").arg(clock);
}

QString MainFrame::PassStoppedLine(const QString& clock)
{
    return QStringLiteral("At the clock %1,the daemon was stopped: the rest of the pass is skipped.").arg(clock);
}

void MainFrame::ConnectDaemon()
{
    // The hooks are called on the session thread; what they show happens on the window's.
    daemon_->hooks.hideWindow = [this] { calls_.Post([this] { HideForDaemon(); }); };
    daemon_->hooks.menuTextChanged = [this](const QString& text) {
        const bool on = daemon_->daemonRunning != 0;
        calls_.Post([this, text, on] {
            daemonOn_ = on;
            actions_.at(kCmdDaemonToggle)->setText(text);
            UpdateCommandStates();
        });
    };
    daemon_->hooks.passBegins = [this] {
        const DaemonSettings& d = settings_.daemon;
        QString first;
        for (std::size_t i = 0; i < d.fileName.size() && first.isEmpty(); ++i) {
            if (d.fileEnabled[i] != 0)
                first = d.fileName[i];
        }
        runner_.AnnounceOnSession(StrF(msg::kPassing, {first}));
        // The pass's log lines reach the window through the same queue as this.
        calls_.Post([this] {
            passLines_.clear();
            collectingPass_ = true;
        });
    };
    daemon_->hooks.passEnded = [this](const PassResult& result) {
        // Said once, for the pass a stop cut short; the files left are not tried.
        if (result.interrupted)
            prompts_.AddLogLine(PassStoppedLine(ClockText(context_.clock.Now())));
        // A pass with no file to fetch would otherwise leave only "End Pass".
        else if (result.fetched + result.failed == 0)
            prompts_.AddLogLine(NoFileToFetchLine(ClockText(context_.clock.Now())));
        // Quiet for a pass that moved nothing (a cradle left empty fails its
        // fetches every interval); one that fetched a file is news while the
        // window is away. Its failures stay in the log and the tray's tip.
        const bool moved = result.fetched > 0;
        calls_.Post([this, moved] {
            collectingPass_ = false;
            lastPassLines_ = passLines_;
            if (tray_)
                tray_->setToolTip(TrayToolTip());
            news_->PassEnded(Str(msg::kAppTitle), lastPassLines_, moved, Away());
        });
    };
}

QString MainFrame::TrayToolTip() const
{
    // The log puts the newest line on top; the tip reads in the order of the pass.
    QStringList lines{Str(msg::kAppTitle)};
    lines << lastPassLines_;
    return lines.join(QLatin1Char('\n'));
}

bool MainFrame::EnabledWhileBusy(int commandId) const
{
    switch (commandId) {
    case kCmdExit:
    case kCmdProjectMode:
    case kCmdRemoteMode:
    case kCmdAddProject:
    case kCmdAddProjectToolbar:
    case kCmdHelpTopics:
    case kCmdAbout:
    case kCmdAppAbout:
    case kCmdTrayShow:
    case kCmdTrayExit:
    // The cradle upgrade talks to the cradle over USB, never to the terminal.
    case kCmdCradleUpgrade:
        return true;
    case kCmdDaemonToggle:
        // Daemon Stop during the daemon's own pass: it ends after the current file.
        return runner_.SessionWorkRunning() && daemonOn_ && !daemonOffRequested_ && !exitPending_;
    default:
        // Everything else talks to the terminal or changes what the work reads.
        return false;
    }
}

void MainFrame::OnBusyChanged(bool busy)
{
    if (busy) {
        statusBeforeBusy_ = status_->Text();
        statusWhileBusy_ = runner_.Activity();
        // Send, Receive and Defragment are told to the desktop when they end
        // while the window is away; the daemon's pass is told by its own end.
        const QString& what = statusWhileBusy_;
        news_->JobBegins(what, runner_.Busy() && !runner_.SessionWorkRunning() &&
                                   (what == Str(msg::kSendButton) || what == CommandPrompt(kCmdReceive) ||
                                    what == CommandPrompt(kCmdDefragD)));
        if (!statusWhileBusy_.isEmpty())
            status_->SetText(statusWhileBusy_);
    } else {
        news_->JobEnded(Away());
        // What the work said last stays; only the busy text itself is taken back.
        if (!statusWhileBusy_.isEmpty() && status_->Text() == statusWhileBusy_)
            status_->SetText(statusBeforeBusy_);
        statusWhileBusy_.clear();
        if (exitPending_)
            QTimer::singleShot(0, this, [this] { FinishExit(); });
        else if (daemonOffRequested_)
            RunOnSession(kCmdDaemonToggle, [this](LinkSession&) { SwitchDaemonOffIfAsked(); });
    }
    UpdateCommandStates();
    emit terminalCommandsChanged(TerminalCommandsEnabled());
}

void MainFrame::OnDaemonToggle()
{
    if (!daemonOn_) {
        RunOnSession(kCmdDaemonToggle, [this](LinkSession&) { daemon_->ToggleDaemon(); });
        return;
    }
    // Stop: a pass in progress ends after the file it is fetching, and the
    // session switches the daemon off then; between passes that is at once.
    if (daemonOffRequested_.exchange(true))
        return;
    daemon_->stopRequested = true;
    if (!runner_.Busy())
        RunOnSession(kCmdDaemonToggle, [this](LinkSession&) { SwitchDaemonOffIfAsked(); });
    UpdateCommandStates();
}

void MainFrame::SwitchDaemonOffIfAsked()
{
    if (daemonOffRequested_.exchange(false) && daemon_->daemonRunning != 0)
        daemon_->ToggleDaemon();
}

void MainFrame::AskToExitAfterCurrentFile()
{
    if (exitPending_)
        return;
    const Answer answer = prompts_.Ask({0, ExitQuestion(), MessageIcon::Question}, Buttons::YesNoCancel);
    if (answer != Answer::Yes && answer != Answer::No) {
        exitRequested_ = false;
        return;
    }
    // Stop now: the exchange under way ends as a Cancel ends it, so a file
    // coming in is dropped whole and the PC file stays as it was. Work that
    // must not be cut off (a defragmentation past its format) finishes first.
    if (answer == Answer::No)
        cancel_.Request();
    EndWorkThenExit();
}

void MainFrame::EndWorkThenExit()
{
    exitPending_ = true;
    // What the work would still show or ask has nobody to answer it.
    prompts_.EndDialogue();
    daemon_->stopRequested = true;
    core_.stopAfterCurrentFile = true;
    runner_.StopTicks();
    status_->SetText(ExitPendingNotice());
    UpdateCommandStates();
    // The work may have ended meanwhile (while the question was open).
    if (!runner_.Busy())
        QTimer::singleShot(0, this, [this] { FinishExit(); });
}

void MainFrame::FinishExit()
{
    // Another job may have started meanwhile (the daemon's restart): its end brings this back.
    if (ending_ || runner_.Busy())
        return;
    exitRequested_ = true;
    close();
}

} // namespace quendrel::gui
