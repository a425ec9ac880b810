#pragma once
// The DFU library on libusb-1.0: finds the USB devices with a DFU interface
// (class 0xFE, subclass 1), reads their descriptors and issues the DFU 1.0
// class requests as control transfers on the claimed DFU interface.

#include "cradle/DfuControlLibrary.h"

#include <map>
#include <mutex>
#include <vector>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace quendrel {

class LibusbDfuLibrary final : public DfuControlLibrary {
public:
    LibusbDfuLibrary();
    ~LibusbDfuLibrary() override;
    LibusbDfuLibrary(const LibusbDfuLibrary&) = delete;
    LibusbDfuLibrary& operator=(const LibusbDfuLibrary&) = delete;

    DfuResult EnumGetNbDevices(std::uint32_t& count) override;
    DfuResult GetDeviceDescriptor(std::uint32_t device, UsbDeviceDescriptor& descriptor) override;
    DfuResult GetStringDescriptor(std::uint32_t device, std::uint8_t index, QString& text, int maxBytes) override;
    DfuResult GetDFUDescriptor(std::uint32_t device, DfuFunctionalDescriptor& descriptor,
                               int& interfaceNumber) override;
    DfuResult Open(std::uint32_t device, DfuHandle& handle) override;
    DfuResult Detach(DfuHandle handle, std::uint16_t timeoutMs, int interfaceNumber) override;
    DfuResult Close(DfuHandle handle) override;

    // Where a device sits ("bus 1 port 3.2") for messages.
    QString Location(std::uint32_t device) const;
    QString BusPath(std::uint32_t device) const override;
    // How long Detach waits for a device that re-enumerates in DFU mode.
    void SetReenumerateWaitMs(int ms) { reenumerateWaitMs_ = ms; }

protected:
    DfuResult Control(DfuHandle handle, std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue,
                      std::uint8_t* data, std::uint16_t wLength, int& transferred) override;

private:
    struct Found {
        libusb_device* device = nullptr;
        int interfaceNumber = 0;
        DfuFunctionalDescriptor dfu;
    };
    struct Claimed {
        libusb_device_handle* handle = nullptr;
        int interfaceNumber = 0;
        std::uint8_t bus = 0;
        std::vector<std::uint8_t> ports;
        bool willDetach = false;
    };
    void FreeList();
    std::vector<Found> Scan() const;
    DfuResult OpenDevice(const Found& found, Claimed& open) const;
    DfuResult Reacquire(Claimed& open);

    libusb_context* context_ = nullptr;
    int initError_ = 0;
    mutable std::mutex mutex_;
    std::vector<Found> devices_;
    std::map<DfuHandle, Claimed> handles_;
    DfuHandle nextHandle_ = 1;
    int reenumerateWaitMs_ = 5000;
};

// Maps a libusb error code to a DFU result.
DfuResult DfuResultFromLibusb(int error);

} // namespace quendrel
