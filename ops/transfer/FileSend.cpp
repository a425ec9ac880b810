#include "ops/transfer/FileSend.h"

#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "res/Strings.h"

namespace quendrel {

TransferResult SendPcFile(LinkSession& session, const SendRequest& request)
{
    if (!session.link)
        return kLinkFailed;
    UserPrompts& prompts = session.context.prompts;
    CPdtLink& link = *session.link;
    // The targets are worked out once by the caller: a resend after the
    // overwrite question goes to the same place.
    const bool fullPath = request.firmwareLevel >= kFirmwareLevelFullPath;
    int overwrite = 0;
    for (;;) {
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
        if (r != kReplyFileExists)
            return r;
        const Prompt question =
            MsgF(msg::kOverwriteQuestion, {platform::PcFileNamePart(request.pcPath)}, MessageIcon::Question);
        if (prompts.Ask(question, Buttons::OkCancel) != Answer::Ok)
            return r;
        overwrite = 1;
    }
}

} // namespace quendrel
