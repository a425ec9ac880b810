// Arbitrary listings from the terminal: the reply data cut into 28-byte
// records as the link does, every field read, and each name put through the
// check that keeps names from the terminal inside the chosen PC folder.

#include "link/LinkTypes.h"
#include "ops/transfer/TerminalNames.h"

#include <QDir>
#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace quendrel;

namespace {

// A name that passed the check must name a file directly inside the folder.
void CheckStaysInside(const QString& folder, const QString& name)
{
    QString reason;
    const std::optional<QString> path = PcPathInFolder(folder, name, &reason);
    if (!path) {
        if (reason.isEmpty() || UnsafeNameReason(name).isEmpty())
            __builtin_trap();
        return;
    }
    if (!UnsafeNameReason(name).isEmpty())
        __builtin_trap();
    const QString clean = QDir::cleanPath(*path);
    if (QFileInfo(clean).path() != QDir::cleanPath(folder) || QFileInfo(clean).fileName() != name)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The record count is rounded up and the last record filled with zeros,
    // exactly as the listing request leaves its reply.
    const std::size_t count = (size + sizeof(DirRecord) - 1) / sizeof(DirRecord);
    std::vector<DirRecord> records(count);
    if (count == 0)
        return 0;
    std::memset(records.data(), 0, count * sizeof(DirRecord));
    std::memcpy(records.data(), data, size);

    const QString folder = QStringLiteral("/home/user/Data");
    for (const DirRecord& r : records) {
        const QString joined = r.JoinedName();
        if (r.Name().size() > 8 || r.Extension().size() > 3 ||
            joined.size() != r.Name().size() + 1 + r.Extension().size())
            __builtin_trap();
        (void)r.Size();
        (void)r.Time();
        (void)r.Date();
        CheckStaysInside(folder, joined);
        CheckStaysInside(folder, r.Name());
        CheckStaysInside(folder, TerminalFileNamePart(QStringLiteral("C:\\Data\\") + joined));
    }
    return 0;
}
