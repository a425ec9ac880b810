#include "ops/project/DataReceiver.h"

#include "base/Clock.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/transfer/FileFetch.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

namespace quendrel {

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

ReceiveOutcome DataReceiver::Fail(ReceiveOutcome outcome, const QString& cause)
{
    UserPrompts& prompts = session_.context.prompts;
    prompts.SetWaitCursor(false);
    // A file that could not be written is named in the log too, which keeps
    // it after the message has gone.
    if (outcome == ReceiveOutcome::WriteFailed && !cause.isEmpty())
        prompts.AddLogLine(cause);
    prompts.ShowMessage(WithCause(Msg(msg::kFileUploadFail, MessageIcon::Exclamation), cause));
    session_.busyWindow.ClearBusy();
    return outcome;
}

ReceiveOutcome DataReceiver::ReceiveChosenFile(const DataReceiveChoice& choice)
{
    AppContext& ctx = session_.context;
    // The name usually comes from the terminal's listing: it must stay a plain
    // file name inside the chosen folder before anything is written.
    QString refusal;
    MakeDataFolderOnFirstUse(ctx.companion, choice.targetFolder);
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

    FetchRequest request;
    request.terminalPath = terminalPath;
    request.pcPath = state.receiveTarget;
    request.mode = state.receiveMode;
    request.lineEnds = ReceiveLineEnds(ctx.settings);
    request.deleteOnTerminal = ctx.settings.deleteAfterReceive == 1;
    ctx.prompts.SetWaitCursor(true);
    const FetchResult fetched = FetchTerminalFile(session_, request);
    if (fetched.outcome == FetchOutcome::UploadFailed)
        return Fail(ReceiveOutcome::UploadFailed, fetched.error);
    if (fetched.outcome == FetchOutcome::WriteFailed) {
        // The terminal keeps its file: it is deleted only after a good write.
        return Fail(ReceiveOutcome::WriteFailed, fetched.error);
    }
    if (relistDiskC)
        relistDiskC();
    ctx.prompts.SetWaitCursor(false);
    if (fetched.outcome == FetchOutcome::DeleteFailed) {
        // The copy is whole on the PC; the terminal still holds the file, so
        // another append would bring its records twice: the user must know.
        ctx.prompts.AddLogLine(DeleteFailedLine(terminalPath, fetched.error));
        ctx.prompts.ShowMessage(
            WithCause(MsgF(msg::kDeleteFail, {terminalPath}, MessageIcon::Exclamation), fetched.error));
        session_.busyWindow.ClearBusy();
        return ReceiveOutcome::DeleteFailed;
    }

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
