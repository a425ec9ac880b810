/*
 * Wraps the simulated terminal so that callers need no build switch of their own: without the
 * simulator the same calls compile and report that there is none. The terminal pointer is the only
 * state: Start sets it, Stop clears it, and Running and DevicePath read it.
 */
#include "gui/SimulatorPort.h"

#include "res/ResourceTexts.h"

#ifdef QUENDREL_HAVE_SIM
#include "sim/SimulatedTerminal.h"
#endif

namespace quendrel::gui {

struct SimulatorPort::Impl {
#ifdef QUENDREL_HAVE_SIM
    std::unique_ptr<sim::SimulatedTerminal> terminal;
#endif
};

SimulatorPort::SimulatorPort() : impl_(std::make_unique<Impl>()) {}
SimulatorPort::~SimulatorPort()
{
    Stop();
}

bool SimulatorPort::Available()
{
#ifdef QUENDREL_HAVE_SIM
    return true;
#else
    return false;
#endif
}

QString SimulatorPort::PortName()
{
    return ProgramText("text.port.simulator");
}

QString SimulatorPort::Start(QString* error)
{
#ifdef QUENDREL_HAVE_SIM
    // A repeated Start returns the running terminal's device and leaves error untouched.
    if (impl_->terminal)
        return impl_->terminal->DevicePath();
    // The terminal's disks live in a folder of its own for this run.
    auto terminal = std::make_unique<sim::SimulatedTerminal>();
    if (!terminal->Start(error))
        return {};
    // Kept only after a successful start, so a failed one leaves Running false and the next Start
    // tries afresh.
    impl_->terminal = std::move(terminal);
    return impl_->terminal->DevicePath();
#else
    if (error)
        *error = QStringLiteral("the simulated terminal is not part of this build");
    return {};
#endif
}

bool SimulatorPort::Running() const
{
#ifdef QUENDREL_HAVE_SIM
    return impl_->terminal != nullptr;
#else
    return false;
#endif
}

QString SimulatorPort::DevicePath() const
{
#ifdef QUENDREL_HAVE_SIM
    return impl_->terminal ? impl_->terminal->DevicePath() : QString();
#else
    return {};
#endif
}

void SimulatorPort::Stop()
{
#ifdef QUENDREL_HAVE_SIM
    if (impl_->terminal) {
        impl_->terminal->Stop();
        impl_->terminal.reset();
    }
#endif
}

} // namespace quendrel::gui
