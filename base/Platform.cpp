#include "base/Platform.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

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

} // namespace quendrel::platform
