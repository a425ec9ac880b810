#pragma once
// The receiving engine: the terminal's CommandPacket and its DataBlocks, each
// answered with a ReplyPacket, and where the received data go: a PC file
// through the upload writer, or the reply data kept in memory.

#include "link/LinkPackets.h"
#include "link/LinkTypes.h"
#include "link/UploadWriter.h"

#include <QByteArray>

#include <array>
#include <cstdint>
#include <vector>

namespace quendrel {

class CProgressDlg;
class LinkChannel;

class ReceiveEngine {
public:
    explicit ReceiveEngine(LinkChannel& channel) : channel_(channel) {}

    // 1 once the whole transfer came in (and a file in it was written whole), 0 otherwise.
    int Transfer(bool showProgress, const ReceiveInto& into);

    // The TransferType of the last transfer received.
    int ReceivedType() const { return receivedType_; }
    // The last receive failed on what came (a file that could not be written,
    // a length no terminal has), not on the line.
    bool FailedOnContent() const { return refused_ || (receivedType_ == kTransferFile && writer_.WriteFailed()); }
    // The data of the last transfer into memory and its length in 28-byte
    // records rounded up.
    const QByteArray& ReplyData() const { return replyData_; }
    int ReplyRecords() const { return replyRecords_; }

private:
    // The states of a receive, in the order they follow one another.
    enum class State { AwaitCommand, ReadCommand, CheckCommand, ExpectBlock, ReadBlock, Done };
    // One step; false when a reply could not be written, which ends the
    // receive with failure at once. progress: the window when shown.
    bool Step(CProgressDlg* progress);
    void StartCommandPacket();
    void ReadCommandPacket();
    bool TakeCommandPacket(CProgressDlg* progress);
    void ExpectBlock();
    bool ReadBlock(CProgressDlg* progress);
    bool TakeBlock(CProgressDlg* progress);
    // The block did not come in time: ask for it again.
    void AskForBlockAgain();
    int Finish(CProgressDlg& dialog, bool showProgress);
    // Says how far a failed receive came.
    void NoteReceiveFailure();
    void StoreBlockData(const std::uint8_t* bytes, int count);
    void AppendReplyData(const std::uint8_t* bytes, int count);

    LinkChannel& channel_;
    State state_ = State::AwaitCommand;
    std::int64_t total_ = 0;
    int bytesToRead_ = 0;
    std::int64_t remaining_ = 0;
    int blockLength_ = 0;
    std::array<std::uint8_t, kCommandPacketSize> commandBuffer_{};
    std::vector<std::uint8_t> blockBuffer_;
    int receivedType_ = 0;
    // What went wrong with the block last asked for again: the cause told
    // when the retries run out.
    enum class Fault { None, Late, Damaged };
    Fault lastFault_ = Fault::None;
    bool refused_ = false;

    // What the transfer carries: the reply data in memory, or a file.
    QByteArray replyData_;
    int replyRecords_ = 0;
    int memoryBlocks_ = 0;
    QString uploadTarget_;
    UploadWriter writer_;
};

} // namespace quendrel
