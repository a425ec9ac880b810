#include "ops/project/DataReceiver.h"

#include "base/Clock.h"
#include "base/Platform.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <QFile>

namespace quendrel {

namespace {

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
    if (!session_.CheckConnected())
        return false;
    session_.EnterBusy();
    return true;
}

void DataReceiver::CancelReceive()
{
    session_.busyWindow.ClearBusy();
}

ReceiveOutcome DataReceiver::OnReceiveDataFile(const DataReceiveChoice& choice)
{
    if (!BeginReceive())
        return ReceiveOutcome::NotConnected;
    return ReceiveChosenFile(choice);
}

QStringList DataReceiver::ListDataFiles(CPdtLink& link)
{
    const auto records = link.ListDirectory(DataFolder());
    QStringList names;
    if (!records)
        return names;
    // The count travels as a signed 16-bit number.
    const int n = static_cast<std::int16_t>(records->size());
    for (int i = 0; i < n; ++i)
        names << (*records)[static_cast<std::size_t>(i)].JoinedName();
    return names;
}

ReceiveOutcome DataReceiver::Fail(ReceiveOutcome outcome, const QString& detail)
{
    UserPrompts& prompts = session_.context.prompts;
    prompts.SetWaitCursor(false);
    if (!detail.isEmpty())
        prompts.AddLogLine(detail);
    prompts.ShowMessage(Msg(msg::kFileUploadFail, MessageIcon::Exclamation));
    session_.busyWindow.ClearBusy();
    return outcome;
}

ReceiveOutcome DataReceiver::ReceiveChosenFile(const DataReceiveChoice& choice)
{
    AppContext& ctx = session_.context;
    // The name usually comes from the terminal's listing: it must stay a plain
    // file name inside the chosen folder before anything is written.
    QString refusal;
    const auto target = PcPathInFolder(choice.targetFolder, choice.fileName, &refusal);
    if (!target) {
        ctx.prompts.ShowMessage({0, refusal, MessageIcon::Exclamation});
        session_.busyWindow.ClearBusy();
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
    if (!session_.link || !session_.link->UploadFile(terminalPath, temporary.path, true))
        return Fail(ReceiveOutcome::UploadFailed, {});
    QString error;
    const LineEndOptions options{ctx.settings.addCarriageReturn != 0, ctx.settings.addLineFeed != 0};
    if (!CopyReceivedFile(temporary.path, state.receiveTarget, state.receiveMode, options, &error)) {
        // The terminal keeps its file: it is deleted only after a good write.
        return Fail(ReceiveOutcome::WriteFailed, QStringLiteral("%1: %2").arg(state.receiveTarget, error));
    }
    if (ctx.settings.deleteAfterReceive == 1)
        session_.link->SendCommand(kRequestDeleteFile, terminalPath); // its result is not reported
    if (relistDiskC)
        relistDiskC();
    QFile::remove(temporary.path);
    ctx.prompts.SetWaitCursor(false);

    // The end time is taken before the message so the daemon's check covers the
    // operation itself, not the time the message stays open.
    session_.busyWindow.busyEnd = ctx.clock.Now();
    ctx.prompts.ShowMessage(Msg(msg::kDataUploadComplete, MessageIcon::Information));
    if (session_.busyWindow.checkMissedFixedTimes)
        session_.busyWindow.checkMissedFixedTimes();
    session_.busyWindow.ClearBusy();
    return ReceiveOutcome::Received;
}

} // namespace quendrel
