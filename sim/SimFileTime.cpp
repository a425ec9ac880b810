/*
 * Converts a local date and time to two packed 16-bit fields and back, with newLayout choosing
 * both the year's bits and the byte order.
 */
#include "sim/SimFileTime.h"

namespace quendrel::sim {

namespace {

void Store(std::uint8_t* at, std::uint16_t v, bool newLayout)
{
    // The new layout travels low byte first, the old one high byte first.
    const std::uint8_t lo = static_cast<std::uint8_t>(v & 0xFF);
    const std::uint8_t hi = static_cast<std::uint8_t>(v >> 8);
    at[0] = newLayout ? lo : hi;
    at[1] = newLayout ? hi : lo;
}

std::uint16_t Load(const std::uint8_t* at, bool newLayout)
{
    return newLayout ? static_cast<std::uint16_t>(at[0] | (at[1] << 8))
                     : static_cast<std::uint16_t>((at[0] << 8) | at[1]);
}

} // namespace

PackedStamp PackStamp(const QDateTime& local, bool newLayout)
{
    const QDate d = local.date();
    const QTime t = local.time();
    // The second modulo keeps years before 2000 from going negative: 1999 gives 31.
    const int yearField = newLayout ? (d.year() - 1980) & 0x7F : ((d.year() - 2000) % 32 + 32) % 32;
    // 15 March 2024 in the new layout is 44 << 9 | 3 << 5 | 15 = 0x586F, stored as 6F 58; in the
    // old one 24 << 11 makes it 0xC06F, stored as C0 6F.
    const int date = (yearField << (newLayout ? 9 : 11)) | (d.month() << 5) | d.day();
    const int time = (t.hour() << 11) | (t.minute() << 5) | (t.second() / 2);
    PackedStamp p;
    Store(p.date, static_cast<std::uint16_t>(date), newLayout);
    Store(p.time, static_cast<std::uint16_t>(time), newLayout);
    return p;
}

QDateTime UnpackStamp(const std::uint8_t* date, const std::uint8_t* time, bool newLayout)
{
    const int dv = Load(date, newLayout);
    const int tv = Load(time, newLayout);
    const int year = newLayout ? 1980 + (dv >> 9) : 2000 + ((dv >> 11) & 0x1F);
    const QDate d(year, (dv >> 5) & 0x0F, dv & 0x1F);
    const QTime t((tv >> 11) & 0x1F, (tv >> 5) & 0x3F, (tv & 0x1F) * 2);
    // The bit fields can hold month 0 or 15 and hour 31, so both parts are checked before use.
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::LocalTime);
}

} // namespace quendrel::sim
