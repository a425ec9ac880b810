// glib before Qt: Qt's "signals" keyword would break glib's headers.
#include <umockdev.h>

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

#include "UmockdevUsbHost.h"

#include <algorithm>
#include <cstdio>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace quendrel::test {

namespace {

// Answers libusb's usbdevfs requests on an emulated bus on behalf of a SimulatedDfuDevice. Plug()
// attaches the ioctl handler to a device node and adds the device with its descriptors; after
// that, requests on the node arrive in Handle(). SubmitUrb() carries out a control transfer at
// once and queues the finished URB, and ReapUrb() hands the URBs back in the order they were
// submitted. The mutex guards that queue, the counters and the reset flags, because a test reads
// or sets them while transfers may be running.
std::string Hex(const std::vector<std::uint8_t>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (std::uint8_t b : bytes) {
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

} // namespace

UmockdevUsbHost::UmockdevUsbHost()
{
    // The testbed comes first: only then does umockdev_in_mock_environment() answer truly.
    testbed_ = umockdev_testbed_new();
    handler_ = umockdev_ioctl_base_new();
    // The host passes itself as user data and gets it back as self in HandleIoctl(). The handler
    // takes no ownership of it, so the host has to live as long as requests can arrive.
    g_signal_connect_after(handler_, "handle-ioctl", reinterpret_cast<GCallback>(&UmockdevUsbHost::HandleIoctl), this);
}

UmockdevUsbHost::~UmockdevUsbHost()
{
    {
        // The queue owns one reference to each URB in it. Those that were never reaped are
        // released here.
        std::lock_guard lock(mutex_);
        for (UMockdevIoctlData* d : completed_)
            umockdev_ioctl_data_unref(d);
        completed_.clear();
    }
    g_clear_object(&handler_);
    g_clear_object(&testbed_);
}

bool UmockdevUsbHost::InMockEnvironment()
{
    return umockdev_in_mock_environment() != 0;
}

// Puts the device on the bus at address devnum and throws if umockdev refuses. The number is
// padded to three digits, so 6 becomes /dev/bus/usb/001/006.
void UmockdevUsbHost::Plug(std::shared_ptr<SimulatedDfuDevice> device, int devnum)
{
    // Kept so that Replug() can plug the same device again. Replug() passes device_ by value, so
    // this move takes from a copy and not from the member itself.
    device_ = std::move(device);
    char node[32];
    std::snprintf(node, sizeof node, "/dev/bus/usb/001/%03d", devnum);
    // The handler is attached before the device appears, so an open right after the add finds it.
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(testbed_, node, handler_, &error)) {
        // The text is copied before the error that owns it is freed.
        const std::string message = error ? error->message : "attach_ioctl failed";
        g_clear_error(&error);
        throw std::runtime_error(message);
    }
    std::vector<std::uint8_t> descriptors = device_->DeviceDescriptorBytes();
    const auto config = device_->ConfigDescriptorBytes();
    // The kernel's descriptors file has the device descriptor first and the configuration directly
    // after it, and libusb parses it in that order.
    descriptors.insert(descriptors.end(), config.begin(), config.end());
    char text[2048];
    // The double backslash puts the two characters \n into an attribute's value, which umockdev
    // turns into a line end; the plain \n ends the line of the description. The descriptors go in
    // as two hex digits a byte, so a longer set of them needs a larger buffer.
    std::snprintf(text, sizeof text,
                  "P: /devices/pci0000:00/usb1/1-2\n"
                  "N: bus/usb/001/%03d\n"
                  "E: SUBSYSTEM=usb\n"
                  "E: DEVTYPE=usb_device\n"
                  "E: DRIVER=usb\n"
                  "E: BUSNUM=001\n"
                  "E: DEVNUM=%03d\n"
                  "E: DEVNAME=%s\n"
                  "A: busnum=1\\n\n"
                  "A: devnum=%d\\n\n"
                  "A: bConfigurationValue=1\\n\n"
                  "A: speed=12\\n\n"
                  "H: descriptors=%s\n",
                  devnum, devnum, node, devnum, Hex(descriptors).c_str());
    if (!umockdev_testbed_add_from_string(testbed_, text, &error)) {
        const std::string message = error ? error->message : "add_from_string failed";
        g_clear_error(&error);
        throw std::runtime_error(message);
    }
    // The path from the P: line with /sys in front, which is the form Replug() needs to remove the
    // device.
    syspath_ = "/sys/devices/pci0000:00/usb1/1-2";
}

void UmockdevUsbHost::SetLeaveBusOnReset(bool leave)
{
    std::lock_guard lock(mutex_);
    leaveBusOnReset_ = leave;
}

bool UmockdevUsbHost::WaitForLeftBus(int timeoutMs)
{
    // Looks every 5 ms, so 5000 ms means up to 1000 looks. A time-out of 0 returns false without
    // looking.
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        {
            std::lock_guard lock(mutex_);
            if (leftBus_)
                return true;
        }
        // In microseconds, to match the step of 5 ms. The lock is released before the sleep, so
        // the reset handler can set the flag meanwhile.
        g_usleep(5000);
    }
    return false;
}

