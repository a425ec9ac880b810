// ls: the records of one terminal folder, as the terminal lists them, with
// each record's attributes, size and date of last change.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "link/FileFormats.h"
#include "link/LinkVocabulary.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "ops/remote/TerminalListing.h"
#include "ops/transfer/TerminalNames.h"
#include "res/Strings.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>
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
QString RawNameOf(const DirRecord& r)
{
    return r.attributes == DirRecord::kFile ? r.JoinedName() : r.Name();
}
QString NameOf(const DirRecord& r)
{
    return VisibleText(RawNameOf(r));
}

// A listing carries no firmware level, yet the level decides the byte order
// of its dates: ls asks the terminal for it after a listing with records,
// unless --firmware-level names it (or the root's listing asked already).
struct LsArgs {
    QString folder;
    int level = kFirmwareLevelCurrent;
    bool levelGiven = false;
};

// FOLDER [--firmware-level LEVEL | --firmware-level=LEVEL]; an error text or nothing.
std::optional<QString> ParseLsArgs(const QStringList& args, LsArgs& out)
{
    const QString option = QStringLiteral("--firmware-level");
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (args[i] == option) {
            if (++i >= args.size())
                return QStringLiteral("--firmware-level needs a level (201 for 2.01)");
            value = args[i];
        } else if (args[i].startsWith(option + QLatin1Char('='))) {
            value = args[i].mid(option.size() + 1);
        } else if (args[i] == QLatin1String("--") && out.folder.isEmpty() && i + 2 == args.size()) {
            // The end of the options: the folder follows, whatever it looks like.
            out.folder = args[++i];
            continue;
        } else if (args[i].startsWith(QLatin1String("--"))) {
            return QStringLiteral("unknown option %1").arg(VisibleText(args[i]));
        } else if (out.folder.isEmpty()) {
            out.folder = args[i];
            continue;
        } else {
            return QStringLiteral("names one terminal folder");
        }
        bool ok = false;
        out.level = value.toInt(&ok);
        out.levelGiven = true;
        if (!ok || out.level < 0)
            return QStringLiteral("--firmware-level is a number such as 201, not \"%1\"").arg(VisibleText(value));
    }
    if (out.folder.isEmpty())
        return QStringLiteral("names one terminal folder");
    return std::nullopt;
}

void PrintJson(CliSession& s, const std::vector<DirRecord>& records, int level)
{
    QJsonArray list;
    for (const DirRecord& r : records) {
        QJsonObject record{{QStringLiteral("kind"), KindOf(r)},
                           {QStringLiteral("attributes"), r.attributes},
                           {QStringLiteral("size"), static_cast<qint64>(r.Size())},
                           {QStringLiteral("modifiedText"), FormatTerminalDate(r.Date(), r.Time(), level)},
                           {QStringLiteral("date"), r.Date()},
                           {QStringLiteral("time"), r.Time()}};
        const QString iso = TerminalDateIso(r.Date(), r.Time(), level);
        record.insert(QStringLiteral("modified"), iso.isEmpty() ? QJsonValue() : QJsonValue(iso));
        ops::AddTerminalName(record, RawNameOf(r));
        list.append(record);
    }
    ops::PrintJson(s, list);
}

void PrintText(CliSession& s, const std::vector<DirRecord>& records, int level)
{
    for (const DirRecord& r : records)
        s.out << KindOf(r).leftJustified(7) << QStringLiteral("0x%1").arg(r.attributes, 2, 16, QLatin1Char('0'))
              << QString::number(r.Size()).rightJustified(11) << "  " << FormatTerminalDate(r.Date(), r.Time(), level)
              << "  " << NameOf(r) << '\n';
}

// The level whose layout the listing's dates are read in. A terminal that
// lists but does not say its level gets the layout of 2.00 and later, and the
// user is told so.
int DateLevel(CliSession& s, const LsArgs& ls, const TerminalListing& listing)
{
    if (ls.levelGiven)
        return ls.level;
    if (listing.firmwareLevel != TerminalListing::kLevelUnknown)
        return listing.firmwareLevel;
    if (listing.records.empty())
        return ls.level;
    DiskInfo info;
    if (s.session.link->GetDiskInfo(info) == 1)
        return info.firmwareLevel;
    s.prompts.ShowMessage(
        WithCause({0,
                   QStringLiteral("quendrel-cli ls: the terminal did not tell its firmware level; the dates are read "
                                  "as firmware 2.00 and later writes them"),
                   MessageIcon::Exclamation},
                  s.session.link->FailureCause()));
    return kFirmwareLevelCurrent;
}

int RunLs(CliSession& s, const QStringList& args)
{
    LsArgs ls;
    if (const auto error = ParseLsArgs(args, ls))
        return ops::UsageError(s, QStringLiteral("ls"), *error);
    if (!ops::ConnectTerminal(s))
        return s.FailureStatus();
    s.session.EnterBusy();
    // Every record received is listed, however many: the window's tree has its
    // own rule for very long listings, a script wants them all.
    const std::optional<TerminalListing> listing = ListTerminalFolder(*s.session.link, ls.folder);
    const QString cause = s.session.link->FailureCause();
    const int level = listing ? DateLevel(s, ls, *listing) : ls.level;
    s.session.LeaveBusy();
    if (!listing) {
        s.prompts.ShowMessage(
            WithCause({0, QStringLiteral("quendrel-cli ls: the terminal did not list %1").arg(VisibleText(ls.folder)),
                       MessageIcon::Error},
                      cause));
        return s.FailureStatus();
    }
    if (s.options.json)
        PrintJson(s, listing->records, level);
    else
        PrintText(s, listing->records, level);
    return kExitOk;
}

const CommandRegistrar ls({QStringLiteral("ls"), QStringLiteral("ls FOLDER [--firmware-level LEVEL]"),
                           QStringLiteral("a terminal folder's records with attributes, size and date (\"C:\\\", "
                                          "\"C:\\Data\", \"PDT\"); dates in the layout of the terminal's firmware, "
                                          "or of LEVEL"),
                           RunLs, 20});

} // namespace

} // namespace quendrel::cli
