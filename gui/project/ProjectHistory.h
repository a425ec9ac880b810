#pragma once
// The project list kept in the profile (section "Projects"): the project
// files loaded when the window closed, in the list's order ("Open1" ..
// "Open10"), brought back at the next start, and the project files added
// most recently, newest first ("Recent1" .. "Recent8"), for File > Recent
// Projects.

#include <QStringList>

namespace quendrel {
class SettingsStore;
}

namespace quendrel::gui {

struct ProjectHistory {
    static constexpr int kMaxRecent = 8;
    QStringList open;
    QStringList recent;
};

ProjectHistory ReadProjectHistory(const SettingsStore& store);
// Writes both lists whole: a shorter list empties the keys after it.
void WriteProjectHistory(SettingsStore& store, const ProjectHistory& history);

// recent with path moved to the front (once), at most kMaxRecent long.
QStringList WithRecent(QStringList recent, const QString& path);

} // namespace quendrel::gui
