/*
 * Formats a result code as one line of text: eight hex digits, then a meaning in parentheses where
 * one is known. Codes with a fixed text are looked up first, then those carrying a device status
 * are recognised by their bit pattern, and the rest are printed as hex alone.
 */
#include "cradle/DfuResult.h"

namespace quendrel {

namespace {

// Null means the code has no fixed text; DescribeDfuResult then tries it as a device status.
const char* Meaning(DfuResult r)
{
    switch (r) {
    case kDfuOk:
        return "success";
    case kDfuErrNoDevice:
        return "no such DFU device (unplugged?)";
    case kDfuErrAccess:
        return "no permission to open the USB device: install packaging/udev/60-quendrel-cradle.rules "
               "and re-plug the cradle (see docs/CRADLE.md)";
    case kDfuErrOpen:
        return "the USB device cannot be opened or its DFU interface claimed";
    case kDfuErrRequest:
        return "a DFU request failed or was stalled by the device";
    case kDfuErrDescriptor:
        return "the device has no usable DFU descriptor";
    case kDfuErrBadHandle:
        return "the DFU handle is not open";
    case kDfuErrUsb:
        return "the USB library cannot be started";
    case kDfuErrTransferSize:
        return "the device's transfer size is neither 8 nor 128 bytes";
    case kDfuErrReenumerate:
        return "the device did not come back in DFU mode after DETACH";
    case kDfuErrWorkerRunning:
        return "an upgrade is already running";
    case kDfuErrThread:
        return "the upgrade thread cannot be created";
    case kDfuErrSuffix:
        return "the DFU suffix does not match (version, signature, length or CRC)";
    case kDfuErrFileOpen:
        return "the file cannot be opened";
    case kDfuErrTempFile:
        return "the temporary file cannot be created";
    case kDfuErrNotSRecord:
        return "the payload is not an S-record text this cradle can load";
    case kDfuErrAddress:
        return "an S1 record has an address below 0x1000";
    default:
        break;
    }
    return nullptr;
}

} // namespace

QString DescribeDfuResult(DfuResult result)
{
    // toUpper applies to the digits only, so the prefix keeps its small x, as in 0x1234001A.
    QString hex = QStringLiteral("0x") + QStringLiteral("%1").arg(result, 8, 16, QLatin1Char('0')).toUpper();
    if (const char* m = Meaning(result))
        return hex + QStringLiteral(" (") + QString::fromLatin1(m) + QLatin1Char(')');
    // Undoes DfuStatusResult: status 3 is 0x1234301F, the mask leaves 0x1234001F and the shift
    // gives 3 back. Only statuses up to 15 fit the masked four bits.
    if ((result & 0xFFFF0FFFu) == kDfuErrStatusBase)
        return hex + QStringLiteral(" (the device reported error status %1)").arg((result >> 12) & 0xFu);
    return hex;
}

} // namespace quendrel