// Brings the same device object back at another address, with its state and memory kept. The old
// entry is removed first because the new one uses the same path.
void UmockdevUsbHost::Replug(int devnum)
{
    umockdev_testbed_remove_device(testbed_, syspath_.c_str());
    {
        std::lock_guard lock(mutex_);
        // The loader has to stay on the bus from now on, even if it is reset again. The lock is
        // released before Plug() runs.
        leaveBusOnReset_ = false;
    }
    Plug(device_, devnum);
}

std::deque<unsigned long> UmockdevUsbHost::UnknownRequests() const
{
    std::lock_guard lock(mutex_);
    return unknown_;
}

std::string UmockdevUsbHost::LastNode() const
{
    std::lock_guard lock(mutex_);
    return lastNode_;
}

int UmockdevUsbHost::Resets() const
{
    std::lock_guard lock(mutex_);
    return resets_;
}

// A static function because glib calls it as a plain C callback; it finds the host again through
// self.
int UmockdevUsbHost::HandleIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    return static_cast<UmockdevUsbHost*>(self)->Handle(client) ? TRUE : FALSE;
}

// Returns true when the request has been answered. Each such path completes the client once, since
// the calling ioctl waits for that; false leaves the request unanswered.
bool UmockdevUsbHost::Handle(UMockdevIoctlClient* client)
{
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        // Resolving follows the caller's pointer to the memory behind it and gives a reference,
        // which has to be released again.
        UMockdevIoctlData* caps = umockdev_ioctl_data_resolve(arg, 0, sizeof(std::uint32_t), nullptr);
        const std::uint32_t value = USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
        std::memcpy(caps->data, &value, sizeof value);
        umockdev_ioctl_data_unref(caps);
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    // libusb re-claims the interfaces after a reset with DISCONNECT_CLAIM.
    case USBDEVFS_DISCONNECT_CLAIM:
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_CLEAR_HALT:
        umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    case USBDEVFS_GETDRIVER:
    case USBDEVFS_IOCTL:
        // No kernel driver is bound to the simulated interface, so none can be detached either.
        umockdev_ioctl_client_complete(client, -1, ENODATA);
        return true;
    case USBDEVFS_RESET: {
        bool leave = false;
        {
            // The flag is read together with the counting, in one locked step, and the lock is
            // released before the device is called.
            std::lock_guard lock(mutex_);
            ++resets_;
            leave = leaveBusOnReset_;
            leftBus_ = leave;
        }
        // Done before the ioctl completes, so libusb's next request finds the device after its
        // reset.
        device_->BusReset();
        // ENODEV tells libusb that the device is gone and has to be found again under its new
        // address.
        if (leave)
            umockdev_ioctl_client_complete(client, -1, ENODEV);
        else
            umockdev_ioctl_client_complete(client, 0, 0);
        return true;
    }
    case USBDEVFS_SUBMITURB:
        return SubmitUrb(client, arg);
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
        return ReapUrb(client, arg);
    case USBDEVFS_DISCARDURB:
        // A transfer is finished by the time its submission returns, so there is never one left to
        // cancel. EINVAL is also the kernel's answer for a URB that is no longer pending.
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return true;
    default: {
        std::lock_guard lock(mutex_);
        // Remembered so that a test can report a request that has no answer here.
        unknown_.push_back(request);
        return false;
    }
    }
}

