#pragma once
// The Tool menu's disk commands: format C:, format D:, and the defragmentation
// of D:, which the terminal cannot do itself: every file of D:'s three folders
// is copied to the PC, D: is formatted, and the files are sent back.

#include <QString>

#include <functional>

namespace quendrel {

class LinkSession;

// How the last defragmentation ended, for callers that report more than the
// window does (the window says nothing about an unformatted D: or the format).
enum class DefragEnd { Done, Refused, NotFormatted, BackupFailed, Cancelled, FormatFailed, RestoreIncomplete };

class DiskMaintenance {
public:
    explicit DiskMaintenance(LinkSession& session) : session_(session) {}

    // Each returns 1 when it did what was asked, 0 when it stopped or failed
    // (the user has seen why where there is something to say).
    int OnFormatDiskC();
    int OnFormatDiskD();
    int OnDefragDiskD();

    // After a format: the terminal tree refills its node of that disk ("C:\" or
    // "D:\") from a fresh listing and expands it. Set by the window.
    std::function<void(const QString& disk)> refillTerminalDisk;

    DefragEnd lastDefragEnd = DefragEnd::Done;

private:
    int FormatDisk(const QString& disk);

    LinkSession& session_;
};

} // namespace quendrel
