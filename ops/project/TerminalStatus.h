#pragma once
// The Status command: the terminal's firmware version and the space on its two
// disks, as the Terminal Status dialog and `quendrel-cli status` show them.

#include "link/LinkTypes.h"

#include <QString>

#include <optional>

namespace quendrel {

class LinkSession;

struct DiskSpace {
    bool formatted = true; // false: the terminal reported a negative free count
    int total = 0;
    int used = 0;
    int free = 0;
    // The three values as the dialog's fields show them: "%d", or "UnFormat".
    QString TotalText() const;
    QString UsedText() const;
    QString FreeText() const;
};

struct TerminalStatusValues {
    int firmwareLevel = 0;
    QString versionText; // "%.2f" of the level in hundredths: 201 gives 2.01
    DiskSpace diskC;
    DiskSpace diskD;
};

// The values the dialog shows, worked out from the five numbers of the terminal.
TerminalStatusValues StatusValuesFrom(const DiskInfo& info);

// The Status command without its dialog: needs an earlier connection; shows
// 61276, 61221 or 61259 on failure and returns nothing then.
std::optional<TerminalStatusValues> OnTerminalStatus(LinkSession& session);

} // namespace quendrel
