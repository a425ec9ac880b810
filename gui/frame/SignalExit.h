#pragma once
// Ends the window program on SIGTERM, SIGINT or SIGHUP as the tray's Exit
// does, without the question: a desktop session that logs out or a kill must
// not lose the settings, nor leave the simulated terminal's folder behind.

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace quendrel {
class StopSignals;
}

namespace quendrel::gui {

class MainFrame;

class SignalExit : public QObject {
public:
    // Installs the handlers for the life of this object.
    explicit SignalExit(MainFrame& frame);
    ~SignalExit() override;
    // The frame is going: signals are still caught but no longer act.
    void ForgetFrame();

private:
    void OnSignal();

    MainFrame& frame_;
    std::unique_ptr<StopSignals> signals_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace quendrel::gui
