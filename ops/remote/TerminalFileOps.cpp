#include "ops/remote/TerminalFileOps.h"

#include "base/Platform.h"
#include "base/StopRequest.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/project/DataReceiver.h"
#include "ops/transfer/FileFetch.h"
#include "ops/transfer/FileSend.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <algorithm>

namespace quendrel {

namespace {

// "c:\" and the like: a disk's root, which files are never written into.
constexpr int kLongestRootPath = 3;

// Why the terminal may refuse a name the PC takes: its file names are 8.3
// names of plain ASCII, without spaces. Empty for a plain name.
QString UnplainNameCause(const QString& name)
{
    const bool plain =
        std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
    return plain ? QString()
                 : QStringLiteral("%1: the terminal takes 8.3 names of plain ASCII letters, digits and signs, "
                                  "without spaces")
                       .arg(name);
}

} // namespace

bool IsTerminalDiskRoot(const QString& terminalFolder)
{
    return terminalFolder.size() <= kLongestRootPath;
}

int TerminalFileOps::SendAttempts(const QString& pcPath, const QString& folder, int level, QString* logLine)
{
    UserPrompts& prompts = session_.context.prompts;
    const bool onDriveC = folder.contains(QLatin1String("c:\\"));
    SendRequest request;
    request.pcPath = pcPath;
    request.terminalFolder = folder;
    request.terminalPath = folder + QLatin1Char('\\') + platform::PcFileNamePart(pcPath);
    request.firmwareLevel = level;
    bool declined = false;
    // Old firmware is questioned before every attempt, also the one after an
    // overwrite OK; a disk's root takes no files at all.
    request.beforeAttempt = [&]() -> std::optional<TransferResult> {
        if (level < kFirmwareLevelCurrent) {
            const Answer a = prompts.Ask(Msg(msg::kOldFirmwareQuestion, MessageIcon::Question), Buttons::YesNo);
            if (a == Answer::No || a == Answer::Cancel) {
                declined = true;
                return kLinkFailed;
            }
        }
        if (IsTerminalDiskRoot(folder)) {
            prompts.ShowMessage(Msg(msg::kFirmwareTooOld, MessageIcon::Exclamation));
            return kLinkFailed;
        }
        return std::nullopt;
    };
    const TransferResult r = SendPcFile(session_, request);
    if (declined)
        return r;
    switch (r) {
    case kLinkDone:
        *logLine = StrF(msg::kCopyOk, {pcPath});
        break;
    case kReplyNotFormatted:
        *logLine = Str(onDriveC ? msg::kDiscCUnformatted : msg::kDiscDUnformatted);
        break;
    case kReplyDiskFull:
        *logLine = Str(onDriveC ? msg::kDiscCFull : msg::kDiscDFull);
        break;
    case kReplyFileExists: // the user declined to overwrite: no line
        break;
    case kReplyDefragmentFirst:
        prompts.ShowMessage(Msg(msg::kDefragmentFirst, MessageIcon::Exclamation));
        break;
    case kReplyInUse:
        prompts.ShowMessage(Msg(msg::kFileInUse, MessageIcon::Exclamation));
        break;
    default:
        *logLine = StrF(msg::kCopyFail, {pcPath});
        break;
    }
    return r;
}

int TerminalFileOps::SendFileToTerminal(const QString& pcPath, const QString& terminalFolder)
{
    UserPrompts& prompts = session_.context.prompts;
    QString folder = terminalFolder.toLower();
    // "c:\data\" names the same folder as "c:\data"; a doubled separator would not reach it.
    while (folder.size() > kLongestRootPath && folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    // A file the link cannot carry is refused before the terminal is asked anything.
    const QString unsendable =
        UnsendableFileCause(pcPath, folder + QLatin1Char('\\') + platform::PcFileNamePart(pcPath));
    if (!unsendable.isEmpty()) {
        prompts.ShowMessage(WithCause(Msg(msg::kTransmitFalse, MessageIcon::Exclamation), unsendable));
        prompts.AddLogLine(StrF(msg::kCopyFail, {pcPath}));
        return kLinkFailed;
    }
    if (!session_.ConnectLink(0))
        return kLinkFailed;
    session_.link->ClearFailureCause();
    DiskInfo info;
    const int status = session_.link->GetDiskInfo(info);
    QString logLine;
    int r = status;
    if (status == 1)
        r = SendAttempts(pcPath, folder, info.firmwareLevel, &logLine);
    else
        logLine = StrF(msg::kCopyFail, {pcPath}); // the terminal gave no disk information
    if (!logLine.isEmpty()) {
        // A failure the log names is also announced in a box, before the line,
        // with its cause: the link's, else a name the terminal cannot hold.
        QString cause;
        if (r != kLinkDone && r != kReplyNotFormatted && r != kReplyDiskFull) {
            cause = session_.link->FailureCause();
            if (cause.isEmpty())
                cause = UnplainNameCause(platform::PcFileNamePart(pcPath));
            if (!cause.isEmpty())
                logLine += QStringLiteral("  ") + cause;
        }
        if (r == kLinkFailed || r == kReplyNotFormatted || r == kReplyDiskFull)
            prompts.ShowMessage(WithCause(Msg(msg::kTransmitFalse, MessageIcon::Exclamation), cause));
        prompts.AddLogLine(logLine);
    }
    return r;
}

int TerminalFileOps::TransferToPc(const QString& terminalPath, const QString& destPath, int mode)
{
    AppContext& ctx = session_.context;
    int ok = 0;
    if (session_.ConnectLink(0)) {
        session_.EnterBusy();
        // The destination is emptied and written only when the whole file arrived.
        ProcessReceiveState().receiveMode = ReceiveMode::NewOverwrite;
        FetchRequest request;
        request.terminalPath = terminalPath;
        request.pcPath = destPath;
        request.mode = ReceiveMode::NewOverwrite;
        // Copies between the trees are byte for byte: the line-end options
        // belong to Receive and the daemon, which fetch data files.
        request.lineEnds = LineEndOptions{};
        request.deleteOnTerminal = mode == 1; // a move
        ctx.prompts.SetWaitCursor(true);
        const FetchResult fetched = FetchTerminalFile(session_, request);
        ctx.prompts.SetWaitCursor(false);
        if (fetched.Ok()) {
            ok = 1;
            if (mode == 1 && relistDiskC)
                relistDiskC();
            session_.LeaveBusy();
        } else if (fetched.outcome == FetchOutcome::DeleteFailed) {
            // The copy is kept on the PC; the move is not done, since the
            // terminal still holds the file.
            ctx.prompts.AddLogLine(DeleteFailedLine(terminalPath, fetched.error));
            ctx.prompts.ShowMessage(
                WithCause(MsgF(msg::kDeleteFail, {terminalPath}, MessageIcon::Exclamation), fetched.error));
        } else {
            // A file that could not be written is named in the log too.
            if (fetched.outcome == FetchOutcome::WriteFailed && !fetched.error.isEmpty())
                ctx.prompts.AddLogLine(fetched.error);
            ctx.prompts.ShowMessage(WithCause(Msg(msg::kFileUploadFail, MessageIcon::Exclamation), fetched.error));
        }
    }
    session_.busyWindow.ClearBusy();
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
        // An exit, a stop signal or Cancel ends the work after the file under way; the
        // files not tried keep their nodes and get no line.
        if (i > 0 && session_.StopBeforeNextFile())
            break;
        session_.link->ClearFailureCause();
        const bool ok = session_.link->SendCommand(kRequestDeleteFile, fullPaths[i]) != 0;
        deleted[static_cast<std::size_t>(i)] = ok;
        QString line = StrF(ok ? msg::kDeleteOk : msg::kDeleteFail, {fullPaths[i]});
        // A failure the link knows the cause of says it on its line.
        if (!ok && !session_.link->FailureCause().isEmpty())
            line += QStringLiteral("  ") + session_.link->FailureCause();
        session_.context.prompts.AddLogLine(line);
    }
    session_.LeaveBusy();
    return deleted;
}

} // namespace quendrel
