#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <mutex>

namespace quendrel::platform {

QChar PathSeparator()
{
#ifdef Q_OS_WIN
    return QLatin1Char('\\');
#else
    return QLatin1Char('/');
#endif
}

QString PcFileNamePart(const QString& path)
{
    qsizetype cut = -1;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (IsPcSeparator(path[i]))
            cut = i;
    return path.mid(cut + 1);
}

QString DefaultCompanionPath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Program Files\\OMBRIX\\Praxton");
#else
    return QStringLiteral("/opt/OMBRIX/Praxton");
#endif
}

QString NativeSubPath(const QString& windowsStyle)
{
    QString p = windowsStyle;
#ifndef Q_OS_WIN
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return p;
}

QString SerialDeviceForPort(int portNumber)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    return QStringLiteral("/dev/ttyS%1").arg(portNumber > 0 ? portNumber - 1 : 0);
#endif
}

namespace {

struct InstanceFolder {
    std::unique_ptr<QTemporaryDir> dir;
    QString problem;
};

// The places a private folder may be made in, best first: the per-user runtime
// folder where the session provides one, then the temporary folder the user
// names, then the system's. The environment is read directly: asking Qt for
// the runtime folder prints a warning on standard error where there is none
// (under cron), and falls back to a folder of its own choosing.
QStringList PrivateFolderBases()
{
    QStringList bases;
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QFileInfo(value).isDir())
            bases << value;
    }
    bases << QStringLiteral("/tmp");
    return bases;
}

const InstanceFolder& TheInstanceFolder()
{
    static std::once_flag once;
    static InstanceFolder folder;
    std::call_once(once, [] {
        QStringList tried;
        for (const QString& base : PrivateFolderBases()) {
            // QTemporaryDir makes a new folder of a unique name with owner-only
            // access, so no other user or instance can have it.
            auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/quendrel-XXXXXX"));
            if (dir->isValid()) {
                folder.dir = std::move(dir);
                return;
            }
            tried << QStringLiteral("%1 (%2)").arg(base, dir->errorString());
        }
        folder.problem = QStringLiteral("no private folder for temporary files could be made in %1")
                             .arg(tried.join(QStringLiteral(", ")));
    });
    return folder;
}

} // namespace

QString PrivateInstanceFolder()
{
    const InstanceFolder& folder = TheInstanceFolder();
    return folder.dir ? folder.dir->path() : QString();
}

QString PrivateInstanceFolderProblem()
{
    return TheInstanceFolder().problem;
}

QString TemporaryTransferFile()
{
    const QString folder = PrivateInstanceFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/QNDXFR.tmp");
}

QString WriteFailureText(const QString& path, const QString& systemText, qint64 bytes)
{
    // The disk of the file, or of its folder while the file does not exist yet.
    QString where = path;
    while (!where.isEmpty() && !QFileInfo::exists(where))
        where = QFileInfo(where).path() == where ? QString() : QFileInfo(where).path();
    const QStorageInfo disk(where.isEmpty() ? QDir::currentPath() : where);
    // A little slack: a file system refuses a write before its last block is used.
    constexpr qint64 kSlack = 64 * 1024;
    const bool full = disk.isValid() && disk.bytesAvailable() < std::max<qint64>(bytes, 1) + kSlack;
    QString text =
        QStringLiteral("%1: %2").arg(path, systemText.isEmpty() ? QStringLiteral("write failed") : systemText);
    if (full)
        text += QStringLiteral(" (the disk is full)");
    return text;
}

} // namespace quendrel::platform
