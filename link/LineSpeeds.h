#pragma once
// The serial line speeds the link supports, each with its time unit: the
// seconds a reply or a block may take before the engines purge and wait again
// (and five of them bound a whole step). One table serves the port dialog's
// list, quendrel-cli's --baud, the termios setup and the engines' deadlines.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace quendrel {

struct LineSpeed {
    std::uint32_t baud;
    int timeUnitSeconds;
};

inline constexpr std::array<LineSpeed, 6> kLineSpeeds{{
    {4800, 4},
    {9600, 2},
    {19200, 1},
    {38400, 1},
    {57600, 1},
    {115200, 1},
}};

// A USB cradle has no line speed of its own; its unit is fixed.
constexpr int kUsbTimeUnitSeconds = 2;

// The table's entry for baud, or none for a speed the link does not support.
constexpr const LineSpeed* FindLineSpeed(std::uint32_t baud)
{
    for (const LineSpeed& s : kLineSpeeds) {
        if (s.baud == baud)
            return &s;
    }
    return nullptr;
}

// The supported speeds as texts, slowest first ("4800", ... "115200").
inline QStringList LineSpeedTexts()
{
    QStringList texts;
    for (const LineSpeed& s : kLineSpeeds)
        texts << QString::number(s.baud);
    return texts;
}

} // namespace quendrel
