#include "gui/frame/MainFrame.h"

#include "base/AppSettings.h"
#include "base/SettingsStore.h"
#include "cradle/DfuLibrary.h"
#include "gui/CommandIds.h"
#include "gui/GuiIcons.h"
#include "gui/SimulatorPort.h"
#include "gui/frame/FrameStatusBar.h"
#include "gui/frame/WindowLayout.h"
#include "gui/project/ProjectFrame.h"
#include "gui/project/ProjectHistory.h"
#include "gui/project/ProjectView.h"
#include "gui/remote/MessageView.h"
#include "gui/remote/PcTreeView.h"
#include "gui/remote/RemoteFrame.h"
#include "gui/remote/TerminalTreeView.h"
#include "gui/remote/TreeCommands.h"
#include "gui/remote/TreeTransfers.h"
#include "link/PdtLink.h"
#include "ops/daemon/CollectionDaemon.h"
#include "ops/daemon/DaemonTimer.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QToolBar>

namespace quendrel::gui {

namespace {

// The daemon's one-second tick lives with the session: it runs on the session
// thread, and a tick that lands while a job holds the session skips its turn.
// After each tick the frame takes up a Daemon Stop made during the pass.
class SessionDaemonTimer final : public DaemonTimer {
public:
    SessionDaemonTimer(SessionRunner& runner, std::function<void()> afterTick)
        : runner_(runner), afterTick_(std::move(afterTick))
    {
    }
    bool Start(std::function<void()> tick) override
    {
        runner_.StartTicks(
            [tick = std::move(tick), after = afterTick_] {
                tick();
                after();
            },
            QtDaemonTimer::kPeriodMs);
        return true;
    }
    void Stop() override { runner_.StopTicks(); }
    bool IsRunning() const override { return runner_.Ticking(); }

private:
    SessionRunner& runner_;
    std::function<void()> afterTick_;
};

} // namespace

MainFrame::MainFrame(AppSettings& settings, CompanionValues& companion, UserPrompts& dialogs, Clock& clock,
                     const MainFrameOptions& options)
    : settings_(settings), companion_(companion), store_(options.store), simulator_(options.simulator),
      dfuLibrary_(options.dfuLibrary), dfuSleep_(options.dfuSleep), startupSerialDevice_(settings.serialDevice),
      startupUseSimulator_(settings.useSimulator),
      prompts_(dialogs, calls_), context_{settings, companion, prompts_, clock, &cancel_}, core_(context_),
      runner_(core_, calls_),
      daemonTimer_(std::make_unique<SessionDaemonTimer>(runner_, [this] { SwitchDaemonOffIfAsked(); })),
      daemon_(std::make_unique<CollectionDaemon>(core_, *daemonTimer_)),
      trayAvailable_(options.trayAvailable.value_or(QSystemTrayIcon::isSystemTrayAvailable()))
{
    setObjectName(QStringLiteral("MainFrame"));
    loadedSettings_ = settings_;
    notify_ = options.notify;
    connect(&runner_, &SessionRunner::busyChanged, this, &MainFrame::OnBusyChanged);
    // A sizing border and a minimize box, but no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());

    // The two mode windows: remote mode first, project mode last, as the
    // documents are opened at start.
    stack_ = new QStackedWidget(this);
    remote_ = new RemoteFrame(stack_);
    project_ = new ProjectFrame(stack_);
    terminalTree_ = new TerminalTreeView(
        {runner_, core_, settings_, remote_->Transfers(), remote_->Drag(), remote_->Commands()}, remote_);
    remote_->SetTerminalView(terminalTree_);
    // Project mode has no log pane: it shows the newest lines under its form.
    connect(remote_->Log(), &MessageView::linesChanged, project_,
            [this] { project_->ShowRecentLog(remote_->Log()->LastLines(ProjectFrame::kRecentLines)); });
    stack_->addWidget(remote_);
    stack_->addWidget(project_);
    stack_->setCurrentWidget(project_);
    setCentralWidget(stack_);
    pcTree_ = new PcTreeView({prompts_, remote_->Transfers(), remote_->Drag(), remote_->Commands(), &settings_});
    remote_->SetPcView(pcTree_);
    // Paste and drag and drop between and within the trees.
    new TreeTransfers({runner_, prompts_, remote_->Transfers(), remote_->Drag(), *pcTree_, *terminalTree_}, remote_);

    CreateActions();
    RegisterCommands();

    toolbar_ = new QToolBar(ProgramText("text.toolbar"), this);
    toolbar_->setObjectName(QStringLiteral("ToolBar"));
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, toolbar_);
    status_ = new FrameStatusBar(this);
    setStatusBar(status_);
    BuildMenu(kProjectMenu);
    BuildToolbar(kProjectMenu);
    // The port pane starts in the offline look until the first connection.
    ShowPortStatus(1);
    CreateTray();

