#include "cradle/LibusbDfuLibrary.h"

#include <QStringList>

#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quendrel {

namespace {

// Applies to each transfer; one that runs out of time ends up as kDfuErrRequest.
constexpr unsigned kControlTimeoutMs = 5000;

// Fills both outputs from the first alternate setting of DFU class that also has a functional
// descriptor; one without it does not end the search.
bool HasDfuInterface(libusb_device* device, int& interfaceNumber, DfuFunctionalDescriptor& dfu)
{
    libusb_config_descriptor* config = nullptr;
    // A device that is not configured has no active configuration, so its first one is read
    // instead.
    if (libusb_get_active_config_descriptor(device, &config) != 0 &&
        libusb_get_config_descriptor(device, 0, &config) != 0)
        return false;
    bool found = false;
    for (int i = 0; i < config->bNumInterfaces && !found; ++i) {
        const libusb_interface& itf = config->interface[i];
        for (int a = 0; a < itf.num_altsetting && !found; ++a) {
            const libusb_interface_descriptor& alt = itf.altsetting[a];
            if (alt.bInterfaceClass != 0xFE || alt.bInterfaceSubClass != 0x01)
                continue;
            // The functional descriptor follows the interface descriptor; rebuild
            // the pair so the shared parser reads both.
            std::vector<std::uint8_t> bytes(9 + static_cast<std::size_t>(std::max(alt.extra_length, 0)));
            const std::uint8_t head[9] = {9,
                                          4,
                                          alt.bInterfaceNumber,
                                          alt.bAlternateSetting,
                                          alt.bNumEndpoints,
                                          alt.bInterfaceClass,
                                          alt.bInterfaceSubClass,
                                          alt.bInterfaceProtocol,
                                          alt.iInterface};
            std::copy(head, head + 9, bytes.begin());
            for (int k = 0; k < alt.extra_length; ++k)
                bytes[9 + static_cast<std::size_t>(k)] = alt.extra[k];
            // With 9 extra bytes the buffer holds 18: the parser meets the interface descriptor at
            // 0 and the functional one at 9.
            found = FindDfuInterface(bytes, interfaceNumber, dfu);
        }
    }
    libusb_free_config_descriptor(config);
    return found;
}

} // namespace

// Errors without a case of their own, such as a stall or a time-out, become kDfuErrRequest.
DfuResult DfuResultFromLibusb(int error)
{
    switch (error) {
    case LIBUSB_SUCCESS:
        return kDfuOk;
    case LIBUSB_ERROR_ACCESS:
        return kDfuErrAccess;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
        return kDfuErrNoDevice;
    case LIBUSB_ERROR_BUSY:
        return kDfuErrOpen;
    default:
        return kDfuErrRequest;
    }
}

LibusbDfuLibrary::LibusbDfuLibrary()
{
    // A constructor cannot return the error, so it is kept for EnumGetNbDevices to report as
    // kDfuErrUsb.
    initError_ = libusb_init(&context_);
}

// The order matters: handles and device references belong to the context, so libusb_exit comes
// last.
LibusbDfuLibrary::~LibusbDfuLibrary()
{
    for (auto& [id, open] : handles_) {
        libusb_release_interface(open.handle, open.interfaceNumber);
        libusb_close(open.handle);
    }
    handles_.clear();
    FreeList();
    if (context_)
        libusb_exit(context_);
}

// Gives back the reference Scan took for each entry. Indexes from the old list mean nothing
// afterwards.
void LibusbDfuLibrary::FreeList()
{
    for (Found& f : devices_)
        libusb_unref_device(f.device);
    devices_.clear();
}

// Every returned entry carries one device reference that the caller must drop: FreeList does it
// for devices_, Reacquire for its own search results.
std::vector<LibusbDfuLibrary::Found> LibusbDfuLibrary::Scan() const
{
    std::vector<Found> found;
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(context_, &list);
    // On failure n is negative, the loop does not run and the result is empty.
    for (ssize_t i = 0; i < n; ++i) {
        Found f;
        if (HasDfuInterface(list[i], f.interfaceNumber, f.dfu)) {
            // Freeing the list below also drops its references, so a device that is kept needs its
            // own one first.
            f.device = libusb_ref_device(list[i]);
            found.push_back(f);
        }
    }
    if (list)
        libusb_free_device_list(list, 1);
    return found;
}

