// The receiving engine: the terminal's CommandPacket and its DataBlocks, each
// answered with a ReplyPacket, and where the received data go (a PC file or
// the reply data).

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/StopRequest.h"
#include "link/LinkFailures.h"
#include "link/PacketTrace.h"
#include "link/ProgressDialog.h"
#include "link/TransferLimits.h"

#include <algorithm>

namespace quendrel {

int CPdtLink::ReceiveTransfer(bool showProgress, const ReceiveInto& into)
{
    uploadTarget_ = into.uploadTarget;
    rxState_ = ReceiveState::AwaitCommand;
    retryCount_ = 0;
    CProgressDlg dialog(context_.prompts, context_.clock, CProgressDlg::kUpload, 0, 10, into.progressLabel);
    dialog.OfferCancel(context_.cancel);
    if (showProgress)
        dialog.Open();
    // One deadline bounds the wait for a good CommandPacket: neither a rejected
    // packet nor a wait packet arms it again.
    ArmTimer();
    rxTotal_ = 0;
    while (rxState_ != ReceiveState::Done && retryCount_ < kMaxRetries) {
        // A stop request or the user's Cancel ends the exchange at once, as a
        // failure; the blocks the terminal still sends go unanswered.
        if (ExchangeStopRequested(context_)) {
            Trace("stop requested");
            if (CancelledByUser(context_))
                NoteFailure(CancelledCause());
            retryCount_ = kGiveUp;
            break;
        }
        if (!ReceiveStep(showProgress ? &dialog : nullptr)) {
            dialog.Close();
            return 0;
        }
    }
    // The terminal may be sending still: its blocks are refused until it gives up.
    if (CancelledByUser(context_))
        LetTerminalGiveUp(true);
    return FinishReceive(dialog, showProgress);
}

bool CPdtLink::ReceiveStep(CProgressDlg* progress)
{
    switch (rxState_) {
    case ReceiveState::AwaitCommand:
        StartCommandPacket();
        return true;
    case ReceiveState::ReadCommand:
        ReadCommandPacket();
        return true;
    case ReceiveState::CheckCommand:
        return TakeCommandPacket(progress);
    case ReceiveState::ExpectBlock:
        ExpectBlock();
        return true;
    case ReceiveState::ReadBlock:
        return ReadBlock(progress);
    case ReceiveState::Done:
        return true;
    }
    retryCount_ = kGiveUp;
    return true;
}

void CPdtLink::StartCommandPacket()
{
    rxBytesToRead_ = kCommandPacketSize;
    runningSum_ = 0;
    receivedType_ = 0;
    writerState_ = WriterState::Idle;
    writerFailed_ = false;
    memoryBlocks_ = 0;
    CloseUploadFile();
    rxState_ = ReceiveState::ReadCommand;
}

void CPdtLink::ReadCommandPacket()
{
    // Only the overall deadline bounds the wait for the terminal's packet.
    if (CheckTimeout() == kOverallLate) {
        retryCount_ = kGiveUp;
        return;
    }
    if (!ReadPacketPart(commandBuffer_.data(), kCommandPacketSize, rxBytesToRead_))
        return;
    if (trace_)
        trace_->Packet(false, "command", commandBuffer_.data(), kCommandPacketSize);
    rxState_ = ReceiveState::CheckCommand;
}

bool CPdtLink::TakeCommandPacket(CProgressDlg* progress)
{
    const CheckedCommand c = CheckCommandPacket(commandBuffer_, runningSum_);
    if (c.verdict == kCommandInvalid) {
        rxState_ = ReceiveState::AwaitCommand;
        SendReply(kReplyRejected);
        return true;
    }
    if (c.verdict == kCommandWait) {
        // Nothing is answered: the terminal's real packet follows.
        rxState_ = ReceiveState::AwaitCommand;
        return true;
    }
    StoreReceivedData(1, commandBuffer_.data(), kCommandPacketSize);
    // A length no terminal can have to send is refused before a byte of it is
    // taken: the receive ends, unanswered, instead of filling memory or disk.
    if (const QString refused = RefusedAnnouncementCause(receivedType_, c.length); !refused.isEmpty()) {
        Trace("announced length refused");
        NoteFailure(refused);
        retryCount_ = kGiveUp;
        return true;
    }
    rxRemaining_ = rxTotal_ = c.length;
    blockBuffer_.assign(kMaxBlockSize, 0);
    rxState_ = ReceiveState::ExpectBlock;
    if (SendReply(kReplyAccepted) == kLinkFailed)
        return false;
    if (progress)
        progress->SetTotal(rxTotal_);
    return true;
}

void CPdtLink::ExpectBlock()
{
    runningSum_ = 0;
    rxBlockLength_ = rxBytesToRead_ =
        ExpectedBlockSize(rxRemaining_ > 0 ? static_cast<std::uint32_t>(rxRemaining_) : 0);
    rxRemaining_ -= kMaxBlockData;
    rxState_ = ReceiveState::ReadBlock;
    ArmTimer();
}

void CPdtLink::AskForBlockAgain()
{
    rxRemaining_ += kMaxBlockData;
    ++retryCount_;
    rxState_ = ReceiveState::ExpectBlock;
    PurgePort();
    SendReply(kReplyRejected);
    ArmTimer();
}

bool CPdtLink::ReadBlock(CProgressDlg* progress)
{
    switch (CheckTimeout()) {
    case kBlockLate:
        AskForBlockAgain();
        return true;
    case kOverallLate:
        retryCount_ = kGiveUp;
        return true;
    case kInTime:
        break;
    }
    if (!ReadPacketPart(blockBuffer_.data(), rxBlockLength_, rxBytesToRead_))
        return true;
    return TakeBlock(progress);
}

bool CPdtLink::TakeBlock(CProgressDlg* progress)
{
    if (trace_)
        trace_->Packet(false, "block", blockBuffer_.data(), rxBlockLength_);
    if (!CheckDataBlock(rxBlockLength_, blockBuffer_.data(), runningSum_)) {
        // A broken block is asked for again; its deadline keeps running.
        rxBytesToRead_ = rxBlockLength_;
        runningSum_ = 0;
        SendReply(kReplyRejected);
        ++retryCount_;
        return true;
    }
    retryCount_ = 0;
    StoreReceivedData(2, blockBuffer_.data() + 6, rxBlockLength_ - 6);
    if (SendReply(kReplyAccepted) == kLinkFailed)
        return false;
    rxState_ = rxRemaining_ > 0 ? ReceiveState::ExpectBlock : ReceiveState::Done;
    if (progress)
        progress->SetProgress(rxTotal_ - rxRemaining_);
    return true;
}

int CPdtLink::FinishReceive(CProgressDlg& dialog, bool showProgress)
{
    if (showProgress && retryCount_ < kMaxRetries)
        dialog.Finish();
    dialog.Close();
    if (retryCount_ >= kMaxRetries) {
        // The part of a file written so far stays on the PC.
        CloseUploadFile();
        NoteReceiveFailure();
        return 0;
    }
    // A file that could not be written, or that ended before the length its
    // header announced, was not received.
    if (receivedType_ == kTransferFile && (writerFailed_ || writerState_ == WriterState::Writing)) {
        CloseUploadFile();
        writerState_ = WriterState::Idle;
        return 0;
    }
    return 1;
}

void CPdtLink::NoteReceiveFailure()
{
    if (ExchangeStopRequested(context_))
        return; // the stop is its own cause
    if (rxState_ != ReceiveState::ExpectBlock && rxState_ != ReceiveState::ReadBlock) {
        NoteFailure(QStringLiteral("The terminal did not send its transfer in time."));
        return;
    }
    // While a block is read its length is already off the remaining count.
    const std::int64_t pending = rxState_ == ReceiveState::ReadBlock ? kMaxBlockData : 0;
    const std::int64_t taken = std::max<std::int64_t>(0, rxTotal_ - rxRemaining_ - pending);
    NoteFailure(QStringLiteral("The terminal stopped after %1 of the %2 bytes it announced.").arg(taken).arg(rxTotal_));
}

int CPdtLink::StoreReceivedData(int phase, const std::uint8_t* bytes, int count)
{
    if (phase == 1) {
        receivedType_ = bytes[5];
        return 1;
    }
    if (receivedType_ == kTransferFile)
        WriteReceivedFile(bytes, count);
    else if (receivedType_ == kTransferRequest || receivedType_ == kTransferReplyData)
        AppendReplyData(bytes, count - 3);
    return 1;
}

int CPdtLink::AppendReplyData(const std::uint8_t* bytes, int count)
{
    const QByteArray part(reinterpret_cast<const char*>(bytes), count < 0 ? 0 : count);
    if (memoryBlocks_ == 0)
        replyData_ = part;
    else
        replyData_ += part;
    replyRecords_ = static_cast<int>((replyData_.size() + 27) / 28);
    ++memoryBlocks_;
    return 1;
}

} // namespace quendrel
