#pragma once
// The DFU library over simulated devices: the same requests in the same order
// as on the bus, answered by SimulatedDfuDevice. Used by the tests of the
// engine and the upgrade logic and by quendrel-cli --simulated-dfu.

#include "cradle/DfuControlLibrary.h"
#include "cradle/SimulatedDfuDevice.h"

#include <map>
#include <memory>
#include <mutex>

namespace quendrel {

class SimulatedDfuLibrary final : public DfuControlLibrary {
public:
    // Plugs a device in; it appears from the next enumeration on.
    std::shared_ptr<SimulatedDfuDevice> AddDevice(const SimulatedDfuOptions& options);
    // Makes the enumeration itself fail, as when the USB stack cannot start.
    void SetEnumerationFails(bool fails) { enumerationFails_ = fails; }
    // Make reading this device's descriptors fail.
    void SetDescriptorsFail(std::uint32_t device, bool fails);

    DfuResult EnumGetNbDevices(std::uint32_t& count) override;
    QString BusPath(std::uint32_t device) const override;
    DfuResult GetDeviceDescriptor(std::uint32_t device, UsbDeviceDescriptor& descriptor) override;
    DfuResult GetStringDescriptor(std::uint32_t device, std::uint8_t index, QString& text, int maxBytes) override;
    DfuResult GetDFUDescriptor(std::uint32_t device, DfuFunctionalDescriptor& descriptor,
                               int& interfaceNumber) override;
    DfuResult Open(std::uint32_t device, DfuHandle& handle) override;
    DfuResult Detach(DfuHandle handle, std::uint16_t timeoutMs, int interfaceNumber) override;
    DfuResult Close(DfuHandle handle) override;

    int OpenHandles() const;

protected:
    DfuResult Control(DfuHandle handle, std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue,
                      std::uint8_t* data, std::uint16_t wLength, int& transferred) override;

private:
    std::shared_ptr<SimulatedDfuDevice> Device(std::uint32_t index) const;
    std::shared_ptr<SimulatedDfuDevice> ByHandle(DfuHandle handle) const;

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<SimulatedDfuDevice>> devices_;
    std::vector<bool> descriptorsFail_;
    std::map<DfuHandle, std::shared_ptr<SimulatedDfuDevice>> handles_;
    DfuHandle nextHandle_ = 1;
    bool enumerationFails_ = false;
};

} // namespace quendrel
