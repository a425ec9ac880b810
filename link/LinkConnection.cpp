// The link's connection: Connect over the serial port and USB, the presence
// check and reopening the port.

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "link/LinkChannel.h"
#include "res/Strings.h"

namespace quendrel {

namespace {
// Within this many seconds of the last successful exchange the terminal is taken
// to be there without asking.
constexpr int kIdleSeconds = 30;
constexpr int kProbeSettleMs = 500;
constexpr int kUsbProbeGapMs = 100;
constexpr int kAfterProbeMs = 1000;
} // namespace

int CPdtLink::IsConnected() const
{
    const CradleTransport* transport = channel_->Transport();
    if (!transport)
        return 0;
    // Connected means connected in the mode the settings ask for now: after a
    // switch between serial port and USB the next connect starts afresh.
    if (channel_->Context().settings.portChoice == 1)
        return transport->Settings().modeWord == 0 && transport->IsOpen() ? 1 : 0;
    return transport->IsConnectToUSB();
}

int CPdtLink::Connect(int force, PresenceCheck check)
{
    UserPrompts& prompts = channel_->Prompts();
    if (channel_->Transport() && IsConnected() && force == 0) {
        prompts.ShowPortStatus(false);
        return 1;
    }
    AppSettings& settings = channel_->Context().settings;
    // A transport left from the other medium names the other medium's device:
    // the connect starts from a fresh one built from the settings.
    if (const CradleTransport* old = channel_->Transport();
        old && (old->Settings().modeWord == 1) != (settings.portChoice == 0))
        channel_->DropTransport();
    // A cause belongs to the failure it explains, never to an earlier command's.
    channel_->ClearFailureCause();
    if ((settings.portChoice == 1 ? SelectSerialPort() : SelectUsbCradle()) == 0)
        return 0;
    CradleTransport* transport = channel_->Transport();
    if (!transport->OpenConnection()) {
        prompts.ShowMessage(WithCause(Msg(msg::kConnectFail, MessageIcon::Exclamation), transport->OpenError()));
        prompts.ShowPortStatus(true);
        return 0;
    }
    transport->SetDeliveryMode(4);
    if (check == PresenceCheck::Skip || CheckAlive()) {
        prompts.ShowPortStatus(false);
        return 1;
    }
    return 0;
}

int CPdtLink::SelectSerialPort()
{
    UserPrompts& prompts = channel_->Prompts();
    AppSettings& settings = channel_->Context().settings;
    CradleTransport* transport = &channel_->EnsureTransport();
    transport->SetPortSerial();
    transport->AttachLink(&channel_->Ring());
    TtyInfo& tty = transport->Settings();
    const bool ok = prompts.ShowSerialSettings(tty);
    transport->SetPortAccepted(tty.acceptedWord);
    if (!ok) {
        prompts.ShowPortStatus(true);
        channel_->NoteFailure(QStringLiteral("Offline was chosen in COM Port Setting: no port is open."));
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
    transport->CloseConnection();
    return transport->PortAccepted() == 0 ? 0 : 1;
}

int CPdtLink::SelectUsbCradle()
{
    UserPrompts& prompts = channel_->Prompts();
    if (CradleTransport* old = channel_->Transport())
        old->CloseConnection();
    CradleTransport* transport = &channel_->EnsureTransport();
    if (transport->SetPortUSB(&prompts) != 1) {
        channel_->NoteFailure(transport->OpenError());
        prompts.ShowPortStatus(true);
        return 0;
    }
    transport->AttachLink(&channel_->Ring());
    prompts.ShowPortStatus(false);
    idleDeadline_ = 0;
    return 1;
}

int CPdtLink::CheckAlive()
{
    // Every operation starts here: what an earlier one left to say is said.
    channel_->ClearFailureCause();
    channel_->ClearAbort();
    if (channel_->GetClock().Now() < idleDeadline_)
        return 1;
    if (!ReopenPort(0)) {
        const CradleTransport* transport = channel_->Transport();
        channel_->NoteFailure(transport ? transport->OpenError() : QString());
        return 0;
    }
    // The cradle needs a moment after the port opens before it passes a packet on.
    channel_->Pause(kProbeSettleMs);
    int result = SendTransfer(kTransferProbe, 0, nullptr, false);
    if (channel_->Context().settings.portChoice == 0) {
        // A USB cradle may swallow the first packet after it was opened: the
        // second probe's answer is the one that counts.
        channel_->Pause(kUsbProbeGapMs);
        result = SendTransfer(kTransferProbe, 0, nullptr, false);
    }
    if (result != 1) {
        const CradleTransport* transport = channel_->Transport();
        if (!channel_->StopWanted())
            channel_->NoteFailure(
                QStringLiteral("No terminal answered on %1.").arg(transport ? transport->DevicePath() : QString()));
        return 0;
    }
    channel_->Pause(kAfterProbeMs);
    Touch();
    return 1;
}

void CPdtLink::Touch()
{
    idleDeadline_ = channel_->GetClock().Now() + kIdleSeconds;
}

int CPdtLink::ReopenPort(int baud)
{
    if (channel_->Context().settings.portChoice == 0)
        return 1;
    // A fresh transport takes its speed from the settings, so a reopen always
    // returns the line to the stored speed unless a speed is given. It takes
    // the open line over from the old one, so the port is never free between.
    if (CradleTransport* old = channel_->Transport(); old && old->IsOpen())
        old->KeepLineForReopen();
    CradleTransport* transport = &channel_->FreshTransport();
    transport->AttachLink(&channel_->Ring());
    transport->CloseConnection();
    if (baud != 0)
        transport->Settings().baudRate = static_cast<std::uint32_t>(baud);
    if (!transport->OpenConnection())
        return 0;
    transport->SetDeliveryMode(4);
    return 1;
}

} // namespace quendrel
