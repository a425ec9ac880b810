#include "link/LinkFailures.h"

#include "link/LinkPackets.h"
#include "link/LinkVocabulary.h"

namespace quendrel {

QString ReplyMeaning(int code)
{
    const char* meaning = nullptr;
    switch (code) {
    case kReplyRejected:
        meaning = "not accepted";
        break;
    case kReplyFlashWriterMissing:
        meaning = "the flash-writer program is missing on the terminal";
        break;
    case kReplyNotFormatted:
        meaning = "the terminal's disk is not formatted";
        break;
    case kReplyDiskFull:
        meaning = "the terminal's disk is full";
        break;
    case kReplyFileExists:
        meaning = "the file exists on the terminal";
        break;
    case kReplyNotNow:
        meaning = "the terminal cannot take it now";
        break;
    case kReplyAborted:
        meaning = "the terminal aborted the transfer";
        break;
    case kReplyRefused:
        meaning = "the terminal refused it";
        break;
    case kReplyDefragmentFirst:
        meaning = "disk D: must be defragmented first";
        break;
    case kReplyInUseRestart:
    case kReplyInUse:
    case kReplyInUseRestart2:
        meaning = "the file is in use on the terminal";
        break;
    default:
        return QStringLiteral("reply %1, which has no meaning here").arg(code);
    }
    return QStringLiteral("reply %1: %2").arg(code).arg(QLatin1String(meaning));
}

QString TransferTypeText(int type)
{
    switch (type) {
    case kTransferFile:
        return QStringLiteral("a file");
    case kTransferRequest:
        return QStringLiteral("a request result");
    case kTransferReplyData:
        return QStringLiteral("a listing");
    default:
        return QStringLiteral("a transfer of type %1").arg(type);
    }
}

QString NoAnswerCause()
{
    return QStringLiteral("The terminal did not answer in time.");
}

QString CancelledCause()
{
    return QStringLiteral("Cancelled by the user.");
}

QString FlashWriterNotKeptCause()
{
    return QStringLiteral("The terminal asked for the flash writer again after receiving it %1 times; it does not "
                          "keep it.")
        .arg(kMaxFlashWriterRounds);
}

} // namespace quendrel
