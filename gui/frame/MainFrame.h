#pragma once
// CMainFrame: the program's one top-level window. It holds the menu bar, the
// toolbar, the three-pane status bar, the notification-area icon and the two
// mode windows (remote mode and project mode, one shown at a time); it owns
// the link session and the session thread it runs on (Runner()), runs the
// collection daemon there, dispatches every command and writes the settings
// back once, when it is destroyed.
//
// While the session works, the commands that talk to the terminal (or change
// what the running work reads: the port and receive options) are disabled;
// everything else stays live. Views ask TerminalCommandsEnabled() and hear
// terminalCommandsChanged.

#include "base/AppContext.h"
#include "gui/frame/FramePrompts.h"
#include "gui/frame/SessionRunner.h"
#include "gui/frame/WindowCalls.h"
#include "gui/frame/WorkNews.h"
#include "ops/LinkSession.h"
#include "res/InterfaceLanguage.h"

#include <QMainWindow>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class QToolBar;

namespace quendrel {
class Clock;
class CollectionDaemon;
class DfuLibrary;
class DaemonTimer;
class SettingsStore;
} // namespace quendrel

namespace quendrel::gui {

class FrameStatusBar;
class MessageView;
class PcTreeView;
class ProjectFrame;
class ProjectView;
class RemoteFrame;
class SimulatorPort;
class TerminalTreeView;

struct MainFrameOptions {
    // Where the settings are written back at the end (none: not written).
    SettingsStore* store = nullptr;
    // The simulated terminal offered as a port (may be null).
    SimulatorPort* simulator = nullptr;
    // Whether the desktop has a notification area; unset: ask the platform.
    std::optional<bool> trayAvailable;
    // The USB DFU devices of the cradle upgrade (none: libusb, opened on first
    // use) and how the upgrade worker waits (none: real sleeps).
    DfuLibrary* dfuLibrary = nullptr;
    std::function<void(int ms)> dfuSleep;
    // How the desktop is told of work that ended while the window was away
    // (none: the tray icon's balloon or the freedesktop notification service).
    WorkNews::Notifier notify;
};

class MainFrame : public QMainWindow, private FrameSurface {
    Q_OBJECT
public:
    // dialogs: the side of the prompt seam that opens dialogs.
    MainFrame(AppSettings& settings, CompanionValues& companion, UserPrompts& dialogs, Clock& clock,
              const MainFrameOptions& options = {});
    ~MainFrame() override;

    AppContext& Context() { return context_; }
    // The session: used by jobs on the session thread (Runner()).
    LinkSession& Core() { return core_; }
    // Where every operation that talks to the terminal is started from the window.
    SessionRunner& Runner() { return runner_; }
    // The prompt seam every operation started from this window uses.
    UserPrompts& Prompts() { return prompts_; }
    // The daemon works on the session thread: touch it from a job, or on the
    // window's thread inside Runner().WhileIdle() (the Setup dialog's OK).
    CollectionDaemon& Daemon() { return *daemon_; }
    // False while the session works: views disable what talks to the terminal.
    bool TerminalCommandsEnabled() const { return !runner_.Busy(); }
    // Whether the daemon is switched on, as the window last heard it.
    bool DaemonOn() const { return daemonOn_; }

    void SetStatusText(const QString& text);
    void ShowPortStatus(int offline);
    // What the port pane names: the simulated terminal, or the open device
    // with its line settings.
    QString PortPaneText() const;
    void SetLinkActivityIcon(int frame);

    void SwitchToProjectMode();
    void SwitchToRemoteMode();
    // Loads the menu and toolbar of the mode (0 project, 1 remote) in the
    // interface language; 1 when the language was applied.
    int SetInterfaceLanguage(int remoteMode);
    bool InRemoteMode() const;

