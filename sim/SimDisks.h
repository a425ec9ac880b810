#pragma once
// The terminal's two disks, C: and D:, kept as real folders DIR/C and DIR/D.
// Terminal paths ("d:\program\a.tzp") are checked against the 8.3 rule and
// resolved case-insensitively, so no path the PC sends can reach outside the
// disk folders. Names are stored in upper case, as the terminal shows them.

#include "link/LinkTypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quendrel::sim {

enum Disk { kDiskC = 0, kDiskD = 1 };

// A checked terminal path: its disk and the upper-case names below the root.
struct TerminalPath {
    int disk = kDiskC;
    QStringList parts;
    bool IsRoot() const { return parts.isEmpty(); }
    QString Text() const; // "C:\DATA\A.TXT"
};

// "C:\", "c:", "D:\Program", "d:\program\a.tzp" (a trailing backslash is
// allowed); nothing for anything else, for a name that breaks the 8.3 rule,
// and for "." and "..".
std::optional<TerminalPath> ParseTerminalPath(const QString& text);
// At most 8 characters, optionally a dot and at most 3 more, of the characters
// a FAT-style file system takes; folders have no extension.
bool IsValid83(const QString& name);

class SimDisks {
public:
    void SetRoot(const QString& root) { root_ = root; }
    QString Root() const { return root_; }

    // Creates DIR/C and DIR/D, and the standard folders of a formatted disk.
    bool Prepare(bool cFormatted, bool dFormatted, QString* error);
    // Empties a disk and creates its standard folders.
    bool Format(int disk);

    QString DiskDir(int disk) const;
    // The real path of a terminal path: existing entries matched without
    // regard to case, missing ones in upper case.
    QString HostPathOf(const TerminalPath& path) const;
    bool IsFile(const TerminalPath& path) const;
    bool IsFolder(const TerminalPath& path) const;
    qint64 FileSize(const TerminalPath& path) const;
    qint64 UsedBytes(int disk) const;

    // The folder's entries, folders first, each group by name; dates in the
    // layout newLayout says.
    std::vector<DirRecord> List(const TerminalPath& folder, bool newLayout) const;

    // Writes the file (replacing one of that name) with the given modification
    // time; false when its folder does not exist or the write failed.
    bool Store(const TerminalPath& path, const QByteArray& content, const QDateTime& stamp, QString* hostPath);
    std::optional<QByteArray> Read(const TerminalPath& path) const;
    QDateTime Modified(const TerminalPath& path) const;
    bool Remove(const TerminalPath& path);

    // Where a received kernel image is kept (it goes to flash, not to a disk).
    QString KernelDir() const;

private:
    QString root_;
};

// The standard folders of each disk, as the PC addresses them.
QStringList StandardFolders(int disk);

} // namespace quendrel::sim
