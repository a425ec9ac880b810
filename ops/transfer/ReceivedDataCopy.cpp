#include "ops/transfer/ReceivedDataCopy.h"

#include "base/DurableFile.h"
#include "base/Platform.h"

#include <QFile>

namespace quendrel {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
// The received file is copied in pieces of this size, so a copy holds a
// bounded amount in memory whatever the file's length.
constexpr qint64 kCopyChunk = 256 * 1024;

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Copies the input through the filter into an open target; false on a read or
// write failure, with error naming it (the target by targetName).
bool CopyThrough(QFile& input, QFileDevice& target, const QString& targetName, LineEndOptions options, QString* error)
{
    LineEndFilter filter(options);
    for (;;) {
        const QByteArray chunk = input.read(kCopyChunk);
        if (input.error() != QFileDevice::NoError) {
            SetError(error, QStringLiteral("%1: %2").arg(input.fileName(), input.errorString()));
            return false;
        }
        const bool last = chunk.isEmpty();
        const QByteArray bytes = filter.Feed(chunk, last);
        if (!bytes.isEmpty() && target.write(bytes) != bytes.size()) {
            SetError(error, platform::WriteFailureText(targetName, target.errorString(), bytes.size()));
            return false;
        }
        if (last)
            return true;
    }
}

} // namespace

QByteArray LineEndFilter::Feed(const QByteArray& chunk, bool last)
{
    QByteArray out;
    out.reserve(chunk.size() + 1);
    const qsizetype n = chunk.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char b = chunk[i];
        if (heldCr_) {
            // The CR held back from the piece before: it is dropped only in front of an LF.
            heldCr_ = false;
            if (options_.addCarriageReturn || b != kLf)
                out.append(kCr);
        }
        const bool prevIsCr = prevWasCr_;
        prevWasCr_ = b == kCr;
        if (b == kCr && !options_.addCarriageReturn) {
            if (i + 1 < n) {
                if (chunk[i + 1] != kLf)
                    out.append(b);
            } else {
                heldCr_ = true; // the next byte decides
            }
            continue;
        }
        if (!options_.addLineFeed && b == kLf && prevIsCr)
            continue;
        out.append(b);
    }
    if (last && heldCr_) {
        heldCr_ = false;
        out.append(kCr);
    }
    return out;
}

QByteArray FilterReceivedData(const QByteArray& received, LineEndOptions options)
{
    LineEndFilter filter(options);
    return filter.Feed(received, true);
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
        SetError(error, QStringLiteral("%1: %2").arg(inputPath, input.errorString()));
        return false;
    }
    // The new content is complete and on stable storage before the target
    // changes, and it changes in one step: a crash leaves the old content or
    // all of the new records, never half of them.
    const auto writeNew = [&input, &targetPath, options](QFileDevice& out, QString* writeError) {
        return input.seek(0) && CopyThrough(input, out, targetPath, options, writeError);
    };
    return WriteFileDurably(targetPath,
                            mode == ReceiveMode::Append ? DurableWriteKind::Append : DurableWriteKind::Replace,
                            writeNew, error);
}

} // namespace quendrel
