// send: up to ten projects, every file each names into its terminal folder.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/CradleFanOut.h"
#include "cli/commands/OpsCommon.h"
#include "ops/project/ProjectFile.h"
#include "ops/project/ProjectSender.h"
#include "res/Strings.h"

#include <vector>

namespace quendrel::cli {

namespace {

constexpr int kMaxProjects = 10;

QString OutcomeName(SendOutcome outcome)
{
    switch (outcome) {
    case SendOutcome::Complete:
        return QStringLiteral("complete");
    case SendOutcome::Failed:
        return QStringLiteral("failed");
    case SendOutcome::NothingToSend:
        return QStringLiteral("nothing-to-send");
    case SendOutcome::NotConnected:
        return QStringLiteral("not-connected");
    case SendOutcome::Declined:
        return QStringLiteral("declined");
    }
    return QStringLiteral("failed");
}

QJsonObject SendReportJson(const SendReport& report)
{
    return {{QStringLiteral("outcome"), OutcomeName(report.outcome)},
            {QStringLiteral("filesSent"), report.filesSent},
            {QStringLiteral("filesSkipped"), report.filesSkipped}};
}

// The same projects to every cradle at once; each cradle's result in the table.
int SendToEveryCradle(CliSession& s, const std::vector<ProjectRecord>& projects)
{
    const QStringList ports = CradlePorts(s.options);
    if (ports.isEmpty()) {
        s.prompts.ShowMessage(
            {0, QStringLiteral("quendrel-cli send: no USB cradle is plugged in"), MessageIcon::Error});
        return kExitNoAnswer;
    }
    const auto results = RunOnEveryCradle(s, ports, [&projects](LinkSession& session, const AppSettings& settings) {
        ProjectSender sender(session, projects);
        const SendReport report = sender.OnSendProjects();
        CradleOutcome o;
        o.outcome = OutcomeName(report.outcome);
        o.filesSent = report.filesSent;
        o.filesSkipped = report.filesSkipped;
        const bool complete = report.outcome == SendOutcome::Complete;
        o.status = complete && report.filesSkipped == 0 ? kExitOk
                   : complete                           ? kExitFailed
                                                        : FailureStatusOf(session, settings);
        return o;
    });
    return ReportCradles(s, results);
}

int RunSend(CliSession& s, const QStringList& arguments)
{
    const QString name = QStringLiteral("send");
    const QStringList args = ops::Operands(arguments);
    if (args.isEmpty())
        return ops::UsageError(s, name, QStringLiteral("names at least one project file"));
    if (args.size() > kMaxProjects) {
        return ops::UsageError(s, name, Msg(msg::kTenProjectsAtOnce).text);
    }
    // The project list's rules: every file must read, and a project whose
    // program file name is already listed is the same project.
    std::vector<ProjectRecord> projects;
    for (const QString& path : args) {
        QString cause;
        auto record = ReadProjectFile(path, &cause);
        if (!record) {
            s.prompts.ShowMessage(
                {0, QStringLiteral("quendrel-cli send: cannot open the project file %1\n%2").arg(path, cause),
                 MessageIcon::Error});
            return s.FailureStatus(FailureKind::LocalIo);
        }
        // Junk, an empty file or only empty values: nothing would be sent, and
        // the script must not learn "complete" from it.
        if (!NamesAnyFile(*record)) {
            s.prompts.ShowMessage(
                {0,
                 QStringLiteral("quendrel-cli send: the project file %1 names no file to send; nothing was sent")
                     .arg(path),
                 MessageIcon::Error});
            return kExitFailed;
        }
        const bool duplicate = std::any_of(projects.begin(), projects.end(),
                                           [&](const ProjectRecord& p) { return IsSameProject(p, *record); });
        if (duplicate) {
            s.prompts.ShowMessage(Msg(msg::kProjectAlreadyAdded, MessageIcon::Exclamation));
            continue;
        }
        projects.push_back(std::move(*record));
    }
    if (ServesManyCradles(s.options))
        return SendToEveryCradle(s, projects);
    if (!ops::PrepareTerminal(s))
        return kExitFailed;
    ProjectSender sender(s.session, std::move(projects));
    const SendReport report = sender.OnSendProjects();
    if (s.options.json)
        ops::PrintJson(s, SendReportJson(report));
    // A file left out (an overwrite declined, a file in use) still lets the send
    // complete; a script learns of it from the exit status.
    if (report.outcome == SendOutcome::Complete && report.filesSkipped == 0)
        return kExitOk;
    return report.outcome == SendOutcome::Complete ? s.FailureStatus(FailureKind::Other) : s.FailureStatus();
}

const CommandRegistrar send({QStringLiteral("send"), QStringLiteral("send PROJECT.ini..."),
                             QStringLiteral("send up to ten projects; with several --port or "
                                            "--all-cradles to every cradle at once"),
                             RunSend, 30, true, true});

} // namespace

} // namespace quendrel::cli
