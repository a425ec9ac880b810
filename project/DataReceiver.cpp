#include "project/DataReceiver.h"

#include "app/Clock.h"
#include "app/MainFrameCore.h"
#include "app/platform/Platform.h"
#include "link/PdtLink.h"
#include "remote/TerminalNames.h"
#include "res/Strings.h"

#include <QFile>

namespace quendrel {

namespace {

constexpr int kDeleteFileCommand = 1;

// Removes the temporary file on every way out of a receive.
struct TemporaryFileGuard {
    QString path = platform::TemporaryTransferFile();
    ~TemporaryFileGuard() { QFile::remove(path); }
};

} // namespace

ReceiveState& ProcessReceiveState()
{
    static ReceiveState state;
    return state;
}

bool DataReceiver::BeginReceive()
{
    // Receive does not connect by itself: it needs the connection of an earlier command.
    if (!frame_.CheckConnected())
        return false;
    frame_.EnterBusy();
    return true;
}

void DataReceiver::CancelReceive()
{
    frame_.busyWindow.ClearBusy();
}

ReceiveOutcome DataReceiver::OnReceiveDataFile(const DataReceiveChoice& choice)
{
    if (!BeginReceive())
        return ReceiveOutcome::NotConnected;
    return ReceiveChosenFile(choice);
}

QStringList DataReceiver::ListDataFiles(CPdtLink& link)
{
    int count = 0;
    const DirRecord* records = link.ListDirectory(DataFolder(), &count);
    // The count travels as a signed 16-bit number.
    const int n = static_cast<std::int16_t>(count);
    QStringList names;
    if (!records || n < 1)
        return names;
    for (int i = 0; i < n; ++i)
        names << records[i].JoinedName();
    return names;
}

ReceiveOutcome DataReceiver::Fail(ReceiveOutcome outcome, const QString& detail)
{
    UserPrompts& prompts = frame_.context.prompts;
    prompts.SetWaitCursor(false);
    if (!detail.isEmpty())
        prompts.AddLogLine(detail);
    prompts.ShowMessage(Msg(61220, MessageIcon::Exclamation));
    frame_.busyWindow.ClearBusy();
    return outcome;
}

ReceiveOutcome DataReceiver::ReceiveChosenFile(const DataReceiveChoice& choice)
{
    AppContext& ctx = frame_.context;
    // The name usually comes from the terminal's listing: it must stay a plain
    // file name inside the chosen folder before anything is written.
    QString refusal;
    const auto target = PcPathInFolder(choice.targetFolder, choice.fileName, &refusal);
    if (!target) {
        ctx.prompts.ShowMessage({0, refusal, MessageIcon::Exclamation});
        frame_.busyWindow.ClearBusy();
        return ReceiveOutcome::Refused;
    }
    ReceiveState& state = ProcessReceiveState();
    state.receiveTarget = *target;
    state.receiveMode = choice.mode;
    const QString terminalPath =
        choice.terminalPath.isEmpty() ? QStringLiteral("C:\\Data\\") + choice.fileName : choice.terminalPath;

    TemporaryFileGuard temporary;
    QFile::remove(temporary.path);
    ctx.prompts.SetWaitCursor(true);
    if (!frame_.link || !frame_.link->UploadFile(terminalPath, temporary.path, true))
        return Fail(ReceiveOutcome::UploadFailed, {});
    QString error;
    const LineEndOptions options{ctx.settings.addCarriageReturn != 0, ctx.settings.addLineFeed != 0};
    if (!CopyReceivedFile(temporary.path, state.receiveTarget, state.receiveMode, options, &error)) {
        // The terminal keeps its file: it is deleted only after a good write.
        return Fail(ReceiveOutcome::WriteFailed, QStringLiteral("%1: %2").arg(state.receiveTarget, error));
    }
    if (ctx.settings.deleteAfterReceive == 1)
        frame_.link->SendCommand(kDeleteFileCommand, terminalPath); // its result is not reported
    if (relistDiskC)
        relistDiskC();
    QFile::remove(temporary.path);
    ctx.prompts.SetWaitCursor(false);

    // The end time is taken before the message so the daemon's check covers the
    // operation itself, not the time the message stays open.
    frame_.busyWindow.busyEnd = ctx.clock.Now();
    ctx.prompts.ShowMessage(Msg(61252, MessageIcon::Information));
    if (frame_.busyWindow.checkMissedFixedTimes)
        frame_.busyWindow.checkMissedFixedTimes();
    frame_.busyWindow.ClearBusy();
    return ReceiveOutcome::Received;
}

} // namespace quendrel
