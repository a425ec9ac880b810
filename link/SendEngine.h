#pragma once
// The sending engine: a CommandPacket, then the DataBlocks of the transfer,
// each waiting for the terminal's ReplyPacket, with the retries, time-outs and
// wait replies of stop-and-wait. Nothing above it retries on its own.

#include "link/LinkPackets.h"
#include "link/LinkVocabulary.h"

#include <QString>

#include <array>
#include <cstdint>

namespace quendrel {

class CProgressDlg;
class LinkChannel;
class TransferSource;

class SendEngine {
public:
    explicit SendEngine(LinkChannel& channel) : channel_(channel) {}

    // kLinkDone once every packet was accepted (or the terminal said it was
    // finished), kLinkFailed or kLinkWriteTimeout, or a reply code that ends the
    // transfer (file exists, disk full, flash writer missing...). The data are
    // read from source block by block as they go out.
    TransferResult Transfer(int type, std::uint32_t length, TransferSource& source, bool showProgress,
                            const QString& progressLabel);

private:
    // The states of a transfer, in the order a packet goes through them.
    enum class State { Start, SendCommand, ExpectReply, ReadReply, ActOnReply, SendBlock };
    // The locals of one transfer: what it sends, its state, what is left to
    // send and where, and its progress window when shown. The block under way
    // is read from the source once and sent again from its copy; waitingSinceMs
    // marks the first of the wait replies to the packet under way (-1 while the
    // terminal is not waiting).
    struct Progress {
        int type = 0;
        std::uint32_t length = 0;
        TransferSource* source = nullptr;
        CProgressDlg* progress = nullptr;
        State state = State::Start;
        std::uint32_t remaining = 0;
        std::uint32_t offset = 0;
        std::uint32_t blockSize = 0;
        std::array<std::uint8_t, kMaxBlockData> block{};
        int blocksSent = 0;
        int last = 0;
        bool finished = false;
        std::int64_t waitingSinceMs = -1;
    };
    // One step: a result the transfer returns at once, or kKeepGoing.
    int Step(Progress& p);
    void SendNextBlock(Progress& p);
    int ActOnReply(Progress& p, const CheckedReply& reply);
    void TakeAcceptance(Progress& p);
    void TakeRejection(Progress& p);
    // The reply under way answers the transfer's last block (or the
    // CommandPacket of a transfer without data).
    static bool LastBlockAnswered(const Progress& p);
    // A wait reply: false once the terminal has kept the packet waiting too long.
    bool TakeWait(Progress& p);
    // Keeps the firmware numbers of a firmware reply; false for a family without flash writer.
    bool HandleFirmwareReply(const CheckedReply& reply);
    void ExpectReply();
    // Waits for the rest of a reply; true once all of it is in.
    bool ReadReply();

    LinkChannel& channel_;
    std::array<std::uint8_t, kReplyPacketSize> replyBuffer_{};
    int replyBytesToRead_ = 0;
};

} // namespace quendrel
