#include "cradle/DfuControlLibrary.h"

namespace quendrel {

namespace {

// USB DFU 1.0 section 3: class requests to the interface, host to device and back.
constexpr std::uint8_t kClassOut = 0x21;
constexpr std::uint8_t kClassIn = 0xA1;

} // namespace

DfuResult DfuControlLibrary::ClassOut(DfuHandle handle, std::uint8_t request, std::uint16_t wValue, std::uint8_t* data,
                                      std::uint16_t length)
{
    int moved = 0;
    const DfuResult r = Control(handle, kClassOut, request, wValue, data, length, moved);
    if (r != kDfuOk)
        return r;
    return moved == length ? kDfuOk : kDfuErrRequest;
}

DfuResult DfuControlLibrary::ClassIn(DfuHandle handle, std::uint8_t request, std::uint8_t* data, std::uint16_t length)
{
    int moved = 0;
    const DfuResult r = Control(handle, kClassIn, request, 0, data, length, moved);
    if (r != kDfuOk)
        return r;
    // A short reply would leave fields undefined: count it as a failed request.
    return moved == length ? kDfuOk : kDfuErrRequest;
}

DfuResult DfuControlLibrary::SendDetach(DfuHandle handle, std::uint16_t timeoutMs)
{
    return ClassOut(handle, kDfuDetach, timeoutMs, nullptr, 0);
}

DfuResult DfuControlLibrary::Getstate(DfuHandle handle, std::uint8_t& state)
{
    return ClassIn(handle, kDfuGetstate, &state, 1);
}

DfuResult DfuControlLibrary::Getstatus(DfuHandle handle, DfuStatus& status)
{
    std::uint8_t bytes[6] = {};
    const DfuResult r = ClassIn(handle, kDfuGetstatus, bytes, 6);
    if (r == kDfuOk)
        status = ParseDfuStatus(bytes);
    return r;
}

DfuResult DfuControlLibrary::Clrstatus(DfuHandle handle)
{
    return ClassOut(handle, kDfuClrstatus, 0, nullptr, 0);
}

DfuResult DfuControlLibrary::Abort(DfuHandle handle)
{
    return ClassOut(handle, kDfuAbort, 0, nullptr, 0);
}

DfuResult DfuControlLibrary::Dnload(DfuHandle handle, const std::uint8_t* data, std::uint16_t length,
                                    std::uint16_t blockNumber)
{
    // The transfer primitive takes a mutable buffer; an OUT transfer only reads it.
    return ClassOut(handle, kDfuDnload, blockNumber, const_cast<std::uint8_t*>(data), length);
}

QString DfuControlLibrary::DecodeString(const std::uint8_t* bytes, int length, int maxBytes)
{
    QString text;
    if (length < 2 || bytes[1] != 3)
        return text;
    const int end = std::min<int>(length, bytes[0]);
    for (int i = 2; i + 1 < end; i += 2)
        text.append(QChar(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8))));
    // The caller's buffer holds maxBytes including the terminating zero.
    while (!text.isEmpty() && text.toUtf8().size() > maxBytes - 1)
        text.chop(1);
    return text;
}

} // namespace quendrel
