// The daemon's clock rules: when a fixed time of day falls into a span of
// time, the clock text of its log lines, and where a fetched file is put.

#include "ops/daemon/FixedTimes.h"
#include "ops/daemon/DaemonDestination.h"
#include "ops/daemon/DaemonTimer.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

using namespace quendrel;

namespace {

std::int64_t Local(int d, int h, int mi, int s)
{
    return QDateTime(QDate(2026, 3, d), QTime(h, mi, s)).toSecsSinceEpoch();
}

TEST(FixedTimes, ATimeOfDayFallsIntoASpanOnAnyDate)
{
    // The fixed time was set long ago: only its time of day counts.
    const std::int64_t fix = QDateTime(QDate(2024, 7, 1), QTime(14, 0, 0)).toSecsSinceEpoch();
    const std::int64_t midnight = QDateTime(QDate(2024, 7, 1), QTime(0, 0, 10)).toSecsSinceEpoch();
    struct Case {
        std::int64_t fixTime, from, to;
        RangeEnd end;
        bool expected;
    };
    const std::vector<Case> cases{
        {fix, Local(10, 13, 59, 59), Local(10, 14, 0, 0), RangeEnd::Closed, true},    // the tick of that second
        {fix, Local(10, 13, 59, 59), Local(10, 14, 0, 0), RangeEnd::Open, false},     // strictly inside only
        {fix, Local(10, 14, 0, 0), Local(10, 14, 0, 5), RangeEnd::Closed, false},     // already passed
        {fix, Local(10, 13, 59, 50), Local(10, 14, 0, 20), RangeEnd::Open, true},     // inside a busy span
        {fix, Local(10, 13, 0, 0), Local(10, 13, 59, 59), RangeEnd::Closed, false},   // not yet
        {midnight, Local(10, 23, 59, 50), Local(11, 0, 0, 20), RangeEnd::Open, true}, // across midnight
        {fix, Local(10, 15, 0, 0), Local(12, 15, 0, 0), RangeEnd::Open, true},        // more than a day
        {fix, Local(10, 14, 0, 5), Local(10, 13, 0, 0), RangeEnd::Closed, false},     // clock went back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeOfDayOccursIn(c.fixTime, c.from, c.to, c.end), c.expected)
            << QDateTime::fromSecsSinceEpoch(c.from).toString().toStdString() << " .. "
            << QDateTime::fromSecsSinceEpoch(c.to).toString().toStdString();
    }
}

TEST(FixedTimes, ClockTextIsLocalHoursMinutesSeconds)
{
    EXPECT_EQ(ClockText(Local(10, 14, 5, 9)), QStringLiteral("14:05:09"));
    EXPECT_EQ(ClockText(Local(10, 0, 0, 0)), QStringLiteral("00:00:00"));
}

TEST(DaemonDestination, TheFileLandsInsideTheSaveFolderUnderItsLastNamePart)
{
    const std::vector<std::tuple<QString, QString, QString>> table{
        {"/srv/collect", "C:\\DATA\\SCAN.TXT", "/srv/collect/SCAN.TXT"},
        {"/srv/collect/", "C:\\DATA\\SCAN.TXT", "/srv/collect/SCAN.TXT"},
        {"/srv/collect", "SCAN.TXT", "/srv/collect/SCAN.TXT"}, // no backslash: the whole name, still inside
        {"/srv/collect", "C:\\DATA\\", ""},                    // no name
        {"/srv/collect", "C:\\DATA\\..", ""},
        {"/srv/collect", "C:\\DATA\\../../etc/x", ""}, // would leave the folder
        {"", "C:\\DATA\\SCAN.TXT", ""},
    };
    for (const auto& [savePath, name, expected] : table)
        EXPECT_EQ(DaemonDestination(savePath, name), expected) << name.toStdString();
}

TEST(QtDaemonTimer, TicksOnceASecondUnderTheEventLoopUntilStopped)
{
    QtDaemonTimer timer;
    QEventLoop loop;
    QElapsedTimer elapsed;
    int ticks = 0;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit); // a safety net only
    elapsed.start();
    ASSERT_TRUE(timer.Start([&] {
        ++ticks;
        timer.Stop();
        loop.quit();
    }));
    EXPECT_TRUE(timer.IsRunning());
    loop.exec();
    EXPECT_EQ(ticks, 1);
    EXPECT_GE(elapsed.elapsed(), 900);
    EXPECT_FALSE(timer.IsRunning());
}

} // namespace
