#include "ops/transfer/ReceivedDataCopy.h"

#include <QFile>
#include <QSaveFile>

namespace quendrel {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

bool AppendTo(const QString& targetPath, const QByteArray& bytes, QString* error)
{
    QFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Append)) {
        SetError(error, target.errorString());
        return false;
    }
    const qint64 oldSize = target.size();
    const bool ok = target.write(bytes) == bytes.size() && target.flush();
    if (!ok) {
        // A half-written append would leave a broken record at the end: cut it off.
        SetError(error, target.errorString());
        target.resize(oldSize);
    }
    target.close();
    return ok;
}

bool OverwriteWith(const QString& targetPath, const QByteArray& bytes, QString* error)
{
    // The old file is replaced only once the new content is complete on disk.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        SetError(error, target.errorString());
        return false;
    }
    if (target.write(bytes) != bytes.size() || !target.commit()) {
        SetError(error, target.errorString());
        target.cancelWriting();
        return false;
    }
    return true;
}

} // namespace

QByteArray FilterReceivedData(const QByteArray& received, LineEndOptions options)
{
    QByteArray out;
    out.reserve(received.size());
    const qsizetype n = received.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char b = received[i];
        const bool nextIsLf = i + 1 < n && received[i + 1] == kLf;
        const bool prevIsCr = i > 0 && received[i - 1] == kCr;
        if (!options.addCarriageReturn && b == kCr && nextIsLf)
            continue;
        if (!options.addLineFeed && b == kLf && prevIsCr)
            continue;
        out.append(b);
    }
    return out;
}

bool CopyReceivedData(const QByteArray& received, QIODevice& target, LineEndOptions options)
{
    const QByteArray bytes = FilterReceivedData(received, options);
    return target.write(bytes) == bytes.size();
}

bool CopyReceivedFile(const QString& inputPath, const QString& targetPath, ReceiveMode mode, LineEndOptions options,
                      QString* error)
{
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        SetError(error, input.errorString());
        return false;
    }
    const QByteArray received = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        SetError(error, input.errorString());
        return false;
    }
    input.close();
    const QByteArray bytes = FilterReceivedData(received, options);
    return mode == ReceiveMode::Append ? AppendTo(targetPath, bytes, error) : OverwriteWith(targetPath, bytes, error);
}

} // namespace quendrel