    ConnectDaemon();

    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(next, &QShortcut::activated, this, [this] { FocusPane(1); });
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    connect(previous, &QShortcut::activated, this, [this] { FocusPane(-1); });

    prompts_.Attach(this);
    prompts_.SetPortText([this] { return PortPaneText(); });
    UpdateCommandStates();

    // The project view's first display, with the window's rectangle as it
    // stands right after creation.
    projectView_ = new ProjectView(*this);
    project_->SetView(projectView_);
    frameRect_ = geometry();
    projectView_->OnInitialUpdate();
}

void MainFrame::ApplyFrameRect()
{
    // A window the program never placed keeps the place the window manager gave it.
    if (testAttribute(Qt::WA_Moved))
        setGeometry(frameRect_);
    else
        resize(frameRect_.size());
}

void MainFrame::ApplyStartLayout()
{
    // The project list the last run closed with.
    if (store_) {
        const ProjectHistory history = ReadProjectHistory(*store_);
        projectView_->ReopenProjects(history.open, history.recent);
    }
    if (store_ && ApplyWindowLayout(*this, ReadWindowLayout(*store_))) {
        remoteSized_ = true;
        return;
    }
    if (InRemoteMode()) {
        frameRect_.setSize(RemoteStartSize(*this));
        remoteSized_ = true;
    }
    ApplyFrameRect();
}

MainFrame::~MainFrame()
{
    // The session thread ends first: the work in progress finishes after its
    // current file (its prompts are still answered here), and no tick follows.
    ending_ = true;
    prompts_.EndDialogue();
    daemon_->stopRequested = true;
    core_.stopAfterCurrentFile = true;
    runner_.Shutdown();
    // Nothing may reach the window's bars while it goes.
    prompts_.Detach();
    daemon_->hooks = {};
    // The simulated terminal's pseudo-terminal is gone at the next start: the
    // profile keeps the choice of the simulated terminal and the real device it
    // named before. A choice made only by --simulator is not kept.
    if (simulator_ && simulator_->Running()) {
        if (settings_.serialDevice == simulator_->DevicePath()) {
            settings_.serialDevice = startupSerialDevice_;
            settings_.useSimulator = simulatorForThisRun_ ? startupUseSimulator_ : 1;
            if (simulatorForThisRun_ && startupPortChoice_)
                settings_.portChoice = *startupPortChoice_;
        } else {
            // The user went over to a real device.
            settings_.useSimulator = 0;
        }
    }
    if (store_) {
        WindowLayout layout = CaptureWindowLayout(*this);
        // Put away for the daemon: the place it will come back to.
        if (!hiddenGeometry_.isEmpty())
            layout.geometry = hiddenGeometry_;
        WriteWindowLayout(*store_, layout);
        WriteProjectHistory(*store_, {projectView_->OpenProjectFiles(), projectView_->RecentProjects()});
        SaveSettings(*store_, settings_, &loadedSettings_);
        store_->Sync();
    }
    core_.link.reset();
    daemon_.reset();
    if (tray_)
        tray_->hide();
}

