#include "ops/remote/TerminalListing.h"

#include "link/LinkChecksum.h"
#include "link/PdtLink.h"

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
        if (info.firmwareLevel < kFirmwareLevelFullPath) {
            listing.records = FixedDiskRecords(info);
            listing.announced = static_cast<int>(listing.records.size());
            listing.fixedDisks = true;
            return listing;
        }
    }
    int count = 0;
    const DirRecord* first = link.ListDirectory(folder, &count);
    // A listing that came back holds a record pointer even when it is empty.
    if (!first)
        return std::nullopt;
    // The records are copied at once: the next transfer reuses their buffer.
    listing.announced = static_cast<std::int16_t>(count);
    listing.records.assign(first, first + std::max(listing.announced, 0));
    return listing;
}

} // namespace quendrel
