#pragma once
// The 32-bit result codes of the cradle firmware code: the DFU file reader,
// the DFU library and the upgrade engine. 0x12340000 is success.

#include <QString>

#include <cstdint>

namespace quendrel {

using DfuResult = std::uint32_t;

inline constexpr DfuResult kDfuOk = 0x12340000u;

// The DFU library's own failures (any value other than success counts as a failure).
inline constexpr DfuResult kDfuErrNoDevice = 0x12340001u;     // no device at that index, or it went away
inline constexpr DfuResult kDfuErrAccess = 0x12340002u;       // no permission to open the USB device
inline constexpr DfuResult kDfuErrOpen = 0x12340003u;         // the device cannot be opened or claimed
inline constexpr DfuResult kDfuErrRequest = 0x12340004u;      // a request failed or was stalled
inline constexpr DfuResult kDfuErrDescriptor = 0x12340005u;   // a descriptor is missing or malformed
inline constexpr DfuResult kDfuErrBadHandle = 0x12340006u;    // the handle is not open
inline constexpr DfuResult kDfuErrUsb = 0x12340007u;          // the USB library cannot start
inline constexpr DfuResult kDfuErrTransferSize = 0x12340008u; // wTransferSize neither 8 nor 128
inline constexpr DfuResult kDfuErrReenumerate = 0x12340009u;  // the device did not come back after DETACH

// The upgrade engine.
inline constexpr DfuResult kDfuErrWorkerRunning = 0x12340018u;
inline constexpr DfuResult kDfuErrThread = 0x12340019u;
// The device reported an error status: 0x1234001F + bStatus * 0x1000.
inline constexpr DfuResult kDfuErrStatusBase = 0x1234001Fu;
constexpr DfuResult DfuStatusResult(std::uint8_t bStatus)
{
    return kDfuErrStatusBase + bStatus * 0x1000u;
}

// The DFU file reader.
inline constexpr DfuResult kDfuErrSuffix = 0x1234001Au;
inline constexpr DfuResult kDfuErrFileOpen = 0x1234001Bu;
inline constexpr DfuResult kDfuErrTempFile = 0x1234001Cu;
inline constexpr DfuResult kDfuErrNotSRecord = 0x1234001Du;
inline constexpr DfuResult kDfuErrAddress = 0x1234001Eu;

// A line for logs and the command-line tool: the code in hex and what it means.
QString DescribeDfuResult(DfuResult result);

} // namespace quendrel
