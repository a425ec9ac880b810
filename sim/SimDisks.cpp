/*
 * Maps the terminal's C: and D: onto host folders and does the file work on them. Text from
 * outside goes through ParseTerminalPath, which yields a checked TerminalPath; the SimDisks
 * methods take that and turn it into a real path with HostPathOf. Nothing about the contents is
 * cached: sizes, listings and existence are read from the host on each call, so files changed by
 * hand are seen at once. SetRoot has to come first, since each host path starts from that root,
 * and Prepare then creates the folders the other methods expect.
 */
#include "sim/SimDisks.h"

#include "sim/SimFileTime.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace quendrel::sim {

namespace {

bool ValidChar(QChar c)
{
    // isLetterOrNumber also accepts letters outside ASCII, such as "é", so these have to be turned
    // away first.
    if (c.unicode() > 0x7F)
        return false;
    if (c.isLetterOrNumber())
        return true;
    return QStringLiteral("!#$%&'()-@^_`{}~").contains(c);
}

// Copies at most width bytes and adds neither padding nor a terminator. Bytes past a short text
// keep their old value, so the record must be initialised beforehand.
void CopyField(std::uint8_t* to, int width, const QString& text)
{
    const QByteArray b = text.toLatin1();
    std::memcpy(to, b.constData(), static_cast<std::size_t>(std::min<qsizetype>(width, b.size())));
}

} // namespace

QStringList StandardFolders(int disk)
{
    return disk == kDiskC ? QStringList{QStringLiteral("DATA"), QStringLiteral("PROGRAM")}
                          : QStringList{QStringLiteral("FONTS"), QStringLiteral("LOOKUP"), QStringLiteral("PROGRAM")};
}

QString TerminalPath::Text() const
{
    QString t = disk == kDiskC ? QStringLiteral("C:\\") : QStringLiteral("D:\\");
    return t + parts.join(QLatin1Char('\\'));
}

bool IsValid83(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    const QString base = dot < 0 ? name : name.left(dot);
    const QString ext = dot < 0 ? QString() : name.mid(dot + 1);
    // The split is at the first dot, so "A.B.C" leaves "B.C" as the extension and fails. A leading
    // dot leaves the base empty, which rejects "." and ".." too.
    if (base.isEmpty() || base.size() > 8 || ext.size() > 3 || ext.contains(QLatin1Char('.')))
        return false;
    // A name that ends in its dot, such as "A.", is refused; "A" is the accepted form.
    if (dot >= 0 && ext.isEmpty())
        return false;
    return std::all_of(base.begin(), base.end(), ValidChar) && std::all_of(ext.begin(), ext.end(), ValidChar);
}

std::optional<TerminalPath> ParseTerminalPath(const QString& text)
{
    if (text.size() < 2 || text[1] != QLatin1Char(':'))
        return std::nullopt;
    TerminalPath p;
    const QChar drive = text[0].toUpper();
    if (drive == QLatin1Char('C'))
        p.disk = kDiskC;
    else if (drive == QLatin1Char('D'))
        p.disk = kDiskD;
    else
        return std::nullopt;
    QString rest = text.mid(2);
    if (rest.isEmpty())
        return p;
    // A drive-relative form such as "D:PROGRAM" is refused, as there is no current folder to
    // resolve it against.
    if (rest[0] != QLatin1Char('\\'))
        return std::nullopt;
    rest = rest.mid(1);
    if (rest.endsWith(QLatin1Char('\\')))
        rest.chop(1);
    if (rest.isEmpty())
        return p;
    // The split keeps empty parts, so a doubled backslash inside a path gives an empty name and
    // the path is refused. For "d:\program\a.tzp" the parts become PROGRAM and A.TZP.
    for (const QString& part : rest.split(QLatin1Char('\\'))) {
        // "." and ".." fail the 8.3 check, which is what keeps a path inside its disk.
        if (!IsValid83(part))
            return std::nullopt;
        p.parts << part.toUpper();
    }
    return p;
}

QString SimDisks::DiskDir(int disk) const
{
    return root_ + (disk == kDiskC ? QStringLiteral("/C") : QStringLiteral("/D"));
}

QString SimDisks::KernelDir() const
{
    return root_ + QStringLiteral("/kernel");
}

// Existing contents stay as they are, so this can run on disks that are already filled. The error
// pointer may be null.
bool SimDisks::Prepare(bool cFormatted, bool dFormatted, QString* error)
{
    for (int disk : {kDiskC, kDiskD}) {
        QDir dir(DiskDir(disk));
        if (!dir.mkpath(QStringLiteral("."))) {
            if (error)
                *error = QStringLiteral("cannot create the disk folder %1").arg(dir.path());
            return false;
        }
        // An unformatted disk still gets its host folder, but none of the standard folders.
        if (!(disk == kDiskC ? cFormatted : dFormatted))
            continue;
        for (const QString& folder : StandardFolders(disk)) {
            TerminalPath p{disk, {folder}};
            if (!IsFolder(p) && !QDir().mkpath(HostPathOf(p))) {
                if (error)
                    *error = QStringLiteral("cannot create the folder %1").arg(HostPathOf(p));
                return false;
            }
        }
    }
    return true;
}