// An index may name a different device after this call. Handles already open are not affected,
// since they do not refer to the list.
DfuResult LibusbDfuLibrary::EnumGetNbDevices(std::uint32_t& count)
{
    count = 0;
    if (initError_ != 0 || !context_)
        return kDfuErrUsb;
    std::lock_guard lock(mutex_);
    FreeList();
    devices_ = Scan();
    count = static_cast<std::uint32_t>(devices_.size());
    return kDfuOk;
}

DfuResult LibusbDfuLibrary::GetDeviceDescriptor(std::uint32_t device, UsbDeviceDescriptor& descriptor)
{
    std::lock_guard lock(mutex_);
    if (device >= devices_.size())
        return kDfuErrNoDevice;
    libusb_device_descriptor d{};
    if (const int e = libusb_get_device_descriptor(devices_[device].device, &d); e != 0)
        return DfuResultFromLibusb(e);
    descriptor.bLength = d.bLength;
    descriptor.bDescriptorType = d.bDescriptorType;
    descriptor.bcdUSB = d.bcdUSB;
    descriptor.bDeviceClass = d.bDeviceClass;
    descriptor.bDeviceSubClass = d.bDeviceSubClass;
    descriptor.bDeviceProtocol = d.bDeviceProtocol;
    descriptor.bMaxPacketSize0 = d.bMaxPacketSize0;
    descriptor.idVendor = d.idVendor;
    descriptor.idProduct = d.idProduct;
    descriptor.bcdDevice = d.bcdDevice;
    descriptor.iManufacturer = d.iManufacturer;
    descriptor.iProduct = d.iProduct;
    descriptor.iSerialNumber = d.iSerialNumber;
    descriptor.bNumConfigurations = d.bNumConfigurations;
    return kDfuOk;
}

// Uses a short-lived handle of its own and claims no interface, as reading a descriptor from the
// device does not need one.
DfuResult LibusbDfuLibrary::GetStringDescriptor(std::uint32_t device, std::uint8_t index, QString& text, int maxBytes)
{
    std::lock_guard lock(mutex_);
    if (device >= devices_.size())
        return kDfuErrNoDevice;
    // Index 0 in a descriptor field means that there is no such string.
    if (index == 0)
        return kDfuErrDescriptor;
    libusb_device_handle* h = nullptr;
    if (const int e = libusb_open(devices_[device].device, &h); e != 0)
        return DfuResultFromLibusb(e);
    // USB 2.0 section 9.6.7: string 0 lists the languages; the first one is used.
    unsigned char langs[4] = {};
    unsigned char buffer[255] = {};
    int n = libusb_get_string_descriptor(h, 0, 0, langs, sizeof langs);
    // Two header bytes and one language make 4: the reply 04 03 09 04 gives language 0x0409. A
    // shorter reply names no language and is turned into an error.
    if (n >= 4) {
        const auto lang = static_cast<std::uint16_t>(langs[2] | (langs[3] << 8));
        n = libusb_get_string_descriptor(h, index, lang, buffer, sizeof buffer);
    } else if (n >= 0) {
        n = LIBUSB_ERROR_IO;
    }
    libusb_close(h);
    if (n < 0)
        return DfuResultFromLibusb(n);
    text = DecodeString(buffer, n, maxBytes);
    return kDfuOk;
}

// Answers from what the last enumeration stored, without any USB traffic.
DfuResult LibusbDfuLibrary::GetDFUDescriptor(std::uint32_t device, DfuFunctionalDescriptor& descriptor,
                                             int& interfaceNumber)
{
    std::lock_guard lock(mutex_);
    if (device >= devices_.size())
        return kDfuErrNoDevice;
    descriptor = devices_[device].dfu;
    interfaceNumber = devices_[device].interfaceNumber;
    return kDfuOk;
}

