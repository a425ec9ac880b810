#pragma once
// What the Properties command of the terminal tree shows, fetched from the
// terminal when the command runs: for a disk its capacity and free space (or
// that it is not formatted), for a folder or a file its size and the date and
// time of its last change. The window only displays the result.

#include <QString>

#include <cstdint>
#include <optional>

namespace quendrel {

class LinkSession;

enum PropType : int { kPropDisk = 0, kPropFolder = 1, kPropFile = 2 };

struct TerminalProperties {
    int propType = kPropDisk;
    QString fullPath; // the node's terminal path ("C:\DATA\A.TXT")
    QString name;     // the node's text ("A.TXT")
    // Disk: capacity. Folder: the total of its own records' sizes (subfolders
    // are not entered). File: its size. Kept wide so a total over 2 GiB stays
    // right.
    std::int64_t size = 0;
    // Disk: free bytes, negative when it is not formatted. Otherwise 0.
    std::int64_t free = 0;
    // The record's fields as DirRecord::Time() and Date() read them; 0 for a disk.
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    int level = 0; // the terminal's firmware level: it chooses the date layout

    // "C:\DATA\" for C:\DATA\A.TXT, "C:\" for C:\DATA.
    QString Location() const;
};

// The request of one Properties command.
struct PropertiesRequest {
    int propType = kPropFile;
    QString path;       // the node's terminal path
    QString name;       // the node's text as the terminal named it
    QString parentPath; // the terminal path of the node's parent (folder and file)
};

// Runs on the session: connects, opens the busy window, asks for the disk
// information and lists what the kind needs. Nothing when the connect failed
// (the user has seen "Connnet Fail...") or when the terminal could not tell:
// then 61259 "Cann't get any Information." has been shown. A folder or file
// that its parent's listing no longer holds (removed since the tree was
// listed) counts as such a case: no dialog shows values it cannot know.
std::optional<TerminalProperties> GatherTerminalProperties(LinkSession& session, const PropertiesRequest& request);

} // namespace quendrel
