#pragma once
// What CQuendrelApp takes from the companion authoring program at start:
// its install folder, its interface language and its current project, plus
// the start-mode decision that follows from them.

#include <QString>

namespace quendrel {

struct AppSettings;
class SettingsStore;

struct CompanionValues {
    QString companionPath; // ends in a separator once start-up has finished
    int languageCode = 0;
    QString companionProjectPath; // after "[Praxton]=" in Praxset.ini
    bool startInProjectMode = false;
    // Where collected files go unless the user names a folder: the start
    // folder of Receive and the daemon's SavePath when the profile has none.
    QString dataFolder;
    // Why Praxset.ini was there but not read (not a regular file, or larger
    // than any real one); empty when it was read or is missing.
    QString praxsetProblem;
};

// MAINPATH is read into a 100-byte buffer with its terminator: a longer value
// is not provided for and takes the default, as a missing key does.
constexpr int kMainPathBufferBytes = 100;

// Start-up steps 3 to 8: the companion's folder, LoadSettings, the savePath
// default, the language, the trailing separator, and Praxset.ini.
// A companion folder given for this run (--companion) replaces the one of the
// profile.
CompanionValues LoadCompanionAndSettings(SettingsStore& store, AppSettings& settings,
                                         const QString& companionOverride = QString());

// The default data folder. With the companion (named by its key or for this
// run, or present in its default folder) it is the companion's "data" folder,
// or its "Data" where only that one exists, so Receive and the daemon share
// one folder on a file system that tells the two apart. Without one it is
// "Quendrel" in the user's documents folder.
QString DefaultDataFolder(const QString& companionPath, bool companionInstalled);

// The default data folder is made when it is first used: returns whether
// folder exists now. Any other folder is left as it is (a folder the user
// chose and that is gone is a mistake to report, not to paper over).
bool MakeDataFolderOnFirstUse(const CompanionValues& companion, const QString& folder);

} // namespace quendrel
