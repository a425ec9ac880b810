// The two transaction engines: SendTransfer (a CommandPacket, then DataBlocks,
// each waiting for a ReplyPacket) and ReceiveTransfer (the terminal's
// CommandPacket and DataBlocks, each answered), with their packet operations,
// deadlines and retries. Nothing above them retries on its own.

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/StopRequest.h"
#include "base/UserPrompts.h"
#include "link/CradlePort.h"
#include "link/LineSpeeds.h"
#include "link/LinkFailures.h"
#include "link/LinkVocabulary.h"
#include "link/PacketTrace.h"
#include "link/ProgressDialog.h"
#include "res/Strings.h"

#include <algorithm>

namespace quendrel {

namespace {
constexpr int kKeepGoing = -1;
// The longest stretch the engines sleep before they look at the clock again and
// let a window repaint.
constexpr int kWaitSliceMs = 40;
} // namespace

LinkResult CPdtLink::SendCommandPacket(int type, std::uint32_t length)
{
    const CommandPacketBytes p = BuildCommandPacket(static_cast<std::uint8_t>(type), length, tags_);
    if (trace_)
        trace_->Packet(true, "command", p.data(), kCommandPacketSize);
    return WriteBlock(p.data(), kCommandPacketSize);
}

LinkResult CPdtLink::SendReply(int code)
{
    const ReplyPacketBytes p = BuildReplyPacket(static_cast<std::uint8_t>(code), tags_);
    if (trace_)
        trace_->Packet(true, "reply", p.data(), kReplyPacketSize);
    return WriteBlock(p.data(), kReplyPacketSize);
}

LinkResult CPdtLink::SendDataBlock(bool first, const std::uint8_t* bytes, int count)
{
    // The first block of a transfer restarts the sequence.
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

void CPdtLink::ArmTimer()
{
    const bool usb = transport_ ? transport_->Settings().modeWord == 1 : context_.settings.portChoice == 0;
    if (usb) {
        timeUnit_ = kUsbTimeUnitSeconds;
    } else {
        const std::uint32_t baud =
            transport_ ? transport_->Settings().baudRate : static_cast<std::uint32_t>(context_.settings.baudRate);
        // An unlisted speed keeps the unit it had (the line does not open at one).
        if (const LineSpeed* speed = FindLineSpeed(baud))
            timeUnit_ = speed->timeUnitSeconds;
    }
    const std::int64_t now = GetClock().Now();
    blockDeadline_ = now + timeUnit_;
    // The overall deadline holds across the retries of one step.
    if (retryCount_ == 0)
        overallDeadline_ = now + 5 * static_cast<std::int64_t>(timeUnit_);
    timeoutState_ = kInTime;
}

CPdtLink::TimeoutState CPdtLink::CheckTimeout()
{
    const std::int64_t now = GetClock().Now();
    timeoutState_ = now > blockDeadline_ ? kBlockLate : kInTime;
    if (now > overallDeadline_)
        timeoutState_ = kOverallLate;
    if (timeoutState_ != kInTime)
        Trace(timeoutState_ == kBlockLate ? "block time-out" : "overall time-out");
    return timeoutState_;
}

void CPdtLink::WaitForLine(int wanted)
{
    // Sleeps on the ring until the bytes asked for are in or a short slice
    // passes, so a transfer costs next to no processor time; a window repaints
    // in between.
    Prompts().ProcessPendingEvents();
    if (!ExchangeStopRequested(context_))
        GetClock().WaitForData(ring_, wanted, kWaitSliceMs);
}

bool CPdtLink::ReadPacketPart(std::uint8_t* packet, int size, int& toRead)
{
    ReadRing(packet + size - toRead, toRead, nullptr, &runningSum_);
    toRead -= lastReadCount_;
    if (toRead <= 0)
        return true;
    // One wake-up for the rest of the packet, not one for each chunk the line
    // brings: the reader thread calls only once the ring holds all of it.
    WaitForLine(toRead);
    return false;
}

void CPdtLink::ExpectReply()
{
    replyBytesToRead_ = kReplyPacketSize;
    runningSum_ = 0;
}

bool CPdtLink::HandleFirmwareReply(const CheckedReply& reply)
{
    firmware_ = {reply.firmwareMajor, reply.firmwareMinor};
    if (firmware_.major == kFlashWriterFamilyMajor) {
        if (!KnownFlashWriterFamily(firmware_.major, firmware_.minor)) {
            Prompts().ShowMessage(Msg(msg::kFlashWriterMissing));
            return false;
        }
        flashWriterPath_ = FlashWriterPathIn(context_.companion.companionPath);
    }
    return true;
}

// A block (or the CommandPacket) was accepted: on to the next block, read
// from the source now, or done.
void CPdtLink::TakeAcceptance(SendProgress& p)
{
    retryCount_ = 0;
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
        Trace("source unreadable");
        p.last = kLinkFailed;
        retryCount_ = kGiveUp;
        return;
    }
    p.state = SendState::SendBlock;
}

void CPdtLink::TakeRejection(SendProgress& p)
{
    // A rejected block is sent again, with the next sequence byte; a
    // rejected CommandPacket ends the transfer.
    if (p.blocksSent == 0) {
        NoteFailure(QStringLiteral("The terminal did not accept the transfer (%1).").arg(ReplyMeaning(kReplyRejected)));
        retryCount_ = kGiveUp;
        return;
    }
    if (++retryCount_ >= kMaxRetries)
        NoteFailure(QStringLiteral("The terminal did not accept a block %1 times (%2).")
                        .arg(kMaxRetries)
                        .arg(ReplyMeaning(kReplyRejected)));
    --p.blocksSent;
    p.state = SendState::SendBlock;
}

bool CPdtLink::TakeWait(SendProgress& p)
{
    // Each wait arms both deadlines afresh, so the waits of one packet are
    // bounded in total: a terminal stuck in its wait cannot hold the program.
    const std::int64_t now = GetClock().MonotonicMs();
    if (p.waitingSinceMs < 0)
        p.waitingSinceMs = now;
    if (now - p.waitingSinceMs > std::int64_t{kMaxWaitSeconds} * 1000) {
        Trace("waited too long");
        NoteFailure(QStringLiteral("The terminal kept answering \"wait\" for more than %1 s and never gave its "
                                   "answer.")
                        .arg(kMaxWaitSeconds));
        return false;
    }
    retryCount_ = 0;
    ExpectReply();
    ArmTimer();
    p.state = SendState::ReadReply;
    return true;
}

// Acts on a complete reply: the next state, the end of the loop, or a code the
// transfer returns at once (kKeepGoing otherwise).
int CPdtLink::ActOnReply(SendProgress& p, const CheckedReply& reply)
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
        retryCount_ = 0;
        p.finished = true;
        return kKeepGoing;
    case kReplyFlashWriterMissing:
        if (!HandleFirmwareReply(reply)) {
            retryCount_ = kGiveUp;
            return kKeepGoing;
        }
        return kReplyFlashWriterMissing;
    case kReplyWait:
        // The terminal is busy: the wait starts again with fresh deadlines,
        // up to the bound of all waits for one packet.
        if (!TakeWait(p)) {
            p.last = kLinkFailed;
            retryCount_ = kGiveUp;
        }
        return kKeepGoing;
    case kReplyAborted:
        NoteFailure(QStringLiteral("The terminal ended the transfer (%1).").arg(ReplyMeaning(kReplyAborted)));
        retryCount_ = kGiveUp;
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
        NoteFailure(QStringLiteral("The terminal answered with %1.").arg(ReplyMeaning(reply.code)));
        p.last = 0;
        retryCount_ = kGiveUp;
        return kKeepGoing;
    }
}