bool UmockdevUsbHost::SubmitUrb(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
{
    UMockdevIoctlData* urbData = umockdev_ioctl_data_resolve(arg, 0, sizeof(usbdevfs_urb), nullptr);
    auto* urb = reinterpret_cast<usbdevfs_urb*>(urbData->data);
    // Control transfers are the one kind supported, and their buffer has to hold at least the 8
    // bytes of the setup packet.
    if (urb->type != USBDEVFS_URB_TYPE_CONTROL || urb->buffer_length < 8) {
        umockdev_ioctl_data_unref(urbData);
        umockdev_ioctl_client_complete(client, -1, EINVAL);
        return true;
    }
    // The URB holds a pointer in the client's memory, so the buffer is resolved through that field
    // and not read directly.
    UMockdevIoctlData* buffer = umockdev_ioctl_data_resolve(urbData, offsetof(usbdevfs_urb, buffer),
                                                            static_cast<gsize>(urb->buffer_length), nullptr);
    std::uint8_t* bytes = buffer->data;
    // USB 2.0 section 9.3: the setup packet, then the data stage.
    const std::uint8_t bmRequestType = bytes[0];
    const std::uint8_t bRequest = bytes[1];
    // USB sends the low byte first: 00 18 is 0x1800.
    const auto wValue = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
    const auto wIndex = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    const auto wLength = static_cast<std::uint16_t>(bytes[6] | (bytes[7] << 8));
    // The data stage gets the smaller of wLength and what the buffer has behind the setup packet:
    // a buffer of 16 and a wLength of 8 leave room for 8.
    const std::uint16_t room = static_cast<std::uint16_t>(std::min<int>(wLength, urb->buffer_length - 8));
    {
        std::lock_guard lock(mutex_);
        lastNode_ = umockdev_ioctl_client_get_devnode(client);
    }
    const int moved = device_->ControlTransfer(bmRequestType, bRequest, wValue, wIndex, bytes + 8, room);
    // The kernel reports a STALL as -EPIPE in the URB's status.
    urb->status = moved < 0 ? -EPIPE : 0;
    // Counts the data stage alone, without the 8 setup bytes.
    urb->actual_length = moved < 0 ? 0 : moved;
    umockdev_ioctl_data_unref(buffer);
    {
        std::lock_guard lock(mutex_);
        // The reference to the URB passes to the queue, so it is not released here. Queued before
        // the ioctl completes, so a reap that follows at once finds it.
        completed_.push_back(urbData);
    }
    // The submission succeeds even when the device stalled; libusb learns of the stall from the
    // status of the reaped URB.
    umockdev_ioctl_client_complete(client, 0, 0);
    return true;
}

bool UmockdevUsbHost::ReapUrb(UMockdevIoctlClient* client, UMockdevIoctlData* arg)
{
    UMockdevIoctlData* urbData = nullptr;
    {
        std::lock_guard lock(mutex_);
        if (!completed_.empty()) {
            urbData = completed_.front();
            completed_.pop_front();
        }
    }
    if (!urbData) {
        // Both reap requests end up here, and an empty queue answers either of them with EAGAIN
        // and does not wait.
        umockdev_ioctl_client_complete(client, -1, EAGAIN);
        return true;
    }
    UMockdevIoctlData* pointer = umockdev_ioctl_data_resolve(arg, 0, sizeof(void*), nullptr);
    // Gives libusb the address of the URB it submitted, by which it recognises the transfer.
    umockdev_ioctl_data_set_ptr(pointer, 0, urbData);
    umockdev_ioctl_data_unref(pointer);
    // Releases the reference that the queue held since SubmitUrb().
    umockdev_ioctl_data_unref(urbData);
    umockdev_ioctl_client_complete(client, 0, 0);
    return true;
}

} // namespace quendrel::test
