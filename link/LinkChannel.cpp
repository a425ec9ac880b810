// The channel's packet operations, waits and deadlines: the ground both
// transaction engines stand on.

#include "link/LinkChannel.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/ClockWait.h"
#include "base/StopRequest.h"
#include "base/UserPrompts.h"
#include "link/PacketTrace.h"

#include <algorithm>
#include <array>
#include <span>

namespace quendrel {

namespace {
// The longest stretch the engines sleep before they look at the clock again and
// let a window repaint: longer than a whole block and its reply take on the
// line at 115 200 baud (46 ms), so awaiting a reply there costs one wake-up.
constexpr int kWaitSliceMs = 50;
constexpr int kPauseSliceMs = 40;
// A line quiet this long has brought the rest of a broken packet (more than
// 10 byte times at 4800 baud, and a USB-serial adapter's latency timer); the
// wait for that quiet ends after kDiscardLimitMs on a line that never stops.
constexpr int kQuietMs = 25;
constexpr int kDiscardLimitMs = 500;
} // namespace

LinkChannel::LinkChannel(AppContext& context, TransportFactory makeTransport)
    : context_(context), makeTransport_(std::move(makeTransport)), timing_(context.clock.Now())
{
    ring_.Empty();
}

LinkChannel::~LinkChannel()
{
    // The transport's reader thread writes into ring_; it stops before the ring goes.
    DropTransport();
}

UserPrompts& LinkChannel::Prompts() const
{
    return context_.prompts;
}

Clock& LinkChannel::GetClock() const
{
    return context_.clock;
}

CradleTransport& LinkChannel::EnsureTransport()
{
    if (!transport_)
        transport_ = makeTransport_(context_.settings);
    return *transport_;
}

CradleTransport& LinkChannel::FreshTransport()
{
    DropTransport();
    transport_ = makeTransport_(context_.settings);
    return *transport_;
}

void LinkChannel::DropTransport()
{
    // A transport's reader stops with it: a held line goes along.
    heldLine_ = nullptr;
    transport_.reset();
}

bool LinkChannel::HoldLine()
{
    if (heldLine_ || !transport_ || !transport_->HoldLine())
        return false;
    heldLine_ = transport_.get();
    return true;
}

void LinkChannel::ReleaseLine()
{
    if (heldLine_ && heldLine_ == transport_.get())
        heldLine_->ReleaseLine();
    heldLine_ = nullptr;
}

bool LinkChannel::LineArrival::WaitForData(int wanted, std::chrono::milliseconds timeout)
{
    CradleTransport* held = channel_.heldLine_;
    if (held && held == channel_.transport_.get())
        return held->AwaitReceived(wanted, timeout);
    return channel_.ring_.WaitForData(wanted, timeout);
}

LinkResult LinkChannel::WriteBlock(const std::uint8_t* bytes, int count)
{
    if (!transport_)
        return kLinkFailed;
    return transport_->WriteBlock(bytes, count, Prompts());
}

LinkResult LinkChannel::SendCommandPacket(int type, std::uint32_t length)
{
    const CommandPacketBytes p = BuildCommandPacket(static_cast<std::uint8_t>(type), length, tags_);
    TracePacket(true, "command", p.data(), kCommandPacketSize);
    return WriteBlock(p.data(), kCommandPacketSize);
}

LinkResult LinkChannel::SendReply(int code)
{
    const ReplyPacketBytes p = BuildReplyPacket(static_cast<std::uint8_t>(code), tags_);
    TracePacket(true, "reply", p.data(), kReplyPacketSize);
    return WriteBlock(p.data(), kReplyPacketSize);
}

LinkResult LinkChannel::SendDataBlock(bool first, const std::uint8_t* bytes, int count)
{
    if (first)
        sequence_ = 0;
    const int n = std::clamp(count, 0, kMaxBlockData);
    const auto header = BuildDataBlockHeader(sequence_);
    const std::span<const std::uint8_t> data(bytes, static_cast<size_t>(n));
    const auto trailer = BuildDataBlockTrailer(header, data);
    // The block leaves in one write: each write to a serial device or a
    // pseudo-terminal costs a system call and a push of the line's buffer,
    // and the bytes on the line are the same.
    std::array<std::uint8_t, kMaxBlockSize> whole;
    auto end = std::copy(header.begin(), header.end(), whole.begin());
    end = std::copy(data.begin(), data.end(), end);
    end = std::copy(trailer.begin(), trailer.end(), end);
    const int size = static_cast<int>(end - whole.begin());
    TracePacket(true, "block", whole.data(), size);
    const LinkResult r = WriteBlock(whole.data(), size);
    // The sequence moves on once the block went to the line, even when its
    // write did not finish in time.
    if (r != kLinkFailed)
        ++sequence_;
    return r;
}

void LinkChannel::PurgePort()
{
    Trace("purge");
    if (transport_)
        transport_->PurgePort();
    ring_.Empty();
}

void LinkChannel::DiscardDamaged()
{
    // A stray or doubled byte leaves the end of the broken packet still on its
    // way; the terminal sends nothing more until it has the answer.
    AwaitQuiet(kQuietMs, kDiscardLimitMs);
}

void LinkChannel::AwaitQuiet(int quietMs, int limitMs)
{
    Clock& clock = GetClock();
    const std::int64_t until = clock.MonotonicMs() + limitMs;
    while (!StopWanted() && clock.MonotonicMs() < until) {
        ring_.Empty();
        if (!clock.WaitForData(arrival_, 1, quietMs))
            break;
    }
    PurgePort();
}

bool LinkChannel::ReadPacketPart(std::uint8_t* packet, int size, int& toRead)
{
    toRead -= ring_.ReadRing(packet + size - toRead, toRead, nullptr, &runningSum_);
    if (toRead <= 0)
        return true;
    // One wake-up for the rest of the packet, not one for each chunk the line
    // brings: the reader thread calls only once the ring holds all of it.
    WaitForLine(toRead);
    return false;
}

void LinkChannel::WaitForLine(int wanted)
{
    // Sleeps on the ring until the bytes asked for are in or a short slice
    // passes, so a transfer costs next to no processor time; a window repaints
    // in between.
    Prompts().ProcessPendingEvents();
    if (!StopWanted())
        GetClock().WaitForData(arrival_, wanted, kWaitSliceMs);
}

void LinkChannel::ArmTimer()
{
    const bool usb = transport_ ? transport_->Settings().modeWord == 1 : context_.settings.portChoice == 0;
    const std::uint32_t baud =
        transport_ ? transport_->Settings().baudRate : static_cast<std::uint32_t>(context_.settings.baudRate);
    timing_.ChooseUnit(usb, baud);
    timing_.Arm(GetClock().Now());
}

ExchangeTiming::State LinkChannel::CheckTimeout()
{
    const ExchangeTiming::State state = timing_.Check(GetClock().Now());
    if (state != ExchangeTiming::kInTime)
        Trace(state == ExchangeTiming::kBlockLate ? "block time-out" : "overall time-out");
    return state;
}

void LinkChannel::Pause(int ms)
{
    // Slept in short slices so a window keeps repainting during the waits the
    // terminal needs; the wait ends on its due time, not after its slices.
    WaitOnClock(GetClock(), ms, kPauseSliceMs, [this] { Prompts().ProcessPendingEvents(); });
}

bool LinkChannel::StopWanted() const
{
    return ProgramStopRequested() || abort_.load(std::memory_order_relaxed) || CancelledByUser(context_);
}

void LinkChannel::Trace(const char* event)
{
    if (trace_)
        trace_->Event(event);
}

void LinkChannel::TracePacket(bool out, const char* kind, const std::uint8_t* bytes, int count)
{
    if (trace_)
        trace_->Packet(out, kind, bytes, count);
}

void LinkChannel::NoteFailure(const QString& cause)
{
    if (failureCause_.isEmpty())
        failureCause_ = cause;
}

} // namespace quendrel
