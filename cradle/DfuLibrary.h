#pragma once
// The DFU library: enumeration of DFU-capable USB devices and the single
// requests of USB DFU 1.0 (DETACH, DNLOAD, GETSTATUS, CLRSTATUS, GETSTATE,
// ABORT). Every call returns kDfuOk on success and another DfuResult on
// failure. Two implementations: LibusbDfuLibrary (libusb-1.0, real devices)
// and SimulatedDfuLibrary (simulated DFU 1.0 devices for tests and the CLI).

#include "cradle/DfuResult.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace quendrel {

// USB 2.0 section 9.6.1: the standard device descriptor (18 bytes).
struct UsbDeviceDescriptor {
    std::uint8_t bLength = 18;
    std::uint8_t bDescriptorType = 1;
    std::uint16_t bcdUSB = 0x0200;
    std::uint8_t bDeviceClass = 0;
    std::uint8_t bDeviceSubClass = 0;
    std::uint8_t bDeviceProtocol = 0;
    std::uint8_t bMaxPacketSize0 = 64;
    std::uint16_t idVendor = 0;
    std::uint16_t idProduct = 0;
    std::uint16_t bcdDevice = 0;
    std::uint8_t iManufacturer = 0;
    std::uint8_t iProduct = 0;
    std::uint8_t iSerialNumber = 0;
    std::uint8_t bNumConfigurations = 1;
};

// USB DFU 1.0 section 4.1.3: the DFU functional descriptor (9 bytes).
struct DfuFunctionalDescriptor {
    std::uint8_t bmAttributes = 0;
    std::uint16_t wDetachTimeOut = 0;
    std::uint16_t wTransferSize = 0;
    std::uint16_t bcdDFUVersion = 0x0100;
};

// USB DFU 1.0 section 6.1.2: the six bytes of the GETSTATUS reply.
struct DfuStatus {
    std::uint8_t bStatus = 0;
    std::uint32_t bwPollTimeout = 0; // 24 bits, milliseconds
    std::uint8_t bState = 0;
    std::uint8_t iString = 0;
};

// USB DFU 1.0 section 6.1.2: device states.
enum DfuState : std::uint8_t {
    kAppIdle = 0,
    kAppDetach = 1,
    kDfuIdle = 2,
    kDfuDnloadSync = 3,
    kDfuDnBusy = 4,
    kDfuDnloadIdle = 5,
    kDfuManifestSync = 6,
    kDfuManifest = 7,
    kDfuManifestWaitReset = 8,
    kDfuUploadIdle = 9,
    kDfuError = 10,
};

// The product ID a cradle reports while it runs its DFU loader.
inline constexpr std::uint16_t kDfuModeProductId = 0xDF11;

using DfuHandle = int;

class DfuLibrary {
public:
    virtual ~DfuLibrary() = default;

    // Enumerates the devices with a DFU interface (class 0xFE, subclass 1) anew.
    virtual DfuResult EnumGetNbDevices(std::uint32_t& count) = 0;
    // Where the device is plugged in, as dfu-util's --path names it: the bus
    // and the hub ports down to it ("1-3.2"); empty when the library cannot tell.
    // Unlike the place in the list it stays while other devices come and go.
    virtual QString BusPath(std::uint32_t /*device*/) const { return {}; }
    virtual DfuResult GetDeviceDescriptor(std::uint32_t device, UsbDeviceDescriptor& descriptor) = 0;
    // The string descriptor as text, at most maxBytes long.
    virtual DfuResult GetStringDescriptor(std::uint32_t device, std::uint8_t index, QString& text,
                                          int maxBytes = 255) = 0;
    // interfaceNumber is the DFU interface, handed on to Detach.
    virtual DfuResult GetDFUDescriptor(std::uint32_t device, DfuFunctionalDescriptor& descriptor,
                                       int& interfaceNumber) = 0;
    virtual DfuResult Open(std::uint32_t device, DfuHandle& handle) = 0;
    // DETACH, then whatever brings the device to DFU mode on the same handle.
    virtual DfuResult Detach(DfuHandle handle, std::uint16_t timeoutMs, int interfaceNumber) = 0;
    virtual DfuResult Getstate(DfuHandle handle, std::uint8_t& state) = 0;
    virtual DfuResult Getstatus(DfuHandle handle, DfuStatus& status) = 0;
    virtual DfuResult Clrstatus(DfuHandle handle) = 0;
    virtual DfuResult Abort(DfuHandle handle) = 0;
    virtual DfuResult Dnload(DfuHandle handle, const std::uint8_t* data, std::uint16_t length,
                             std::uint16_t blockNumber) = 0;
    virtual DfuResult Close(DfuHandle handle) = 0;
};

// USB DFU 1.0 section 3: class request codes.
enum DfuRequest : std::uint8_t {
    kDfuDetach = 0,
    kDfuDnload = 1,
    kDfuUpload = 2,
    kDfuGetstatus = 3,
    kDfuClrstatus = 4,
    kDfuGetstate = 5,
    kDfuAbort = 6,
};

// Decoding of the descriptors as they travel on the bus, shared by both libraries.
DfuStatus ParseDfuStatus(const std::uint8_t bytes[6]);
UsbDeviceDescriptor ParseDeviceDescriptor(const std::uint8_t bytes[18]);
// Finds, in a configuration descriptor set, the first interface of class 0xFE
// subclass 1 and the DFU functional descriptor (type 0x21) that follows it.
bool FindDfuInterface(const std::vector<std::uint8_t>& config, int& interfaceNumber,
                      DfuFunctionalDescriptor& descriptor);

} // namespace quendrel
