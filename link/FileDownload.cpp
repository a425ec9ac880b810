// PC to terminal: a PC file sent as one transfer, a header in front of its
// content; DownloadFile names a folder and an 8.3 name (TransferType 3),
// DownloadFileToPath the full terminal path (TransferType 8).

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/Platform.h"
#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "link/FileFormats.h"
#include "res/Strings.h"

#include <QFile>
#include <QFileInfo>

namespace quendrel {

namespace {
constexpr int kMaxNameLength = 12;
constexpr int kAfterDownloadMs = 1000;
// A pause before a download starts over, so a terminal that is briefly busy
// has time to finish what it does.
constexpr int kRestartPauseMs = 1000;

// Reads the whole PC file, or shows the system's text for the error.
bool ReadPcFile(const QString& pcPath, UserPrompts& prompts, QByteArray* content, QDateTime* modified)
{
    QFile file(pcPath);
    if (!file.open(QIODevice::ReadOnly)) {
        prompts.ShowMessage(
            Prompt{0, FormatText(QStringLiteral("%s"), {file.errorString()}), MessageIcon::Exclamation});
        return false;
    }
    *content = file.readAll();
    *modified = QFileInfo(file).lastModified().toLocalTime();
    return true;
}

bool NameTooLong(const QString& pcPath, UserPrompts& prompts)
{
    if (platform::PcFileNamePart(pcPath).size() <= kMaxNameLength)
        return false;
    prompts.ShowMessage(Msg(msg::kFileNameTooLong));
    return true;
}
} // namespace

QString FlashWriterPathIn(const QString& companionPath)
{
    return companionPath + platform::NativeSubPath(QStringLiteral("\\DP\\SST_RW.tzp"));
}

int CPdtLink::DownloadFile(const QString& pcPath, const QString& terminalFolder, int overwrite, int asFlashWriter,
                           bool showProgress)
{
    UserPrompts& prompts = Prompts();
    if (NameTooLong(pcPath, prompts))
        return 0;
    if (!CheckAlive())
        return 0;
    const std::uint8_t kind = FileKindFor(terminalFolder, pcPath);
    const QString name =
        asFlashWriter && kind != kKindData ? QString::fromLatin1(kFlashWriterName) : platform::PcFileNamePart(pcPath);
    QByteArray content;
    QDateTime modified;
    if (!ReadPcFile(pcPath, prompts, &content, &modified))
        return 0;
    DiskInfo info;
    GetDiskInfo(info);
    std::uint8_t date[2];
    std::uint8_t time[2];
    PackFileTime(modified, info.firmwareLevel, time, date);
    const QByteArray buffer = BuildFileTransfer(kind, name.toLatin1(), overwrite, date, time, content);
    content.clear();
    return SendDownload(kTransferFile, buffer, pcPath, showProgress, asFlashWriter != 0);
}

int CPdtLink::DownloadFileToPath(const QString& pcPath, const QString& terminalPath, int overwrite, bool showProgress)
{
    UserPrompts& prompts = Prompts();
    if (NameTooLong(pcPath, prompts))
        return 0;
    if (!CheckAlive())
        return 0;
    QByteArray content;
    QDateTime modified;
    if (!ReadPcFile(pcPath, prompts, &content, &modified))
        return 0;
    std::uint8_t date[2];
    std::uint8_t time[2];
    // Path transfers exist only on current firmware: always the new layout.
    PackFileTime(modified, kFirmwareLevelCurrent, time, date);
    const bool kernel = pcPath.contains(QLatin1String(".bin"));
    const QByteArray buffer = BuildPathFileTransfer(terminalPath.toLatin1(), overwrite, date, time, content, kernel);
    content.clear();
    return SendDownload(kTransferPathFile, buffer, pcPath, showProgress, false);
}

// The flash writer the terminal asked for: kLinkDone when it took it.
TransferResult CPdtLink::SendFlashWriter()
{
    const TransferResult d = DownloadFile(flashWriterPath_, QString::fromLatin1(kFlashWriterFolder), 1, 1, false);
    if (d == kReplyNotFormatted) {
        Prompts().ShowMessage(Msg(msg::kPleaseFormatC));
        return kLinkFailed;
    }
    return d;
}

// Sends the prepared transfer and acts on the terminal's answer; shared by both forms.
int CPdtLink::SendDownload(int type, const QByteArray& buffer, const QString& pcPath, bool showProgress,
                           bool asFlashWriter)
{
    UserPrompts& prompts = Prompts();
    const auto* data = reinterpret_cast<const std::uint8_t*>(buffer.constData());
    const auto size = static_cast<std::uint32_t>(buffer.size());
    int result = 0;
    int restarts = 0;
    for (bool again = true; again;) {
        again = false;
        const TransferResult r = SendTransfer(type, size, data, showProgress, pcPath);
        switch (r) {
        case kLinkWriteTimeout:
            result = kLinkFailed;
            break;
        case kReplyFlashWriterMissing:
            // The terminal asking for the flash writer while receiving it cannot take it.
            result = asFlashWriter ? kLinkFailed : SendFlashWriter();
            again = result == kLinkDone;
            break;
        case kReplyNotNow:
        case kReplyInUseRestart:
        case kReplyInUseRestart2:
            // The terminal could not take the file just now: start over, a bounded
            // number of times, since the user has no way to stop it.
            if (++restarts > kMaxDownloadRestarts) {
                prompts.ShowMessage(Msg(msg::kFileInUse));
                result = kLinkFailed;
                break;
            }
            Pause(kRestartPauseMs);
            again = true;
            break;
        default:
            result = r;
            break; // 0, 1, 4, 5, 6, 10, 11, 13
        }
    }
    Pause(kAfterDownloadMs);
    if (result != kLinkFailed)
        Touch();
    return result;
}

} // namespace quendrel
