#pragma once
// The simulated terminal offered as one more port: choosing "Simulated terminal"
// in the COM Port Setting list starts it inside the program (once) and points
// the link at its pseudo-terminal, so every command can be tried without a
// cradle. Builds without the simulator offer no such port.

#include <QString>

#include <memory>

namespace quendrel::gui {

class SimulatorPort {
public:
    SimulatorPort();
    ~SimulatorPort();
    SimulatorPort(const SimulatorPort&) = delete;
    SimulatorPort& operator=(const SimulatorPort&) = delete;

    // True when this build carries the simulated terminal.
    static bool Available();
    // The name the port list shows for it.
    static QString PortName();

    // Starts the terminal on first use; its device, or empty with the reason.
    QString Start(QString* error);
    bool Running() const;
    // The device while running, else empty.
    QString DevicePath() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quendrel::gui