bool SimDisks::Format(int disk)
{
    QDir dir(DiskDir(disk));
    // removeRecursively also deletes the disk folder itself, so it has to be made again. It
    // carries on past entries it can't delete, so after a false result the disk may be partly
    // emptied.
    if (!dir.removeRecursively() || !QDir().mkpath(dir.path()))
        return false;
    for (const QString& folder : StandardFolders(disk))
        QDir().mkpath(dir.path() + QLatin1Char('/') + folder);
    return true;
}

// Resolves one name at a time, because each folder on the way may be spelled in its own case. With
// "Program" on the host, D:\PROGRAM\A.TZP becomes DIR/D/Program/A.TZP if the file is missing. It
// only builds a path and creates nothing.
QString SimDisks::HostPathOf(const TerminalPath& path) const
{
    QString host = DiskDir(path.disk);
    for (const QString& part : path.parts) {
        // The terminal ignores case: an entry put into the folder by hand in
        // lower case is still the same file.
        const QStringList entries = QDir(host).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        auto match = std::find_if(entries.begin(), entries.end(),
                                  [&](const QString& e) { return e.compare(part, Qt::CaseInsensitive) == 0; });
        host += QLatin1Char('/') + (match != entries.end() ? *match : part);
    }
    return host;
}

bool SimDisks::IsFile(const TerminalPath& path) const
{
    return !path.IsRoot() && QFileInfo(HostPathOf(path)).isFile();
}

// The root counts as a folder once its host folder exists, which is what lets Store write directly
// below it.
bool SimDisks::IsFolder(const TerminalPath& path) const
{
    return QFileInfo(HostPathOf(path)).isDir();
}

qint64 SimDisks::FileSize(const TerminalPath& path) const
{
    // Zero means either a missing file or an empty one; use IsFile to tell them apart.
    return IsFile(path) ? QFileInfo(HostPathOf(path)).size() : 0;
}

// Adds up plain file lengths over all subfolders, without rounding to clusters or charging for
// folders. Files that List leaves out because of their names still count.
qint64 SimDisks::UsedBytes(int disk) const
{
    qint64 used = 0;
    QDirIterator it(DiskDir(disk), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        used += it.fileInfo().size();
    }
    return used;
}

std::vector<DirRecord> SimDisks::List(const TerminalPath& folder, bool newLayout) const
{
    std::vector<DirRecord> records;
    QDir dir(HostPathOf(folder));
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                           QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName().toUpper();
        // Entries a terminal could not hold (put there by hand) are not shown.
        if (!IsValid83(name) || (!fi.isDir() && !fi.isFile()))
            continue;
        DirRecord r{};
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        // The dot itself is not stored: "A.TZP" is split into "A" and "TZP" in two fixed-width
        // fields.
        CopyField(r.name, 8, dot < 0 ? name : name.left(dot));
        CopyField(r.extension, 3, dot < 0 ? QString() : name.mid(dot + 1));
        r.attributes = fi.isDir() ? DirRecord::kFolder : DirRecord::kFile;
        const PackedStamp stamp = PackStamp(fi.lastModified(), newLayout);
        std::memcpy(r.time, stamp.time, 2);
        std::memcpy(r.date, stamp.date, 2);
        StoreLe32(r.size, fi.isDir() ? 0u : static_cast<std::uint32_t>(fi.size()));
        records.push_back(r);
    }
    return records;
}

// Does not ask whether an existing file may be replaced; the caller has to settle that first. The
// host path is handed back only on success, and its pointer may be null.
bool SimDisks::Store(const TerminalPath& path, const QByteArray& content, const QDateTime& stamp, QString* hostPath)
{
    if (path.IsRoot())
        return false;
    TerminalPath folder = path;
    folder.parts.removeLast();
    if (!IsFolder(folder))
        return false;
    const QString host = HostPathOf(path);
    if (QFileInfo(host).isDir())
        return false;
    // Written aside and renamed, so a failed write never leaves half a file.
    QSaveFile file(host);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return false;
    // The time is set after the commit, because the commit puts a newly written file in place.
    // ReadWrite opens it without truncating, and a failure here does not fail the store. An
    // invalid stamp leaves the time of writing.
    if (stamp.isValid()) {
        QFile stamped(host);
        if (stamped.open(QIODevice::ReadWrite))
            stamped.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    if (hostPath)
        *hostPath = host;
    return true;
}

std::optional<QByteArray> SimDisks::Read(const TerminalPath& path) const
{
    // An empty file gives an empty array, so only a missing or unreadable one gives nullopt.
    if (!IsFile(path))
        return std::nullopt;
    QFile file(HostPathOf(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QDateTime SimDisks::Modified(const TerminalPath& path) const
{
    return QFileInfo(HostPathOf(path)).lastModified();
}

bool SimDisks::Remove(const TerminalPath& path)
{
    // Folders are refused, since IsFile is false for them.
    return IsFile(path) && QFile::remove(HostPathOf(path));
}

} // namespace quendrel::sim
