// Requests: a command code and an argument sent with TransferType 4, and the
// terminal's answer turned into one integer.

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/UserPrompts.h"
#include "link/LinkChecksum.h"
#include "link/ProgressDialog.h"
#include "link/RequestData.h"
#include "res/Strings.h"

namespace quendrel {

namespace {
// How often a request is repeated after the terminal asked for the flash writer
// and received it: a terminal that keeps asking cannot take the writer.
constexpr int kMaxFlashWriterRounds = 3;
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
        const int r = SendTransfer(kTransferRequest, static_cast<std::uint32_t>(request.size()),
                                   reinterpret_cast<const std::uint8_t*>(request.constData()), false);
        switch (r) {
        case 1:
        case 4:
        case 5:
        case 6:
        case 8:
            return 1;
        case 3: {
            if (round >= kMaxFlashWriterRounds)
                return 0;
            // The flash-writer program is missing on the terminal: send it, then
            // ask again.
            const int d = DownloadFile(flashWriterPath, QStringLiteral("c:\\program"), 1, 1, false);
            if (d == 0)
                return 0;
            if (d == 4) {
                Prompts().ShowMessage(Msg(61277));
                return 0;
            }
            continue;
        }
        case 11:
            Prompts().ShowMessage(Msg(61281));
            return 0;
        case 12:
        case 13:
        case 14:
            Prompts().ShowMessage(Msg(61282));
            return 0;
        default:
            return 0; // 0, 1000, 10 and codes without a meaning here
        }
    }
}

int CPdtLink::SendCommand(int code, const QString& argument)
{
    if (!CheckAlive())
        return 0;
    if (!SendRequest(BuildRequestData(code, argument)))
        return 0;
    if (code == 4 && argument == QLatin1String("D:\\")) {
        // The terminal formats disk D: before it answers; give it twelve seconds.
        if (interactive == 1) {
            CProgressDlg wait(Prompts(), GetClock(), CProgressDlg::kFormatWait, 0, 10, QString());
            wait.StartFormatWait();
            wait.Open();
            Prompts().RunFormatWait(wait);
        } else {
            Pause(kFormatWaitMs);
        }
    }
    if (!ReceiveTransfer(false))
        return 0;
    int result = 0;
    const QByteArray& d = replyData;
    switch (code) {
    case 0:
        result = 1;
        break;
    case 19:
        // The raw number is the result: a cradle version of 0 reads as failure.
        if (d.size() >= 5) {
            cradleVersion = LoadSigned32(d, 1);
            result = cradleVersion;
        }
        break;
    default:
        // Byte 0 is 100 plus the outcome; codes without a result of their own
        // in the command set are read by the same rule.
        if (d.isEmpty())
            break;
        result = static_cast<std::uint8_t>(d[0]) - 100;
        if (code == 5 && result == 1 && d.size() >= 21) {
            diskInfo.firmwareLevel = LoadSigned32(d, 1);
            diskInfo.cTotal = LoadSigned32(d, 5);
            diskInfo.cFree = LoadSigned32(d, 9);
            diskInfo.dTotal = LoadSigned32(d, 13);
            diskInfo.dFree = LoadSigned32(d, 17);
        } else if (code == 5 && result == 1) {
            result = 0; // too short to carry the five numbers
        }
        if (code == 16 && d.size() >= 5) {
            const auto* b = reinterpret_cast<const std::uint8_t*>(d.constData());
            firmwareMajor = LoadLe16(b + 1);
            firmwareMinor = LoadLe16(b + 3);
        }
        break;
    }
    Touch();
    return result;
}

int CPdtLink::GetDiskInfo(DiskInfo& out)
{
    const int r = SendCommand(5, QString());
    // On failure the values last stored are handed out (zeros in a new link).
    out = diskInfo;
    return r;
}

int CPdtLink::GetCradleVersion(int& out)
{
    const int r = SendCommand(19, QString());
    out = cradleVersion;
    return r;
}

} // namespace quendrel
