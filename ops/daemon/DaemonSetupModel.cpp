#include "ops/daemon/DaemonSetupModel.h"

#include "base/UserPrompts.h"
#include "res/Strings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quendrel {

namespace {
}

int DaemonSetupModel::IntervalIndexFor(int seconds)
{
    for (std::size_t i = 0; i < kIntervalSeconds.size(); ++i) {
        if (kIntervalSeconds[i] == seconds)
            return static_cast<int>(i);
    }
    return 0;
}

int DaemonSetupModel::IntervalSecondsAt(int index)
{
    if (index < 0 || index >= static_cast<int>(kIntervalSeconds.size()))
        return kIntervalSeconds[0];
    return kIntervalSeconds[static_cast<std::size_t>(index)];
}

DaemonSetupModel::DaemonSetupModel(const DaemonSettings& settings, std::int64_t now)
    : copy_(settings), intervalIndex_(IntervalIndexFor(settings.intervalSeconds))
{
    for (auto& t : copy_.fixTime) {
        if (t == 0)
            t = now;
    }
}

bool DaemonSetupModel::SetFileEnabled(int n, bool on)
{
    if (n < 0 || n >= kFileCount)
        return false;
    copy_.fileEnabled[static_cast<std::size_t>(n)] = on ? 1 : 0;
    return true;
}

bool DaemonSetupModel::SetFileName(int n, const QString& name)
{
    if (n < 0 || n >= kFileCount || !FileEditEnabled(n))
        return false;
    copy_.fileName[static_cast<std::size_t>(n)] = name;
    return true;
}

bool DaemonSetupModel::SetIntervalIndex(int index)
{
    if (!IntervalListEnabled() || index < 0 || index >= static_cast<int>(kIntervalSeconds.size()))
        return false;
    intervalIndex_ = index;
    return true;
}

bool DaemonSetupModel::SetFixTimeEnabled(int i, bool on)
{
    if (i < 0 || i >= kFixTimeCount || !FixTimeControlsEnabled())
        return false;
    copy_.fixTimeEnabled[static_cast<std::size_t>(i)] = on ? 1 : 0;
    return true;
}

bool DaemonSetupModel::SetFixTimeOfDay(int i, const QTime& time)
{
    if (i < 0 || i >= kFixTimeCount || !FixTimeControlsEnabled() || !time.isValid())
        return false;
    auto& value = copy_.fixTime[static_cast<std::size_t>(i)];
    const QDate date = QDateTime::fromSecsSinceEpoch(value).date();
    const QDateTime changed(date, QTime(time.hour(), time.minute(), time.second()));
    if (!changed.isValid())
        return false;
    value = changed.toSecsSinceEpoch();
    return true;
}

QTime DaemonSetupModel::FixTimeOfDay(int i) const
{
    return QDateTime::fromSecsSinceEpoch(copy_.fixTime.at(static_cast<std::size_t>(i))).time();
}

void DaemonSetupModel::BrowseSavePath(UserPrompts& prompts, const QString& companionPath)
{
    const QString start = copy_.savePath.isEmpty() ? companionPath : copy_.savePath;
    if (const auto chosen = prompts.ChooseFolder(QString(), start))
        copy_.savePath = *chosen;
}

bool DaemonSetupModel::FolderAcceptsFiles(const QString& folder, QString* why)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (folder.isEmpty())
        return refuse(QStringLiteral("No save folder is named."));
    if (!QFileInfo(folder).isDir())
        return refuse(QStringLiteral("%1: %2").arg(
            folder, QFileInfo::exists(folder) ? QStringLiteral("not a folder") : QStringLiteral("no such folder")));
    // The test file is "QNDXFR.tmp" in that folder. When a file of that name is
    // there already it may be the user's: a uniquely named test file is used
    // instead, so the test never empties or removes it.
    QFile probe(QDir(folder).filePath(QStringLiteral("QNDXFR.tmp")));
    if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        probe.close();
        probe.remove();
        return true;
    }
    // A file of that name may also be another daemon's test of the same folder
    // at this moment, gone again by now: a folder that takes a uniquely named
    // file takes files, whatever the first try met.
    QTemporaryFile unique(QDir(folder).filePath(QStringLiteral("QNDXFR-XXXXXX.tmp")));
    if (!unique.open()) // removed again when it goes out of scope
        return refuse(QStringLiteral("%1: no file can be written there (%2)").arg(folder, unique.errorString()));
    return true;
}

bool DaemonSetupModel::Accept(UserPrompts& prompts, DaemonSettings& target)
{
    savePathWantsFocus_ = false;
    // 61284 says "not exist" whatever the cause; the cause and the folder follow.
    QString why;
    if (!FolderAcceptsFiles(copy_.savePath, &why)) {
        prompts.ShowMessage(WithCause(Msg(msg::kFolderNotExist, MessageIcon::Exclamation), why));
        savePathWantsFocus_ = true;
        return false;
    }
    copy_.intervalSeconds = IntervalSecondsAt(intervalIndex_);
    target = copy_;
    return true;
}

} // namespace quendrel