void MainFrame::UseSimulatorForThisRun(const QString& device)
{
    runner_.WhileIdle([this, &device] {
        startupPortChoice_ = settings_.portChoice;
        simulatorForThisRun_ = true;
        settings_.portChoice = 1;
        settings_.serialDevice = device;
    });
    UpdateCommandStates();
}

void MainFrame::UseSimulator(const QString& device)
{
    runner_.WhileIdle([this, &device] { settings_.serialDevice = device; });
}

void MainFrame::CreateTray()
{
    trayMenu_ = new QMenu(this);
    for (const MenuEntry& e : MenuLayout(kTrayMenu)) {
        QAction* action = actions_.at(e.commandId);
        action->setText(MenuText(kTrayMenu, e.commandId));
        trayMenu_->addAction(action);
    }
    tray_ = new QSystemTrayIcon(ProgramIcon(), this);
    tray_->setToolTip(Str(msg::kAppTitle));
    tray_->setContextMenu(trayMenu_);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A left click brings the window back; the right button opens the menu.
        if (reason == QSystemTrayIcon::Trigger)
            ShowFromTray();
    });
    if (trayAvailable_)
        tray_->show();
    news_ = std::make_unique<WorkNews>(notify_ ? notify_ : DesktopNotifier(tray_));
}

void MainFrame::SetStatusText(const QString& text)
{
    status_->SetText(text);
}

void MainFrame::ShowPortStatus(int offline)
{
    if (offline) {
        // No port, no ticks: the daemon stays switched on and waits.
        if (daemon_ && daemon_->TimerRunning())
            daemon_->SuspendTicks();
        status_->ShowOffline();
        return;
    }
    status_->ShowPort(PortPaneText());
}

void MainFrame::ShowPortPane(int offline, const QString& text)
{
    if (offline)
        ShowPortStatus(1);
    else
        status_->ShowPort(text);
}

QString MainFrame::PortPaneText() const
{
    // Called where the link rests: on the session thread, or on this one while
    // the session is idle.
    if (settings_.portChoice == 1 && simulator_ && simulator_->Running() &&
        settings_.serialDevice == simulator_->DevicePath())
        return ProgramText("text.port.simulator");
    QString device;
    if (core_.link && core_.link->Transport())
        device = core_.link->Transport()->DevicePath();
    return LinkSession::PortStatusText(settings_, device);
}

void MainFrame::SetLinkActivityIcon(int frame)
{
    status_->SetActivity(frame);
}

bool MainFrame::Away() const
{
    return !isVisible() || isMinimized() || !InRemoteMode();
}

void MainFrame::NoteMessage(const QString& text)
{
    news_->Heard(text);
}

void MainFrame::ShowLogLine(const QString& line)
{
    news_->Heard(line);
    Log()->AddLogLine(line);
    if (collectingPass_)
        passLines_ << line;
}

MessageView* MainFrame::Log() const
{
    return remote_->Log();
}

bool MainFrame::InRemoteMode() const
{
    return stack_->currentWidget() != project_;
}

void MainFrame::ActivateNextWindow()
{
    stack_->setCurrentIndex((stack_->currentIndex() + 1) % stack_->count());
}

void MainFrame::SwitchToProjectMode()
{
    if (stack_->currentWidget()->windowTitle() != QLatin1String("Project"))
        ActivateNextWindow();
    SetInterfaceLanguage(0);
}

void MainFrame::SwitchToRemoteMode()
{
    if (stack_->currentWidget()->windowTitle() == QLatin1String("Project"))
        ActivateNextWindow();
    SetInterfaceLanguage(1);
    // A window sized to the project form leaves the trees too narrow to use:
    // the first time remote mode shows in a run it grows to a usable size.
    if (!remoteSized_ && isVisible() && !isMaximized() && !isFullScreen()) {
        remoteSized_ = true;
        resize(size().expandedTo(RemoteStartSize(*this)));
    }
}

