// The link object's life and its connection: construction, Connect over the
// serial port and USB, the presence check and reopening the port.

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/ClockWait.h"
#include "base/StopRequest.h"
#include "base/UserPrompts.h"
#include "link/CradlePort.h"
#include "link/PacketTrace.h"
#include "res/Strings.h"

namespace quendrel {

namespace {
// Within this many seconds of the last successful exchange the terminal is taken
// to be there without asking.
constexpr int kIdleSeconds = 30;
constexpr int kProbeSettleMs = 500;
constexpr int kUsbProbeGapMs = 100;
constexpr int kAfterProbeMs = 1000;
constexpr int kPauseSliceMs = 40;
} // namespace

CPdtLink::CPdtLink(AppContext& context, TransportFactory makeTransport)
    : context_(context), makeTransport_(makeTransport ? std::move(makeTransport) : TransportFactory(CCradlePort::Make))
{
    overallDeadline_ = GetClock().Now();
    blockDeadline_ = overallDeadline_;
    ring_.Empty();
}

CPdtLink::~CPdtLink()
{
    CloseUploadFile();
    // The transport's reader thread writes into ring_; it stops before the ring goes.
    transport_.reset();
}

UserPrompts& CPdtLink::Prompts() const
{
    return context_.prompts;
}
Clock& CPdtLink::GetClock() const
{
    return context_.clock;
}

void CPdtLink::SetPacketTrace(PacketTrace* trace)
{
    trace_ = trace;
}

void CPdtLink::NoteFailure(const QString& cause)
{
    if (failureCause_.isEmpty())
        failureCause_ = cause;
}

void CPdtLink::Trace(const char* event)
{
    if (trace_)
        trace_->Event(event);
}

int CPdtLink::IsConnected() const
{
    if (!transport_)
        return 0;
    // Connected means connected in the mode the settings ask for now: after a
    // switch between serial port and USB the next connect starts afresh.
    if (context_.settings.portChoice == 1)
        return transport_->Settings().modeWord == 0 && transport_->IsOpen() ? 1 : 0;
    return transport_->IsConnectToUSB();
}

int CPdtLink::Connect(int force, PresenceCheck check)
{
    UserPrompts& prompts = Prompts();
    if (transport_ && IsConnected() && force == 0) {
        prompts.ShowPortStatus(false);
        return 1;
    }
    AppSettings& settings = context_.settings;
    // A transport left from the other medium names the other medium's device:
    // the connect starts from a fresh one built from the settings.
    if (transport_ && (transport_->Settings().modeWord == 1) != (settings.portChoice == 0))
        transport_.reset();
    if ((settings.portChoice == 1 ? SelectSerialPort() : SelectUsbCradle()) == 0)
        return 0;
    if (!transport_->OpenConnection()) {
        prompts.ShowMessage(WithCause(Msg(msg::kConnectFail, MessageIcon::Exclamation), transport_->OpenError()));
        prompts.ShowPortStatus(true);
        return 0;
    }
    transport_->SetDeliveryMode(4);
    if (check == PresenceCheck::Skip || CheckAlive()) {
        prompts.ShowPortStatus(false);
        return 1;
    }
    return 0;
}

int CPdtLink::SelectSerialPort()
{
    UserPrompts& prompts = Prompts();
    AppSettings& settings = context_.settings;
    if (!transport_)
        transport_ = makeTransport_(settings);
    transport_->SetPortSerial();
    transport_->AttachLink(&ring_);
    TtyInfo& tty = transport_->Settings();
    const bool ok = prompts.ShowSerialSettings(tty);
    transport_->SetPortAccepted(tty.acceptedWord);
    if (!ok) {
        prompts.ShowPortStatus(true);
        return 0;
    }
    idleDeadline_ = 0;
    // What the user chose becomes the stored line settings (saved at exit).
    settings.serialPort = tty.portNumber;
    settings.baudRate = static_cast<int>(tty.baudRate);
    settings.dataBits = tty.dataBits;
    settings.parity = tty.parity;
    settings.stopBits = tty.stopBits;
    if (!tty.devicePath.isEmpty())
        settings.serialDevice = tty.devicePath;
    transport_->CloseConnection();
    return transport_->PortAccepted() == 0 ? 0 : 1;
}

int CPdtLink::SelectUsbCradle()
{
    UserPrompts& prompts = Prompts();
    if (transport_)
        transport_->CloseConnection();
    else
        transport_ = makeTransport_(context_.settings);
    if (transport_->SetPortUSB(&prompts) != 1) {
        NoteFailure(transport_->OpenError());
        prompts.ShowPortStatus(true);
        return 0;
    }
    transport_->AttachLink(&ring_);
    prompts.ShowPortStatus(false);
    idleDeadline_ = 0;
    return 1;
}

int CPdtLink::CheckAlive()
{
    // Every operation starts here: what an earlier one left to say is said.
    failureCause_.clear();
    if (GetClock().Now() < idleDeadline_)
        return 1;
    if (!ReopenPort(0)) {
        NoteFailure(transport_ ? transport_->OpenError() : QString());
        return 0;
    }
    // The cradle needs a moment after the port opens before it passes a packet on.
    Pause(kProbeSettleMs);
    int result = SendTransfer(kTransferProbe, 0, nullptr, false);
    if (context_.settings.portChoice == 0) {
        // A USB cradle may swallow the first packet after it was opened: the
        // second probe's answer is the one that counts.
        Pause(kUsbProbeGapMs);
        result = SendTransfer(kTransferProbe, 0, nullptr, false);
    }
    if (result != 1) {
        if (!ExchangeStopRequested(context_))
            NoteFailure(
                QStringLiteral("No terminal answered on %1.").arg(transport_ ? transport_->DevicePath() : QString()));
        return 0;
    }
    Pause(kAfterProbeMs);
    Touch();
    return 1;
}

void CPdtLink::Pause(int ms)
{
    // Slept in short slices so a window keeps repainting during the waits the
    // terminal needs; the wait ends on its due time, not after its slices.
    WaitOnClock(GetClock(), ms, kPauseSliceMs, [this] { Prompts().ProcessPendingEvents(); });
}

void CPdtLink::Touch()
{
    idleDeadline_ = GetClock().Now() + kIdleSeconds;
}

int CPdtLink::ReopenPort(int baud)
{
    if (context_.settings.portChoice == 0)
        return 1;
    // A fresh transport takes its speed from the settings, so a reopen always
    // returns the line to the stored speed unless a speed is given.
    transport_.reset();
    transport_ = makeTransport_(context_.settings);
    transport_->AttachLink(&ring_);
    transport_->CloseConnection();
    if (baud != 0)
        transport_->Settings().baudRate = static_cast<std::uint32_t>(baud);
    if (!transport_->OpenConnection())
        return 0;
    transport_->SetDeliveryMode(4);
    return 1;
}

void CPdtLink::WriteRing(const std::uint8_t* bytes, int count)
{
    ring_.WriteRing(bytes, count);
}

int CPdtLink::ReadRing(std::uint8_t* buffer, int max, int* count, std::uint16_t* sum)
{
    lastReadCount_ = ring_.ReadRing(buffer, max, count, sum);
    return lastReadCount_;
}

LinkResult CPdtLink::WriteBlock(const std::uint8_t* bytes, int count)
{
    if (!transport_)
        return kLinkFailed;
    return transport_->WriteBlock(bytes, count, Prompts());
}

void CPdtLink::PurgePort()
{
    Trace("purge");
    if (transport_)
        transport_->PurgePort();
}

} // namespace quendrel
