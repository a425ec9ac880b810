#include "gui/project/ProjectHistory.h"

#include "base/SettingsStore.h"

namespace quendrel::gui {

namespace {
const QString kProjects = QStringLiteral("Projects");
constexpr int kMaxOpen = 10;

QStringList ReadList(const SettingsStore& store, const char* stem, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i) {
        const QString path = store.GetString(kProjects, QString::fromLatin1(stem).arg(i), QString());
        if (!path.isEmpty())
            list << path;
    }
    return list;
}

void WriteList(SettingsStore& store, const char* stem, int count, const QStringList& list)
{
    for (int i = 1; i <= count; ++i)
        store.SetString(kProjects, QString::fromLatin1(stem).arg(i), list.value(i - 1));
}
} // namespace

ProjectHistory ReadProjectHistory(const SettingsStore& store)
{
    return {ReadList(store, "Open%1", kMaxOpen), ReadList(store, "Recent%1", ProjectHistory::kMaxRecent)};
}

void WriteProjectHistory(SettingsStore& store, const ProjectHistory& history)
{
    WriteList(store, "Open%1", kMaxOpen, history.open);
    WriteList(store, "Recent%1", ProjectHistory::kMaxRecent, history.recent);
}

QStringList WithRecent(QStringList recent, const QString& path)
{
    recent.removeAll(path);
    recent.prepend(path);
    while (recent.size() > ProjectHistory::kMaxRecent)
        recent.removeLast();
    return recent;
}

} // namespace quendrel::gui
