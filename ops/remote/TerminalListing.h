#pragma once
// A terminal folder's records as the user sees them: copied out of the link's
// reply buffer, with the root "PDT" answered by the rule of the firmware level.

#include "link/LinkTypes.h"

#include <QString>

#include <optional>
#include <vector>

namespace quendrel {

class CPdtLink;
class LinkSession;

struct TerminalListing {
    // Every record that arrived.
    std::vector<DirRecord> records;
    // The count the terminal announced, as it travels: a signed 16-bit number,
    // negative from 32768 records on (the window's tree then shows none).
    int announced = 0;
    // True when the root was answered without a listing (firmware below 2.01).
    bool fixedDisks = false;
    // The terminal's firmware level when the listing had to ask for it (the
    // root); kLevelUnknown otherwise.
    static constexpr int kLevelUnknown = -1;
    int firmwareLevel = kLevelUnknown;
};

// Lists folder ("PDT" for the root); nothing when the terminal did not answer.
std::optional<TerminalListing> ListTerminalFolder(CPdtLink& link, const QString& folder);

// The same for a command of its own: connects first and lists inside the
// session's busy window. Nothing when the connect failed (the user has seen
// "Connnet Fail...") or the terminal did not answer.
std::optional<TerminalListing> ListTerminalFolder(LinkSession& session, const QString& folder);

// The two fixed disk records of a root that is not listed, sized from the disk
// information.
std::vector<DirRecord> FixedDiskRecords(const DiskInfo& info);

} // namespace quendrel
