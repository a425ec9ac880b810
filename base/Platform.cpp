#include "base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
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

QString PrivateInstanceFolder()
{
    static std::once_flag once;
    static std::unique_ptr<QTemporaryDir> dir;
    std::call_once(once, [] {
        // The runtime folder is per user and owner-only where the desktop provides
        // one; QTemporaryDir creates its folder with owner-only access anyway.
        QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (base.isEmpty() || !QDir(base).exists())
            base = QDir::tempPath();
        dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/quendrel-XXXXXX"));
        if (!dir->isValid())
            dir = std::make_unique<QTemporaryDir>();
    });
    return dir->path();
}

QString TemporaryTransferFile()
{
    return PrivateInstanceFolder() + QStringLiteral("/QNDXFR.tmp");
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
