#include "sim/SimEngine.h"

#include "link/LinkChecksum.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace quendrel::sim {

namespace {
constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kStx = 0x02;

// A reply as the PC sends it: framed, CR LF at 7-8 and a matching sum.
bool WellFormedReply(const std::array<std::uint8_t, kReplyPacketSize>& p)
{
    // The framing is tested first, so the sum is worked out only for a packet of the right shape.
    // The reply code in byte 6 is not judged here; AwaitReply hands it on as it is.
    return p[0] == kStx && p[7] == 0x0D && p[8] == 0x0A && p[9] == kStx &&
           RunningSumMatches(LinkChecksum(p), p[10], p[11]);
}
} // namespace

void SimEngine::Send(SimTrace::Kind kind, std::span<const std::uint8_t> bytes)
{
    // Traced before writing, so the trace shows the packet as built, without the faults that
    // SimLine applies to its bytes.
    trace_.Packet(false, kind, bytes);
    line_.Write(bytes);
}

void SimEngine::Reply(int code)
{
    // The delay is asked for on each call, so wait replies and rejections can be late as well as
    // verdicts. A stop during the sleep means that no reply goes out.
    const int delay = state_.TakeReplyDelay();
    if (delay > 0 && !line_.Sleep(delay))
        return;
    if (code == kReplyFlashWriterMissing) {
        const TerminalConfig cfg = state_.Snapshot();
        const auto p = BuildFirmwareReply(cfg.firmwareMajor, cfg.firmwareMinor);
        Send(SimTrace::Kind::Reply, p);
        return;
    }
    const auto p = BuildReplyPacket(static_cast<std::uint8_t>(code));
    Send(SimTrace::Kind::Reply, p);
}

bool SimEngine::SendWaitReplies()
{
    const TerminalConfig cfg = state_.Snapshot();
    if (cfg.waitForever) {
        // A terminal stuck in its wait: it stops only when the PC has given up
        // and sends something else, which is then the next exchange.
        for (;;) {
            if (!line_.Sleep(std::max(cfg.waitMs, 1)) || line_.InputWaiting())
                return false;
            Reply(kReplyWait);
        }
    }
    for (int i = 0; i < cfg.waitReplies; ++i) {
        if (!line_.Sleep(cfg.waitMs))
            return false;
        Reply(kReplyWait);
    }
    if (cfg.waitReplies > 0)
        return line_.Sleep(cfg.waitMs);
    return true;
}

void SimEngine::SendWaitPackets()
{
    const TerminalConfig cfg = state_.Snapshot();
    for (int i = 0; i < cfg.waitPackets; ++i) {
        if (!line_.Sleep(cfg.waitMs))
            return;
        // No reply is awaited for these packets, unlike the command that opens SendTransfer.
        Send(SimTrace::Kind::Command, BuildCommandPacket(kTransferWait, 0));
    }
    if (cfg.waitPackets > 0)
        line_.Sleep(cfg.waitMs);
}

std::optional<CheckedCommand> SimEngine::AwaitCommand()
{
    std::array<std::uint8_t, kCommandPacketSize> p{};
    for (;;) {
        // Hunt for ESC STX: whatever else arrives between exchanges (the rest of
        // a transfer the terminal gave up on) is not a packet.
        if (line_.Read(&p[0], 1, -1) < 0)
            return std::nullopt;
        if (p[0] != kEsc)
            continue;
        const int gapMs = state_.Snapshot().byteGapTimeoutMs;
        int r = line_.ReadExact(&p[1], 1, gapMs, gapMs);
        // In ESC ESC STX the second ESC is the real start, so a run of ESC keeps the hunt at this
        // point instead of dropping back to the outer loop. Each further byte gets a fresh gap
        // time.
        while (r == 1 && p[1] == kEsc)
            r = line_.ReadExact(&p[1], 1, gapMs, gapMs);
        if (r < 0)
            return std::nullopt;
        if (r == 0 || p[1] != kStx)
            continue;
        r = line_.ReadExact(&p[2], kCommandPacketSize - 2, gapMs, gapMs);
        if (r < 0)
            return std::nullopt;
        state_.Count([](TerminalStats& s) { ++s.packetsReceived; });
        // A packet that stopped short is not checked at all: p is shared by all rounds, so its
        // tail may still hold bytes of an earlier packet.
        const CheckedCommand c = r == 1 ? CheckCommandPacket(p, LinkChecksum(p)) : CheckedCommand{};
        if (c.verdict == 0) {
            trace_.Packet(true, SimTrace::Kind::Bad, p);
            line_.Drain();
        } else {
            trace_.Packet(true, SimTrace::Kind::Command, p);
        }
        // TakeRejection is asked only about a packet that passed the check, because the test stops
        // at a verdict of 0.
        if (c.verdict == 0 || state_.TakeRejection()) {
            state_.Count([](TerminalStats& s) { ++s.packetsRejected; });
            Reply(kReplyRejected);
            continue;
        }
        return c;
    }
}

bool SimEngine::Failed(int* failures, int maxFailures)
{
    // With maxFailures 5, the first four failures in a row return false and the fifth returns
    // true. The callers set the counter back to 0 after a success.
    if (++*failures < maxFailures)
        return false;
    state_.Count([](TerminalStats& s) { ++s.transfersGivenUp; });
    return true;
}

