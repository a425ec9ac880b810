#include "link/PortLock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quendrel {

namespace {

// A process is alive when a signal could reach it; EPERM means it runs under
// another user, which is alive all the same.
bool ProcessAlive(pid_t pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

QString ProcessName(pid_t pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.read(64)).trimmed();
}

QString HolderText(pid_t pid)
{
    const QString name = ProcessName(pid);
    return QStringLiteral("%1, process %2").arg(name.isEmpty() ? QStringLiteral("a program") : name).arg(pid);
}

} // namespace

PortLock::~PortLock()
{
    Release();
}

PortLock::PortLock(PortLock&& other) noexcept : file_(std::exchange(other.file_, QString())) {}

PortLock& PortLock::operator=(PortLock&& other) noexcept
{
    if (this != &other) {
        Release();
        file_ = std::exchange(other.file_, QString());
    }
    return *this;
}

QString PortLock::LockFilePath(const QString& devicePath)
{
    const QString folder = QStringLiteral("/var/lock");
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable())
        return {};
    QString name = devicePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name = name.mid(5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return folder + QStringLiteral("/LCK..") + name;
}

QString PortLock::InUseText(const QString& devicePath, const QString& holder)
{
    QString text = QStringLiteral("The port %1 is in use by another program").arg(devicePath);
    if (!holder.isEmpty())
        text += QStringLiteral(" (%1)").arg(holder);
    return text + QStringLiteral(": only one program at a time can talk to the terminal.");
}

QByteArray PortLock::LockFileContent(pid_t pid)
{
    return QByteArray::number(static_cast<qint64>(pid)).rightJustified(10, ' ') + '\n';
}

pid_t PortLock::LockOwner(const QString& lockFile)
{
    QFile file(lockFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The first line holds the id in ASCII; older UUCP tools wrote it as a
    // binary 4-byte integer.
    const QByteArray content = file.read(128);
    bool ok = false;
    const qint64 pid = content.split('\n').value(0).trimmed().toLongLong(&ok);
    if (ok && pid > 0 && pid < (qint64{1} << 31))
        return static_cast<pid_t>(pid);
    if (content.size() == 4) {
        std::int32_t binary = 0;
        std::memcpy(&binary, content.constData(), 4);
        if (binary > 0)
            return binary;
    }
    return 0;
}

bool PortLock::TakeLockFile(const QString& path, QString* holder)
{
    // The lock appears whole or not at all: it is written under a private name
    // and linked to its own name, which fails when the name exists.
    const QString folder = QFileInfo(path).absolutePath();
    QByteArray scratch = QFile::encodeName(folder + QStringLiteral("/.quendrel-lock-XXXXXX"));
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0)
        return true; // nothing can be written there: the flock alone holds
    const QByteArray content = LockFileContent(::getpid());
    const bool written = ::write(fd, content.constData(), static_cast<size_t>(content.size())) == content.size();
    ::fchmod(fd, 0644);
    ::close(fd);
    const QByteArray target = QFile::encodeName(path);
    bool taken = false;
    for (int attempt = 0; written && attempt < 2 && !taken; ++attempt) {
        if (::link(scratch.constData(), target.constData()) == 0) {
            taken = true;
            break;
        }
        if (errno != EEXIST)
            break;
        const pid_t owner = LockOwner(path);
        if (owner == ::getpid()) {
            // Our own (a descriptor of this process that was not closed cleanly).
            taken = true;
            break;
        }
        if (ProcessAlive(owner)) {
            *holder = HolderText(owner);
            ::unlink(scratch.constData());
            return false;
        }
        // A lock without an id may be one another program is writing right
        // now: only an old one is taken for stale.
        if (owner == 0) {
            const QFileInfo info(path);
            if (info.exists() && info.lastModified().secsTo(QDateTime::currentDateTime()) < 5) {
                *holder = QStringLiteral("a program");
                ::unlink(scratch.constData());
                return false;
            }
        }
        ::unlink(target.constData());
    }
    ::unlink(scratch.constData());
    if (taken)
        file_ = path;
    return true;
}

bool PortLock::Take(int fd, const QString& devicePath, QString* reason)
{
    Release();
    const QString path = LockFilePath(devicePath);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // Another instance of this program has the device; its lock file says which.
        const pid_t owner = path.isEmpty() ? 0 : LockOwner(path);
        if (reason)
            *reason = InUseText(devicePath, ProcessAlive(owner) ? HolderText(owner) : QString());
        return false;
    }
    // A device that cannot be flocked at all (some drivers) is left to the
    // lock file and the exclusive-open flag.
    if (path.isEmpty())
        return true;
    QString holder;
    if (!TakeLockFile(path, &holder)) {
        if (reason)
            *reason = InUseText(devicePath, holder);
        ::flock(fd, LOCK_UN);
        return false;
    }
    return true;
}

void PortLock::Release()
{
    if (file_.isEmpty())
        return;
    // Another program may have removed the file and taken the line since:
    // only a lock that still names this process is removed.
    if (LockOwner(file_) == ::getpid())
        QFile::remove(file_);
    file_.clear();
}

} // namespace quendrel