    // The window rectangle applied at the end of start-up: the window's own
    // right after creation, fitted to the project form by the project view.
    QRect FrameRect() const { return frameRect_; }
    void SetFrameRect(const QRect& rect) { frameRect_ = rect; }
    // Takes the size of frameRect, and its place when the program placed the window.
    void ApplyFrameRect();
    // The end of start-up: the layout the profile kept (on a screen there is
    // now), else the frame rectangle, which in remote mode is a size where
    // both trees and the log are usable.
    void ApplyStartLayout();
    quint16 LanguageId() const { return language_.languageId(); }

    // Commands by id, as the menus, the toolbar and the tray menu carry them.
    QAction* Action(int commandId) const;
    // Runs a command as its menu item would (nothing when it is disabled).
    // The trees' commands (Cut, Copy, Delete, Paste, Format, Properties) go to
    // the tree clicked last.
    void Execute(int commandId);
    // Refreshes every command's enable state, check mark and text.
    void UpdateCommandStates();
    bool CommandBuilt(int commandId) const { return handlers_.count(commandId) != 0; }

    // The daemon asks the window out of the way: hidden behind the tray icon,
    // or minimized where the desktop has no notification area.
    void HideForDaemon();
    // Tray "Show" and a left click on the icon; tray "Exit".
    void ShowFromTray();
    void ExitFromTray();
    // A stop signal (logout, kill, systemd): no question; the work ends at its
    // current packet and the program leaves as on any exit, settings written.
    void ExitOnStopSignal();
    bool TrayAvailable() const { return trayAvailable_; }
    // Whether the user would miss what the work shows here: the window is
    // hidden or minimized, or in project mode, which has no log.
    bool Away() const;
    WorkNews& News() { return *news_; }
    // A second start on this profile: the window comes forward.
    void BringForward() { ShowFromTray(); }

    FrameStatusBar* StatusPanes() const { return status_; }
    MessageView* Log() const;
    RemoteFrame* Remote() const { return remote_; }
    // The PC tree of remote mode (its left pane).
    PcTreeView* PcTree() const { return pcTree_; }
    // The terminal tree of remote mode (its right pane).
    TerminalTreeView* TerminalTree() const { return terminalTree_; }
    ProjectFrame* Project() const { return project_; }
    ProjectView* ProjectPane() const { return projectView_; }
    QToolBar* ToolBar() const { return toolbar_; }
    QSystemTrayIcon* Tray() const { return tray_; }
    QMenu* TrayMenu() const { return trayMenu_; }

    // --simulator: the serial port of this run is the simulated terminal. The
    // profile keeps its own port choice and device.
    void UseSimulatorForThisRun(const QString& device);
    // The profile's port is the simulated terminal, started on this device.
    void UseSimulator(const QString& device);
    // The user chose the simulated terminal as the port: kept for the next
    // start, even in a run that --simulator began on it.
    void KeepSimulatorChoice() { simulatorForThisRun_ = false; }

    // The status text shown once when the daemon minimizes instead of hiding.
    static QString NoTrayNotice();
    // The question of an exit while the session works, and the status text
    // while the program waits for the current file to end.
    static QString ExitQuestion();
    static QString ExitPendingNotice();
    // The log line of a daemon pass a stop cut short.
    static QString PassStoppedLine(const QString& clock);
    // The log line of a daemon pass that had no file to fetch.
    static QString NoFileToFetchLine(const QString& clock);
    // The tray icon's tip: the program's name, and under it the log lines of
    // the daemon's last pass, so its outcome shows while the window is away.
    QString TrayToolTip() const;

signals:
    // The frame closed for good: the program ends.
    void closed();
    // The commands that talk to the terminal became enabled or disabled.
    void terminalCommandsChanged(bool enabled);
    // SetInterfaceLanguage applied the interface language: views relabel themselves.
    void interfaceLanguageApplied();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // FrameSurface: what the prompt seam shows in this window.
    void ShowStatusText(const QString& text) override { SetStatusText(text); }
    void ShowLinkActivity(int frame) override { SetLinkActivityIcon(frame); }
    void ShowPortPane(int offline, const QString& text) override;
    void ShowLogLine(const QString& line) override;
    void NoteMessage(const QString& text) override;

