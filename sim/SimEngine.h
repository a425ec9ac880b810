#pragma once
// The terminal's own stop-and-wait engine: it waits for the PC's
// CommandPacket, takes the PC's DataBlocks and answers each, and sends
// transfers of its own, sending a packet again when the PC rejects it or does
// not answer, and giving up after too many failures in a row. Built on the
// shared packet framing only.

#include "link/LinkPackets.h"
#include "sim/SimLine.h"
#include "sim/SimState.h"
#include "sim/SimTrace.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace quendrel::sim {

class SimEngine {
public:
    SimEngine(SimLine& line, SimTrace& trace, SimState& state) : line_(line), trace_(trace), state_(state) {}

    // The next well-formed CommandPacket from the PC; broken ones are answered
    // with 0. Nothing when the line is gone or the terminal stops.
    std::optional<CheckedCommand> AwaitCommand();

    // Sends a ReplyPacket; code 3 goes out as the firmware reply.
    void Reply(int code);
    // The configured wait replies (code 7), each after waitMs, then a pause
    // before the real reply. False when the real reply must not follow: the
    // terminal stops, or (waiting without end) the PC gave up and sent
    // something else.
    bool SendWaitReplies();

    enum class Outcome { Done, Ended, GivenUp, Gone };
    // Decides the reply to a valid block: data holds all data so far. kNoVerdict
    // ends the transfer without a reply.
    static constexpr int kNoVerdict = -1;
    using BlockDecision = std::function<int(const QByteArray& data, bool first, bool last)>;
    // Takes the blocks of a transfer of `length` bytes. Done: every block was
    // taken and answered with 1 or 2; Ended: a decision ended it with another code.
    Outcome ReceiveBlocks(std::uint32_t length, QByteArray* data, const BlockDecision& decide);

    // The configured wait CommandPackets (type 7) ahead of a result transfer.
    void SendWaitPackets();
    // A transfer of the terminal's own; true when the PC took all of it.
    bool SendTransfer(std::uint8_t type, const QByteArray& data);

private:
    static constexpr int kGone = -1;
    static constexpr int kNoReply = -2;
    // The PC's reply to a packet of the terminal: its code, 0 when broken,
    // kNoReply when none came, kGone when the line is gone.
    int AwaitReply(int timeoutMs);
    void Send(SimTrace::Kind kind, std::span<const std::uint8_t> bytes);
    // Counts a failure of the current transfer; true when it is time to give up.
    bool Failed(int* failures, int maxFailures);

    SimLine& line_;
    SimTrace& trace_;
    SimState& state_;
};

} // namespace quendrel::sim
