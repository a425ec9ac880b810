/*
 * Sends the files of the loaded projects to the terminal one by one over the session's link.
 * OnSendProjects first makes sure there is something to send, then connects, opens the busy window
 * and reads the firmware level, which decides where each file goes. Every file passes through
 * SendOne, which counts it, and SendProjectFile, which turns the terminal's reply into a message
 * and a result. That result steers the loop: 0 stops all further sending, while any other value
 * lets the next file go.
 */
#include "ops/project/ProjectSender.h"

#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/transfer/FileSend.h"
#include "res/Strings.h"

#include <algorithm>

namespace quendrel {

namespace {

// Keep these in lower case with a backslash after the drive: SendProjectFile looks for "c:\"
// case-sensitively to tell which disk a message is about.
const QString kProgramFolder = QStringLiteral("d:\\program");
const QString kLookupFolder = QStringLiteral("d:\\lookup");
const QString kDataFolder = QStringLiteral("c:\\data");
const QString kFontFolder = QStringLiteral("d:\\fonts");

} // namespace

ProjectSender::ProjectSender(LinkSession& session, std::vector<ProjectRecord> projects)
    : session_(session), projects_(std::move(projects))
{
}

QString ProjectSender::OldFirmwareFolder(const QString& pcPath, const QString& terminalFolder)
{
    // Only .tzp files move, in any letter case: "d:\program" becomes "c:\program" by swapping the
    // first character. An empty folder is returned as it is, since the swap would turn it into a
    // bare "c".
    if (!pcPath.endsWith(QLatin1String(".tzp"), Qt::CaseInsensitive) || terminalFolder.isEmpty())
        return terminalFolder;
    return QLatin1Char('c') + terminalFolder.mid(1);
}

QString ProjectSender::FullTerminalPath(const QString& pcPath, const QString& terminalFolder)
{
    // The separator is always put in, also for a PC path without any folder, so
    // the file lands in the folder and not beside it under a joined name.
    return terminalFolder + QLatin1Char('\\') + FileNamePart(pcPath);
}

int ProjectSender::SendProjectFile(const QString& pcPath, const QString& terminalFolder, int version)
{
    UserPrompts& prompts = session_.context.prompts;
    SendRequest request;
    request.pcPath = pcPath;
    request.firmwareLevel = version;
    request.terminalPath = FullTerminalPath(pcPath, terminalFolder);
    request.terminalFolder =
        version < kFirmwareLevelCurrent ? OldFirmwareFolder(pcPath, terminalFolder) : terminalFolder;
    // The disk named in a message follows the destination picked here by firmware level. The two
    // can differ: on firmware below kFirmwareLevelCurrent, app.tzp for d:\program has the full
    // path d:\program\app.tzp but the folder c:\program.
    const QString& destination = version >= kFirmwareLevelFullPath ? request.terminalPath : request.terminalFolder;
    const bool onDriveC = destination.contains(QLatin1String("c:\\"));
    const int r = SendPcFile(session_, request);
    switch (r) {
    case kLinkDone:
        return 1;
    case kReplyNotFormatted:
        prompts.ShowMessage(Msg(onDriveC ? msg::kDiscCUnformatted : msg::kDiscDUnformatted, MessageIcon::Exclamation));
        // An unformatted or full disk returns 0 and so ends the whole send, because later files
        // could meet the same disk. The replies below concern a single file and hand back their
        // own code instead.
        return 0;
    case kReplyDiskFull:
        prompts.ShowMessage(Msg(onDriveC ? msg::kDiscCFull : msg::kDiscDFull, MessageIcon::Exclamation));
        return 0;
    case kReplyFileExists: // the user declined to overwrite
        prompts.ShowMessage(MsgF(msg::kCopyFail, {pcPath}, MessageIcon::Exclamation));
        return kReplyFileExists;
    case kReplyDefragmentFirst:
        prompts.ShowMessage(Msg(msg::kDefragmentFirst, MessageIcon::Exclamation));
        return kReplyDefragmentFirst;
    case kReplyInUse:
        prompts.ShowMessage(Msg(msg::kFileInUse, MessageIcon::Exclamation));
        return kReplyInUse;
    default:
        return r; // the link has shown what it had to say
    }
}

int ProjectSender::SendOne(const QString& pcPath, const QString& terminalFolder, int version, SendReport& report)
{
    // The status line is set before the transfer so that it names the file while it is under way.
    // A result of 0 is counted neither as sent nor as skipped.
    session_.context.prompts.SetStatusText(StrF(msg::kPassing, {pcPath}));
    const int r = SendProjectFile(pcPath, terminalFolder, version);
    if (r == 1)
        ++report.filesSent;
    else if (r != 0)
        ++report.filesSkipped;
    return r;
}

SendReport ProjectSender::OnSendProjects()
{
    UserPrompts& prompts = session_.context.prompts;
    SendReport report;
    const bool anyProject =
        std::any_of(projects_.begin(), projects_.end(), [](const ProjectRecord& p) { return p.inUse == 1; });
    if (!anyProject) {
        prompts.ShowMessage(Msg(msg::kNoProjectToSend, MessageIcon::Exclamation));
        return report;
    }
    // Projects that name no file at all would "complete" without sending
    // anything: say so instead, before the terminal is even asked.
    const bool anyFile = std::any_of(projects_.begin(), projects_.end(),
                                     [](const ProjectRecord& p) { return p.inUse == 1 && NamesAnyFile(p); });
    if (!anyFile) {
        prompts.ShowMessage(WithCause(Msg(msg::kTransmitFalse, MessageIcon::Exclamation),
                                      QStringLiteral("No project names a file to send: nothing was sent.")));
        return report;
    }
    if (!session_.ConnectLink(0)) {
        report.outcome = SendOutcome::NotConnected;
        return report;
    }
    session_.EnterBusy();
    // The closing message shows the link's failure cause, so one left by an earlier command must
    // be cleared first.
    session_.link->ClearFailureCause();
    DiskInfo info;
    // When the disk information cannot be read, success starts at 0: the firmware question is left
    // out, the loop below sends nothing, and the run ends with the failure message.
    int success = session_.link->GetDiskInfo(info) == 1 ? 1 : 0;
    const int version = info.firmwareLevel;
    if (success && version < kFirmwareLevelCurrent) {
        const Answer a = prompts.Ask(Msg(msg::kOldFirmwareQuestion, MessageIcon::Question), Buttons::YesNo);
        if (a == Answer::No || a == Answer::Cancel) {
            session_.busyWindow.ClearBusy();
            report.outcome = SendOutcome::Declined;
            return report;
        }
    }
    for (const ProjectRecord& project : projects_) {
        if (project.inUse != 1)
            continue;
        // Each file is sent only while nothing has failed with a stopping code.
        auto send = [&](const QString& path, const QString& folder) {
            // Empty values are passed over without touching success, so an unused key neither
            // stops the send nor counts as skipped.
            if (!path.isEmpty() && success != 0)
                success = SendOne(path, folder, version, report);
        };
        send(project.program, kProgramFolder);
        for (int i = 0; i < ProjectRecord::kNumberedFiles; ++i) {
            send(project.lookupFiles[i], kLookupFolder);
            send(project.dataFiles[i], kDataFolder);
        }
        send(project.sysFont, kFontFolder);
        send(project.userFont, kFontFolder);
    }
    // Skipped files still leave the run Complete: if the user declines to overwrite the second of
    // three files and the others go through, filesSent grows by 2 and filesSkipped by 1.
    report.outcome = success != 0 ? SendOutcome::Complete : SendOutcome::Failed;
    // A failure says its cause when the link knows one (the file that failed
    // is the last one sent: nothing is sent after it).
    if (success != 0)
        prompts.ShowMessage(Msg(msg::kDownloadComplete, MessageIcon::Information));
    else
        prompts.ShowMessage(WithCause(Msg(msg::kTransmitFalse, MessageIcon::Exclamation),
                                      session_.link ? session_.link->FailureCause() : QString()));
    prompts.SetStatusText(Str(msg::kEndPass));
    // A failed send leaves through here as well; only the declined firmware question closes the
    // window with ClearBusy.
    session_.LeaveBusy();
    return report;
}

} // namespace quendrel
