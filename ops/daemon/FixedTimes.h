#pragma once
// The daemon's fixed times are clock times of the day: the stored value is a
// full local date and time (the setup dialog edits only its time of day), and
// a ticked time fires every day when the clock reaches that time of day.

#include <QString>

#include <cstdint>

namespace quendrel {

enum class RangeEnd { Open, Closed };

// True when the local time of day of `fixTime` occurs at a moment t with
// from < t < to (RangeEnd::Open) or from < t <= to (RangeEnd::Closed), on any
// date the range touches. A range of a full day or more contains every time.
bool TimeOfDayOccursIn(std::int64_t fixTime, std::int64_t from, std::int64_t to, RangeEnd end);

// "%H:%M:%S" of a moment in local time, as the daemon's log lines show it.
QString ClockText(std::int64_t seconds);

} // namespace quendrel
