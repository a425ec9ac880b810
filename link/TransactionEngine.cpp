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

int CPdtLink::SendCommandPacket(int type, std::uint32_t length)
{
    const CommandPacketBytes p = BuildCommandPacket(static_cast<std::uint8_t>(type), length, tags_);
    if (trace_)
        trace_->Packet(true, "command", p.data(), kCommandPacketSize);
    return WriteBlock(p.data(), kCommandPacketSize);
}

int CPdtLink::SendReply(int code)
{
    const ReplyPacketBytes p = BuildReplyPacket(static_cast<std::uint8_t>(code), tags_);
    if (trace_)
        trace_->Packet(true, "reply", p.data(), kReplyPacketSize);
    return WriteBlock(p.data(), kReplyPacketSize);
}

int CPdtLink::SendDataBlock(bool first, const std::uint8_t* bytes, int count)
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
    int r = WriteBlock(header.data(), static_cast<int>(header.size()));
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
    timeoutState_ = 0;
}

int CPdtLink::CheckTimeout()
{
    const std::int64_t now = GetClock().Now();
    timeoutState_ = now > blockDeadline_ ? 1 : 0;
    if (now > overallDeadline_)
        timeoutState_ = 2;
    if (timeoutState_ != 0)
        Trace(timeoutState_ == 1 ? "block time-out" : "overall time-out");
    return timeoutState_;
}

void CPdtLink::WaitForLine()
{
    // Sleeps on the ring until bytes arrive or a short slice passes, so a
    // transfer costs next to no processor time; a window repaints in between.
    Prompts().ProcessPendingEvents();
    if (!ProgramStopRequested())
        GetClock().WaitForData(ring_, kWaitSliceMs);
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

// Acts on a complete reply: the next state, the end of the loop, or a code the
// transfer returns at once (kKeepGoing otherwise).
int CPdtLink::ActOnReply(SendProgress& p, const CheckedReply& reply)
{
    p.last = reply.code;
    switch (reply.code) {
    case kReplyRejected:
        if (p.blocksSent > 0) {
            // The block is sent again, with the next sequence byte.
            ++retryCount_;
            --p.blocksSent;
            p.state = 5;
        } else {
            retryCount_ = kGiveUp;
        }
        return kKeepGoing;
    case kReplyAccepted:
        retryCount_ = 0;
        if (p.blocksSent > 0) {
            p.remaining -= p.blockSize;
            p.pointer += p.blockSize;
        }
        p.blockSize = std::min<std::uint32_t>(p.remaining, kMaxBlockData);
        if (p.remaining == 0)
            p.finished = true;
        else
            p.state = 5;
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
        // The terminal is busy: the wait starts again with fresh deadlines.
        retryCount_ = 0;
        ExpectReply();
        ArmTimer();
        p.state = 3;
        return kKeepGoing;
    case kReplyAborted:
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
        p.last = 0;
        retryCount_ = kGiveUp;
        return kKeepGoing;
    }
}

// Waits for the rest of a reply; true once all 12 bytes are in.
bool CPdtLink::ReadReply()
{
    const int t = CheckTimeout();
    if (t == 2) {
        retryCount_ = kGiveUp;
        return false;
    }
    if (t == 1) {
        // A late reply is still accepted: a time-out only purges and waits again.
        ++retryCount_;
        ExpectReply();
        ArmTimer();
        PurgePort();
    }
    ReadRing(replyBuffer_.data() + kReplyPacketSize - replyBytesToRead_, replyBytesToRead_, nullptr, &runningSum_);
    replyBytesToRead_ -= lastReadCount_;
    if (replyBytesToRead_ > 0) {
        if (lastReadCount_ == 0)
            WaitForLine();
        return false;
    }
    if (trace_)
        trace_->Packet(false, "reply", replyBuffer_.data(), kReplyPacketSize);
    return true;
}

TransferResult CPdtLink::SendTransfer(int type, std::uint32_t length, const std::uint8_t* data, bool showProgress,
                                      const QString& progressLabel)
{
    retryCount_ = 0;
    CProgressDlg dialog(Prompts(), GetClock(), CProgressDlg::kDownload, 0, length, progressLabel);
    if (showProgress)
        dialog.Open();
    SendProgress p;
    p.pointer = data;
    while (retryCount_ < kMaxRetries && !p.finished) {
        // A stop request ends the exchange at once, as a failure.
        if (ProgramStopRequested()) {
            Trace("stop requested");
            retryCount_ = kGiveUp;
            break;
        }
        switch (p.state) {
        case 0:
            p.remaining = length;
            p.pointer = data;
            ring_.Empty();
            p.state = 1;
            break;
        case 1:
            p.last = SendCommandPacket(type, p.remaining);
            if (p.last == kLinkFailed || p.last == kLinkWriteTimeout)
                retryCount_ = kGiveUp;
            else
                p.state = 2;
            break;
        case 2:
            ExpectReply();
            p.blocksSent = 0;
            ArmTimer();
            p.state = 3;
            break;
        case 3:
            if (ReadReply())
                p.state = 4;
            break;
        case 4: {
            const int code = ActOnReply(p, CheckReply(replyBuffer_, runningSum_));
            if (code != kKeepGoing) {
                dialog.Close();
                return code;
            }
            break;
        }
        case 5: {
            const int r = SendDataBlock(p.blocksSent == 0, p.pointer, static_cast<int>(p.blockSize));
            // A write time-out counts as sent: the reply's wait decides.
            if (r == kLinkFailed) {
                retryCount_ = kGiveUp;
                break;
            }
            ExpectReply();
            ++p.blocksSent;
            ArmTimer();
            p.state = 3;
            if (showProgress)
                dialog.SetProgress(static_cast<std::int64_t>(length) - p.remaining);
            break;
        }
        default:
            retryCount_ = kGiveUp;
            break;
        }
    }
    if (retryCount_ < kMaxRetries) {
        if (showProgress)
            dialog.Finish();
        dialog.Close();
        return kLinkDone;
    }
    dialog.Close();
    CloseUploadFile();
    return p.last == kLinkWriteTimeout ? kLinkWriteTimeout : kLinkFailed;
}

} // namespace quendrel