    void CreateActions();
    void CreateTray();
    void BuildMenu(int menuId);
    void BuildToolbar(int menuId);
    void AddRecentProjectsMenu();
    void ActivateNextWindow();
    void FocusPane(int step);

    // MainFrameCommands.cpp: which commands exist and what they do.
    void RegisterCommands();
    // Starts a terminal command's job on the session, its prompt as the status text.
    bool RunOnSession(int commandId, SessionRunner::Job job, SessionRunner::Done done = {});
    void SelectPort(int portChoice);
    void Toggle(int& option);
    void OnCradleVersion();
    void OnLanguageSupport();
    void OnHelpTopics();
    void OnAbout();
    void OnUpgradeCradleFirmware();

    // MainFrameSession.cpp: the daemon on the session thread, busy and exit.
    void ConnectDaemon();
    void OnBusyChanged(bool busy);
    void OnDaemonToggle();
    // On the session thread after each tick: a Daemon Stop made during the pass.
    void SwitchDaemonOffIfAsked();
    void AskToExitAfterCurrentFile();
    // The work stops after its current file (at once on a stop signal) and
    // the program leaves when it has ended.
    void EndWorkThenExit();
    void FinishExit();
    bool EnabledWhileBusy(int commandId) const;

    AppSettings& settings_;
    CompanionValues& companion_;
    SettingsStore* store_;
    SimulatorPort* simulator_;
    DfuLibrary* dfuLibrary_;
    std::unique_ptr<DfuLibrary> ownedDfuLibrary_;
    std::function<void(int ms)> dfuSleep_;
    QString startupSerialDevice_;
    std::optional<int> startupPortChoice_;
    int startupUseSimulator_ = 0;
    bool simulatorForThisRun_ = false;
    // Declared first and so gone last: the session thread and the prompts use it.
    WindowCalls calls_;
    // The progress windows' Cancel: read by the link on the session thread.
    CancelRequest cancel_;
    FramePrompts prompts_;
    AppContext context_;
    LinkSession core_;
    SessionRunner runner_;
    InterfaceLanguage language_;
    std::unique_ptr<DaemonTimer> daemonTimer_;
    std::unique_ptr<CollectionDaemon> daemon_;

    FrameStatusBar* status_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    RemoteFrame* remote_ = nullptr;
    PcTreeView* pcTree_ = nullptr;
    TerminalTreeView* terminalTree_ = nullptr;
    ProjectFrame* project_ = nullptr;
    ProjectView* projectView_ = nullptr;
    QRect frameRect_;
    QSystemTrayIcon* tray_ = nullptr;
    WorkNews::Notifier notify_;
    std::unique_ptr<WorkNews> news_;
    // The settings as read at start: at exit only what changed is written, so
    // what another program wrote meanwhile (quendrel-cli daemon-setup) stays.
    AppSettings loadedSettings_;
    QMenu* trayMenu_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, std::function<void()>> handlers_;
    bool trayAvailable_ = false;
    bool exitRequested_ = false;
    bool noTrayNoticeShown_ = false;
    // The window's view of the daemon (the session thread owns the daemon).
    bool daemonOn_ = false;
    // A Daemon Stop during a pass: the session switches it off when the pass ends.
    std::atomic<bool> daemonOffRequested_{false};
    // The log lines of the daemon pass in progress (collecting) and of the last one.
    QStringList passLines_;
    QStringList lastPassLines_;
    bool collectingPass_ = false;
    // Where the window stood when the daemon put it away, for the tray's Show.
    QByteArray hiddenGeometry_;
    // Remote mode has had a usable size (a kept layout, or grown to one once).
    bool remoteSized_ = false;
    // The user chose to exit after the current file.
    bool exitPending_ = false;
    bool ending_ = false;
    // The status text before the session became busy, and the one shown then.
    QString statusBeforeBusy_;
    QString statusWhileBusy_;
};

} // namespace quendrel::gui
