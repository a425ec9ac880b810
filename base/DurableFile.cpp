#include "base/DurableFile.h"

#include "base/Platform.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendrel {

namespace {

// A writer that keeps losing the race for a target gives up after this many tries.
constexpr int kMaxAttempts = 50;
constexpr qint64 kCopyChunk = 256 * 1024;

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString SystemText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// The permissions a new file gets from this process's umask, read without
// changing it (umask() itself would, for a moment, for every thread).
mode_t NewFileMode()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:"))
                return 0666 & ~static_cast<mode_t>(line.mid(6).trimmed().toUInt(nullptr, 8));
        }
    }
    return 0644;
}

bool SyncPath(const QString& path, int flags, QString* error)
{
    const int fd = ::open(Native(path).constData(), flags | O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, QStringLiteral("%1: %2").arg(path, SystemText(errno)));
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok)
        SetError(error, QStringLiteral("%1: %2").arg(path, SystemText(err)));
    return ok;
}

bool SyncFolder(const QString& folder, QString* error)
{
    return SyncPath(folder, O_DIRECTORY, error);
}

struct FdCloser {
    int fd = -1;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The target as it is now, locked for an append: its descriptor (or -1 when
// there is no target) and its status. false with error when it cannot be
// read; `moved` when another writer put a new file in its place meanwhile.
bool LockCurrentTarget(const QString& target, FdCloser& lock, struct stat& st, bool& moved, QString* error)
{
    moved = false;
    lock.fd = ::open(Native(target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lock.fd < 0) {
        if (errno == ENOENT)
            return true;
        SetError(error, QStringLiteral("%1: %2").arg(target, SystemText(errno)));
        return false;
    }
    if (::flock(lock.fd, LOCK_EX) != 0 || ::fstat(lock.fd, &st) != 0) {
        SetError(error, QStringLiteral("%1: %2").arg(target, SystemText(errno)));
        return false;
    }
    struct stat now {};
    moved = ::lstat(Native(target).constData(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino;
    return true;
}

bool CopyContent(int fromFd, QFileDevice& out, const QString& target, QString* error)
{
    QFile in;
    if (!in.open(fromFd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        SetError(error, QStringLiteral("%1: %2").arg(target, in.errorString()));
        return false;
    }
    for (;;) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (in.error() != QFileDevice::NoError) {
            SetError(error, QStringLiteral("%1: %2").arg(target, in.errorString()));
            return false;
        }
        if (chunk.isEmpty())
            return true;
        if (out.write(chunk) != chunk.size()) {
            SetError(error, platform::WriteFailureText(target, out.errorString(), chunk.size()));
            return false;
        }
    }
}

// The hidden file the new content is built in, beside the target so that
// putting it in place is one step on one file system. Removed unless placed.
struct NewContentFile {
    QByteArray path;
    int fd = -1;
    bool placed = false;
    ~NewContentFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!placed && !path.isEmpty())
            ::unlink(path.constData());
    }
    bool Create(const QString& target, mode_t mode, QString* error)
    {
        const QFileInfo info(target);
        path = Native(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            path.clear();
            SetError(error, platform::WriteFailureText(target, SystemText(err), 0));
            return false;
        }
        ::fchmod(fd, mode);
        return true;
    }
};

enum class Attempt { Done, Failed, Raced };

Attempt TryWrite(const QString& target, DurableWriteKind kind,
                 const std::function<bool(QFileDevice&, QString*)>& writeNew, QString* error)
{
    if (const auto cause = UnwritableTargetCause(target)) {
        SetError(error, *cause);
        return Attempt::Failed;
    }
    FdCloser lock;
    struct stat old {};
    bool exists = false;
    if (kind == DurableWriteKind::Append) {
        bool moved = false;
        if (!LockCurrentTarget(target, lock, old, moved, error))
            return Attempt::Failed;
        if (moved)
            return Attempt::Raced;
        exists = lock.fd >= 0;
    } else {
        exists = ::lstat(Native(target).constData(), &old) == 0;
    }
    NewContentFile fresh;
    if (!fresh.Create(target, exists ? (old.st_mode & 07777) : NewFileMode(), error))
        return Attempt::Failed;
    QFile out;
    if (!out.open(fresh.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        SetError(error, platform::WriteFailureText(target, out.errorString(), 0));
        return Attempt::Failed;
    }
    if (exists && kind == DurableWriteKind::Append && !CopyContent(lock.fd, out, target, error))
        return Attempt::Failed;
    if (!writeNew(out, error))
        return Attempt::Failed;
    if (!out.flush()) {
        SetError(error, platform::WriteFailureText(target, out.errorString(), out.size()));
        return Attempt::Failed;
    }
    if (::fsync(fresh.fd) != 0) {
        SetError(error, platform::WriteFailureText(target, SystemText(errno), out.size()));
        return Attempt::Failed;
    }
    out.close();
    // An append that found no file must not replace one another writer made
    // since: link() refuses an existing name, rename() would replace it.
    if (kind == DurableWriteKind::Append && !exists) {
        if (::link(fresh.path.constData(), Native(target).constData()) != 0) {
            if (errno == EEXIST)
                return Attempt::Raced;
            SetError(error, QStringLiteral("%1: %2").arg(target, SystemText(errno)));
            return Attempt::Failed;
        }
        // The hidden name goes before the folder is synced, so no second name survives a crash.
        ::unlink(fresh.path.constData());
        fresh.placed = true;
    } else if (::rename(fresh.path.constData(), Native(target).constData()) != 0) {
        SetError(error, QStringLiteral("%1: %2").arg(target, SystemText(errno)));
        return Attempt::Failed;
    } else {
        fresh.placed = true;
    }
    // The new name is what must survive; the folder holds it.
    return SyncFolder(QFileInfo(target).path(), error) ? Attempt::Done : Attempt::Failed;
}

} // namespace

std::optional<QString> UnwritableTargetCause(const QString& target)
{
    struct stat st {};
    if (::lstat(Native(target).constData(), &st) != 0)
        return std::nullopt;
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("%1 is a symbolic link: a received file is not written through it").arg(target);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is not a regular file: a received file is not written there").arg(target);
    return std::nullopt;
}

bool WriteFileDurably(const QString& target, DurableWriteKind kind,
                      const std::function<bool(QFileDevice& out, QString* error)>& writeNew, QString* error)
{
    for (int i = 0; i < kMaxAttempts; ++i) {
        const Attempt a = TryWrite(target, kind, writeNew, error);
        if (a != Attempt::Raced)
            return a == Attempt::Done;
    }
    SetError(error, QStringLiteral("%1: other programs kept changing the file while it was written").arg(target));
    return false;
}

bool SyncFileAndFolder(const QString& path, QString* error)
{
    return SyncPath(path, 0, error) && SyncFolder(QFileInfo(path).absolutePath(), error);
}

} // namespace quendrel
