// Which mounted volumes the PC tree shows as drives, and of which kind.

#include "ops/remote/PcDrives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel {
namespace {

// Tests how mounted volumes become the drives of the PC tree, from device facts to the finished
// list. ClassifyVolume is given hand-made VolumeFacts, and PcDrivesOf a whole mount table in mount
// order. ReadBlockDeviceFacts, the source of the device facts, runs against an imitation sysfs
// tree in a temporary folder, so no test depends on the machine's own disks.
BlockDeviceFacts Block(bool removable, bool optical = false, bool ram = false)
{
    // The leading true says that sysfs knows the device. Rows with {} instead stand for a source
    // that is no block device.
    return {true, removable, optical, ram};
}

TEST(PcDrives, EachVolumeGetsTheKindOfItsDevice)
{
    struct Case {
        const char* root;
        const char* type;
        const char* device;
        BlockDeviceFacts block;
        PcDriveKind kind;
    };
    // No single fact decides. An ext4 volume on a fixed disk is Fixed at "/" but not shown below
    // /dev, and the same file system on a RAM device is left out. A loop device counts as Optical
    // with udf but is hidden with squashfs.
    const Case cases[] = {
        {"/", "ext4", "/dev/sda2", Block(false), PcDriveKind::Fixed},
        {"/media/ann/STICK", "vfat", "/dev/sdb1", Block(true), PcDriveKind::Removable},
        {"/run/media/ann/CARD", "exfat", "/dev/mmcblk0p1", Block(true), PcDriveKind::Removable},
        {"/media/ann/DISC", "iso9660", "/dev/sr0", Block(true, true), PcDriveKind::Optical},
        // A disc image mounted from a file reads as the disc it holds.
        {"/mnt/image", "udf", "/dev/loop3", Block(false), PcDriveKind::Optical},
        // No device sysfs knows, but a disk's file system: the container's root, a dataset.
        {"/", "overlay", "overlay", {}, PcDriveKind::Fixed},
        {"/tank", "zfs", "tank/home", {}, PcDriveKind::Fixed},
        // A kind this program cannot tell.
        {"/mnt/odd", "fuse.mystery", "mystery", {}, PcDriveKind::Other},
        // Network shares and RAM disks are left out, as are the system's own.
        {"/srv/share", "nfs4", "server:/export", {}, PcDriveKind::NotShown},
        {"/mnt/smb", "cifs", "//server/share", {}, PcDriveKind::NotShown},
        {"/mnt/remote", "fuse.sshfs", "ann@host:", {}, PcDriveKind::NotShown},
        {"/tmp", "tmpfs", "tmpfs", {}, PcDriveKind::NotShown},
        {"/mnt/z", "ext4", "/dev/zram1", Block(false, false, true), PcDriveKind::NotShown},
        {"/proc", "proc", "proc", {}, PcDriveKind::NotShown},
        {"/sys/fs/cgroup/cpu", "cgroup", "cgroup", {}, PcDriveKind::NotShown},
        {"/snap/core/1", "squashfs", "/dev/loop0", Block(false), PcDriveKind::NotShown},
        {"/run/user/1000/doc", "fuse.portal", "portal", {}, PcDriveKind::NotShown},
        {"/dev/hugepages", "ext4", "/dev/sda3", Block(false), PcDriveKind::NotShown},
    };
    for (const Case& c : cases) {
        // The two flags say that the mount point is a folder and that the volume answers. They
        // stay true for the whole table; the next test turns each of them off.
        VolumeFacts v{QString::fromLatin1(c.root), c.type, c.device, true, true, c.block};
        EXPECT_EQ(ClassifyVolume(v), c.kind) << c.root << " " << c.type;
    }
}

TEST(PcDrives, AVolumeThatDoesNotAnswerIsOfNoKnownKindAndAMountedFileIsNoDrive)
{
    // The same stick is Removable in the table above. Not answering outweighs what its device
    // says, but it does not hide the volume.
    VolumeFacts silent{QStringLiteral("/media/ann/STICK"), "vfat", "/dev/sdb1", true, false, Block(true)};
    EXPECT_EQ(ClassifyVolume(silent), PcDriveKind::Other);
    // A single file can be a mount point too, as containers do with /etc/hosts.
    VolumeFacts file{QStringLiteral("/etc/hosts"), "ext4", "/dev/vda", false, true, Block(false)};
    EXPECT_EQ(ClassifyVolume(file), PcDriveKind::NotShown);
}

TEST(PcDrives, EachFolderIsShownOnceWithTheVolumeMountedLastAndInPathOrder)
{
    // /media/b stands before /media/a, so the expected path order cannot come from the table
    // itself.
    const std::vector<VolumeFacts> table = {
        {QStringLiteral("/"), "ext4", "/dev/sda2", true, true, Block(false)},
        {QStringLiteral("/media/b"), "vfat", "/dev/sdb1", true, true, Block(true)},
        {QStringLiteral("/media/a"), "tmpfs", "tmpfs", true, true, {}},
        // Mounted over the tmpfs: the stick is what the folder shows now.
        {QStringLiteral("/media/a"), "vfat", "/dev/sdc1", true, true, Block(true)},
        {QStringLiteral("/proc"), "proc", "proc", true, true, {}},
    };
    const std::vector<PcDrive> drives = PcDrivesOf(table);
    // Five mounts leave three drives: the tmpfs lies covered by the stick mounted later on the
    // same folder, and /proc is a system mount.
    ASSERT_EQ(drives.size(), 3U);
    EXPECT_EQ(drives[0].rootPath, QStringLiteral("/"));
    EXPECT_EQ(drives[0].kind, PcDriveKind::Fixed);
    EXPECT_EQ(drives[1].rootPath, QStringLiteral("/media/a"));
    EXPECT_EQ(drives[1].kind, PcDriveKind::Removable);
    EXPECT_EQ(drives[2].rootPath, QStringLiteral("/media/b"));
}

// A sysfs tree as the kernel lays it out: the class entries are links into
// the device tree, where a partition sits inside its disk.
class FakeSysfs : public ::testing::Test {
protected:
    // Builds the disk's node in the device tree and then its class link. The SCSI type file is
    // written only when a type is given.
    void Disk(const QString& disk, const QByteArray& removable, const QByteArray& scsiType = {})
    {
        const QString node = Devices() + disk;
        QDir().mkpath(node + QStringLiteral("/device"));
        // Ends in a newline, as sysfs attributes do, so the reader has to cope with it.
        Write(node + QStringLiteral("/removable"), removable + "\n");
        if (!scsiType.isEmpty())
            Write(node + QStringLiteral("/device/type"), scsiType + "\n");
        Link(disk, node);
    }
    // The partition gets no removable file of its own. Its flags can be found only by following
    // the class link and going up to the enclosing disk.
    void Partition(const QString& disk, const QString& part)
    {
        const QString node = Devices() + disk + QLatin1Char('/') + part;
        QDir().mkpath(node);
        Write(node + QStringLiteral("/partition"), "1\n");
        Link(part, node);
    }
    // The temporary folder takes the place of /sys.
    BlockDeviceFacts Facts(const char* device) const { return ReadBlockDeviceFacts(device, dir_.path()); }

private:
    QString Devices() const { return dir_.path() + QStringLiteral("/devices/pci0/host0/block/"); }
    void Link(const QString& name, const QString& target)
    {
        // QFile::link does not create folders, and mkpath succeeds when the folder is already
        // there, so this can run for each link.
        QDir().mkpath(dir_.path() + QStringLiteral("/class/block"));
        ASSERT_TRUE(QFile::link(target, dir_.path() + QStringLiteral("/class/block/") + name));
    }
    static void Write(const QString& path, const QByteArray& content)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is flushed and closed when f goes out of scope, before the facts are read.
        f.write(content);
    }
    QTemporaryDir dir_;
};