int MainFrame::SetInterfaceLanguage(int remoteMode)
{
    const int applied = language_.SetInterfaceLanguage(companion_);
    // The menu of the mode is always rebuilt: a language without menus of its
    // own gets them in the language its texts fall back to, so remote mode
    // never keeps the project menu's "Add".
    const int menuId = remoteMode ? kRemoteMenu : kProjectMenu;
    BuildMenu(menuId);
    BuildToolbar(menuId);
    for (const MenuEntry& e : MenuLayout(kTrayMenu))
        actions_.at(e.commandId)->setText(MenuText(kTrayMenu, e.commandId));
    for (const auto& [id, action] : actions_)
        action->setStatusTip(CommandPrompt(id));
    remote_->Commands().RetranslateTexts();
    tray_->setToolTip(TrayToolTip());
    toolbar_->setWindowTitle(ProgramText("text.toolbar"));
    status_->Retranslate();
    Log()->Retranslate();
    UpdateCommandStates();
    if (applied == 1)
        emit interfaceLanguageApplied();
    return applied;
}

void MainFrame::FocusPane(int step)
{
    const QList<QWidget*> panes = InRemoteMode() ? remote_->Panes() : QList<QWidget*>{project_->View()};
    if (panes.isEmpty())
        return;
    qsizetype at = -1;
    for (qsizetype i = 0; i < panes.size(); ++i) {
        if (panes[i]->isAncestorOf(focusWidget()) || panes[i] == focusWidget())
            at = i;
    }
    const qsizetype n = panes.size();
    const qsizetype next = at < 0 ? 0 : ((at + step) % n + n) % n;
    panes[next]->setFocus(Qt::ShortcutFocusReason);
}

QString MainFrame::NoTrayNotice()
{
    return ProgramText("text.notray");
}

void MainFrame::HideForDaemon()
{
    // A window shown again is placed by the window manager as it likes: the
    // tray's Show puts it back where it was.
    if (isVisible() && !isMinimized())
        hiddenGeometry_ = saveGeometry();
    if (trayAvailable_) {
        hide();
        return;
    }
    // Hidden without a tray icon there would be no way back to the window.
    showMinimized();
    if (!noTrayNoticeShown_) {
        noTrayNoticeShown_ = true;
        prompts_.SetStatusText(NoTrayNotice());
    }
}

void MainFrame::ShowFromTray()
{
    if (!hiddenGeometry_.isEmpty()) {
        restoreGeometry(hiddenGeometry_);
        hiddenGeometry_.clear();
    }
    // Back to its own state, normal or maximized, but not minimized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void MainFrame::ExitFromTray()
{
    exitRequested_ = true;
    close();
}

void MainFrame::ExitOnStopSignal()
{
    exitRequested_ = true;
    if (!runner_.Busy()) {
        close();
        return;
    }
    // The link sees the stop request and ends its exchange at once; the work's
    // end brings FinishExit, as after a Yes to the exit question.
    EndWorkThenExit();
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!exitRequested_ && daemonOn_) {
        // While the daemon runs, closing only puts the window away and
        // restarts the daemon's timer, without asking the terminal anything
        // (the cradle may be gone). The tray's "Exit" is the way to end the
        // program; without a tray, File > Exit is.
        HideForDaemon();
        RunOnSession(kCmdDaemonToggle, [this](LinkSession&) { daemon_->RestartAfterClose(); });
        UpdateCommandStates();
        return;
    }
    // The work in progress is not cut off in the middle of a file.
    if (runner_.Busy()) {
        AskToExitAfterCurrentFile();
        return;
    }
    event->accept();
    emit closed();
}

void MainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (event->size().isEmpty() && daemonOn_)
        return;
    remote_->SetSplitSizes(event->size().height() / 2, event->size().width() / 2);
}

} // namespace quendrel::gui
