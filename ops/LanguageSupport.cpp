/*
 * Carries one font file from the PC to the terminal and reports the outcome. Run picks the file,
 * connects through the link session, asks for the disk information and lets the firmware level
 * choose between two download calls. One integer holds the outcome throughout: the
 * disk-information reply, then the download's result in its place, and at the end it selects the
 * message and is returned. Once EnterBusy has run, both ways out go through ClearBusy.
 */
#include "ops/LanguageSupport.h"

#include "base/Clock.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "res/Strings.h"

namespace quendrel {

int LanguageSupport::MessageIdFor(int result)
{
    switch (result) {
    case kLinkDone:
        return msg::kCopyOk;
    case kReplyNotFormatted:
        return msg::kDiscDUnformatted;
    case kReplyDiskFull:
        return msg::kDiscDFull;
    case kReplyDefragmentFirst:
        return msg::kDefragmentFirst;
    case kReplyInUse:
        return msg::kFileInUse;
    default:
        return msg::kCopyFail;
    }
}

QString LanguageSupport::TerminalPathFor(const QString& pcPath)
{
    return QLatin1String(kTerminalFolder) + QLatin1Char('\\') + platform::PcFileNamePart(pcPath);
}

int LanguageSupport::Run()
{
    AppContext& context = session_.context;
    UserPrompts& prompts = context.prompts;

    OpenFileRequest request;
    request.filter = QStringLiteral("Font File (*.sft) | *.sft ||");
    request.initialName = QStringLiteral("@oemb-*.sft");
    request.mustExist = true;
    const std::optional<QString> chosen = prompts.ChooseOpenFile(request);
    if (!chosen)
        return -1;
    const QString& pcPath = *chosen;

    // ConnectLink has already shown its own message when it gives 0, so nothing more is said here.
    if (session_.ConnectLink(0) == 0)
        return -1;
    session_.EnterBusy();
    CPdtLink& link = *session_.link;

    DiskInfo info;
    // Anything but 1 skips the download and falls through to the message below, so a failed
    // request is reported like a failed copy.
    int result = link.GetDiskInfo(info);
    if (result == 1) {
        const int level = info.firmwareLevel;
        // Old firmware may not read the file; the user decides, and a No ends the
        // command without a message.
        if (level < kFirmwareLevelCurrent &&
            prompts.Ask(Msg(msg::kOldFirmwareQuestion, MessageIcon::Question), Buttons::YesNo) != Answer::Yes) {
            session_.busyWindow.ClearBusy();
            return -1;
        }
        if (level >= kFirmwareLevelFullPath)
            result = link.DownloadFileToPath(pcPath, TerminalPathFor(pcPath), 1, true);
        else
            result = link.DownloadFile(pcPath, QLatin1String(kTerminalFolder), 1, 0, true);
    }

    // The busy window ends before the message, but the daemon stays idle until
    // the user has read it.
    BusyWindow& busy = session_.busyWindow;
    // The end time must be set before the callback: CollectionDaemon::CheckMissedFixedTimes
    // compares the fixed times with the span from busyStart to busyEnd.
    busy.busyEnd = context.clock.Now();
    if (busy.checkMissedFixedTimes)
        busy.checkMissedFixedTimes();
    const int id = MessageIdFor(result);
    // The two copy texts have a place for the file name; the others are shown as they stand.
    prompts.ShowMessage(id == msg::kCopyOk || id == msg::kCopyFail ? MsgF(id, {pcPath}) : Msg(id));
    busy.ClearBusy();
    return result;
}

} // namespace quendrel
