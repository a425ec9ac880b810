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
#include <span>
#include <vector>

namespace quendrel {

namespace {
// The longest stretch the engines sleep before they look at the clock again and
// let a window repaint.
constexpr int kWaitSliceMs = 40;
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
    transport_.reset();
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
    transport_.reset();
    transport_ = makeTransport_(context_.settings);
    return *transport_;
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
    const int n = std::min(count, kMaxBlockData);
    const auto header = BuildDataBlockHeader(sequence_);
    const std::span<const std::uint8_t> data(bytes, static_cast<size_t>(n));
    const auto trailer = BuildDataBlockTrailer(header, data);
    if (trace_) {
        std::vector<std::uint8_t> whole(header.begin(), header.end());
        whole.insert(whole.end(), data.begin(), data.end());
        whole.insert(whole.end(), trailer.begin(), trailer.end());
        trace_->Packet(true, "block", whole.data(), static_cast<int>(whole.size()));
    }
    LinkResult r = WriteBlock(header.data(), static_cast<int>(header.size()));
    if (r == kLinkFailed || r == kLinkWriteTimeout)
        return r;
    r = WriteBlock(bytes, n);
    if (r == kLinkFailed || r == kLinkWriteTimeout)
        return r;
    r = WriteBlock(trailer.data(), static_cast<int>(trailer.size()));
    // The sequence moves on once the block went out, whatever the trailer's write said.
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
        if (!clock.WaitForData(ring_, 1, quietMs))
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
        GetClock().WaitForData(ring_, wanted, kWaitSliceMs);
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
