#include "ops/maintenance/FirmwareUpdate.h"

#include "base/BusyWindow.h"
#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/CradlePort.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/transfer/FileSend.h"
#include "res/Strings.h"

#include <QFile>
#include <QFileInfo>

namespace quendrel {

namespace {

constexpr int kUpdateBaud = 115200;
constexpr int kLongestTerminalName = 12; // 8.3
// The update's way out: the serial line goes back to the speed it had, the busy
// window closes; only a completed update checks for missed daemon times.
class UpdateSession {
public:
    UpdateSession(CPdtLink& link, BusyWindow& busy) : link_(link), busy_(busy)
    {
        AppContext& context = link.Context();
        serial_ = context.settings.portChoice == 1;
        busy_.EnterBusy();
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
        busy_.ClearBusy();
        return 0;
    }
    int Succeed()
    {
        RestoreSpeed();
        link_.Touch();
        busy_.LeaveBusy();
        return 1;
    }

private:
    void RestoreSpeed()
    {
        if (serial_)
            link_.ReopenPort(rememberedBaud_);
    }
    CPdtLink& link_;
    BusyWindow& busy_;
    bool serial_ = false;
    int rememberedBaud_ = 0;
};

// The kernel image: the one the caller named, or the user's choice.
std::optional<QString> ChooseKernel(UserPrompts& prompts, const std::optional<QString>& kernelPath)
{
    if (kernelPath)
        return kernelPath;
    OpenFileRequest request;
    request.filter = QStringLiteral("Kernel File (*.bin) | *.bin ||");
    request.defaultExt = QStringLiteral("*.bin");
    request.mustExist = true;
    return prompts.ChooseOpenFile(request);
}

// Why the download of this file would fail before a byte is sent (its name
// is longer than the terminal takes, it cannot be read, it is too long for
// one transfer), as a message that names it; none when it can be sent.
std::optional<Prompt> UnsendableReason(const QString& pcPath)
{
    const QString name = platform::PcFileNamePart(pcPath);
    if (name.size() > kLongestTerminalName)
        return WithCause(Msg(msg::kFileNameTooLong, MessageIcon::Exclamation), name);
    QFile file(pcPath);
    if (!file.open(QIODevice::ReadOnly))
        return Prompt{0, QStringLiteral("%1: %2").arg(pcPath, file.errorString()), MessageIcon::Exclamation};
    const QString tooLong =
        UnsendableFileCause(pcPath, QString::fromLatin1(kFlashWriterFolder) + QLatin1Char('\\') + name);
    if (!tooLong.isEmpty())
        return Prompt{0, tooLong, MessageIcon::Exclamation};
    return std::nullopt;
}

} // namespace

int UpdateFirmware(LinkSession& session, const std::optional<QString>& kernelPath)
{
    if (!session.link)
        return 0;
    CPdtLink& link = *session.link;
    UserPrompts& prompts = session.context.prompts;
    UpdateSession update(link, session.busyWindow);
    Prompt question = Msg(msg::kUpdateQuestion, MessageIcon::Exclamation);
    question.safeDefault = true;
    if (prompts.Ask(question, Buttons::OkCancel) != Answer::Ok)
        return update.Fail();
    link.Touch();
    const auto kernel = ChooseKernel(prompts, kernelPath);
    if (!kernel)
        return update.Fail();
    // However long the user took to choose, the procedure stays at its line
    // speed: without this the idle rule would reopen the port at the stored one.
    link.Touch();
    FirmwareNumbers firmware;
    if (link.GetFirmwareNumbers(firmware) == 0)
        return update.Fail();
    if (!KnownFlashWriterFamily(firmware.major, firmware.minor)) {
        prompts.ShowMessage(Msg(msg::kFlashWriterMissing, MessageIcon::Exclamation));
        return update.Fail();
    }
    link.SetFlashWriterPath(FlashWriterPathIn(session.context.companion.companionPath));
    // Formatting C: destroys the terminal's programs: without a flash writer to
    // send afterwards the update must not begin.
    if (!QFileInfo(link.FlashWriterPath()).isFile()) {
        prompts.ShowMessage(WithCause(Msg(msg::kFlashWriterMissing, MessageIcon::Exclamation), link.FlashWriterPath()));
        return update.Fail();
    }
    // Every check a download could fail is made before C: is formatted.
    for (const QString& file : {link.FlashWriterPath(), *kernel}) {
        if (const auto refusal = UnsendableReason(file)) {
            prompts.ShowMessage(*refusal);
            return update.Fail();
        }
    }
    if (link.SendCommand(kRequestFormat, QStringLiteral("C:\\")) == 0)
        return update.Fail();
    // Only a file the terminal stored (result 1) counts: a full or refusing disk
    // must not be followed by the flash command.
    if (link.DownloadFile(link.FlashWriterPath(), QString::fromLatin1(kFlashWriterFolder), 1, 1, true) != kLinkDone)
        return update.Fail();
    // The ".bin" name makes it a kernel image; it needs no terminal folder.
    if (link.DownloadFile(*kernel, QString(), 1, 0, true) != kLinkDone)
        return update.Fail();
    Prompt flash = Msg(msg::kFlashQuestion, MessageIcon::Exclamation);
    flash.safeDefault = true;
    if (prompts.Ask(flash, Buttons::OkCancel) != Answer::Ok)
        return update.Fail();
    if (link.SendCommand(kRequestStartFlashing, QString()) == 0)
        return update.Fail();
    return update.Succeed();
}

int OnFirmwareUpdate(LinkSession& session, const std::optional<QString>& kernelPath)
{
    // The terminal may be in no state to answer a probe: the connect only opens the port.
    if (session.ConnectLink(0, PresenceCheck::Skip) == 0)
        return 0;
    UserPrompts& prompts = session.context.prompts;
    prompts.SetWaitCursor(true);
    const int result = UpdateFirmware(session, kernelPath);
    prompts.SetWaitCursor(false);
    prompts.ShowMessage(Msg(result == 1 ? msg::kUpdateComplete : msg::kUpdateNotComplete,
                            result == 1 ? MessageIcon::Information : MessageIcon::Exclamation));
    return result;
}

} // namespace quendrel
