#include "cli/commands/StandardStreams.h"

#include "base/Platform.h"
#include "base/StopRequest.h"
#include "cli/CliSession.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace quendrel::cli::ops {

namespace {
constexpr qint64 kChunk = 64 * 1024;
}

QString PrivateScratchFile(const QString& name)
{
    return QDir(platform::PrivateInstanceFolder()).filePath(name);
}

std::optional<QString> MoveFileToStandardOutput(CliSession& s, const QString& path)
{
    // Whatever the command printed before goes first.
    s.out.flush();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    std::optional<QString> error;
    QByteArray chunk;
    while (!error && !(chunk = file.read(kChunk)).isEmpty()) {
        if (std::fwrite(chunk.constData(), 1, static_cast<std::size_t>(chunk.size()), stdout) !=
            static_cast<std::size_t>(chunk.size()))
            error = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!error && std::fflush(stdout) != 0)
        error = QString::fromLocal8Bit(std::strerror(errno));
    file.close();
    QFile::remove(path);
    return error;
}

std::optional<QString> StandardInputToFile(const QString& path, std::int64_t maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    std::int64_t total = 0;
    char buffer[kChunk];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR && !ProgramStopRequested())
            continue;
        if (n < 0)
            return QStringLiteral("standard input: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        if (n == 0)
            break;
        total += n;
        // Nothing beyond what a terminal's disk can hold is taken in.
        if (total > maxBytes)
            return QStringLiteral("standard input holds more than %1 bytes, more than a terminal file can")
                .arg(maxBytes);
        if (file.write(buffer, n) != n)
            return platform::WriteFailureText(path, file.errorString(), n);
    }
    if (!file.flush())
        return platform::WriteFailureText(path, file.errorString(), 0);
    return std::nullopt;
}

} // namespace quendrel::cli::ops
