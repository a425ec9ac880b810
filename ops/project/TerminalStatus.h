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
    // False when the numbers cannot describe a disk (a negative total, more
    // free than total): the terminal reported something else, and the values
    // are shown flagged rather than as facts.
    bool plausible = true;
    // The three values as the dialog's fields show them: "%d", or "UnFormat".
    QString TotalText() const;
    QString UsedText() const;
    QString FreeText() const;
};

struct TerminalStatusValues {
    int firmwareLevel = 0;
    QString versionText; // "%.2f" of the level in hundredths: 201 gives 2.01
    // False for a level no terminal has (0.01 to 99.99 are the versions a
    // terminal reports; a negative level is not one of them).
    bool firmwarePlausible = true;
    DiskSpace diskC;
    DiskSpace diskD;
};

// How a value outside what a terminal can report is flagged where it is shown.
QString ImplausibleNote();

// The values the dialog shows, worked out from the five numbers of the terminal.
TerminalStatusValues StatusValuesFrom(const DiskInfo& info);

// The Status command without its dialog: needs an earlier connection; shows
// 61276, 61221 or 61259 on failure and returns nothing then.
std::optional<TerminalStatusValues> OnTerminalStatus(LinkSession& session);

} // namespace quendrel
