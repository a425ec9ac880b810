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

} // namespace quendrel
