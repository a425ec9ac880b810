#pragma once
// The transport contract: what CPdtLink asks of the medium that carries its
// bytes to the cradle. Bytes out with a write time-out, purge, open and close,
// the choice between the serial port and the USB cradle, the settings record,
// and received bytes handed to the link's ring on the transport's own thread.
// The serial transport (CCradlePort over CSerialCom) implements it; a
// transport of another platform would be one more implementation.

#include "link/LinkVocabulary.h"
#include "link/TtyInfo.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace quendrel {

class ReceiveRing;
class UserPrompts;
struct AppSettings;

class CradleTransport {
public:
    virtual ~CradleTransport() = default;

    // The medium: the serial port, or the USB cradle (1 = selected and usable;
    // the user chooses through prompts, when given, among several).
    virtual void SetPortSerial() = 0;
    virtual int SetPortUSB(UserPrompts* prompts) = 0;
    // Non-zero once the medium is open; closing a closed medium is harmless.
    virtual int OpenConnection() = 0;
    virtual int CloseConnection() = 0;
    // The next transport of this process on the same device takes the open
    // line over (a reopen without a moment in which the port is free).
    virtual void KeepLineForReopen() {}
    // Why the last OpenConnection failed, in words for the user.
    virtual QString OpenError() const = 0;
    // In USB mode: non-zero while connected.
    virtual int IsConnectToUSB() const = 0;
    // Serial and USB alike: open, and the line has not gone away.
    virtual bool IsOpen() const = 0;
    // The settings record, and the device it leads to.
    virtual TtyInfo& Settings() = 0;
    virtual const TtyInfo& Settings() const = 0;
    virtual QString DevicePath() const = 0;
    // The port dialog's verdict as the link keeps it: 0 keeps the port closed.
    virtual void SetPortAccepted(int accepted) = 0;
    virtual int PortAccepted() const = 0;

    // Received bytes go to ring from now on (delivery mode 4); SetDeliveryMode
    // switches the delivery again after an open.
    virtual void AttachLink(ReceiveRing* ring) = 0;
    virtual void SetDeliveryMode(int mode) = 0;

    // Writes all bytes: kLinkDone, kLinkFailed, or kLinkWriteTimeout when the
    // write did not finish in time. The activity icon and write errors are
    // shown through prompts.
    virtual LinkResult WriteBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts) = 0;
    // Discards pending input and output.
    virtual void PurgePort() = 0;

    // While an exchange runs, the thread that waits for the terminal reads the
    // line itself: handing every packet from a reader thread to the waiter
    // costs a wake-up of each thread and tens of microseconds of turnaround.
    // HoldLine parks the transport's own reader (false when there is none to
    // park, and the waiter then waits on the ring as before); ReleaseLine lets
    // it read again. What the line brings meanwhile stays in the port.
    virtual bool HoldLine() { return false; }
    virtual void ReleaseLine() {}
    // Only while held: reads what the line brings into the ring until it holds
    // `wanted` unread bytes or the timeout passes; true when it does.
    virtual bool AwaitReceived(int wanted, std::chrono::microseconds timeout)
    {
        (void)wanted;
        (void)timeout;
        return false;
    }
};

// Makes the transport for the settings (the serial transport by default).
using TransportFactory = std::function<std::unique_ptr<CradleTransport>(const AppSettings& settings)>;

} // namespace quendrel
