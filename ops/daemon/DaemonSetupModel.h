#pragma once
// The Daemon Setup dialog's rules without its window: it works on its own
// copies of the daemon settings, enables and disables controls as the dialog
// does, and writes the copies back only when "OK" passes the folder test.

#include "base/AppSettings.h"

#include <QString>
#include <QTime>

#include <array>
#include <cstdint>

namespace quendrel {

class UserPrompts;

class DaemonSetupModel {
public:
    // The interval list: "10 sec.", "20 sec.", "30 sec.", "1 min.", "2 min.", "3 min.".
    static constexpr std::array<int, 6> kIntervalSeconds{10, 20, 30, 60, 120, 180};
    static constexpr int kFileCount = 10;
    static constexpr int kFixTimeCount = 3;

    // The list index of a stored interval; a value the list does not offer shows "10 sec.".
    static int IntervalIndexFor(int seconds);
    static int IntervalSecondsAt(int index);

    // Opening the dialog: copies of every field, the interval index from the
    // stored seconds, and the current date and time for each fixed time never set.
    DaemonSetupModel(const DaemonSettings& settings, std::int64_t now);

    // Enabling rules of the controls.
    bool FileEditEnabled(int n) const { return copy_.fileEnabled.at(n) != 0; }
    bool IntervalListEnabled() const { return copy_.scheduleMode == 0; }
    bool FixTimeControlsEnabled() const { return copy_.scheduleMode != 0; }

    // What the user does; each returns false and changes nothing when that
    // control is disabled or the value is not one it offers.
    bool SetFileEnabled(int n, bool on);
    bool SetFileName(int n, const QString& name);
    void SetScheduleMode(int mode) { copy_.scheduleMode = mode != 0 ? 1 : 0; }
    bool SetIntervalIndex(int index);
    bool SetFixTimeEnabled(int i, bool on);
    // The picker edits the time of day only; the date stays that of the value it holds.
    bool SetFixTimeOfDay(int i, const QTime& time);
    void SetSavePath(const QString& path) { copy_.savePath = path; }

    // "....": the folder picker on the save path (or the companion's folder when
    // it is empty); a confirmed choice becomes the save path.
    void BrowseSavePath(UserPrompts& prompts, const QString& companionPath);

    // "OK": the folder test, then the copies go back into target. On a failed
    // test 61284 is shown, target is untouched, the save path wants the focus
    // and the dialog stays open (false).
    bool Accept(UserPrompts& prompts, DaemonSettings& target);
    bool SavePathWantsFocus() const { return savePathWantsFocus_; }

    // Whether files can be created in a folder: a test file is created and
    // removed. An existing file of the user's is never emptied for the test.
    // why, when given, receives the folder and the cause of a refusal.
    static bool FolderAcceptsFiles(const QString& folder, QString* why = nullptr);

    const DaemonSettings& Values() const { return copy_; }
    int IntervalIndex() const { return intervalIndex_; }
    QTime FixTimeOfDay(int i) const;

private:
    DaemonSettings copy_;
    int intervalIndex_ = 0;
    bool savePathWantsFocus_ = false;
};

} // namespace quendrel
