#pragma once
// The link session: the one link object with the
// connect guard in front of every terminal command, the busy window, and the
// port text of the status bar. The window and quendrel-cli each own one; the
// operations work through it.

#include "base/AppContext.h"
#include "base/BusyWindow.h"
#include "link/LinkTypes.h"

#include <QString>

#include <atomic>
#include <memory>

namespace quendrel {

class CPdtLink;
class PacketTrace;

class LinkSession {
public:
    explicit LinkSession(AppContext& context);
    ~LinkSession();

    // Creates the link on demand and connects; on failure deletes it and shows
    // 61243 "Connnet Fail...". 1 connected, 0 not.
    int ConnectLink(int force, PresenceCheck check = PresenceCheck::Probe);
    // 61276 without a link, 61221 with one that is not connected; 1 otherwise.
    int CheckConnected();

    void EnterBusy() { busyWindow.EnterBusy(); }
    void LeaveBusy() { busyWindow.LeaveBusy(); }

    // The port pane's text: "Com%d,%ld,N,%d,%d" with the parity letter, or "USB".
    static QString PortStatusText(const AppSettings& settings);
    // The same naming the device that is open, where the platform names ports
    // by device: "/dev/ttyUSB0,115200,N,8,1", "USB /dev/ttyACM0"; without a
    // device, the text above.
    static QString PortStatusText(const AppSettings& settings, const QString& device);

    AppContext& context;
    BusyWindow busyWindow;
    std::unique_ptr<CPdtLink> link;
    // When set, every link the session creates writes its packets here (--verbose).
    PacketTrace* packetTrace = nullptr;
    // The user wants the work in progress to end after the file it is moving
    // (the window is closing): an operation over several files checks it
    // before each file. Set from the window's thread.
    std::atomic<bool> stopAfterCurrentFile{false};

    // Whether work over several files ends before its next file: an exit, a
    // stop signal or the user's Cancel.
    bool StopBeforeNextFile() const { return stopAfterCurrentFile.load() || ExchangeStopRequested(context); }
};

} // namespace quendrel