// Writes to open only once the interface is claimed; on failure the new handle is closed and open
// stays as it was. It never returns kDfuErrReenumerate, which Reacquire relies on.
DfuResult LibusbDfuLibrary::OpenDevice(const Found& found, Claimed& open) const
{
    libusb_device_handle* h = nullptr;
    if (const int e = libusb_open(found.device, &h); e != 0)
        return DfuResultFromLibusb(e);
    // A kernel driver bound to the DFU interface would keep it from being claimed.
    if (libusb_kernel_driver_active(h, found.interfaceNumber) == 1)
        libusb_detach_kernel_driver(h, found.interfaceNumber);
    if (const int e = libusb_claim_interface(h, found.interfaceNumber); e != 0) {
        libusb_close(h);
        return e == LIBUSB_ERROR_ACCESS ? kDfuErrAccess : kDfuErrOpen;
    }
    open.handle = h;
    open.interfaceNumber = found.interfaceNumber;
    // Bit 3 says the device leaves the bus by itself after DETACH: set in 0x0B, clear in 0x03.
    // Detach chooses between waiting and a reset by it.
    open.willDetach = (found.dfu.bmAttributes & 0x08) != 0;
    open.bus = libusb_get_bus_number(found.device);
    std::uint8_t ports[8] = {};
    const int depth = libusb_get_port_numbers(found.device, ports, sizeof ports);
    // A negative depth is an error and gives an empty path.
    open.ports.assign(ports, ports + (depth > 0 ? depth : 0));
    return kDfuOk;
}

// Numbers come from a counter rather than from free slots, so a closed handle's number is not
// handed to the next device.
DfuResult LibusbDfuLibrary::Open(std::uint32_t device, DfuHandle& handle)
{
    std::lock_guard lock(mutex_);
    if (device >= devices_.size())
        return kDfuErrNoDevice;
    Claimed open;
    if (const DfuResult r = OpenDevice(devices_[device], open); r != kDfuOk)
        return r;
    handle = nextHandle_++;
    handles_[handle] = open;
    return kDfuOk;
}

// Runs with mutex_ held by Detach, so other calls that need the lock wait until the device is back
// or the time is up.
DfuResult LibusbDfuLibrary::Reacquire(Claimed& open)
{
    // The device left the bus and comes back as its DFU loader: find it again
    // at the same place (bus and port path) and take it over on the same handle.
    libusb_release_interface(open.handle, open.interfaceNumber);
    libusb_close(open.handle);
    // If the device stays away, the entry remains with a null handle: Control then answers
    // kDfuErrBadHandle, and Close only has to erase it.
    open.handle = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(reenumerateWaitMs_);
    // The deadline is tested after the scan, so at least one scan takes place even with a wait of
    // zero.
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<Found> found = Scan();
        DfuResult r = kDfuErrReenumerate;
        for (const Found& f : found) {
            std::uint8_t ports[8] = {};
            const int depth = libusb_get_port_numbers(f.device, ports, sizeof ports);
            const std::vector<std::uint8_t> path(ports, ports + (depth > 0 ? depth : 0));
            // r also serves as the "no match yet" flag: after the first match, whether it opened
            // or not, no further device is tried.
            if (r == kDfuErrReenumerate && libusb_get_bus_number(f.device) == open.bus && path == open.ports)
                r = OpenDevice(f, open);
        }
        // An opened device stays alive without these references, because its libusb handle holds
        // one.
        for (Found& f : found)
            libusb_unref_device(f.device);
        // A device that was found but could not be opened ends the wait at once with its own
        // error.
        if (r != kDfuErrReenumerate)
            return r;
    } while (std::chrono::steady_clock::now() < deadline);
    return kDfuErrReenumerate;
}

