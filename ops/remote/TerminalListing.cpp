#include "ops/remote/TerminalListing.h"

#include "link/LinkChecksum.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"

#include <algorithm>
#include <cstring>

namespace quendrel {

namespace {
DirRecord DiskRecord(const char* name, int total)
{
    DirRecord r{};
    std::memcpy(r.name, name, 3);
    r.attributes = DirRecord::kDisk;
    StoreLe32(r.size, static_cast<std::uint32_t>(std::max(total, 0)));
    return r;
}
} // namespace

std::vector<DirRecord> FixedDiskRecords(const DiskInfo& info)
{
    return {DiskRecord("C:\\", info.cTotal), DiskRecord("D:\\", info.dTotal)};
}

std::optional<TerminalListing> ListTerminalFolder(CPdtLink& link, const QString& folder)
{
    TerminalListing listing;
    if (folder.compare(QLatin1String("PDT"), Qt::CaseInsensitive) == 0) {
        // Only from level 2.01 does the terminal list its root; below it the root
        // keeps its two fixed disks and nothing more is asked.
        DiskInfo info;
        if (link.GetDiskInfo(info) != 1)
            return std::nullopt;
        listing.firmwareLevel = info.firmwareLevel;
        if (info.firmwareLevel < kFirmwareLevelFullPath) {
            listing.records = FixedDiskRecords(info);
            listing.announced = static_cast<int>(listing.records.size());
            listing.fixedDisks = true;
            return listing;
        }
    }
    auto records = link.ListDirectory(folder);
    if (!records)
        return std::nullopt;
    // All of them, however many: a count of 32768 and more is negative as the
    // signed 16-bit number it travels as, which the tree reads by its own rule.
    listing.announced = static_cast<std::int16_t>(records->size());
    listing.records = std::move(*records);
    return listing;
}

std::optional<TerminalListing> ListTerminalFolder(LinkSession& session, const QString& folder)
{
    if (!session.ConnectLink(0))
        return std::nullopt;
    session.EnterBusy();
    std::optional<TerminalListing> listing = ListTerminalFolder(*session.link, folder);
    session.LeaveBusy();
    return listing;
}

} // namespace quendrel
