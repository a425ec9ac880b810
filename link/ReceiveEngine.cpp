// The receiving engine's states: the terminal's CommandPacket checked and
// answered, each DataBlock read, checked and answered, and how far a failed
// receive came.

#include "link/ReceiveEngine.h"

#include "base/AppContext.h"
#include "link/LinkChannel.h"
#include "link/ProgressDialog.h"
#include "link/TransferLimits.h"

#include <algorithm>

namespace quendrel {

int ReceiveEngine::Transfer(bool showProgress, const ReceiveInto& into)
{
    const HeldLine held(channel_);
    uploadTarget_ = into.uploadTarget;
    lastFault_ = Fault::None;
    refused_ = false;
    state_ = State::AwaitCommand;
    channel_.Timing().ResetRetries();
    CProgressDlg dialog(channel_.Prompts(), channel_.GetClock(), CProgressDlg::kUpload, 0, 10, into.progressLabel);
    dialog.OfferCancel(channel_.Context().cancel);
    if (showProgress)
        dialog.Open();
    // One deadline bounds the wait for a good CommandPacket: neither a rejected
    // packet nor a wait packet arms it again.
    channel_.ArmTimer();
    total_ = 0;
    while (state_ != State::Done && !channel_.Timing().Exhausted()) {
        // A stop request ends the exchange at once, as a failure.
        if (channel_.StopWanted()) {
            channel_.Trace("stop requested");
            channel_.Timing().GiveUp();
            break;
        }
        if (!Step(showProgress ? &dialog : nullptr)) {
            writer_.Close();
            dialog.Close();
            return 0;
        }
    }
    // The terminal may be sending still: its blocks are refused until it gives up.
    channel_.EndCancelledExchange(true);
    return Finish(dialog, showProgress);
}

bool ReceiveEngine::Step(CProgressDlg* progress)
{
    switch (state_) {
    case State::AwaitCommand:
        StartCommandPacket();
        return true;
    case State::ReadCommand:
        ReadCommandPacket();
        return true;
    case State::CheckCommand:
        return TakeCommandPacket(progress);
    case State::ExpectBlock:
        ExpectBlock();
        return true;
    case State::ReadBlock:
        return ReadBlock(progress);
    case State::Done:
        return true;
    }
    channel_.Timing().GiveUp();
    return true;
}

void ReceiveEngine::StartCommandPacket()
{
    bytesToRead_ = kCommandPacketSize;
    channel_.StartPacket();
    receivedType_ = 0;
    memoryBlocks_ = 0;
    writer_.Start(uploadTarget_);
    state_ = State::ReadCommand;
}

void ReceiveEngine::ReadCommandPacket()
{
    // Only the overall deadline bounds the wait for the terminal's packet.
    if (channel_.CheckTimeout() == ExchangeTiming::kOverallLate) {
        channel_.Timing().GiveUp();
        return;
    }
    if (!channel_.ReadPacketPart(commandBuffer_.data(), kCommandPacketSize, bytesToRead_))
        return;
    channel_.TracePacket(false, "command", commandBuffer_.data(), kCommandPacketSize);
    state_ = State::CheckCommand;
}

bool ReceiveEngine::TakeCommandPacket(CProgressDlg* progress)
{
    const CheckedCommand c = CheckCommandPacket(commandBuffer_, channel_.RunningSum());
    if (c.verdict == kCommandInvalid) {
        state_ = State::AwaitCommand;
        channel_.NoteLineTrouble();
        channel_.DiscardDamaged();
        channel_.SendReply(kReplyRejected);
        return true;
    }
    if (c.verdict == kCommandWait) {
        // Nothing is answered: the terminal's real packet follows.
        state_ = State::AwaitCommand;
        return true;
    }
    receivedType_ = commandBuffer_[5];
    // A length no terminal can have to send is refused before a byte of it is
    // taken: the receive ends, unanswered, instead of filling memory or disk.
    if (const QString refused = RefusedAnnouncementCause(receivedType_, c.length); !refused.isEmpty()) {
        channel_.Trace("announced length refused");
        channel_.NoteFailure(refused);
        refused_ = true;
        channel_.Timing().GiveUp();
        return true;
    }
    remaining_ = total_ = c.length;
    blockBuffer_.assign(kMaxBlockSize, 0);
    state_ = State::ExpectBlock;
    if (channel_.SendReply(kReplyAccepted) == kLinkFailed)
        return false;
    if (progress)
        progress->SetTotal(total_);
    return true;
}

void ReceiveEngine::ExpectBlock()
{
    channel_.StartPacket();
    blockLength_ = bytesToRead_ = ExpectedBlockSize(remaining_ > 0 ? static_cast<std::uint32_t>(remaining_) : 0);
    remaining_ -= kMaxBlockData;
    state_ = State::ReadBlock;
    channel_.ArmTimer();
}

void ReceiveEngine::AskForBlockAgain()
{
    lastFault_ = Fault::Late;
    // Part of the block came: the line lost the rest.
    if (bytesToRead_ < blockLength_)
        channel_.NoteLineTrouble();
    remaining_ += kMaxBlockData;
    channel_.Timing().CountRetry();
    state_ = State::ExpectBlock;
    // The rest of a block that came late may be on its way now.
    channel_.DiscardDamaged();
    channel_.SendReply(kReplyRejected);
    channel_.ArmTimer();
}

bool ReceiveEngine::ReadBlock(CProgressDlg* progress)
{
    switch (channel_.CheckTimeout()) {
    case ExchangeTiming::kBlockLate:
        AskForBlockAgain();
        return true;
    case ExchangeTiming::kOverallLate:
        channel_.Timing().GiveUp();
        return true;
    case ExchangeTiming::kInTime:
        break;
    }
    if (!channel_.ReadPacketPart(blockBuffer_.data(), blockLength_, bytesToRead_))
        return true;
    return TakeBlock(progress);
}

bool ReceiveEngine::TakeBlock(CProgressDlg* progress)
{
    channel_.TracePacket(false, "block", blockBuffer_.data(), blockLength_);
    if (!CheckDataBlock(blockLength_, blockBuffer_.data(), channel_.RunningSum())) {
        // A broken block is asked for again once the line has brought all of
        // it, and the terminal gets a whole time unit to send it again.
        bytesToRead_ = blockLength_;
        channel_.StartPacket();
        channel_.NoteLineTrouble();
        channel_.DiscardDamaged();
        channel_.Timing().CountRetry();
        lastFault_ = Fault::Damaged;
        channel_.SendReply(kReplyRejected);
        channel_.ArmTimer();
        return true;
    }
    channel_.Timing().ResetRetries();
    lastFault_ = Fault::None;
    // The block is answered before its data are stored, so the terminal sends
    // the next one while this one is written. Acceptance is no promise that
    // the file is written: a write that fails still fails the receive, with
    // its cause, once the transfer ends.
    if (channel_.SendReply(kReplyAccepted) == kLinkFailed)
        return false;
    // The data bytes lie between the block's 6-byte header and 3-byte trailer.
    StoreBlockData(blockBuffer_.data() + 6, blockLength_ - 9);
    state_ = remaining_ > 0 ? State::ExpectBlock : State::Done;
    if (progress)
        progress->SetProgress(total_ - remaining_);
    return true;
}

int ReceiveEngine::Finish(CProgressDlg& dialog, bool showProgress)
{
    if (showProgress && !channel_.Timing().Exhausted())
        dialog.Finish();
    dialog.Close();
    if (channel_.Timing().Exhausted()) {
        // The part of a file written so far stays on the PC.
        writer_.Close();
        NoteReceiveFailure();
        return 0;
    }
    // A file that could not be written, or that ended before the length its
    // header announced, was not received.
    if (receivedType_ == kTransferFile && writer_.Failed()) {
        writer_.Close();
        return 0;
    }
    return 1;
}

void ReceiveEngine::NoteReceiveFailure()
{
    if (channel_.StopWanted())
        return; // the stop is its own cause
    if (state_ != State::ExpectBlock && state_ != State::ReadBlock) {
        channel_.NoteFailure(QStringLiteral("The terminal did not send its transfer in time."));
        return;
    }
    // While a block is read its length is already off the remaining count.
    const std::int64_t pending = state_ == State::ReadBlock ? kMaxBlockData : 0;
    const std::int64_t taken = std::max<std::int64_t>(0, total_ - remaining_ - pending);
    if (lastFault_ == Fault::Damaged) {
        channel_.NoteFailure(QStringLiteral("The line damaged the terminal's next block %1 times in a row, after %2 "
                                            "of the %3 bytes it announced.")
                                 .arg(kMaxRetries)
                                 .arg(taken)
                                 .arg(total_));
        return;
    }
    channel_.NoteFailure(
        QStringLiteral("The terminal stopped after %1 of the %2 bytes it announced.").arg(taken).arg(total_));
}

void ReceiveEngine::StoreBlockData(const std::uint8_t* bytes, int count)
{
    if (receivedType_ == kTransferFile) {
        if (const QString cause = writer_.Take(bytes, count); !cause.isEmpty())
            channel_.NoteFailure(cause);
    } else if (receivedType_ == kTransferRequest || receivedType_ == kTransferReplyData) {
        AppendReplyData(bytes, count);
    }
}

void ReceiveEngine::AppendReplyData(const std::uint8_t* bytes, int count)
{
    const QByteArray part(reinterpret_cast<const char*>(bytes), count < 0 ? 0 : count);
    if (memoryBlocks_ == 0)
        replyData_ = part;
    else
        replyData_ += part;
    replyRecords_ = static_cast<int>((replyData_.size() + 27) / 28);
    ++memoryBlocks_;
}

} // namespace quendrel
