#include "link/CradlePort.h"

#include "base/AppSettings.h"
#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "link/ReceiveRing.h"

#include <QLoggingCategory>

#include <algorithm>
#include <thread>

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
    const ReceiveRing* ring = ring_.load();
    return ring ? RestFor(ring->Shortfall()) : std::chrono::microseconds{};
}

std::chrono::microseconds CCradlePort::RestFor(int shortfall) const
{
    // The rest ends when the line can have carried the last missing byte:
    // it is counted from a read, which comes after the bytes it took, so the
    // whole packet is in when it ends. A rest shorter than a UART's FIFO is
    // not worth it.
    constexpr int kShortestRestBytes = 16;
    // A USB cradle's adapter may move bytes faster than the nominal speed.
    const std::uint32_t baud = Settings().baudRate;
    if (Settings().modeWord == 1 || baud == 0 || deliveryMode_.load() != 4)
        return {};
    const int restBytes = shortfall;
    if (restBytes < kShortestRestBytes)
        return {};
    // Ten bits a byte is the shortest frame the line can have, so the rest is
    // never longer than the missing bytes need.
    return std::chrono::microseconds(static_cast<std::int64_t>(restBytes) * 10'000'000 / baud);
}

bool CCradlePort::AwaitReceived(int wanted, std::chrono::microseconds timeout)
{
    // Longer than a whole block's line time at 115 200 baud (45 ms).
    constexpr std::chrono::microseconds kLongestRest{50'000};
    using clock = std::chrono::steady_clock;
    ReceiveRing* ring = ring_.load();
    if (!ring || deliveryMode_.load() != 4)
        return false;
    // A line closed and opened again meanwhile has its reader back.
    if (!LineHeld())
        return ring->WaitForData(wanted, std::chrono::ceil<std::chrono::milliseconds>(timeout));
    // More than the ring can hold would never come: a full ring is the most.
    wanted = std::clamp(wanted, 1, static_cast<int>(ReceiveRing::kSize) - 1);
    const auto until = clock::now() + timeout;
    bool chunkCame = false;
    for (;;) {
        const int unread = ring->Available();
        if (unread >= wanted)
            return true;
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - clock::now());
        if (left.count() <= 0)
            return false;
        // Once a packet has begun, its rest comes at the line's pace: one
        // read after its line time instead of one for each chunk. The rest
        // may outlast the caller's slice by a little, so a block at 115 200
        // baud costs one rest, but a stop waits no longer than kLongestRest.
        if (chunkCame) {
            const auto rest = std::min(RestFor(wanted - unread), std::max(left, kLongestRest));
            if (rest.count() > 0) {
                std::this_thread::sleep_for(rest);
                left = std::chrono::duration_cast<std::chrono::microseconds>(until - clock::now());
                left = std::max(left, std::chrono::microseconds{0});
            }
        }
        chunkCame = ReadHeld(left);
        if (!chunkCame && !IsOpen())
            return ring->Available() >= wanted;
    }
}

void CCradlePort::AttachLink(ReceiveRing* ring)
{
    // The ring goes in before the mode. A callback that loaded the old null pointer and then sees
    // mode 4 still drops its bytes, thanks to the null test there.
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
    // A failure without a system code returns 0 silently; error 5 would show "<CE-5>".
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
