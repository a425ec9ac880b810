#include "link/UploadWriter.h"

#include "base/Platform.h"
#include "link/FileFormats.h"
#include "link/LinkChecksum.h"

#include <algorithm>

namespace quendrel {

void UploadWriter::Start(const QString& target)
{
    Close();
    target_ = target;
    state_ = State::Idle;
    failed_ = false;
    fileLength_ = 0;
    bytesWritten_ = 0;
}

void UploadWriter::Close()
{
    if (file_.isOpen())
        file_.close();
}

// The first block's header: the file's length, and the target emptied or created.
QString UploadWriter::Open(const std::uint8_t* header)
{
    fileLength_ = LoadLe32(header + 14);
    file_.setFileName(target_);
    // An existing file is emptied; a target that cannot be created fails the
    // receive, and nothing is written anywhere else.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        return platform::WriteFailureText(target_, file_.errorString(), 0);
    }
    return {};
}

QString UploadWriter::Take(const std::uint8_t* data, int count)
{
    // A transfer longer than the file its header announced: the file is whole,
    // the blocks after it are not part of it.
    if (state_ == State::Complete)
        return {};
    QString cause;
    if (state_ == State::Idle) {
        Close();
        state_ = State::Writing;
        bytesWritten_ = 0;
        fileLength_ = 0;
        if (target_.isEmpty()) {
            // A file nobody asked for (the answer to a listing or a request).
            failed_ = true;
            return QStringLiteral("The terminal answered with a file where none was asked for.");
        }
        if (count < kFileHeaderSize) {
            // A first block too short for its header: nothing can be written.
            failed_ = true;
            return QStringLiteral("The terminal sent a file too short for its header.");
        }
        cause = Open(data);
        data += kFileHeaderSize;
        count -= kFileHeaderSize;
    }
    if (bytesWritten_ < fileLength_) {
        const std::uint32_t n =
            std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(count, 0)), fileLength_ - bytesWritten_);
        // The file's own buffer gathers blocks into larger writes; what it
        // holds is written at the end, where a failure counts the same.
        if (!failed_ && n > 0 && file_.write(reinterpret_cast<const char*>(data), n) != static_cast<qint64>(n)) {
            failed_ = true;
            cause = platform::WriteFailureText(target_, file_.errorString(), n);
        }
        bytesWritten_ += n;
        if (bytesWritten_ < fileLength_)
            return cause;
    }
    if (!failed_ && file_.isOpen() && !file_.flush()) {
        failed_ = true;
        cause = platform::WriteFailureText(target_, file_.errorString(), 0);
    }
    Close();
    state_ = State::Complete;
    return cause;
}

} // namespace quendrel
