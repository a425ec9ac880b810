#include "link/PortLock.h"

#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <sys/file.h>

namespace quendrel {

namespace {

QString HolderText(QLockFile& file)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!file.getLockInfo(&pid, &host, &app))
        return {};
    const QString name = app.isEmpty() ? QStringLiteral("a program") : app;
    return QStringLiteral("%1, process %2").arg(name).arg(pid);
}

} // namespace

PortLock::PortLock() = default;

PortLock::~PortLock()
{
    Release();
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

bool PortLock::Take(int fd, const QString& devicePath, QString* reason)
{
    Release();
    const QString path = LockFilePath(devicePath);
    auto file = path.isEmpty() ? nullptr : std::make_unique<QLockFile>(path);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            // A device that cannot be locked at all (some drivers): the lock file
            // and the exclusive-open flag are what is left.
        } else {
            if (reason)
                *reason = InUseText(devicePath, file ? HolderText(*file) : QString());
            return false;
        }
    }
    if (!file)
        return true;
    // Only a lock whose process is gone is stale, however old it is.
    file->setStaleLockTime(0);
    if (file->tryLock(0)) {
        file_ = std::move(file);
        return true;
    }
    if (file->error() == QLockFile::LockFailedError) {
        if (reason)
            *reason = InUseText(devicePath, HolderText(*file));
        ::flock(fd, LOCK_UN);
        return false;
    }
    // A lock file that cannot be written (a read-only lock folder) leaves the
    // flock alone to keep instances of this program apart.
    return true;
}

void PortLock::Release()
{
    if (file_)
        file_->unlock();
    file_.reset();
}

} // namespace quendrel
