// ls: the records of one terminal folder, as the terminal lists them.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/remote/TerminalListing.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

namespace quendrel::cli {

namespace {

QString KindOf(const DirRecord& r)
{
    switch (r.attributes) {
    case DirRecord::kDisk:
        return QStringLiteral("disk");
    case DirRecord::kFolder:
        return QStringLiteral("folder");
    case DirRecord::kFile:
        return QStringLiteral("file");
    default:
        return QStringLiteral("other");
    }
}

// A file shows name and extension joined; a disk or a folder only its name.
// Names come from the terminal: their control characters are shown as \xNN.
QString NameOf(const DirRecord& r)
{
    return VisibleText(r.attributes == DirRecord::kFile ? r.JoinedName() : r.Name());
}

int RunLs(CliSession& s, const QStringList& args)
{
    if (args.size() != 1)
        return ops::UsageError(s, QStringLiteral("ls"), QStringLiteral("names one terminal folder"));
    if (!ops::ConnectTerminal(s))
        return kExitFailed;
    s.session.EnterBusy();
    // Every record received is listed, however many: the window's tree has its
    // own rule for very long listings, a script wants them all.
    const std::optional<TerminalListing> listing = ListTerminalFolder(*s.session.link, args[0]);
    const QString cause = s.session.link->FailureCause();
    s.session.LeaveBusy();
    if (!listing) {
        s.prompts.ShowMessage(
            WithCause({0, QStringLiteral("quendrel-cli ls: the terminal did not list %1").arg(VisibleText(args[0])),
                       MessageIcon::Error},
                      cause));
        return kExitFailed;
    }

    const std::vector<DirRecord>& records = listing->records;
    if (s.options.json) {
        QJsonArray list;
        for (const DirRecord& r : records)
            list.append(QJsonObject{{QStringLiteral("name"), NameOf(r)},
                                    {QStringLiteral("kind"), KindOf(r)},
                                    {QStringLiteral("attributes"), r.attributes},
                                    {QStringLiteral("size"), static_cast<qint64>(r.Size())}});
        s.out << QJsonDocument(list).toJson(QJsonDocument::Indented);
    } else {
        for (const DirRecord& r : records)
            s.out << KindOf(r).leftJustified(7) << QString::number(r.Size()).rightJustified(10) << "  " << NameOf(r)
                  << '\n';
    }
    return kExitOk;
}

const CommandRegistrar ls({QStringLiteral("ls"), QStringLiteral("ls FOLDER"),
                           QStringLiteral("a terminal folder's records (\"C:\\\", \"C:\\Data\", \"PDT\")"), RunLs, 20});

} // namespace

} // namespace quendrel::cli