// DETACH is sent before locking because Control takes mutex_ itself. The handle is looked up
// afterwards, since it may have been closed in between.
DfuResult LibusbDfuLibrary::Detach(DfuHandle handle, std::uint16_t timeoutMs, int /*interfaceNumber*/)
{
    if (const DfuResult r = SendDetach(handle, timeoutMs); r != kDfuOk)
        return r;
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    if (it == handles_.end())
        return kDfuErrBadHandle;
    Claimed& open = it->second;
    // USB DFU 1.0 section 5.1: unless the device detaches by itself, the host
    // resets the bus within wDetachTimeOut and the loader comes up.
    if (!open.willDetach) {
        const int e = libusb_reset_device(open.handle);
        // Success means the handle survived the reset. The two codes let through below mean the
        // device has to be found again, so they lead to Reacquire.
        if (e == 0)
            return kDfuOk;
        if (e != LIBUSB_ERROR_NOT_FOUND && e != LIBUSB_ERROR_NO_DEVICE)
            return DfuResultFromLibusb(e);
    }
    return Reacquire(open);
}

DfuResult LibusbDfuLibrary::Close(DfuHandle handle)
{
    std::lock_guard lock(mutex_);
    const auto it = handles_.find(handle);
    if (it == handles_.end())
        return kDfuErrBadHandle;
    // The handle is null after a Reacquire that found no device; there is nothing to release then.
    if (it->second.handle) {
        libusb_release_interface(it->second.handle, it->second.interfaceNumber);
        libusb_close(it->second.handle);
    }
    handles_.erase(it);
    return kDfuOk;
}

namespace {

// The chain of hub ports from the root hub down to the device, as libusb
// reports it (USB 2.0, section 11.24: at most seven tiers below the root).
QStringList PortNumbers(libusb_device* device)
{
    std::uint8_t ports[8] = {};
    const int depth = libusb_get_port_numbers(device, ports, sizeof ports);
    QStringList path;
    for (int i = 0; i < depth; ++i)
        path << QString::number(ports[i]);
    return path;
}

} // namespace

QString LibusbDfuLibrary::Location(std::uint32_t device) const
{
    std::lock_guard lock(mutex_);
    if (device >= devices_.size())
        return {};
    const QStringList path = PortNumbers(devices_[device].device);
    return QStringLiteral("bus %1 port %2")
        .arg(libusb_get_bus_number(devices_[device].device))
        .arg(path.isEmpty() ? QStringLiteral("-") : path.join(QLatin1Char('.')));
}

QString LibusbDfuLibrary::BusPath(std::uint32_t device) const
{
    std::lock_guard lock(mutex_);
    if (device >= devices_.size())
        return {};
    const QStringList path = PortNumbers(devices_[device].device);
    if (path.isEmpty())
        return {};
    return QStringLiteral("%1-%2").arg(libusb_get_bus_number(devices_[device].device)).arg(path.join(QLatin1Char('.')));
}

// The lock covers only the lookup, so a slow transfer does not hold up calls on other devices. A
// handle must not be closed or detached while a request is running on it.
DfuResult LibusbDfuLibrary::Control(DfuHandle handle, std::uint8_t bmRequestType, std::uint8_t bRequest,
                                    std::uint16_t wValue, std::uint8_t* data, std::uint16_t wLength, int& transferred)
{
    libusb_device_handle* h = nullptr;
    std::uint16_t wIndex = 0;
    {
        std::lock_guard lock(mutex_);
        const auto it = handles_.find(handle);
        if (it == handles_.end() || !it->second.handle)
            return kDfuErrBadHandle;
        h = it->second.handle;
        // Class requests to an interface carry its number in wIndex.
        wIndex = static_cast<std::uint16_t>(it->second.interfaceNumber);
    }
    const int n = libusb_control_transfer(h, bmRequestType, bRequest, wValue, wIndex, data, wLength, kControlTimeoutMs);
    if (n < 0)
        return DfuResultFromLibusb(n);
    // May be less than wLength; ClassOut and ClassIn compare the two and treat a difference as a
    // failed request.
    transferred = n;
    return kDfuOk;
}

} // namespace quendrel
