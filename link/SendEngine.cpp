// The sending engine's states: the CommandPacket, each DataBlock sent and its
// reply awaited, what each reply code means for the transfer, and the bounds on
// retries and wait replies.

#include "link/SendEngine.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "link/LinkChannel.h"
#include "link/LinkFailures.h"
#include "link/PdtLink.h"
#include "link/ProgressDialog.h"
#include "link/TransferSource.h"
#include "res/Strings.h"

#include <algorithm>

namespace quendrel {

namespace {
constexpr int kKeepGoing = -1;
} // namespace

void SendEngine::ExpectReply()
{
    replyBytesToRead_ = kReplyPacketSize;
    channel_.StartPacket();
}

bool SendEngine::HandleFirmwareReply(const CheckedReply& reply)
{
    channel_.firmware = {reply.firmwareMajor, reply.firmwareMinor};
    if (channel_.firmware.major == kFlashWriterFamilyMajor) {
        if (!KnownFlashWriterFamily(channel_.firmware.major, channel_.firmware.minor)) {
            channel_.Prompts().ShowMessage(Msg(msg::kFlashWriterMissing));
            return false;
        }
        channel_.flashWriterPath = FlashWriterPathIn(channel_.Context().companion.companionPath);
    }
    return true;
}

// A block (or the CommandPacket) was accepted: on to the next block, read
// from the source now, or done.
void SendEngine::TakeAcceptance(Progress& p)
{
    channel_.Timing().ResetRetries();
    p.waitingSinceMs = -1;
    if (p.blocksSent > 0) {
        p.remaining -= p.blockSize;
        p.offset += p.blockSize;
    }
    p.blockSize = std::min<std::uint32_t>(p.remaining, kMaxBlockData);
    if (p.remaining == 0) {
        p.finished = true;
        return;
    }
    if (!p.source->Read(p.offset, p.block.data(), p.blockSize)) {
        // What is to be sent cannot be read: the transfer fails, nothing garbled goes out.
        channel_.Trace("source unreadable");
        p.last = kLinkFailed;
        channel_.Timing().GiveUp();
        return;
    }
    p.state = State::SendBlock;
}

void SendEngine::TakeRejection(Progress& p)
{
    // A rejected block is sent again, with the next sequence byte; a
    // rejected CommandPacket ends the transfer.
    channel_.NoteLineTrouble();
    if (p.blocksSent == 0) {
        channel_.NoteFailure(
            QStringLiteral("The terminal did not accept the transfer (%1).").arg(ReplyMeaning(kReplyRejected)));
        channel_.Timing().GiveUp();
        return;
    }
    if (channel_.Timing().CountRetry() >= kMaxRetries)
        channel_.NoteFailure(QStringLiteral("The terminal did not accept a block %1 times (%2).")
                                 .arg(kMaxRetries)
                                 .arg(ReplyMeaning(kReplyRejected)));
    --p.blocksSent;
    // A reply broken on the line may be followed by the rest of it: the block
    // goes again on a quiet line, so its reply is read from its first byte.
    channel_.DiscardDamaged();
    p.state = State::SendBlock;
}

bool SendEngine::TakeWait(Progress& p)
{
    // Each wait arms both deadlines afresh, so the waits of one packet are
    // bounded in total: a terminal stuck in its wait cannot hold the program.
    const std::int64_t now = channel_.GetClock().MonotonicMs();
    if (p.waitingSinceMs < 0)
        p.waitingSinceMs = now;
    if (now - p.waitingSinceMs > std::int64_t{kMaxWaitSeconds} * 1000) {
        channel_.Trace("waited too long");
        channel_.NoteFailure(
            QStringLiteral("The terminal kept answering \"wait\" for more than %1 s and never gave its "
                           "answer.")
                .arg(kMaxWaitSeconds));
        return false;
    }
    channel_.Timing().ResetRetries();
    ExpectReply();
    channel_.ArmTimer();
    p.state = State::ReadReply;
    return true;
}

bool SendEngine::LastBlockAnswered(const Progress& p)
{
    if (p.blocksSent == 0)
        return p.length == 0;
    return p.offset + p.blockSize >= p.length;
}

// Acts on a complete reply: the next state, the end of the loop, or a code the
// transfer returns at once (kKeepGoing otherwise).
int SendEngine::ActOnReply(Progress& p, const CheckedReply& reply)
{
    p.last = reply.code;
    switch (reply.code) {
    case kReplyRejected:
        TakeRejection(p);
        return kKeepGoing;
    case kReplyAccepted:
        TakeAcceptance(p);
        return kKeepGoing;
    case kReplyFinished:
        // The terminal's last answer to a transfer: it is whole only when
        // that was the answer to its last block.
        if (!LastBlockAnswered(p)) {
            channel_.NoteFailure(QStringLiteral("The terminal said it had finished after %1 of the %2 bytes.")
                                     .arg(p.blocksSent == 0 ? 0 : p.offset + p.blockSize)
                                     .arg(p.length));
            p.last = kLinkFailed;
            channel_.Timing().GiveUp();
            return kKeepGoing;
        }
        channel_.Timing().ResetRetries();
        p.finished = true;
        return kKeepGoing;
    case kReplyFlashWriterMissing:
        if (!HandleFirmwareReply(reply)) {
            channel_.Timing().GiveUp();
            return kKeepGoing;
        }
        return kReplyFlashWriterMissing;
    case kReplyWait:
        // The terminal is busy: the wait starts again with fresh deadlines,
        // up to the bound of all waits for one packet.
        if (!TakeWait(p)) {
            p.last = kLinkFailed;
            channel_.Timing().GiveUp();
        }
        return kKeepGoing;
    case kReplyAborted:
        channel_.NoteFailure(QStringLiteral("The terminal ended the transfer (%1).").arg(ReplyMeaning(kReplyAborted)));
        channel_.Timing().GiveUp();
        return kKeepGoing;
    case kReplyNotFormatted:
    case kReplyDiskFull:
    case kReplyFileExists:
    case kReplyNotNow:
    case kReplyRefused:
    case kReplyDefragmentFirst:
    case kReplyInUseRestart:
    case kReplyInUse:
    case kReplyInUseRestart2:
        return reply.code;
    default:
        // A code this program does not know ends the exchange as a failure.
        channel_.NoteFailure(QStringLiteral("The terminal answered with %1.").arg(ReplyMeaning(reply.code)));
        p.last = 0;
        channel_.Timing().GiveUp();
        return kKeepGoing;
    }
}

// Waits for the rest of a reply; true once all 12 bytes are in.
bool SendEngine::ReadReply()
{
    const ExchangeTiming::State t = channel_.CheckTimeout();
    if (t == ExchangeTiming::kOverallLate) {
        channel_.NoteFailure(NoAnswerCause());
        channel_.Timing().GiveUp();
        return false;
    }
    if (t == ExchangeTiming::kBlockLate) {
        // A late reply is still accepted: a time-out only purges and waits again.
        if (replyBytesToRead_ < kReplyPacketSize)
            channel_.NoteLineTrouble(); // part of it came: the line lost the rest
        if (channel_.Timing().CountRetry() >= kMaxRetries)
            channel_.NoteFailure(NoAnswerCause());
        ExpectReply();
        channel_.ArmTimer();
        channel_.PurgePort();
    }
    if (!channel_.ReadPacketPart(replyBuffer_.data(), kReplyPacketSize, replyBytesToRead_))
        return false;
    channel_.TracePacket(false, "reply", replyBuffer_.data(), kReplyPacketSize);
    return true;
}

void SendEngine::SendNextBlock(Progress& p)
{
    const LinkResult r = channel_.SendDataBlock(p.blocksSent == 0, p.block.data(), static_cast<int>(p.blockSize));
    // A write time-out counts as sent: the reply's wait decides.
    if (r == kLinkFailed) {
        channel_.Timing().GiveUp();
        return;
    }
    ExpectReply();
    ++p.blocksSent;
    channel_.ArmTimer();
    p.state = State::ReadReply;
    if (p.progress)
        p.progress->SetProgress(static_cast<std::int64_t>(p.length) - p.remaining);
}

int SendEngine::Step(Progress& p)
{
    switch (p.state) {
    case State::Start:
        p.remaining = p.length;
        p.offset = 0;
        channel_.Ring().Empty();
        p.state = State::SendCommand;
        return kKeepGoing;
    case State::SendCommand:
        p.last = channel_.SendCommandPacket(p.type, p.remaining);
        if (p.last == kLinkFailed || p.last == kLinkWriteTimeout)
            channel_.Timing().GiveUp();
        else
            p.state = State::ExpectReply;
        return kKeepGoing;
    case State::ExpectReply:
        ExpectReply();
        p.blocksSent = 0;
        channel_.ArmTimer();
        p.state = State::ReadReply;
        return kKeepGoing;
    case State::ReadReply:
        if (ReadReply())
            p.state = State::ActOnReply;
        return kKeepGoing;
    case State::ActOnReply:
        return ActOnReply(p, CheckReply(replyBuffer_, channel_.RunningSum()));
    case State::SendBlock:
        SendNextBlock(p);
        return kKeepGoing;
    }
    channel_.Timing().GiveUp();
    return kKeepGoing;
}

TransferResult SendEngine::Transfer(int type, std::uint32_t length, TransferSource& source, bool showProgress,
                                    const QString& progressLabel)
{
    const HeldLine held(channel_);
    channel_.Timing().ResetRetries();
    CProgressDlg dialog(channel_.Prompts(), channel_.GetClock(), CProgressDlg::kDownload, 0, length, progressLabel);
    dialog.OfferCancel(channel_.Context().cancel);
    if (showProgress)
        dialog.Open();
    Progress p;
    p.type = type;
    p.length = length;
    p.source = &source;
    p.progress = showProgress ? &dialog : nullptr;
    while (!channel_.Timing().Exhausted() && !p.finished) {
        // A stop request ends the exchange at once, as a failure.
        if (channel_.StopWanted()) {
            channel_.Trace("stop requested");
            channel_.Timing().GiveUp();
            break;
        }
        const int code = Step(p);
        if (code != kKeepGoing) {
            dialog.Close();
            return code;
        }
    }
    if (!channel_.Timing().Exhausted()) {
        if (showProgress)
            dialog.Finish();
        dialog.Close();
        return kLinkDone;
    }
    // Once something went out, the terminal is in the middle of the transfer.
    if (p.state != State::Start)
        channel_.EndCancelledExchange(false);
    dialog.Close();
    return p.last == kLinkWriteTimeout ? kLinkWriteTimeout : kLinkFailed;
}

} // namespace quendrel
