// Terminal to PC: a file fetched with request 3 and written block by block as
// it arrives, and a folder listing fetched with request 0 and handed out as its records.

#include "link/PdtLink.h"

#include "base/Platform.h"
#include "link/FileFormats.h"
#include "link/LinkChecksum.h"
#include "link/LinkFailures.h"
#include "link/RequestData.h"

#include <algorithm>
#include <cstring>

namespace quendrel {

int CPdtLink::UploadFile(const QString& terminalPath, const QString& pcPath, bool showProgress)
{
    if (!CheckAlive())
        return 0;
    const QByteArray request = BuildRequestData(kRequestUploadFile, terminalPath);
    const int r = SendTransfer(kTransferRequest, static_cast<std::uint32_t>(request.size()),
                               reinterpret_cast<const std::uint8_t*>(request.constData()), false);
    if (r == kLinkFailed || r == kLinkWriteTimeout)
        return 0;
    // Any other answer lets the receive start; a refusal is why it then fails.
    if (r != kReplyAccepted)
        NoteFailure(QStringLiteral("The terminal did not send %1 (%2).").arg(terminalPath, ReplyMeaning(r)));
    int received = ReceiveTransfer(showProgress, {pcPath, terminalPath});
    if (received && receivedType_ != kTransferFile) {
        NoteFailure(QStringLiteral("The terminal answered with something else (%1) instead of the file %2.")
                        .arg(TransferTypeText(receivedType_), terminalPath));
        received = 0;
    }
    if (received)
        Touch();
    return received;
}

void CPdtLink::CloseUploadFile()
{
    if (uploadFile_.isOpen())
        uploadFile_.close();
}

int CPdtLink::WriteReceivedFile(const std::uint8_t* p, int count)
{
    // count includes the block's 3-byte trailer.
    int available = count - 3;
    const std::uint8_t* start = p;
    // A transfer longer than the file its header announced: the file is whole,
    // the blocks after it are not part of it.
    if (writerState_ == WriterState::Complete)
        return 1;
    if (writerState_ == WriterState::Idle) {
        CloseUploadFile();
        bytesWritten_ = 0;
        writerState_ = WriterState::Writing;
        if (uploadTarget_.isEmpty()) {
            // A file nobody asked for (the answer to a listing or a request).
            writerFailed_ = true;
            fileLength_ = 0;
            NoteFailure(QStringLiteral("The terminal answered with a file where none was asked for."));
            return 1;
        }
        if (available < kFileHeaderSize) {
            // A first block too short for its header: nothing can be written.
            writerFailed_ = true;
            fileLength_ = 0;
            NoteFailure(QStringLiteral("The terminal sent a file too short for its header."));
            return 1;
        }
        fileLength_ = LoadLe32(p + 14);
        uploadFile_.setFileName(uploadTarget_);
        // An existing file is emptied; a target that cannot be created fails the
        // receive, and nothing is written anywhere else.
        if (!uploadFile_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            writerFailed_ = true;
            NoteFailure(platform::WriteFailureText(uploadTarget_, uploadFile_.errorString(), 0));
        }
        start = p + kFileHeaderSize;
        available -= kFileHeaderSize;
    }
    if (bytesWritten_ < fileLength_) {
        const std::uint32_t n =
            std::min<std::uint32_t>(static_cast<std::uint32_t>(std::max(available, 0)), fileLength_ - bytesWritten_);
        if (!writerFailed_ && n > 0 &&
            (uploadFile_.write(reinterpret_cast<const char*>(start), n) != static_cast<qint64>(n) ||
             !uploadFile_.flush())) {
            writerFailed_ = true;
            NoteFailure(platform::WriteFailureText(uploadTarget_, uploadFile_.errorString(), n));
        }
        bytesWritten_ += n;
        if (bytesWritten_ < fileLength_)
            return 1;
    }
    CloseUploadFile();
    writerState_ = WriterState::Complete;
    return 1;
}

std::optional<std::vector<DirRecord>> CPdtLink::ListDirectory(const QString& folder)
{
    if (!CheckAlive())
        return std::nullopt;
    const QByteArray request = BuildRequestData(kRequestList, folder);
    const int r = SendTransfer(kTransferRequest, static_cast<std::uint32_t>(request.size()),
                               reinterpret_cast<const std::uint8_t*>(request.constData()), false);
    if (r == kLinkFailed || r == kLinkWriteTimeout)
        return std::nullopt;
    if (!ReceiveTransfer(false))
        return std::nullopt;
    if (receivedType_ != kTransferRequest && receivedType_ != kTransferReplyData) {
        NoteFailure(QStringLiteral("The terminal answered with something else (%1) instead of the listing of %2.")
                        .arg(TransferTypeText(receivedType_), folder));
        return std::nullopt;
    }
    Touch();
    // The last record may be incomplete (the length is counted in records rounded
    // up): it is filled with zeros so every counted record can be read whole.
    std::vector<DirRecord> records(static_cast<std::size_t>(replyRecords_));
    if (!records.empty())
        std::memcpy(records.data(), replyData_.constData(), static_cast<std::size_t>(replyData_.size()));
    return records;
}

} // namespace quendrel
