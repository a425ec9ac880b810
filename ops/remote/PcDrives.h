#pragma once
// The PC's drives as the PC tree shows them. Where the PC names its drives by
// letter, each letter is a drive; here the drives are the file-system root and
// every mounted volume, named by the folder it is mounted on. Each has one of
// the kinds the tree draws: removable, fixed, optical, or one that could not
// be told. Network shares, RAM disks and the system's own file systems
// (proc, sysfs, cgroups, ...) are not drives of the user's and are left out.
//
// The kind comes from the mount table (the file-system type and the device)
// and from the block device behind it in sysfs (its "removable" flag and its
// SCSI type, 5 for a CD or DVD drive). docs/PLATFORM.md lists the mapping.
// Nothing here reads a drive's content, so a drive without a medium is never
// touched.

#include <QByteArray>
#include <QString>

#include <vector>

namespace quendrel {

enum class PcDriveKind {
    Removable, // a medium that can be taken out: a USB stick, a memory card, a floppy
    Fixed,     // a local disk
    Optical,   // a CD, DVD or Blu-ray drive (or a disc image mounted as one)
    Other,     // a local volume whose kind could not be told, or one that does not answer
    NotShown,  // a network share, a RAM disk, or one of the system's own file systems
};

// What sysfs tells of the block device behind a volume.
struct BlockDeviceFacts {
    bool found = false;     // the device is a block device sysfs knows
    bool removable = false; // its disk's "removable" flag is 1
    bool optical = false;   // an optical drive (sr*, or SCSI type 5)
    bool ram = false;       // a RAM disk (ram*, zram*)
};

// What the mount table and sysfs tell of one mounted volume.
struct VolumeFacts {
    QString rootPath;          // the folder it is mounted on
    QByteArray fileSystemType; // "ext4", "vfat", "nfs4", "tmpfs", ...
    QByteArray device;         // "/dev/sdb1", "tmpfs", "server:/export", ...
    bool rootIsFolder = true;  // false for a single file mounted over a file
    bool ready = true;         // the volume answers a query of its size
    BlockDeviceFacts block;
};

PcDriveKind ClassifyVolume(const VolumeFacts& facts);

// The block device named by a mount table's device ("/dev/sdb1",
// "/dev/mapper/vg-home") as sysfs under sysRoot describes it; a device that is
// not a block device is not found.
BlockDeviceFacts ReadBlockDeviceFacts(const QByteArray& device, const QString& sysRoot = QStringLiteral("/sys"));

struct PcDrive {
    QString rootPath; // also the node's text
    PcDriveKind kind;
};

// The drives shown, each mounted folder once (the volume mounted last over a
// folder is the one seen there), sorted by path.
std::vector<PcDrive> PcDrives();
// The same from given facts, for a mount table read elsewhere.
std::vector<PcDrive> PcDrivesOf(const std::vector<VolumeFacts>& volumes);

} // namespace quendrel
