#include "ops/maintenance/FirmwareUpdate.h"

#include "base/BusyWindow.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/CradlePort.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "res/Strings.h"

#include <QFileInfo>

namespace quendrel {

namespace {

constexpr int kUpdateBaud = 115200;
// The update's way out: the serial line goes back to the speed it had, the busy
// window closes; only a completed update checks for missed daemon times.
class UpdateSession {
public:
    explicit UpdateSession(CPdtLink& link) : link_(link)
    {
        AppContext& context = link.Context();
        serial_ = context.settings.portChoice == 1;
        if (link_.busyWindow)
            link_.busyWindow->EnterBusy();
        // The whole procedure runs at 115200 baud on a serial line; USB has no line speed.
        if (serial_) {
            rememberedBaud_ = link_.Transport() ? static_cast<int>(link_.Transport()->Settings().baudRate)
                                                : context.settings.baudRate;
            link_.ReopenPort(kUpdateBaud);
        }
    }
    int Fail()
    {
        RestoreSpeed();
        if (link_.busyWindow)
            link_.busyWindow->ClearBusy();
        return 0;
    }
    int Succeed()
    {
        RestoreSpeed();
        link_.Touch();
        if (link_.busyWindow)
            link_.busyWindow->LeaveBusy();
        return 1;
    }

private:
    void RestoreSpeed()
    {
        if (serial_)
            link_.ReopenPort(rememberedBaud_);
    }
    CPdtLink& link_;
    bool serial_ = false;
    int rememberedBaud_ = 0;
};

} // namespace

int CPdtLink::UpdateFirmware()
{
    UserPrompts& prompts = Context().prompts;
    UpdateSession session(*this);
    if (prompts.Ask(Msg(msg::kUpdateQuestion, MessageIcon::Exclamation), Buttons::OkCancel) != Answer::Ok)
        return session.Fail();
    Touch();
    OpenFileRequest request;
    request.filter = QStringLiteral("Kernel File (*.bin) | *.bin ||");
    request.defaultExt = QStringLiteral("*.bin");
    request.mustExist = true;
    const auto kernel = prompts.ChooseOpenFile(request);
    if (!kernel)
        return session.Fail();
    // However long the user took to choose, the procedure stays at its line
    // speed: without this the idle rule would reopen the port at the stored one.
    Touch();
    FirmwareNumbers firmware;
    if (GetFirmwareNumbers(firmware) == 0)
        return session.Fail();
    if (!KnownFlashWriterFamily(firmware.major, firmware.minor)) {
        prompts.ShowMessage(Msg(msg::kFlashWriterMissing, MessageIcon::Exclamation));
        return session.Fail();
    }
    SetFlashWriterPath(FlashWriterPathIn(Context().companion.companionPath));
    // Formatting C: destroys the terminal's programs: without a flash writer to
    // send afterwards the update must not begin.
    if (!QFileInfo(FlashWriterPath()).isFile()) {
        prompts.ShowMessage(Msg(msg::kFlashWriterMissing, MessageIcon::Exclamation));
        return session.Fail();
    }
    if (SendCommand(kRequestFormat, QStringLiteral("C:\\")) == 0)
        return session.Fail();
    // Only a file the terminal stored (result 1) counts: a full or refusing disk
    // must not be followed by the flash command.
    if (DownloadFile(FlashWriterPath(), QString::fromLatin1(kFlashWriterFolder), 1, 1, true) != 1)
        return session.Fail();
    // The ".bin" name makes it a kernel image; it needs no terminal folder.
    if (DownloadFile(*kernel, QString(), 1, 0, true) != 1)
        return session.Fail();
    if (prompts.Ask(Msg(msg::kFlashQuestion, MessageIcon::Exclamation), Buttons::OkCancel) != Answer::Ok)
        return session.Fail();
    if (SendCommand(kRequestStartFlashing, QString()) == 0)
        return session.Fail();
    return session.Succeed();
}

int OnFirmwareUpdate(LinkSession& session)
{
    skipPresenceCheck = 1;
    if (session.ConnectLink(0) == 0) {
        skipPresenceCheck = 0;
        return 0;
    }
    UserPrompts& prompts = session.context.prompts;
    prompts.SetWaitCursor(true);
    const int result = session.link->UpdateFirmware();
    prompts.SetWaitCursor(false);
    skipPresenceCheck = 0;
    prompts.ShowMessage(Msg(result == 1 ? msg::kUpdateComplete : msg::kUpdateNotComplete,
                            result == 1 ? MessageIcon::Information : MessageIcon::Exclamation));
    return result;
}

} // namespace quendrel
