#include "cli/DeviceProfiles.h"

#include <QDir>

namespace quendrel::cli {

namespace {
QString ProfileFolder()
{
    // The unit names the folder as %h/.config/quendrel, so it is the same here.
    return QDir::homePath() + QStringLiteral("/.config/quendrel");
}
} // namespace

QString SystemdEscapedPath(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QStringLiteral("-");
    const QByteArray bytes = parts.join(QLatin1Char('/')).toUtf8();
    QString out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' ||
                           c == '_' || (c == '.' && i > 0);
        if (c == '/')
            out += QLatin1Char('-');
        else if (plain)
            out += QLatin1Char(static_cast<char>(c));
        else
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    }
    return out;
}

QString DaemonInstance(const QString& devicePath)
{
    const QString clean = QDir::cleanPath(devicePath);
    if (!clean.startsWith(QLatin1String("/dev/")) || clean.size() <= 5)
        return {};
    return SystemdEscapedPath(clean.mid(5));
}

QString DeviceProfileFile(const QString& devicePath)
{
    const QString instance = DaemonInstance(devicePath);
    return instance.isEmpty() ? QString() : ProfileFolder() + QLatin1Char('/') + instance + QStringLiteral(".ini");
}

QString DefaultTemplateFile()
{
    return ProfileFolder() + QStringLiteral("/template.ini");
}

} // namespace quendrel::cli