// Waits for the rest of a reply; true once all 12 bytes are in.
bool CPdtLink::ReadReply()
{
    const TimeoutState t = CheckTimeout();
    if (t == kOverallLate) {
        NoteFailure(NoAnswerCause());
        retryCount_ = kGiveUp;
        return false;
    }
    if (t == kBlockLate) {
        // A late reply is still accepted: a time-out only purges and waits again.
        if (++retryCount_ >= kMaxRetries)
            NoteFailure(NoAnswerCause());
        ExpectReply();
        ArmTimer();
        PurgePort();
    }
    if (!ReadPacketPart(replyBuffer_.data(), kReplyPacketSize, replyBytesToRead_))
        return false;
    if (trace_)
        trace_->Packet(false, "reply", replyBuffer_.data(), kReplyPacketSize);
    return true;
}

void CPdtLink::SendNextBlock(SendProgress& p)
{
    const LinkResult r = SendDataBlock(p.blocksSent == 0, p.block.data(), static_cast<int>(p.blockSize));
    // A write time-out counts as sent: the reply's wait decides.
    if (r == kLinkFailed) {
        retryCount_ = kGiveUp;
        return;
    }
    ExpectReply();
    ++p.blocksSent;
    ArmTimer();
    p.state = SendState::ReadReply;
    if (p.progress)
        p.progress->SetProgress(static_cast<std::int64_t>(p.length) - p.remaining);
}

