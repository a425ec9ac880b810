#include "ops/transfer/FileSend.h"

#include "base/LocalFiles.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/FileFormats.h"
#include "link/PdtLink.h"
#include "link/TransferLimits.h"
#include "ops/LinkSession.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"

#include <QFileInfo>

namespace quendrel {

namespace {
// A download cut off by Cancel may leave the part of the file that came on
// the terminal (the protocol has no way for the PC to take it back): the log
// names it, so the user can delete it there.
void NameCancelledPart(LinkSession& session, const SendRequest& request, bool fullPath)
{
    const QString name = platform::PcFileNamePart(request.pcPath);
    QString target = fullPath ? request.terminalPath : request.terminalFolder;
    if (!fullPath && !target.isEmpty()) {
        if (!target.endsWith(QLatin1Char('\\')))
            target += QLatin1Char('\\');
        target += name;
    }
    session.context.prompts.AddLogLine(ProgramText("text.cancel.partial").arg(target.isEmpty() ? name : target));
}
} // namespace

TransferResult SendPcFile(LinkSession& session, const SendRequest& request)
{
    if (!session.link)
        return kLinkFailed;
    UserPrompts& prompts = session.context.prompts;
    CPdtLink& link = *session.link;
    // The targets are worked out once by the caller: a resend after the
    // overwrite question goes to the same place.
    const bool fullPath = request.firmwareLevel >= kFirmwareLevelFullPath;
    link.ClearFailureCause();
    int overwrite = 0;
    for (int overwrites = 0;; ++overwrites) {
        prompts.SetWaitCursor(true);
        if (request.beforeAttempt) {
            if (const auto stop = request.beforeAttempt()) {
                prompts.SetWaitCursor(false);
                return *stop;
            }
        }
        const TransferResult r =
            fullPath ? link.DownloadFileToPath(request.pcPath, request.terminalPath, overwrite, request.showProgress)
                     : link.DownloadFile(request.pcPath, request.terminalFolder, overwrite, 0, request.showProgress);
        prompts.SetWaitCursor(false);
        if (r == kLinkFailed && CancelledByUser(session.context))
            NameCancelledPart(session, request, fullPath);
        if (r != kReplyFileExists)
            return r;
        if (overwrites >= kMaxOverwriteAttempts) {
            // Told to replace the file, the terminal still says it exists: it
            // will not take it, and asking again would only repeat the answer.
            link.NoteFailure(QStringLiteral("The terminal still says %1 exists after being told to replace it.")
                                 .arg(platform::PcFileNamePart(request.pcPath)));
            return kLinkFailed;
        }
        const Prompt question =
            MsgF(msg::kOverwriteQuestion, {platform::PcFileNamePart(request.pcPath)}, MessageIcon::Question);
        if (prompts.Ask(question, Buttons::OkCancel) != Answer::Ok)
            return r;
        overwrite = 1;
    }
}

QString UnsendableFileCause(const QString& pcPath, const QString& terminalPath)
{
    // A FIFO or a device is refused before anything is asked of the terminal.
    if (const auto cause = NotARegularFileCause(pcPath))
        return *cause;
    const QFileInfo info(pcPath);
    if (!info.isFile())
        return {}; // the download itself says why it cannot open it
    // The longer of the two headers, so the answer holds for either form.
    const std::int64_t header = kPathFileHeaderFixed + terminalPath.toLatin1().size();
    const bool kernel = pcPath.contains(QLatin1String(".bin"), Qt::CaseInsensitive);
    return FitsOneTransfer(info.size(), header, kernel) ? QString() : TooLongToSendText(pcPath, info.size());
}

} // namespace quendrel
