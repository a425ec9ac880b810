#pragma once
// File dates and times as the terminal keeps them: two date bytes and two time
// bytes, in the new layout (firmware level 200 and above: year since 1980,
// little-endian) or the old one (below 200: year since 2000 modulo 32,
// high byte first). Times have a resolution of two seconds.

#include "link/LinkVocabulary.h"

#include <QDateTime>

#include <cstdint>

namespace quendrel::sim {

struct PackedStamp {
    std::uint8_t date[2] = {0, 0};
    std::uint8_t time[2] = {0, 0};
};

inline bool UsesNewLayout(int firmwareLevel)
{
    return firmwareLevel >= kFirmwareLevelCurrent;
}

// A local date and time in the layout chosen by newLayout.
PackedStamp PackStamp(const QDateTime& local, bool newLayout);
// The local date and time the bytes carry; invalid when a field is out of range.
QDateTime UnpackStamp(const std::uint8_t* date, const std::uint8_t* time, bool newLayout);

} // namespace quendrel::sim
