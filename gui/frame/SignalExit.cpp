#include "gui/frame/SignalExit.h"

#include "base/StopSignals.h"
#include "gui/frame/MainFrame.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <unistd.h>

namespace quendrel::gui {

SignalExit::SignalExit(MainFrame& frame) : frame_(frame), signals_(std::make_unique<StopSignals>())
{
    if (StopSignals::WakeFd() < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(StopSignals::WakeFd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { OnSignal(); });
}

SignalExit::~SignalExit() = default;

void SignalExit::ForgetFrame()
{
    notifier_.reset();
}

void SignalExit::OnSignal()
{
    char bytes[16];
    while (::read(StopSignals::WakeFd(), bytes, sizeof bytes) > 0) {
    }
    // A dialog the user had open would hold the exit until answered: each is
    // rejected (a few at most; a dialog that refuses to close is left).
    for (int i = 0; i < 8; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->close())
            break;
    }
    frame_.ExitOnStopSignal();
}

} // namespace quendrel::gui
