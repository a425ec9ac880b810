// PC to terminal: a PC file sent as one transfer, a header in front of its
// content; DownloadFile names a folder and an 8.3 name (TransferType 3),
// DownloadFileToPath the full terminal path (TransferType 8).

#include "link/PdtLink.h"

#include "base/AppContext.h"
#include "base/Clock.h"
#include "base/Platform.h"
#include "base/PrintfFormat.h"
#include "base/UserPrompts.h"
#include "link/DownloadSource.h"
#include "link/FileFormats.h"
#include "link/LinkChannel.h"
#include "link/LinkFailures.h"
#include "link/LinkVocabulary.h"
#include "link/ReceiveEngine.h"
#include "link/TransferLimits.h"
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

// Opens the PC file for reading as it is sent, or shows the system's text for the error.
bool OpenPcFile(const QString& pcPath, UserPrompts& prompts, DownloadSource& source)
{
    QString error;
    if (source.Open(pcPath, &error))
        return true;
    // The system's text alone ("No such file or directory") would not say which file.
    prompts.ShowMessage(Prompt{0, FormatText(QStringLiteral("%s: %s"), {pcPath, error}), MessageIcon::Exclamation});
    return false;
}

// Puts the header in front of the opened file; false (the user told why) when
// a kernel image could not be read for its sum.
bool PrepareSource(DownloadSource& source, const QByteArray& header, bool kernel, UserPrompts& prompts)
{
    QString error;
    if (source.Prepare(header, kernel, &error))
        return true;
    prompts.ShowMessage(Prompt{0, FormatText(QStringLiteral("%s"), {error}), MessageIcon::Exclamation});
    return false;
}

bool NameTooLong(const QString& pcPath, UserPrompts& prompts)
{
    if (platform::PcFileNamePart(pcPath).size() <= kMaxNameLength)
        return false;
    prompts.ShowMessage(Msg(msg::kFileNameTooLong));
    return true;
}

// A file whose length the transfer's 32-bit counts cannot hold is refused
// before anything is sent: sent anyway, it would arrive cut to the length's
// low 32 bits and pass for the whole file.
bool TooLongToSend(const QString& pcPath, std::int64_t headerBytes, bool kernel, UserPrompts& prompts)
{
    const QFileInfo info(pcPath);
    if (!info.exists() || FitsOneTransfer(info.size(), headerBytes, kernel))
        return false;
    prompts.ShowMessage(Prompt{0, TooLongToSendText(pcPath, info.size()), MessageIcon::Exclamation});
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
    UserPrompts& prompts = channel_->Prompts();
    if (NameTooLong(pcPath, prompts))
        return 0;
    const std::uint8_t kind = FileKindFor(terminalFolder, pcPath);
    const bool kernel = kind == kKindKernel;
    if (TooLongToSend(pcPath, kFileHeaderSize, kernel, prompts))
        return 0;
    if (!CheckAlive())
        return 0;
    const QString name =
        asFlashWriter && kind != kKindData ? QString::fromLatin1(kFlashWriterName) : platform::PcFileNamePart(pcPath);
    DownloadSource source;
    if (!OpenPcFile(pcPath, prompts, source))
        return 0;
    DiskInfo info;
    GetDiskInfo(info);
    std::uint8_t date[2];
    std::uint8_t time[2];
    PackFileTime(source.Modified(), info.firmwareLevel, time, date);
    const auto dataLength = static_cast<std::uint32_t>(source.ContentSize() + (kernel ? kKernelExtraBytes : 0));
    if (!PrepareSource(source, BuildFileHeader(kind, name.toLatin1(), overwrite, date, time, dataLength), kernel,
                       prompts))
        return 0;
    return SendDownload(kTransferFile, source, pcPath, showProgress, asFlashWriter != 0);
}

int CPdtLink::DownloadFileToPath(const QString& pcPath, const QString& terminalPath, int overwrite, bool showProgress)
{
    UserPrompts& prompts = channel_->Prompts();
    if (NameTooLong(pcPath, prompts))
        return 0;
    const bool kernel = pcPath.contains(QLatin1String(".bin"));
    const QByteArray path = terminalPath.toLatin1();
    if (TooLongToSend(pcPath, kPathFileHeaderFixed + path.size(), kernel, prompts))
        return 0;
    if (!CheckAlive())
        return 0;
    DownloadSource source;
    if (!OpenPcFile(pcPath, prompts, source))
        return 0;
    std::uint8_t date[2];
    std::uint8_t time[2];
    // Path transfers exist only on current firmware: always the new layout.
    PackFileTime(source.Modified(), kFirmwareLevelCurrent, time, date);
    const auto dataLength = static_cast<std::uint32_t>(source.ContentSize() + (kernel ? kKernelExtraBytes : 0));
    if (!PrepareSource(source, BuildPathFileHeader(path, overwrite, date, time, dataLength), kernel, prompts))
        return 0;
    return SendDownload(kTransferPathFile, source, pcPath, showProgress, false);
}

// The flash writer the terminal asked for: kLinkDone when it took it.
TransferResult CPdtLink::SendFlashWriter()
{
    const TransferResult d =
        DownloadFile(channel_->flashWriterPath, QString::fromLatin1(kFlashWriterFolder), 1, 1, false);
    if (d == kReplyNotFormatted) {
        channel_->Prompts().ShowMessage(Msg(msg::kPleaseFormatC));
        return kLinkFailed;
    }
    return d;
}

// Sends the prepared transfer and acts on the terminal's answer; shared by both forms.
int CPdtLink::SendDownload(int type, DownloadSource& source, const QString& pcPath, bool showProgress,
                           bool asFlashWriter)
{
    UserPrompts& prompts = channel_->Prompts();
    const std::uint32_t size = source.Length();
    int result = 0;
    int restarts = 0;
    int flashWriterRounds = 0;
    for (bool again = true; again;) {
        again = false;
        const TransferResult r = SendTransfer(type, size, source, showProgress, pcPath);
        switch (r) {
        case kLinkFailed:
            if (!source.ReadError().isEmpty())
                channel_->NoteFailure(source.ReadError());
            result = kLinkFailed;
            break;
        case kLinkWriteTimeout:
            result = kLinkFailed;
            break;
        case kReplyFlashWriterMissing:
            // The terminal asking for the flash writer while receiving it cannot take it.
            if (asFlashWriter) {
                channel_->NoteFailure(
                    QStringLiteral("The terminal asked for the flash writer while it was receiving it."));
                result = kLinkFailed;
                break;
            }
            // A terminal that asks again after every file it received will not keep the writer.
            if (++flashWriterRounds > kMaxFlashWriterRounds) {
                channel_->NoteFailure(FlashWriterNotKeptCause());
                result = kLinkFailed;
                break;
            }
            result = SendFlashWriter();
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
            channel_->Pause(kRestartPauseMs);
            again = true;
            break;
        default:
            result = r;
            break; // 0, 1, 4, 5, 6, 10, 11, 13
        }
    }
    channel_->Pause(kAfterDownloadMs);
    if (result != kLinkFailed)
        Touch();
    return result;
}

} // namespace quendrel
