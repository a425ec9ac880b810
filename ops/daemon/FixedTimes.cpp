#include "ops/daemon/FixedTimes.h"

#include <QDateTime>
#include <QString>

namespace quendrel {

namespace {
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
}

bool TimeOfDayOccursIn(std::int64_t fixTime, std::int64_t from, std::int64_t to, RangeEnd end)
{
    if (to <= from)
        return false;
    // A day and an hour covers every time of day even across a daylight-saving change.
    if (to - from > kSecondsPerDay + 3600)
        return true;
    const QTime timeOfDay = QDateTime::fromSecsSinceEpoch(fixTime).time();
    const QDate first = QDateTime::fromSecsSinceEpoch(from).date();
    const QDate last = QDateTime::fromSecsSinceEpoch(to).date();
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QDateTime occurrence(day, timeOfDay);
        // A time that a daylight-saving change skips on this date does not occur on it.
        if (!occurrence.isValid() || occurrence.time() != timeOfDay)
            continue;
        const std::int64_t t = occurrence.toSecsSinceEpoch();
        if (t > from && (end == RangeEnd::Closed ? t <= to : t < to))
            return true;
    }
    return false;
}

QString ClockText(std::int64_t seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace quendrel
