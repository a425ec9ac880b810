// Requests: a command code and an argument sent with TransferType 4, and the
// terminal's answer turned into one integer.

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "link/LinkChannel.h"
#include "link/LinkChecksum.h"
#include "link/LinkFailures.h"
#include "link/ProgressDialog.h"
#include "link/ReceiveEngine.h"
#include "link/RequestData.h"
#include "res/Strings.h"

namespace quendrel {

namespace {
constexpr int kFormatWaitMs = 12000;

std::int32_t LoadSigned32(const QByteArray& d, int at)
{
    return static_cast<std::int32_t>(LoadLe32(reinterpret_cast<const std::uint8_t*>(d.constData()) + at));
}
} // namespace

// Sends the request half; 1 to go on with the receive, 0 to stop with failure.
int CPdtLink::SendRequest(const QByteArray& request)
{
    for (int round = 0;; ++round) {
        const TransferResult r = SendTransfer(kTransferRequest, static_cast<std::uint32_t>(request.size()),
                                              reinterpret_cast<const std::uint8_t*>(request.constData()), false);
        switch (r) {
        case kLinkDone:
        case kReplyNotFormatted:
        case kReplyDiskFull:
        case kReplyFileExists:
        case kReplyNotNow:
            return 1;
        case kReplyFlashWriterMissing: {
            if (round >= kMaxFlashWriterRounds) {
                channel_->NoteFailure(FlashWriterNotKeptCause());
                return 0;
            }
            // The flash-writer program is missing on the terminal: send it, then
            // ask again.
            const TransferResult d =
                DownloadFile(channel_->flashWriterPath, QString::fromLatin1(kFlashWriterFolder), 1, 1, false);
            if (d == kLinkFailed)
                return 0;
            if (d == kReplyNotFormatted) {
                channel_->Prompts().ShowMessage(Msg(msg::kPleaseFormatC));
                return 0;
            }
            continue;
        }
        case kReplyDefragmentFirst:
            channel_->Prompts().ShowMessage(Msg(msg::kDefragmentFirst));
            return 0;
        case kReplyInUseRestart:
        case kReplyInUse:
        case kReplyInUseRestart2:
            channel_->Prompts().ShowMessage(Msg(msg::kFileInUse));
            return 0;
        default:
            return 0; // 0, 1000, 10 and codes without a meaning here
        }
    }
}

bool CPdtLink::Exchange(RequestCode code, const QString& argument, WaitStyle waits)
{
    if (!CheckAlive())
        return false;
    if (!SendRequest(BuildRequestData(code, argument)))
        return false;
    if (code == kRequestFormat && argument == QLatin1String("D:\\")) {
        // The terminal formats disk D: before it answers; give it twelve seconds.
        if (waits == WaitStyle::Dialog) {
            CProgressDlg wait(channel_->Prompts(), channel_->GetClock(), CProgressDlg::kFormatWait, 0, 10, QString());
            wait.StartFormatWait();
            wait.Open();
            channel_->Prompts().RunFormatWait(wait);
        } else {
            channel_->Pause(kFormatWaitMs);
        }
    }
    return ReceiveTransfer(false) != 0;
}

int CPdtLink::TakeResult(RequestCode code)
{
    const QByteArray& d = receiver_->ReplyData();
    switch (code) {
    case kRequestList:
        return 1;
    case kRequestCradleVersion:
        // The raw number is the result: a cradle version of 0 reads as failure.
        if (d.size() < 5)
            return 0;
        cradleVersion_ = LoadSigned32(d, 1);
        return cradleVersion_;
    default:
        break;
    }
    // Byte 0 is 100 plus the outcome; codes without a result of their own in
    // the command set are read by the same rule.
    if (d.isEmpty())
        return 0;
    int result = static_cast<std::uint8_t>(d[0]) - kRequestOutcomeBase;
    if (code == kRequestDiskInfo && result == 1 && d.size() >= 21) {
        diskInfo_.firmwareLevel = LoadSigned32(d, 1);
        diskInfo_.cTotal = LoadSigned32(d, 5);
        diskInfo_.cFree = LoadSigned32(d, 9);
        diskInfo_.dTotal = LoadSigned32(d, 13);
        diskInfo_.dFree = LoadSigned32(d, 17);
    } else if (code == kRequestDiskInfo && result == 1) {
        result = 0; // too short to carry the five numbers
    }
    if (code == kRequestFirmwareNumbers && d.size() >= 5) {
        const auto* b = reinterpret_cast<const std::uint8_t*>(d.constData());
        channel_->firmware = {LoadLe16(b + 1), LoadLe16(b + 3)};
    }
    return result;
}

int CPdtLink::SendCommand(RequestCode code, const QString& argument, WaitStyle waits)
{
    if (!Exchange(code, argument, waits))
        return 0;
    const int result = TakeResult(code);
    Touch();
    return result;
}

int CPdtLink::GetDiskInfo(DiskInfo& out)
{
    const int r = SendCommand(kRequestDiskInfo, QString());
    // On failure the values last stored are handed out (zeros in a new link).
    out = diskInfo_;
    return r;
}

int CPdtLink::GetCradleVersion(int& out)
{
    const int r = SendCommand(kRequestCradleVersion, QString());
    out = cradleVersion_;
    return r;
}

int CPdtLink::GetFirmwareNumbers(FirmwareNumbers& out)
{
    const int r = SendCommand(kRequestFirmwareNumbers, QString());
    out = channel_->firmware;
    return r;
}

} // namespace quendrel
