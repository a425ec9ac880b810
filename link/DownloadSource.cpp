#include "link/DownloadSource.h"

#include "base/LocalFiles.h"
#include "link/FileFormats.h"
#include "link/LinkChecksum.h"
#include "link/TransferLimits.h"

#include <QFileInfo>

#include <algorithm>

namespace quendrel {

namespace {
// The kernel image's sum is read through the file in pieces of this size (a
// multiple of 4, so every piece starts on a whole word).
constexpr qint64 kSumChunk = 64 * 1024;
} // namespace

bool DownloadSource::Open(const QString& pcPath, QString* error)
{
    // Unbuffered: each block is read from the file when it goes out, and
    // nothing of the file is held beyond it. Only a regular file is sent: a
    // FIFO would hold the open, a device would send what it happens to give.
    // The file is opened by descriptor, which keeps no name: path_ names it.
    path_ = pcPath;
    if (!OpenRegularFile(file_, pcPath, error, QIODevice::Unbuffered))
        return false;
    contentSize_ = file_.size();
    return true;
}

QDateTime DownloadSource::Modified() const
{
    return QFileInfo(path_).lastModified().toLocalTime();
}

bool DownloadSource::SumWords(std::uint32_t* sum, QString* error)
{
    // Only whole 32-bit words count; a last partial word is sent but not summed.
    *sum = 0;
    qint64 at = 0;
    while (at + 4 <= contentSize_) {
        const QByteArray piece = file_.read(std::min(kSumChunk, contentSize_ - at));
        if (piece.isEmpty()) {
            *error = QStringLiteral("%1: %2").arg(path_, file_.errorString());
            return false;
        }
        *sum += KernelWordSum(reinterpret_cast<const std::uint8_t*>(piece.constData()),
                              static_cast<std::uint32_t>(piece.size()));
        at += piece.size();
    }
    return true;
}

bool DownloadSource::Prepare(const QByteArray& header, bool kernel, QString* error)
{
    // Checked again on the open file: one that grew since it was looked at
    // must not go out with a length cut to 32 bits.
    if (!FitsOneTransfer(contentSize_, header.size(), kernel)) {
        *error = TooLongToSendText(path_, contentSize_);
        return false;
    }
    prefix_ = header;
    suffix_.clear();
    if (!kernel)
        return true;
    std::uint32_t sum = 0;
    if (!SumWords(&sum, error))
        return false;
    std::uint8_t word[4];
    StoreLe32(word, static_cast<std::uint32_t>(contentSize_) + kKernelExtraBytes);
    prefix_.append(reinterpret_cast<const char*>(word), 4);
    StoreLe32(word, sum);
    suffix_ = QByteArray(reinterpret_cast<const char*>(word), 4);
    return true;
}

std::uint32_t DownloadSource::Length() const
{
    return static_cast<std::uint32_t>(prefix_.size() + contentSize_ + suffix_.size());
}

bool DownloadSource::Read(std::uint32_t offset, std::uint8_t* out, std::uint32_t n)
{
    std::int64_t at = offset;
    std::int64_t left = n;
    const auto prefixSize = static_cast<std::int64_t>(prefix_.size());
    // The header (and a kernel image's length word) in front.
    if (at < prefixSize && left > 0) {
        const std::int64_t k = std::min(left, prefixSize - at);
        std::memcpy(out, prefix_.constData() + at, static_cast<std::size_t>(k));
        out += k;
        at += k;
        left -= k;
    }
    // The file's content, read where the block needs it (a block sent again
    // reads the same bytes again).
    const std::int64_t contentEnd = prefixSize + contentSize_;
    if (at < contentEnd && left > 0) {
        const std::int64_t k = std::min(left, contentEnd - at);
        // Blocks are read in order, so the seek is needed only for a block sent again.
        const std::int64_t from = at - prefixSize;
        if ((file_.pos() != from && !file_.seek(from)) || file_.read(reinterpret_cast<char*>(out), k) != k) {
            readError_ =
                QStringLiteral("%1: %2").arg(path_, file_.error() == QFileDevice::NoError
                                                        ? QStringLiteral("the file became shorter while it was sent")
                                                        : file_.errorString());
            return false;
        }
        out += k;
        at += k;
        left -= k;
    }
    // A kernel image's sum word after it.
    if (left > 0) {
        const std::int64_t from = at - contentEnd;
        if (from < 0 || from + left > suffix_.size())
            return false;
        std::memcpy(out, suffix_.constData() + from, static_cast<std::size_t>(left));
    }
    return true;
}

} // namespace quendrel
