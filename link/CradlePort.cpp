#include "link/CradlePort.h"

#include "base/AppSettings.h"
#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "link/ReceiveRing.h"

#include <QLoggingCategory>

namespace quendrel {

Q_LOGGING_CATEGORY(lcSerialWrite, "quendrel.serial.write", QtWarningMsg)

CCradlePort::CCradlePort(const AppSettings& s)
    : CSerialCom(s.serialPort, static_cast<std::uint32_t>(s.baudRate), s.dataBits, s.parity, s.stopBits)
{
    Settings().devicePath = s.portChoice == 0 ? s.usbDevice : s.serialDevice;
}

// The reader thread must stop before the ring pointer goes: CSerialCom's
// destructor would join it only after this object is gone.
CCradlePort::~CCradlePort()
{
    CloseConnection();
}

std::unique_ptr<CradleTransport> CCradlePort::Make(const AppSettings& settings)
{
    return std::make_unique<CCradlePort>(settings);
}

int CCradlePort::OnDataReceived(const std::uint8_t* bytes, int count)
{
    ReceiveRing* ring = ring_.load();
    if (deliveryMode_.load() == 4 && ring)
        ring->WriteRing(bytes, count);
    return 1;
}

std::chrono::microseconds CCradlePort::RestAfterDelivery() const
{
    // Wake this many bytes' line time early, so the last chunks of a packet
    // find the reader waiting; a rest shorter than a UART's FIFO is not worth it.
    constexpr int kWakeEarlyBytes = 32;
    constexpr int kShortestRestBytes = 16;
    // A USB cradle's adapter may move bytes faster than the nominal speed.
    const std::uint32_t baud = Settings().baudRate;
    const ReceiveRing* ring = ring_.load();
    if (Settings().modeWord == 1 || baud == 0 || !ring || deliveryMode_.load() != 4)
        return {};
    const int restBytes = ring->Shortfall() - kWakeEarlyBytes;
    if (restBytes < kShortestRestBytes)
        return {};
    // Ten bits a byte is the shortest frame the line can have, so the rest is
    // never longer than the missing bytes need.
    return std::chrono::microseconds(static_cast<std::int64_t>(restBytes) * 10'000'000 / baud);
}

void CCradlePort::AttachLink(ReceiveRing* ring)
{
    ring_.store(ring);
    deliveryMode_.store(4);
}

LinkResult CCradlePort::WriteBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts)
{
    const int r = Settings().modeWord == 1 ? WriteCommBlock_USB(bytes, static_cast<std::uint32_t>(count))
                                           : WriteSerialBlock(bytes, count, prompts);
    // The USB write reports any other value for success.
    return r == 0 ? kLinkFailed : r == 1000 ? kLinkWriteTimeout : kLinkDone;
}

int CCradlePort::WriteSerialBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts)
{
    int systemError = 0;
    const int result = WriteAll(
        bytes, count, [&prompts](int frame) { prompts.SetLinkActivityIcon(frame); }, &systemError);
    if (result == 0 && systemError != 0)
        prompts.ShowMessage(Prompt{0, FormatText(QStringLiteral("<CE-%u>"), {static_cast<unsigned>(systemError)}),
                                   MessageIcon::Exclamation});
    if (result == 1)
        qCDebug(lcSerialWrite, "\n%d bytes written", count);
    else if (result == 1000)
        qCDebug(lcSerialWrite, "\nProbable Write Timeout");
    // Every way out clears the activity icon.
    prompts.SetLinkActivityIcon(0);
    return result;
}

} // namespace quendrel
