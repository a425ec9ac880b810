#pragma once
// Values the link hands to its callers: the disk information of request 5, the
// firmware numbers, and the 28-byte records of a terminal directory listing.

#include "link/LinkChecksum.h"

#include <QString>

#include <cstdint>
#include <cstring>

namespace quendrel {

// The five numbers of request 5. A negative free count: that disk is not formatted.
struct DiskInfo {
    int firmwareLevel = 0; // in hundredths: 201 means 2.01
    int cTotal = 0;
    int cFree = 0;
    int dTotal = 0;
    int dFree = 0;
};

// The two numbers of a firmware reply or of request 16: the terminal's
// firmware family (major) and its build (minor).
struct FirmwareNumbers {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
};

// One record of a listing, exactly as it travels (28 bytes).
struct DirRecord {
    std::uint8_t name[8];
    std::uint8_t extension[3];
    std::uint8_t attributes; // 0x00 disk, 0x10 folder, 0x20 file
    std::uint8_t time[2];
    std::uint8_t date[2];
    std::uint8_t unused1[4];
    std::uint8_t size[4];
    std::uint8_t unused2[4];

    static constexpr std::uint8_t kDisk = 0x00;
    static constexpr std::uint8_t kFolder = 0x10;
    static constexpr std::uint8_t kFile = 0x20;

    // "%.8s" and "%.3s": each stops at its first zero byte.
    QString Name() const { return Field(name, 8); }
    QString Extension() const { return Field(extension, 3); }
    // The two joined with "%.8s.%.3s": a record without extension ends in a dot.
    QString JoinedName() const { return Name() + QLatin1Char('.') + Extension(); }
    std::uint32_t Size() const { return LoadLe32(size); }
    std::uint16_t Time() const { return LoadLe16(time); }
    std::uint16_t Date() const { return LoadLe16(date); }

private:
    static QString Field(const std::uint8_t* p, int n)
    {
        int len = 0;
        while (len < n && p[len] != 0)
            ++len;
        return QString::fromLatin1(reinterpret_cast<const char*>(p), len);
    }
};
static_assert(sizeof(DirRecord) == 28, "a listing record is 28 bytes on the link");

// Whether a connect makes sure a terminal answers: the firmware update opens
// the port without probing, as the terminal may be in no state to answer.
enum class PresenceCheck { Probe, Skip };

// What a receive does with a file the terminal sends, and what its progress
// window says. Without a target a file transfer fails: nothing is written.
struct ReceiveInto {
    QString uploadTarget;
    QString progressLabel;
};

} // namespace quendrel
