// The receiving engine: the terminal's CommandPacket and its DataBlocks, each
// answered with a ReplyPacket, and where the received data go (a PC file or
// the reply data).

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/StopRequest.h"
#include "link/PacketTrace.h"
#include "link/ProgressDialog.h"

namespace quendrel {

int CPdtLink::ReceiveTransfer(bool showProgress, const ReceiveInto& into)
{
    uploadTarget_ = into.uploadTarget;
    rxState_ = 0;
    retryCount_ = 0;
    CProgressDlg dialog(context_.prompts, context_.clock, CProgressDlg::kUpload, 0, 10, into.progressLabel);
    if (showProgress)
        dialog.Open();
    // One deadline bounds the wait for a good CommandPacket: neither a rejected
    // packet nor a wait packet arms it again.
    ArmTimer();
    std::int64_t total = 0;
    while (rxState_ < 5 && retryCount_ < kMaxRetries) {
        // A stop request ends the exchange at once, as a failure.
        if (ProgramStopRequested()) {
            Trace("stop requested");
            retryCount_ = kGiveUp;
            break;
        }
        switch (rxState_) {
        case 0:
            rxBytesToRead_ = kCommandPacketSize;
            runningSum_ = 0;
            receivedType_ = 0;
            writerState_ = WriterState::Idle;
            writerFailed_ = false;
            memoryBlocks_ = 0;
            CloseUploadFile();
            rxState_ = 1;
            break;
        case 1:
            if (CheckTimeout() == 2) {
                retryCount_ = kGiveUp;
                break;
            }
            ReadRing(commandBuffer_.data() + kCommandPacketSize - rxBytesToRead_, rxBytesToRead_, nullptr,
                     &runningSum_);
            rxBytesToRead_ -= lastReadCount_;
            if (rxBytesToRead_ > 0) {
                if (lastReadCount_ == 0)
                    WaitForLine();
                break;
            }
            if (trace_)
                trace_->Packet(false, "command", commandBuffer_.data(), kCommandPacketSize);
            rxState_ = 2;
            break;
        case 2: {
            const CheckedCommand c = CheckCommandPacket(commandBuffer_, runningSum_);
            if (c.verdict == 0) {
                rxState_ = 0;
                SendReply(kReplyRejected);
                break;
            }
            if (c.verdict == 7) {
                rxState_ = 0;
                break;
            }
            StoreReceivedData(1, commandBuffer_.data(), kCommandPacketSize);
            rxRemaining_ = total = c.length;
            blockBuffer_.assign(kMaxBlockSize, 0);
            rxState_ = 3;
            if (SendReply(kReplyAccepted) == 0) {
                dialog.Close();
                return 0;
            }
            if (showProgress)
                dialog.SetTotal(total);
            break;
        }
        case 3:
            runningSum_ = 0;
            rxBlockLength_ = rxBytesToRead_ =
                ExpectedBlockSize(rxRemaining_ > 0 ? static_cast<std::uint32_t>(rxRemaining_) : 0);
            rxRemaining_ -= kMaxBlockData;
            rxState_ = 4;
            ArmTimer();
            break;
        case 4: {
            if (rxBytesToRead_ > 0) {
                const int t = CheckTimeout();
                if (t == 1) {
                    // The block did not come in time: ask for it again.
                    rxRemaining_ += kMaxBlockData;
                    ++retryCount_;
                    rxState_ = 3;
                    PurgePort();
                    SendReply(kReplyRejected);
                    ArmTimer();
                    break;
                }
                if (t == 2) {
                    retryCount_ = kGiveUp;
                    break;
                }
                ReadRing(blockBuffer_.data() + rxBlockLength_ - rxBytesToRead_, rxBytesToRead_, nullptr, &runningSum_);
                rxBytesToRead_ -= lastReadCount_;
                if (rxBytesToRead_ > 0 && lastReadCount_ == 0)
                    WaitForLine();
                break;
            }
            // The block is complete: check it.
            if (trace_)
                trace_->Packet(false, "block", blockBuffer_.data(), rxBlockLength_);
            if (!CheckDataBlock(rxBlockLength_, blockBuffer_.data(), runningSum_)) {
                rxBytesToRead_ = rxBlockLength_;
                runningSum_ = 0;
                SendReply(kReplyRejected);
                ++retryCount_;
                break;
            }
            retryCount_ = 0;
            StoreReceivedData(2, blockBuffer_.data() + 6, rxBlockLength_ - 6);
            if (SendReply(kReplyAccepted) == 0) {
                dialog.Close();
                return 0;
            }
            rxState_ = rxRemaining_ > 0 ? 3 : 5;
            if (showProgress)
                dialog.SetProgress(total - rxRemaining_);
            break;
        }
        default:
            retryCount_ = kGiveUp;
            break;
        }
    }
    if (showProgress && retryCount_ < kMaxRetries)
        dialog.Finish();
    dialog.Close();
    if (retryCount_ >= kMaxRetries) {
        // The part of a file written so far stays on the PC.
        CloseUploadFile();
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