TEST_F(FakeSysfs, APartitionTakesItsDisksFlags)
{
    // The disks sdb and sda differ in their removable flag, so a partition that took a fixed
    // default or the wrong parent would fail one of the checks below.
    Disk(QStringLiteral("sdb"), "1");
    Partition(QStringLiteral("sdb"), QStringLiteral("sdb1"));
    Disk(QStringLiteral("sda"), "0");
    Partition(QStringLiteral("sda"), QStringLiteral("sda2"));
    Disk(QStringLiteral("sr0"), "1", "5");
    // Has the same removable value as sda and no device type, so its name is what sets it apart as
    // a RAM disk.
    Disk(QStringLiteral("zram0"), "0");

    const BlockDeviceFacts stick = Facts("/dev/sdb1");
    EXPECT_TRUE(stick.found);
    EXPECT_TRUE(stick.removable);
    EXPECT_FALSE(stick.optical);
    const BlockDeviceFacts disk = Facts("/dev/sda2");
    EXPECT_TRUE(disk.found);
    EXPECT_FALSE(disk.removable);
    EXPECT_TRUE(Facts("/dev/sr0").optical);
    EXPECT_TRUE(Facts("/dev/zram0").ram);
    // Not block devices.
    EXPECT_FALSE(Facts("/dev/sdz9").found);
    // Network sources and names without a /dev path are looked up without an error and simply come
    // back as not found.
    EXPECT_FALSE(Facts("server:/export").found);
    EXPECT_FALSE(Facts("tmpfs").found);
}

} // namespace
} // namespace quendrel
