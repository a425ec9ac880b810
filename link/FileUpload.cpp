// Terminal to PC: a file fetched with request 3 and written block by block as
// it arrives (link/UploadWriter), and a folder listing fetched with request 0 and handed out as its records.

#include "link/PdtLink.h"

#include "link/LinkChannel.h"
#include "link/LinkFailures.h"
#include "link/ReceiveEngine.h"
#include "link/RequestData.h"

#include <algorithm>
#include <cstring>

namespace quendrel {

namespace {
// An upload that the line broke is made again, from its request, after the
// line has been quiet for a second: reading a file changes nothing on the
// terminal, so a second attempt is safe, and it spares a whole daemon pass.
constexpr int kUploadAttempts = 3;
constexpr int kResyncQuietMs = 1000;
constexpr int kResyncLimitMs = 10000;
} // namespace

int CPdtLink::UploadFile(const QString& terminalPath, const QString& pcPath, bool showProgress)
{
    for (int attempt = 1;; ++attempt) {
        channel_->ClearLineTrouble();
        bool worthRepeating = false;
        const int received = UploadOnce(terminalPath, pcPath, showProgress, worthRepeating);
        if (received || !worthRepeating || attempt >= kUploadAttempts || channel_->StopWanted())
            return received;
        channel_->Trace("upload again");
        channel_->AwaitQuiet(kResyncQuietMs, kResyncLimitMs);
        idleDeadline_ = 0; // the terminal answers the probe before the request goes again
    }
}

int CPdtLink::UploadOnce(const QString& terminalPath, const QString& pcPath, bool showProgress, bool& worthRepeating)
{
    if (!CheckAlive())
        return 0;
    const QByteArray request = BuildRequestData(kRequestUploadFile, terminalPath);
    const int r = SendTransfer(kTransferRequest, static_cast<std::uint32_t>(request.size()),
                               reinterpret_cast<const std::uint8_t*>(request.constData()), false);
    if (r == kLinkFailed || r == kLinkWriteTimeout) {
        worthRepeating = channel_->LineTrouble();
        return 0;
    }
    // Any other answer lets the receive start; a refusal is why it then fails.
    if (r != kReplyAccepted)
        channel_->NoteFailure(QStringLiteral("The terminal did not send %1 (%2).").arg(terminalPath, ReplyMeaning(r)));
    int received = ReceiveTransfer(showProgress, {pcPath, terminalPath});
    worthRepeating = !received && r == kReplyAccepted && channel_->LineTrouble() && !receiver_->FailedOnContent();
    if (received && receiver_->ReceivedType() != kTransferFile) {
        channel_->NoteFailure(QStringLiteral("The terminal answered with something else (%1) instead of the file %2.")
                                  .arg(TransferTypeText(receiver_->ReceivedType()), terminalPath));
        received = 0;
    }
    if (received)
        Touch();
    return received;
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
    if (receiver_->ReceivedType() != kTransferRequest && receiver_->ReceivedType() != kTransferReplyData) {
        channel_->NoteFailure(
            QStringLiteral("The terminal answered with something else (%1) instead of the listing of %2.")
                .arg(TransferTypeText(receiver_->ReceivedType()), folder));
        return std::nullopt;
    }
    Touch();
    // The last record may be incomplete (the length is counted in records rounded
    // up): it is filled with zeros so every counted record can be read whole.
    std::vector<DirRecord> records(static_cast<std::size_t>(receiver_->ReplyRecords()));
    if (!records.empty())
        std::memcpy(records.data(), receiver_->ReplyData().constData(),
                    static_cast<std::size_t>(receiver_->ReplyData().size()));
    return records;
}

} // namespace quendrel
