/*
 * Ties the line, disks, trace and shared state together and runs the protocol on a thread of its
 * own. Start and Attach prepare the disks and trace, open the line and then launch the thread,
 * which takes one command after another until the line stops. Calls from outside reach the running
 * terminal through the shared state, the line and the trace. Stop ends the thread before it closes
 * the line.
 */
#include "sim/SimulatedTerminal.h"

#include "sim/SimDisks.h"
#include "sim/SimEngine.h"
#include "sim/SimLine.h"
#include "sim/SimServer.h"
#include "sim/SimState.h"
#include "sim/SimTrace.h"

#include <QDir>
#include <QTemporaryDir>

#include <thread>

namespace quendrel::sim {

struct SimulatedTerminal::Impl {
    explicit Impl(TerminalConfig config) : state(std::move(config)) {}

    bool Prepare(QString* error);
    void Launch();
    void Serve();

    SimState state;
    SimLine line;
    SimTrace trace;
    SimDisks disks;
    // Set only when no root folder was configured. QTemporaryDir removes its folder when
    // destroyed, so those disks last as long as this object.
    std::unique_ptr<QTemporaryDir> tempRoot;
    QString devicePath;
    std::thread server;
    bool started = false;
};

// Runs before the line is opened and the thread exists. A failure leaves started false, so Start
// or Attach may be called again.
bool SimulatedTerminal::Impl::Prepare(QString* error)
{
    TerminalConfig cfg = state.Snapshot();
    QString root = cfg.rootDir;
    if (root.isEmpty()) {
        tempRoot = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quendrel-sim-XXXXXX"));
        if (!tempRoot->isValid()) {
            if (error)
                *error = QStringLiteral("cannot create a temporary folder: %1").arg(tempRoot->errorString());
            return false;
        }
        root = tempRoot->path();
    }
    root = QDir(root).absolutePath();
    disks.SetRoot(root);
    // Writes the absolute path back, so that Config() shows the folder really in use, temporary or
    // not.
    state.Update([&](TerminalConfig& c) { c.rootDir = root; });
    if (!disks.Prepare(cfg.cFormatted, cfg.dFormatted, error))
        return false;
    line.SetPlan(cfg.faults, cfg.paceBaud);
    return trace.Open(cfg.traceFile, error);
}

void SimulatedTerminal::Impl::Launch()
{
    started = true;
    server = std::thread([this] { Serve(); });
}

// The engine and the server live on this thread's stack, so no other thread touches them; what is
// shared goes through state, line, trace and disks.
void SimulatedTerminal::Impl::Serve()
{
    SimEngine engine(line, trace, state);
    SimServer terminal(engine, state, disks);
    while (!line.Stopping()) {
        const auto command = engine.AwaitCommand();
        if (!command)
            break;
        terminal.Serve(*command);
        state.Count([this](TerminalStats& s) {
            s.bytesReceived = line.BytesReceived();
            s.bytesSent = line.BytesSent();
        });
    }
    // Runs once more after the loop, because bytes may have passed since the last finished
    // exchange. Stop joins this thread before it calls Close, so that call cannot be what sets
    // lineClosed.
    state.Count([this](TerminalStats& s) {
        s.bytesReceived = line.BytesReceived();
        s.bytesSent = line.BytesSent();
        s.lineClosed = !line.IsOpen();
    });
}

SimulatedTerminal::SimulatedTerminal(TerminalConfig config) : impl_(std::make_unique<Impl>(std::move(config))) {}

// The thread uses Impl, and destroying a std::thread that is still joinable ends the program, so
// it must be joined before impl_ goes.
SimulatedTerminal::~SimulatedTerminal()
{
    Stop();
}

bool SimulatedTerminal::Start(QString* error)
{
    if (impl_->started) {
        if (error)
            *error = QStringLiteral("the simulated terminal is already running");
        return false;
    }
    if (!impl_->Prepare(error) || !impl_->line.OpenPty(&impl_->devicePath, error))
        return false;
    impl_->Launch();
    return true;
}

bool SimulatedTerminal::Attach(const QString& device, QString* error)
{
    if (impl_->started) {
        if (error)
            *error = QStringLiteral("the simulated terminal is already running");
        return false;
    }
    if (!impl_->Prepare(error) || !impl_->line.OpenDevice(device, error))
        return false;
    impl_->devicePath = device;
    impl_->Launch();
    return true;
}

void SimulatedTerminal::Stop()
{
    // The request comes first, or the join could wait for a loop that has no reason to end. On a
    // terminal that was never started, or on a second call, there is no thread to join.
    impl_->line.RequestStop();
    if (impl_->server.joinable())
        impl_->server.join();
    impl_->line.Close();
}

QString SimulatedTerminal::DevicePath() const
{
    return impl_->devicePath;
}

QString SimulatedTerminal::RootDir() const
{
    return impl_->disks.Root();
}

TerminalConfig SimulatedTerminal::Config() const
{
    return impl_->state.Snapshot();
}

void SimulatedTerminal::SetConfig(const TerminalConfig& config)
{
    TerminalConfig next = config;
    // The disks stay where they were put at the start.
    if (!impl_->disks.Root().isEmpty())
        next.rootDir = impl_->disks.Root();
    // Replacing the configuration restarts the reply and rejection counters in the state; SetPlan
    // hands the new faults and pace to the line.
    impl_->state.SetConfig(next);
    impl_->line.SetPlan(next.faults, next.paceBaud);
    impl_->trace.Open(next.traceFile);
    if (impl_->started)
        impl_->disks.Prepare(next.cFormatted, next.dFormatted, nullptr);
}

void SimulatedTerminal::QueueReplies(int key, int code, int times)
{
    impl_->state.QueueReplies(key, code, times);
}

TerminalStats SimulatedTerminal::Stats() const
{
    // The state gets its byte counts only between exchanges and at the end, so the line's current
    // counts replace them here.
    TerminalStats s = impl_->state.Stats();
    s.bytesReceived = impl_->line.BytesReceived();
    s.bytesSent = impl_->line.BytesSent();
    return s;
}

bool SimulatedTerminal::WaitForExchanges(int count, int timeoutMs) const
{
    return impl_->state.WaitForExchanges(count, timeoutMs);
}

QString SimulatedTerminal::HostPath(const QString& terminalPath) const
{
    const auto path = ParseTerminalPath(terminalPath);
    // Before the first Start or Attach there is no root, so even a valid path gives an empty
    // string.
    return path && !impl_->disks.Root().isEmpty() ? impl_->disks.HostPathOf(*path) : QString();
}

} // namespace quendrel::sim
