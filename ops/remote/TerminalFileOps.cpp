#include "ops/remote/TerminalFileOps.h"

#include "base/Platform.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/project/DataReceiver.h"
#include "ops/transfer/ReceivedDataCopy.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <QFile>

namespace quendrel {

namespace {

// "c:\" and the like: a disk's root, which files are never written into.
constexpr int kLongestRootPath = 3;

} // namespace

int TerminalFileOps::SendAttempts(const QString& pcPath, const QString& folder, int level, QString* logLine)
{
    UserPrompts& prompts = session_.context.prompts;
    const bool onDriveC = folder.contains(QLatin1String("c:\\"));
    // The full path is formed once: a resend with overwrite goes to the same place.
    const QString fullPath = folder + QLatin1Char('\\') + platform::PcFileNamePart(pcPath);
    int overwrite = 0;
    for (;;) {
        prompts.SetWaitCursor(true);
        if (level < kFirmwareLevelCurrent) {
            const Answer a = prompts.Ask(Msg(msg::kOldFirmwareQuestion, MessageIcon::Question), Buttons::YesNo);
            if (a == Answer::No || a == Answer::Cancel) {
                prompts.SetWaitCursor(false);
                return kLinkFailed;
            }
        }
        int r = kLinkFailed;
        if (folder.size() <= kLongestRootPath)
            prompts.ShowMessage(Msg(msg::kFirmwareTooOld, MessageIcon::Exclamation));
        else if (level >= kFirmwareLevelFullPath)
            r = session_.link->DownloadFileToPath(pcPath, fullPath, overwrite, 0, true);
        else
            r = session_.link->DownloadFile(pcPath, folder, overwrite, 0, true);
        prompts.SetWaitCursor(false);
        switch (r) {
        case kLinkDone:
            *logLine = StrF(msg::kCopyOk, {pcPath});
            return r;
        case kReplyNotFormatted:
            *logLine = Str(onDriveC ? msg::kDiscCUnformatted : msg::kDiscDUnformatted);
            return r;
        case kReplyDiskFull:
            *logLine = Str(onDriveC ? msg::kDiscCFull : msg::kDiscDFull);
            return r;
        case kReplyFileExists:
            if (prompts.Ask(MsgF(msg::kOverwriteQuestion, {platform::PcFileNamePart(pcPath)}, MessageIcon::Question),
                            Buttons::OkCancel) == Answer::Ok) {
                overwrite = 1; // asked again from the old-firmware question on
                continue;
            }
            return r;
        case kReplyDefragmentFirst:
            prompts.ShowMessage(Msg(msg::kDefragmentFirst, MessageIcon::Exclamation));
            return r;
        case kReplyInUse:
            prompts.ShowMessage(Msg(msg::kFileInUse, MessageIcon::Exclamation));
            return r;
        default:
            *logLine = StrF(msg::kCopyFail, {pcPath});
            return r;
        }
    }
}

int TerminalFileOps::SendFileToTerminal(const QString& pcPath, const QString& terminalFolder)
{
    if (!session_.ConnectLink(0))
        return kLinkFailed;
    QString folder = terminalFolder.toLower();
    // "c:\data\" names the same folder as "c:\data"; a doubled separator would not reach it.
    while (folder.size() > kLongestRootPath && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    DiskInfo info;
    const int status = session_.link->GetDiskInfo(info);
    if (status != 1)
        return status;
    QString logLine;
    const int r = SendAttempts(pcPath, folder, info.firmwareLevel, &logLine);
    if (!logLine.isEmpty()) {
        // A failure the log names is also announced in a box, before the line.
        if (r == kLinkFailed || r == kReplyNotFormatted || r == kReplyDiskFull)
            session_.context.prompts.ShowMessage(Msg(msg::kTransmitFalse, MessageIcon::Exclamation));
        session_.context.prompts.AddLogLine(logLine);
    }
    return r;
}

int TerminalFileOps::TransferToPc(const QString& terminalPath, const QString& destPath, int mode)
{
    AppContext& ctx = session_.context;
    const QString temporary = platform::TemporaryTransferFile();
    QFile::remove(temporary);
    int ok = 0;
    if (session_.ConnectLink(0)) {
        session_.EnterBusy();
        ctx.prompts.SetWaitCursor(true);
        const int uploaded = session_.link->UploadFile(terminalPath, temporary, true);
        ctx.prompts.SetWaitCursor(false);
        // The destination is emptied and written only when the whole file arrived.
        ProcessReceiveState().receiveMode = ReceiveMode::NewOverwrite;
        QString error;
        const LineEndOptions options{ctx.settings.addCarriageReturn != 0, ctx.settings.addLineFeed != 0};
        if (uploaded && CopyReceivedFile(temporary, destPath, ReceiveMode::NewOverwrite, options, &error)) {
            ok = 1;
            if (mode == 1) {
                session_.link->SendCommand(kRequestDeleteFile, terminalPath); // its result is not reported
                if (relistDiskC)
                    relistDiskC();
            }
            session_.LeaveBusy();
        } else {
            if (!error.isEmpty())
                ctx.prompts.AddLogLine(QStringLiteral("%1: %2").arg(destPath, error));
            ctx.prompts.ShowMessage(Msg(msg::kFileUploadFail, MessageIcon::Exclamation));
        }
    }
    session_.busyWindow.ClearBusy();
    QFile::remove(temporary);
    return ok;
}

int TerminalFileOps::TransferToPcFolder(const QString& terminalPath, const QString& pcFolder, int mode)
{
    QString refusal;
    const auto dest = PcPathInFolder(pcFolder, TerminalFileNamePart(terminalPath), &refusal);
    if (!dest) {
        session_.context.prompts.ShowMessage({0, refusal, MessageIcon::Exclamation});
        return 0;
    }
    return TransferToPc(terminalPath, *dest, mode);
}

std::vector<bool> TerminalFileOps::DeleteTerminalFiles(const QStringList& fullPaths)
{
    std::vector<bool> deleted(static_cast<std::size_t>(fullPaths.size()), false);
    if (fullPaths.isEmpty() || !session_.ConnectLink(0))
        return deleted;
    session_.EnterBusy();
    for (qsizetype i = 0; i < fullPaths.size(); ++i) {
        const bool ok = session_.link->SendCommand(kRequestDeleteFile, fullPaths[i]) != 0;
        deleted[static_cast<std::size_t>(i)] = ok;
        session_.context.prompts.AddLogLine(StrF(ok ? msg::kDeleteOk : msg::kDeleteFail, {fullPaths[i]}));
    }
    session_.LeaveBusy();
    return deleted;
}

} // namespace quendrel
