#pragma once
// What both transaction engines work on, inside link/ only: the transport and
// the receive ring it fills, the packet operations over them, the timing of
// the exchange step under way, the packet trace, and the cause of a failure.
// The engines and the front (CPdtLink) share one channel per link.

#include "link/CradleTransport.h"
#include "link/ExchangeTiming.h"
#include "link/LinkPackets.h"
#include "link/LinkTypes.h"
#include "link/ReceiveRing.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace quendrel {

struct AppContext;
class Clock;
class PacketTrace;
class UserPrompts;

class LinkChannel {
public:
    LinkChannel(AppContext& context, TransportFactory makeTransport);
    ~LinkChannel();
    LinkChannel(const LinkChannel&) = delete;
    LinkChannel& operator=(const LinkChannel&) = delete;

    AppContext& Context() const { return context_; }
    UserPrompts& Prompts() const;
    Clock& GetClock() const;

    // The transport: none before the first connect; a fresh one is made from
    // the settings and feeds the ring once attached.
    CradleTransport* Transport() const { return transport_.get(); }
    CradleTransport& EnsureTransport();
    CradleTransport& FreshTransport();
    void DropTransport();
    ReceiveRing& Ring() { return ring_; }
    // What the engines wait on: the ring, read by this thread from the line
    // itself while it holds the line (HoldLine).
    DataArrival& Arrival() { return arrival_; }

    // The engine's thread reads the line itself for the rest of an exchange,
    // instead of being handed each packet by the transport's reader thread;
    // a transport without a reader of its own keeps feeding the ring. Held
    // lines are given back by ReleaseLine, or go with their transport.
    // HoldLine is true when this call took the line (and its caller is to give it back).
    bool HoldLine();
    void ReleaseLine();

    // Packet operations: each returns what WriteBlock returned.
    LinkResult WriteBlock(const std::uint8_t* bytes, int count);
    LinkResult SendCommandPacket(int type, std::uint32_t length);
    LinkResult SendReply(int code);
    // The first block of a transfer restarts the sequence.
    LinkResult SendDataBlock(bool first, const std::uint8_t* bytes, int count);
    // Discards what the port holds in both directions and what the reader
    // thread already put into the ring: nothing received before it is read.
    void PurgePort();
    // After a damaged or misframed packet: waits until the line has been quiet
    // for a moment (within a bound), then purges, so the packet asked for again
    // is read from its first byte and not from the rest of the broken one.
    void DiscardDamaged();
    // Waits until the line has been quiet for quietMs (at most limitMs), then purges.
    void AwaitQuiet(int quietMs, int limitMs);
    // Whether the line went wrong since the last ClearLineTrouble: a damaged
    // or cut packet, or a rejection; what makes an exchange worth repeating.
    // A terminal that only fell silent is not.
    bool LineTrouble() const { return lineTrouble_; }
    void ClearLineTrouble() { lineTrouble_ = false; }
    void NoteLineTrouble() { lineTrouble_ = true; }

    // A packet being read: StartPacket before its first byte, then ReadPacketPart
    // until it returns true. ReadPacketPart takes what the ring holds into the
    // missing part (toRead bytes at the end of size) and, when the packet is
    // still short, sleeps a slice for the rest of it.
    void StartPacket() { runningSum_ = 0; }
    bool ReadPacketPart(std::uint8_t* packet, int size, int& toRead);
    std::uint16_t RunningSum() const { return runningSum_; }

    // The deadlines of the step under way, with the unit of the line as it is now.
    ExchangeTiming& Timing() { return timing_; }
    const ExchangeTiming& Timing() const { return timing_; }
    void ArmTimer();
    ExchangeTiming::State CheckTimeout();
    // Waits ms milliseconds through the clock, letting a window repaint meanwhile.
    void Pause(int ms);

    void SetPacketTrace(PacketTrace* trace) { trace_ = trace; }
    void Trace(const char* event);
    void TracePacket(bool out, const char* kind, const std::uint8_t* bytes, int count);

    // The exchange under way is to end as a failure: the program's stop
    // request, or an abort asked for from any thread and held until the next
    // operation begins.
    bool StopWanted() const;
    // Also the user's Cancel of the work (AppContext::cancel), held until the
    // next job begins.
    void RequestAbort() { abort_.store(true, std::memory_order_relaxed); }
    void ClearAbort() { abort_.store(false, std::memory_order_relaxed); }
    // The exchange was cut off by the user: the cause says so, and the
    // terminal, left in the middle of its transfer, is let give it up
    // (CancelledExchange.cpp), refusing the blocks it still sends when
    // refuseBlocks is set. Nothing happens for a stop request of the program.
    void EndCancelledExchange(bool refuseBlocks);

    // The first cause of a failure, kept until the next operation begins.
    const QString& FailureCause() const { return failureCause_; }
    void ClearFailureCause() { failureCause_.clear(); }
    void NoteFailure(const QString& cause);

    // What the terminal's replies and requests told of it.
    FirmwareNumbers firmware;
    QString flashWriterPath;

private:
    void WaitForLine(int wanted);

    // The ring as the clock waits on it: while the line is held, a wait reads
    // the line on the waiting thread.
    class LineArrival final : public DataArrival {
    public:
        explicit LineArrival(LinkChannel& channel) : channel_(channel) {}
        bool WaitForData(int wanted, std::chrono::milliseconds timeout) override;
        using DataArrival::WaitForData;
        bool HasData() const override { return channel_.ring_.HasData(); }
        int Available() const override { return channel_.ring_.Available(); }

    private:
        LinkChannel& channel_;
    };

    AppContext& context_;
    ReceiveRing ring_;
    TransportFactory makeTransport_;
    std::unique_ptr<CradleTransport> transport_;
    // The transport whose line this thread holds, if any.
    CradleTransport* heldLine_ = nullptr;
    LineArrival arrival_{*this};
    PacketTrace* trace_ = nullptr;
    QString failureCause_;
    ExchangeTiming timing_;
    std::uint16_t runningSum_ = 0;
    std::uint8_t sequence_ = 0;
    LinkTags tags_;
    std::atomic<bool> abort_{false};
    bool lineTrouble_ = false;
};

// Holds the channel's line for the scope of one exchange.
class HeldLine {
public:
    explicit HeldLine(LinkChannel& channel) : channel_(channel), took_(channel.HoldLine()) {}
    ~HeldLine()
    {
        if (took_)
            channel_.ReleaseLine();
    }
    HeldLine(const HeldLine&) = delete;
    HeldLine& operator=(const HeldLine&) = delete;

private:
    LinkChannel& channel_;
    bool took_;
};

} // namespace quendrel
