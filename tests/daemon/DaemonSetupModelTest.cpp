// The Daemon Setup dialog's rules as the user meets them: the interval list,
// which controls are enabled, the fixed-time pickers, the save-folder choice
// and the folder test on "OK".

#include "ops/daemon/DaemonSetupModel.h"

#include "res/MessageIds.h"
#include "support/FolderPrompts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quendrel;
using quendrel::test::FolderPrompts;
using quendrel::test::ScriptedPrompts;

namespace {

// Drives DaemonSetupModel as the dialog would, without a window. A model is built from stored
// settings and the moment of opening; its setters change the model's own values and return false
// where the control would be disabled or the index is out of range. Accept stands for "OK": it
// tests the save folder, reports a problem through the prompts, and writes to the target settings
// only on success. Fixed times are seconds since the epoch, made here from a local date and time
// so that they match the pickers in any time zone.
std::int64_t Local(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toSecsSinceEpoch();
}

// The settings start with an existing folder, so Accept succeeds unless a test changes the path.
// The opening moment is a constant, not the clock, so the times can be compared exactly.
class DaemonSetupModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        settings.savePath = folder.path();
    }
    QTemporaryDir folder;
    DaemonSettings settings;
    ScriptedPrompts prompts;
    const std::int64_t now = Local(2026, 3, 10, 9, 15, 30);
};

TEST_F(DaemonSetupModelTest, IntervalListMapsStoredSecondsAndStoresTheChosenItem)
{
    // The list has six items. Any other number opens as item 0 and is not rounded to a neighbour:
    // 181 gives 0, although 180 is item 5.
    const std::vector<std::pair<int, int>> table{{10, 0},  {20, 1}, {30, 2}, {60, 3}, {120, 4},
                                                 {180, 5}, {45, 0}, {0, 0},  {-5, 0}, {181, 0}};
    for (const auto& [seconds, index] : table) {
        EXPECT_EQ(DaemonSetupModel::IntervalIndexFor(seconds), index) << seconds;
        // Item 0 is left out of the way back because several inputs share it: 45 maps to item 0,
        // which stands for 10 seconds, not 45.
        if (index != 0) {
            EXPECT_EQ(DaemonSetupModel::IntervalSecondsAt(index), seconds);
        }
    }

    // A stored 45 opens as "10 sec." and "OK" stores 10.
    settings.intervalSeconds = 45;
    DaemonSetupModel model(settings, now);
    EXPECT_EQ(model.IntervalIndex(), 0);
    DaemonSettings target = settings;
    ASSERT_TRUE(model.Accept(prompts, target));
    EXPECT_EQ(target.intervalSeconds, 10);

    // "2 min." chosen in "Detecting" stores 120.
    DaemonSetupModel again(target, now);
    ASSERT_TRUE(again.SetIntervalIndex(4));
    // The valid items are 0 to 5. The refused 6 leaves the earlier choice of 4 in place, so 120
    // seconds are stored below.
    EXPECT_FALSE(again.SetIntervalIndex(6));
    ASSERT_TRUE(again.Accept(prompts, target));
    EXPECT_EQ(target.intervalSeconds, 120);
}

TEST_F(DaemonSetupModelTest, ControlsAreEnabledByTheirBoxesAndTheScheduleMode)
{
    settings.fileEnabled[2] = 1;
    DaemonSetupModel model(settings, now);
    EXPECT_TRUE(model.FileEditEnabled(2));
    EXPECT_FALSE(model.FileEditEnabled(3));
    // The name is refused while the box of its slot is clear, and the same call succeeds once the
    // box is ticked.
    EXPECT_FALSE(model.SetFileName(3, QStringLiteral("C:\\DATA\\A.TXT")));
    ASSERT_TRUE(model.SetFileEnabled(3, true));
    EXPECT_TRUE(model.SetFileName(3, QStringLiteral("C:\\DATA\\A.TXT")));
    EXPECT_FALSE(model.SetFileEnabled(10, true));

    // "Detecting": the interval list only; ticking "First" is impossible.
    EXPECT_TRUE(model.IntervalListEnabled());
    EXPECT_FALSE(model.FixTimeControlsEnabled());
    EXPECT_FALSE(model.SetFixTimeEnabled(0, true));
    EXPECT_FALSE(model.SetFixTimeOfDay(0, QTime(14, 0, 0)));

    // "When": the boxes and pickers, not the list.
    model.SetScheduleMode(1);
    EXPECT_FALSE(model.IntervalListEnabled());
    EXPECT_FALSE(model.SetIntervalIndex(2));
    EXPECT_TRUE(model.SetFixTimeEnabled(0, true));
    // The box of the second time is still clear. In this mode the picker can be set all the same,
    // unlike a file name, which needs its box.
    EXPECT_TRUE(model.SetFixTimeOfDay(1, QTime(14, 0, 0)));

    // Nothing reaches the settings before "OK".
    EXPECT_EQ(settings.fileEnabled[3], 0);
    EXPECT_EQ(settings.fixTimeEnabled[0], 0);
    DaemonSettings target = settings;
    ASSERT_TRUE(model.Accept(prompts, target));
    EXPECT_EQ(target.scheduleMode, 1);
    EXPECT_EQ(target.fileEnabled[3], 1);
    EXPECT_EQ(target.fileName[3], QStringLiteral("C:\\DATA\\A.TXT"));
    EXPECT_EQ(target.fixTimeEnabled, (std::array<int, 3>{1, 0, 0}));
}

