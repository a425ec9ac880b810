/*
 * Opens PC files by descriptor and tests the type on that descriptor, so the file checked is the
 * file read even if the path is replaced in between. ReadBoundedFile builds on OpenRegularFile and
 * puts the path in front of its cause. NotARegularFileCause asks by path alone and opens nothing.
 * Callers may pass a null error pointer when they need no text.
 */
#include "base/LocalFiles.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendrel {

namespace {

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString NotRegularCause()
{
    return QStringLiteral("not a regular file (a FIFO, a device or a folder): it is not read");
}

} // namespace

std::optional<QString> NotARegularFileCause(const QString& path)
{
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return std::nullopt;
    return QStringLiteral("%1 is %2").arg(path, NotRegularCause());
}

bool OpenRegularFile(QFile& file, const QString& path, QString* error, int extraFlags)
{
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, qt_error_string(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(error, NotRegularCause());
        return false;
    }
    // A regular file's reads never wait: the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From a successful open on, the QFile owns the descriptor and closes it; before that, each
    // failure path has to close it here.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::OpenMode(extraFlags), QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        SetError(error, file.errorString());
        return false;
    }
    return true;
}

std::optional<QByteArray> ReadBoundedFile(const QString& path, qint64 maxBytes, const QString& what, QString* error)
{
    QFile file;
    QString cause;
    if (!OpenRegularFile(file, path, &cause)) {
        SetError(error, QStringLiteral("%1: %2").arg(path, cause));
        return std::nullopt;
    }
    // One byte beyond the bound tells a file that grew since its size was read.
    QByteArray content = file.read(maxBytes + 1);
    // A failed read can still return some bytes, which must not pass for the whole file.
    if (file.error() != QFileDevice::NoError) {
        SetError(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // With maxBytes 10 up to 11 bytes are read: 10 pass, 11 are refused.
    if (content.size() > maxBytes) {
        SetError(error, QStringLiteral("%1 is larger than any %2 (more than %3 bytes): it is not read")
                            .arg(path, what)
                            .arg(maxBytes));
        return std::nullopt;
    }
    return content;
}

} // namespace quendrel