int CPdtLink::SendStep(SendProgress& p)
{
    switch (p.state) {
    case SendState::Start:
        p.remaining = p.length;
        p.offset = 0;
        ring_.Empty();
        p.state = SendState::SendCommand;
        return kKeepGoing;
    case SendState::SendCommand:
        p.last = SendCommandPacket(p.type, p.remaining);
        if (p.last == kLinkFailed || p.last == kLinkWriteTimeout)
            retryCount_ = kGiveUp;
        else
            p.state = SendState::ExpectReply;
        return kKeepGoing;
    case SendState::ExpectReply:
        ExpectReply();
        p.blocksSent = 0;
        ArmTimer();
        p.state = SendState::ReadReply;
        return kKeepGoing;
    case SendState::ReadReply:
        if (ReadReply())
            p.state = SendState::ActOnReply;
        return kKeepGoing;
    case SendState::ActOnReply:
        return ActOnReply(p, CheckReply(replyBuffer_, runningSum_));
    case SendState::SendBlock:
        SendNextBlock(p);
        return kKeepGoing;
    }
    retryCount_ = kGiveUp;
    return kKeepGoing;
}

TransferResult CPdtLink::SendTransfer(int type, std::uint32_t length, const std::uint8_t* data, bool showProgress,
                                      const QString& progressLabel)
{
    MemorySource source(data);
    return SendTransfer(type, length, source, showProgress, progressLabel);
}

TransferResult CPdtLink::SendTransfer(int type, std::uint32_t length, TransferSource& source, bool showProgress,
                                      const QString& progressLabel)
{
    retryCount_ = 0;
    CProgressDlg dialog(Prompts(), GetClock(), CProgressDlg::kDownload, 0, length, progressLabel);
    dialog.OfferCancel(context_.cancel);
    if (showProgress)
        dialog.Open();
    SendProgress p;
    p.type = type;
    p.length = length;
    p.source = &source;
    p.progress = showProgress ? &dialog : nullptr;
    while (retryCount_ < kMaxRetries && !p.finished) {
        // A stop request or the user's Cancel ends the exchange at once, as a
        // failure: the PC sends no further block, which is all the protocol
        // lets it do, and the terminal gives up on the file when its wait ends.
        if (ExchangeStopRequested(context_)) {
            Trace("stop requested");
            if (CancelledByUser(context_))
                NoteFailure(CancelledCause());
            retryCount_ = kGiveUp;
            break;
        }
        const int code = SendStep(p);
        if (code != kKeepGoing) {
            dialog.Close();
            return code;
        }
    }
    if (retryCount_ < kMaxRetries) {
        if (showProgress)
            dialog.Finish();
        dialog.Close();
        return kLinkDone;
    }
    // Once something went out, the terminal is in the middle of the transfer.
    if (CancelledByUser(context_) && p.state != SendState::Start)
        LetTerminalGiveUp(false);
    dialog.Close();
    CloseUploadFile();
    return p.last == kLinkWriteTimeout ? kLinkWriteTimeout : kLinkFailed;
}

} // namespace quendrel
