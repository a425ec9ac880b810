#include "cradle/SimulatedDfuLibrary.h"

namespace quendrel {

// Both vectors grow together, so one index fits both. Nothing is ever removed, which keeps earlier
// indexes valid.
std::shared_ptr<SimulatedDfuDevice> SimulatedDfuLibrary::AddDevice(const SimulatedDfuOptions& options)
{
    std::lock_guard lock(mutex_);
    devices_.push_back(std::make_shared<SimulatedDfuDevice>(options));
    descriptorsFail_.push_back(false);
    return devices_.back();
}

// An unknown index is ignored. Since Device() checks the flag, Open fails for such a device too,
// while handles already open keep working.
void SimulatedDfuLibrary::SetDescriptorsFail(std::uint32_t device, bool fails)
{
    std::lock_guard lock(mutex_);
    if (device < descriptorsFail_.size())
        descriptorsFail_[device] = fails;
}

std::shared_ptr<SimulatedDfuDevice> SimulatedDfuLibrary::Device(std::uint32_t index) const
{
    std::lock_guard lock(mutex_);
    if (index >= devices_.size() || descriptorsFail_[index])
        return nullptr;
    return devices_[index];
}

QString SimulatedDfuLibrary::BusPath(std::uint32_t device) const
{
    const auto d = Device(device);
    if (!d)
        return {};
    return d->Options().busPath.isEmpty() ? QStringLiteral("0-%1").arg(device + 1) : d->Options().busPath;
}

std::shared_ptr<SimulatedDfuDevice> SimulatedDfuLibrary::ByHandle(DfuHandle handle) const
{
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : it->second;
}

DfuResult SimulatedDfuLibrary::EnumGetNbDevices(std::uint32_t& count)
{
    std::lock_guard lock(mutex_);
    count = 0;
    if (enumerationFails_)
        return kDfuErrUsb;
    // Devices whose descriptors fail are still counted, so a caller meets the failure when it
    // reads them.
    count = static_cast<std::uint32_t>(devices_.size());
    return kDfuOk;
}

DfuResult SimulatedDfuLibrary::GetDeviceDescriptor(std::uint32_t device, UsbDeviceDescriptor& descriptor)
{
    const auto d = Device(device);
    if (!d)
        return kDfuErrNoDevice;
    descriptor = ParseDeviceDescriptor(d->DeviceDescriptorBytes().data());
    return kDfuOk;
}

DfuResult SimulatedDfuLibrary::GetStringDescriptor(std::uint32_t device, std::uint8_t index, QString& text,
                                                   int maxBytes)
{
    const auto d = Device(device);
    if (!d)
        return kDfuErrNoDevice;
    std::uint8_t buffer[255] = {};
    const int n = d->ControlTransfer(0x80, 6, static_cast<std::uint16_t>(0x0300 | index), 0x0409, buffer, 255);
    // Covers a stall (-1) as well as an answer too short for the 2-byte string header.
    if (n < 2)
        return kDfuErrRequest;
    text = DecodeString(buffer, n, maxBytes);
    return kDfuOk;
}

DfuResult SimulatedDfuLibrary::GetDFUDescriptor(std::uint32_t device, DfuFunctionalDescriptor& descriptor,
                                                int& interfaceNumber)
{
    const auto d = Device(device);
    if (!d)
        return kDfuErrNoDevice;
    return FindDfuInterface(d->ConfigDescriptorBytes(), interfaceNumber, descriptor) ? kDfuOk : kDfuErrDescriptor;
}

DfuResult SimulatedDfuLibrary::Open(std::uint32_t device, DfuHandle& handle)
{
    const auto d = Device(device);
    if (!d)
        return kDfuErrNoDevice;
    // Locked only after Device() has returned, because that call takes the same mutex. Opening a
    // device twice gives two separate handles.
    std::lock_guard lock(mutex_);
    handle = nextHandle_++;
    handles_[handle] = d;
    return kDfuOk;
}

DfuResult SimulatedDfuLibrary::Detach(DfuHandle handle, std::uint16_t timeoutMs, int /*interfaceNumber*/)
{
    const auto d = ByHandle(handle);
    if (!d)
        return kDfuErrBadHandle;
    // The reset must follow a successful DETACH, as BusReset starts the loader only from
    // appDETACH. The handle stays valid afterwards and now reaches the device in DFU mode.
    const DfuResult r = SendDetach(handle, timeoutMs);
    if (r != kDfuOk)
        return r;
    // USB DFU 1.0 section 5.1: the host resets the bus, and the loader comes up.
    d->BusReset();
    return kDfuOk;
}

DfuResult SimulatedDfuLibrary::Close(DfuHandle handle)
{
    std::lock_guard lock(mutex_);
    // erase returns how many entries it removed, so closing a handle twice reports a bad handle.
    return handles_.erase(handle) == 1 ? kDfuOk : kDfuErrBadHandle;
}

int SimulatedDfuLibrary::OpenHandles() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(handles_.size());
}

DfuResult SimulatedDfuLibrary::Control(DfuHandle handle, std::uint8_t bmRequestType, std::uint8_t bRequest,
                                       std::uint16_t wValue, std::uint8_t* data, std::uint16_t wLength,
                                       int& transferred)
{
    const auto d = ByHandle(handle);
    if (!d)
        return kDfuErrBadHandle;
    // wIndex is fixed at 0, the one interface for which the device takes class requests. On a
    // stall, transferred is left at -1.
    transferred = d->ControlTransfer(bmRequestType, bRequest, wValue, 0, data, wLength);
    return transferred < 0 ? kDfuErrRequest : kDfuOk;
}

} // namespace quendrel