SimEngine::Outcome SimEngine::ReceiveBlocks(std::uint32_t length, QByteArray* data, const BlockDecision& decide)
{
    const TerminalConfig cfg = state_.Snapshot();
    std::uint32_t remaining = length;
    int failures = 0;
    bool first = true;
    std::vector<std::uint8_t> block;
    data->clear();
    for (;;) {
        const int size = ExpectedBlockSize(remaining);
        block.assign(static_cast<std::size_t>(size), 0);
        int got = 0;
        const int r = line_.ReadExact(block.data(), size, cfg.byteGapTimeoutMs, cfg.byteGapTimeoutMs, &got);
        if (r < 0)
            return Outcome::Gone;
        bool valid = false;
        if (r == 1) {
            state_.Count([](TerminalStats& s) { ++s.packetsReceived; });
            valid = CheckDataBlock(size, block.data(), LinkChecksum(block)) == 1;
            trace_.Packet(true, valid ? SimTrace::Kind::Block : SimTrace::Kind::Bad, block);
        } else if (got > 0) {
            // What came of a block that stopped short goes into the trace too.
            trace_.Packet(true, SimTrace::Kind::Bad, std::span(block.data(), static_cast<std::size_t>(got)));
        }
        if (!valid || state_.TakeRejection()) {
            // A block that broke or stopped short: throw away what is left of it
            // on the line and ask for it again.
            if (!valid)
                line_.Drain();
            state_.Count([](TerminalStats& s) { ++s.packetsRejected; });
            Reply(kReplyRejected);
            if (Failed(&failures, cfg.maxFailures))
                return Outcome::GivenUp;
            continue;
        }
        failures = 0;
        const int n = size - kBlockOverhead;
        data->append(reinterpret_cast<const char*>(block.data() + 6), n);
        remaining -= static_cast<std::uint32_t>(n);
        const bool last = remaining == 0;
        const int code = decide(*data, first, last);
        first = false;
        if (code == kNoVerdict)
            return Outcome::Ended;
        Reply(code);
        if (code != kReplyAccepted && code != kReplyFinished)
            return Outcome::Ended;
        if (last)
            return Outcome::Done;
    }
}

int SimEngine::AwaitReply(int timeoutMs)
{
    const int gapMs = state_.Snapshot().byteGapTimeoutMs;
    std::array<std::uint8_t, kReplyPacketSize> p{};
    const int r = line_.ReadExact(p.data(), kReplyPacketSize, timeoutMs, gapMs);
    if (r < 0)
        return kGone;
    // A reply cut short counts as none. What came of it is drained, or its late bytes would be
    // read as the start of the next reply.
    if (r == 0) {
        line_.Drain();
        return kNoReply;
    }
    if (!WellFormedReply(p)) {
        trace_.Packet(true, SimTrace::Kind::Bad, p);
        line_.Drain();
        return kReplyRejected;
    }
    trace_.Packet(true, SimTrace::Kind::Reply, p);
    return p[6];
}

bool SimEngine::SendTransfer(std::uint8_t type, const QByteArray& data)
{
    const TerminalConfig cfg = state_.Snapshot();
    const auto carried = static_cast<std::uint32_t>(data.size());
    // A terminal that announces more than it has: it stops after its data, or
    // fills the rest with zero bytes.
    const auto size =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{carried} + cfg.announceExtra, 0xFFFFFFFFu));
    const std::uint32_t sent = cfg.fillAnnounced ? size : carried;
    const std::vector<std::uint8_t> zeros(kMaxBlockData, 0);
    const auto command = BuildCommandPacket(type, size);
    int failures = 0;
    for (;;) {
        Send(SimTrace::Kind::Command, command);
        const int code = AwaitReply(cfg.resultReplyTimeoutMs);
        if (code == kGone)
            return false;
        if (code == kReplyAccepted || code == kReplyFinished)
            break;
        if (Failed(&failures, cfg.maxFailures))
            return false;
        state_.Count([](TerminalStats& s) { ++s.packetsResent; });
    }
    // The sequence byte counts transmissions, as the PC's does: every block sent,
    // resends included, carries one more, except that a resend of the first
    // block starts again at 0.
    std::uint8_t sequence = 0;
    std::uint32_t offset = 0;
    failures = 0;
    for (;;) {
        if (offset >= sent && sent < size)
            return true; // the announced rest never comes
        const std::uint32_t n = std::min<std::uint32_t>(size - offset, kMaxBlockData);
        std::vector<std::uint8_t> bytes(zeros.begin(), zeros.begin() + n);
        if (offset < carried)
            std::memcpy(bytes.data(), data.constData() + offset, std::min(n, carried - offset));
        Send(SimTrace::Kind::Block, BuildDataBlock(sequence, bytes));
        ++sequence;
        const int code = AwaitReply(cfg.replyTimeoutMs);
        if (code == kGone)
            return false;
        if (code == kReplyAccepted || code == kReplyFinished) {
            failures = 0;
            offset += n;
            if (offset >= size)
                return true;
            continue;
        }
        if (Failed(&failures, cfg.maxFailures))
            return false;
        state_.Count([](TerminalStats& s) { ++s.packetsResent; });
        if (offset == 0)
            sequence = 0;
    }
}

} // namespace quendrel::sim
