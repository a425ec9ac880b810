#pragma once
// Opening a PC file the program reads (a file to send, a project, a settings
// file, a DFU file) as outside input: only a regular file is read, it is
// opened without blocking, so a FIFO or a device node named by mistake is
// refused at once instead of holding the program, and files read whole are
// bounded in size.

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

namespace quendrel {

// The most a settings file (a profile, Praxset.ini) or a project file can
// hold: far beyond any real one, small enough to read whole.
constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// Why path cannot be read as a file to send or load: it is not a regular file
// (a FIFO, a device, a folder). Nothing when it is one or does not exist (the
// open then says why). Looks without opening, so it never blocks.
std::optional<QString> NotARegularFileCause(const QString& path);

// Opens path read-only (with extra QIODevice flags) without blocking, and only
// when it is a regular file; false with error (the cause, without the path,
// which the caller puts in front). The file is opened by descriptor, so its
// fileName() is empty: keep the path.
bool OpenRegularFile(QFile& file, const QString& path, QString* error, int extraFlags = 0);

// The whole content of a regular file of at most maxBytes; nothing, with
// error, when it cannot be opened, is not a regular file or is larger. `what`
// names the kind of file in the message ("project file").
std::optional<QByteArray> ReadBoundedFile(const QString& path, qint64 maxBytes, const QString& what, QString* error);

} // namespace quendrel
