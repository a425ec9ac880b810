#pragma once
// A simulated cradle on the USB bus: an application mode that knows DETACH and
// a DFU mode (product 0xDF11) with the state machine of USB DFU 1.0, answering
// control transfers as the device would. It keeps what it received so tests
// can compare it with what was sent, and it misbehaves on demand.
//
// Thread-safe: the umockdev bridge calls it from its own thread.

#include "cradle/DfuLibrary.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace quendrel {

struct SimulatedDfuOptions {
    std::uint16_t vendorId = 0x0483;
    std::uint16_t productId = 0x5740; // in application mode; 0xDF11 in DFU mode
    std::uint16_t bcdDevice = 0x0110;
    QString productName = QStringLiteral("Quendrel Cradle");
    QString serialNumber; // string descriptor 3 when set
    QString busPath;      // where it is plugged in ("1-3.2"); empty: "0-" and its place in the list
    bool startInDfuMode = false;
    std::uint16_t transferSize = 128;
    std::uint16_t detachTimeOut = 1000;
    std::uint32_t pollTimeoutMs = 5;        // after each data block
    std::uint32_t erasePollTimeoutMs = 250; // after the erase command
    // Faults: an error bStatus after the data block with this number (-1: none),
    // dfuERROR on entering DFU mode, and a stall of one class request (its code,
    // -1: none) at its n-th use (0: every use).
    int errorAtBlock = -1;
    std::uint8_t errorStatus = 3;
    bool startInError = false;
    int stallRequest = -1;
    int stallOccurrence = 0;
    // When set (milliseconds on the caller's clock), the device keeps to the
    // poll time-outs it announces, as a strict loader does: after taking a
    // block or the erase command it is busy (dfuDNBUSY) for that bwPollTimeout,
    // and a GETSTATUS within that time stalls (USB DFU 1.0 section 6.1.2).
    std::function<std::int64_t()> clockMs;
};

class SimulatedDfuDevice {
public:
    explicit SimulatedDfuDevice(SimulatedDfuOptions options = {});

    // One control transfer (USB 2.0 section 9.3). For IN requests data receives
    // up to wLength bytes, for OUT requests it holds them. Returns the number of
    // bytes moved, or -1 for a STALL.
    int ControlTransfer(std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue, std::uint16_t wIndex,
                        std::uint8_t* data, std::uint16_t wLength);
    // A USB bus reset: a device in appDETACH starts its DFU loader.
    void BusReset();

    std::vector<std::uint8_t> DeviceDescriptorBytes() const;
    std::vector<std::uint8_t> ConfigDescriptorBytes() const;

    struct Download {
        std::uint16_t block;
        std::vector<std::uint8_t> data;
    };
    bool InDfuMode() const;
    std::uint8_t State() const;
    std::array<std::uint8_t, 65536> Memory() const;
    std::vector<Download> Downloads() const; // every DNLOAD accepted, in order
    int EraseCount() const;
    bool Manifested() const;
    const SimulatedDfuOptions& Options() const { return options_; }

private:
    int StandardRequest(std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue, std::uint8_t* data,
                        std::uint16_t wLength);
    int AppRequest(std::uint8_t bRequest, std::uint8_t* data, std::uint16_t wLength);
    int DfuRequestInMode(std::uint8_t bRequest, std::uint16_t wValue, std::uint8_t* data, std::uint16_t wLength);
    int Dnload(std::uint16_t block, const std::uint8_t* data, std::uint16_t length);
    int Status(std::uint8_t* data, std::uint16_t wLength);
    void CompletePendingBlock();
    int Stall();
    void EnterDfuMode();
    std::vector<std::uint8_t> DeviceBytesLocked() const;
    std::vector<std::uint8_t> ConfigBytesLocked() const;
    std::vector<std::uint8_t> StringBytesLocked(std::uint8_t index) const;

    SimulatedDfuOptions options_;
    mutable std::mutex mutex_;
    bool dfuMode_ = false;
    std::uint8_t state_ = kAppIdle;
    std::uint8_t status_ = 0;
    std::uint32_t pollTimeout_ = 0;
    std::int64_t busyUntilMs_ = 0; // with a clock: no GETSTATUS before this time
    bool enteredDfuBefore_ = false;
    bool manifested_ = false;
    int eraseCount_ = 0;
    int stallSeen_ = 0;
    Download pending_{};
    std::array<std::uint8_t, 65536> memory_{};
    std::vector<Download> downloads_;
};

} // namespace quendrel
