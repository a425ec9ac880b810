#include "ops/remote/PcDrives.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <map>

namespace quendrel {

namespace {

bool OneOf(const QByteArray& type, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return type == n; });
}

// File systems that are the kernel's or the system's own view of itself.
bool IsSystemFileSystem(const QByteArray& type)
{
    return OneOf(type,
                 {"proc",        "sysfs",    "devtmpfs",   "devpts", "cgroup",    "cgroup2", "securityfs", "debugfs",
                  "tracefs",     "configfs", "fusectl",    "mqueue", "hugetlbfs", "pstore",  "bpf",        "autofs",
                  "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",   "selinuxfs", "rootfs"}) ||
           // Package images (snaps) and the desktop's virtual folders.
           type == "squashfs" || type == "fuse.gvfsd-fuse" || type == "fuse.portal";
}

// Shares reached over a network (or from a virtual machine's host), which a
// drive list of local drives leaves out.
bool IsNetworkFileSystem(const QByteArray& type)
{
    return OneOf(type,
                 {"nfs",    "nfs4",       "cifs",        "smb3",      "smbfs",          "ncpfs",       "afs",
                  "ceph",   "glusterfs",  "9p",          "virtiofs",  "davfs",          "lustre",      "gpfs",
                  "beegfs", "fuse.sshfs", "fuse.rclone", "fuse.s3fs", "fuse.glusterfs", "fuse.davfs2", "fuse.cephfs"});
}

bool IsRamFileSystem(const QByteArray& type)
{
    return type == "tmpfs" || type == "ramfs";
}

bool IsOpticalFileSystem(const QByteArray& type)
{
    return type == "iso9660" || type == "udf";
}

// File systems of local disks, for a volume whose device sysfs does not show
// (the overlay root of a container, a ZFS dataset, "/dev/root").
bool IsDiskFileSystem(const QByteArray& type)
{
    return OneOf(type, {"ext2", "ext3",  "ext4",  "xfs",  "btrfs", "zfs",     "f2fs",    "jfs",  "reiserfs", "overlay",
                        "vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "hfsplus", "apfs", "bcachefs", "nilfs2"});
}

// Mount points of the system's own: the kernel's interfaces and the runtime
// folder (whose media folder, where removable media appear, is the user's).
bool IsSystemMountPoint(const QString& path)
{
    for (const char* top : {"/proc", "/sys", "/dev", "/run"}) {
        const QString t = QString::fromLatin1(top);
        if (path == t || path.startsWith(t + QLatin1Char('/'))) {
            return !(t == QLatin1String("/run") &&
                     (path == QLatin1String("/run/media") || path.startsWith(QLatin1String("/run/media/"))));
        }
    }
    return false;
}

QByteArray ReadSmallFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.read(64).trimmed();
}

} // namespace

PcDriveKind ClassifyVolume(const VolumeFacts& facts)
{
    const QByteArray& type = facts.fileSystemType;
    if (!facts.rootIsFolder || IsSystemMountPoint(facts.rootPath) || IsSystemFileSystem(type) ||
        IsNetworkFileSystem(type) || IsRamFileSystem(type) || facts.block.ram)
        return PcDriveKind::NotShown;
    if (!facts.ready)
        return PcDriveKind::Other;
    if (facts.block.optical || IsOpticalFileSystem(type))
        return PcDriveKind::Optical;
    if (facts.block.found)
        return facts.block.removable ? PcDriveKind::Removable : PcDriveKind::Fixed;
    return IsDiskFileSystem(type) ? PcDriveKind::Fixed : PcDriveKind::Other;
}

BlockDeviceFacts ReadBlockDeviceFacts(const QByteArray& device, const QString& sysRoot)
{
    BlockDeviceFacts facts;
    if (!device.startsWith("/dev/"))
        return facts;
    // /dev/mapper/... and /dev/disk/by-.../... are links to the kernel's name.
    QString path = QString::fromLocal8Bit(device);
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (!resolved.isEmpty())
        path = resolved;
    const QString name = QFileInfo(path).fileName();
    const QString classEntry = sysRoot + QStringLiteral("/class/block/") + name;
    const QString node = QFileInfo(classEntry).canonicalFilePath();
    if (name.isEmpty() || node.isEmpty())
        return facts;
    facts.found = true;
    // A partition's flags are those of the disk that holds it (its parent in sysfs).
    const QString disk = QFileInfo::exists(node + QStringLiteral("/partition")) ? QFileInfo(node).path() : node;
    const QString diskName = QFileInfo(disk).fileName();
    facts.removable = ReadSmallFile(disk + QStringLiteral("/removable")) == "1";
    facts.optical =
        diskName.startsWith(QLatin1String("sr")) || ReadSmallFile(disk + QStringLiteral("/device/type")) == "5";
    facts.ram = diskName.startsWith(QLatin1String("ram")) || diskName.startsWith(QLatin1String("zram"));
    return facts;
}

std::vector<PcDrive> PcDrivesOf(const std::vector<VolumeFacts>& volumes)
{
    // The mount table lists volumes in mounting order: a later one over the same
    // folder hides the earlier.
    std::map<QString, PcDriveKind> byPath;
    for (const VolumeFacts& v : volumes)
        byPath[v.rootPath] = ClassifyVolume(v);
    std::vector<PcDrive> drives;
    for (const auto& [path, kind] : byPath) {
        if (kind != PcDriveKind::NotShown)
            drives.push_back({path, kind});
    }
    return drives;
}

std::vector<PcDrive> PcDrives()
{
    std::vector<VolumeFacts> volumes;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        VolumeFacts v;
        v.rootPath = s.rootPath();
        v.fileSystemType = s.fileSystemType();
        v.device = s.device();
        v.rootIsFolder = QFileInfo(v.rootPath).isDir();
        v.ready = s.isValid() && s.isReady();
        v.block = ReadBlockDeviceFacts(v.device);
        volumes.push_back(v);
    }
    return PcDrivesOf(volumes);
}

} // namespace quendrel
