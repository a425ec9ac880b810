/*
 * Holds stateless length checks for both directions of a transfer, with the refusal texts that
 * quote the limits they apply.
 */
#include "link/TransferLimits.h"

#include "link/FileFormats.h"
#include "link/LinkFailures.h"
#include "link/LinkVocabulary.h"

namespace quendrel {

bool FitsOneTransfer(std::int64_t contentBytes, std::int64_t headerBytes, bool kernel)
{
    const std::int64_t carried = contentBytes + (kernel ? kKernelExtraBytes : 0);
    // A negative size fails first, so it never reaches the unsigned cast as a huge value. With no
    // header and no kernel, 4294967295 bytes fit and 4294967296 do not.
    return contentBytes >= 0 && static_cast<std::uint64_t>(carried + headerBytes) <= kMaxTransferLength;
}

QString TooLongToSendText(const QString& pcPath, std::int64_t contentBytes)
{
    return QStringLiteral("%1: the file is too long to send (%2 bytes): one transfer carries at most %3 bytes, its "
                          "header included. Nothing was sent.")
        .arg(pcPath)
        .arg(contentBytes)
        .arg(kMaxTransferLength);
}

QString RefusedAnnouncementCause(int type, std::uint32_t length)
{
    if (type == kTransferFile) {
        // The announced length counts the header too, so it is allowed on top of the 2147483647
        // content bytes.
        if (length <= kFileHeaderSize + std::uint64_t{kMaxTerminalFileBytes})
            return {};
        return QStringLiteral("The terminal announced a file of %1 bytes, more than a terminal's disk holds; it was "
                              "refused.")
            .arg(length);
    }
    // Any other type is bounded by 65536 * 28 = 1835008 bytes; one byte more is refused.
    if (length <= kMaxMemoryTransferBytes)
        return {};
    return QStringLiteral("The terminal announced %1 of %2 bytes, more than %3 listing records; it was refused.")
        .arg(TransferTypeText(type))
        .arg(length)
        .arg(kMaxListingRecords);
}

} // namespace quendrel
