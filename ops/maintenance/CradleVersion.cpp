#include "ops/maintenance/CradleVersion.h"

#include "base/UserPrompts.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "res/Strings.h"

namespace quendrel {

QString CradleVersionText(int tenths)
{
    return FormatText(QStringLiteral("Cradle F/W Version  %.1f "), {static_cast<double>(tenths) / 10.0});
}

int OnCradleVersion(LinkSession& session, const std::function<void(int tenths, const QString& text)>& showDialog)
{
    if (session.ConnectLink(0) == 0)
        return 0;
    UserPrompts& prompts = session.context.prompts;
    // Two short exchanges: no busy window is opened for them.
    DiskInfo info;
    // A level that could not be read is not a level that is too old.
    session.link->ClearFailureCause();
    if (session.link->GetDiskInfo(info) == 0) {
        prompts.ShowMessage(
            WithCause(Msg(msg::kCannotGetInformation, MessageIcon::Exclamation), session.link->FailureCause()));
        return 0;
    }
    // Only firmware above 2.00 can ask its cradle.
    if (info.firmwareLevel < kFirmwareLevelFullPath) {
        prompts.ShowMessage(Msg(msg::kFirmwareTooOld, MessageIcon::Exclamation));
        return 0;
    }
    int version = 0;
    if (session.link->GetCradleVersion(version) == 0) {
        prompts.ShowMessage(Msg(msg::kNoCradle, MessageIcon::Exclamation));
        return 0;
    }
    const QString text = CradleVersionText(version);
    if (showDialog)
        showDialog(version, text);
    else
        prompts.ShowMessage({0, text, MessageIcon::Information});
    return version;
}

} // namespace quendrel