TEST_F(DaemonSetupModelTest, PickersEditTheTimeOfDayAndKeepTheDate)
{
    // Never set: all three show the moment the dialog opened.
    DaemonSetupModel fresh(settings, now);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fresh.Values().fixTime[static_cast<std::size_t>(i)], now);
    DaemonSettings target = settings;
    ASSERT_TRUE(fresh.Accept(prompts, target));
    // Accept stores the moments shown in the pickers even though no box was ticked and the mode is
    // still "Detecting".
    EXPECT_EQ(target.fixTime, (std::array<std::int64_t, 3>{now, now, now}));

    // A time set on an earlier date keeps that date when its time of day changes.
    settings.scheduleMode = 1;
    settings.fixTime[2] = Local(2025, 12, 24, 8, 0, 0);
    DaemonSetupModel model(settings, now);
    // Takes effect only in "When" mode, hence scheduleMode 1 above. 24 December 2025 08:00:00
    // becomes 17:45:05 on that same day, not on the day the dialog opened.
    ASSERT_TRUE(model.SetFixTimeOfDay(2, QTime(17, 45, 5)));
    EXPECT_EQ(model.Values().fixTime[2], Local(2025, 12, 24, 17, 45, 5));
    EXPECT_EQ(model.FixTimeOfDay(2), QTime(17, 45, 5));
}

TEST_F(DaemonSetupModelTest, OkRefusesAFolderThatCannotTakeFilesAndKeepsTheDialogOpen)
{
    const DaemonSettings before = settings;
    for (const QString& path :
         {QString(), folder.filePath(QStringLiteral("missing")), folder.filePath(QStringLiteral("plain-file"))}) {
        // The plain file is created only in its own round, and the "missing" path is never
        // created, so each path has its own cause of failure.
        if (path.endsWith(QLatin1String("plain-file"))) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        DaemonSetupModel model(settings, now);
        model.SetSavePath(path);
        // Makes the model differ from the target, so the comparison at the end of the round would
        // show it if a refused "OK" had stored anything.
        ASSERT_TRUE(model.SetFileEnabled(0, true));
        DaemonSettings target = settings;
        // The prompts are shared by all rounds. Without clearing them, the second round would find
        // two message ids instead of one.
        prompts.Clear();
        EXPECT_FALSE(model.Accept(prompts, target)) << path.toStdString();
        EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kFolderNotExist});
        // The message says what is wrong with which folder.
        const QString text = prompts.MessageTexts().front();
        const QString cause = path.isEmpty()                            ? QStringLiteral("No save folder is named.")
                              : path.endsWith(QLatin1String("missing")) ? path + QStringLiteral(": no such folder")
                                                                        : path + QStringLiteral(": not a folder");
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n") + cause)) << text.toStdString();
        EXPECT_TRUE(model.SavePathWantsFocus());
        EXPECT_EQ(target, before);
    }
}

TEST_F(DaemonSetupModelTest, FolderTestLeavesNoFileBehindAndNeverEmptiesTheUsersFile)
{
    DaemonSetupModel model(settings, now);
    DaemonSettings target = settings;
    ASSERT_TRUE(model.Accept(prompts, target));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // A file of the user's with the test file's name stays as it was.
    QFile users(folder.filePath(QStringLiteral("QNDXFR.tmp")));
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.write("keep me");
    // Writes the text to disk before the folder is tested, and allows the same object to be opened
    // again for reading below.
    users.close();
    // The name being taken is no reason to refuse the folder: Accept succeeds and has to leave
    // both the file and its contents alone.
    ASSERT_TRUE(model.Accept(prompts, target));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("QNDXFR.tmp")});
    ASSERT_TRUE(users.open(QIODevice::ReadOnly));
    EXPECT_EQ(users.readAll(), QByteArray("keep me"));
}

TEST_F(DaemonSetupModelTest, BrowseStartsAtTheSavePathOrTheCompanionFolder)
{
    FolderPrompts picker;
    settings.savePath.clear();
    DaemonSetupModel model(settings, now);
    // The answers are used in order: the first call is cancelled, the second picks the folder, and
    // the third has no answer left because only its starting folder matters.
    picker.folderChoices = {std::nullopt, folder.path()};
    model.BrowseSavePath(picker, QStringLiteral("/opt/companion/"));
    EXPECT_TRUE(model.Values().savePath.isEmpty()); // cancelled: unchanged
    model.BrowseSavePath(picker, QStringLiteral("/opt/companion/"));
    EXPECT_EQ(model.Values().savePath, folder.path());
    model.BrowseSavePath(picker, QStringLiteral("/opt/companion/"));
    // The first two calls start at the companion folder, since the path was empty and the
    // cancelled call left it so. The third starts at the folder chosen in the second.
    EXPECT_EQ(picker.startFolders,
              (QStringList{QStringLiteral("/opt/companion/"), QStringLiteral("/opt/companion/"), folder.path()}));
}

} // namespace
