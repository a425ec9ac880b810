#pragma once
// A simulated DFU device on an emulated USB bus: umockdev's testbed gives
// libusb a sysfs entry and a /dev/bus/usb node, and an ioctl handler answers
// usbdevfs (SUBMITURB, REAPURB, RESET, ...) from SimulatedDfuDevice. The test
// binary must run under umockdev-wrapper.

#include "cradle/SimulatedDfuDevice.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
typedef struct _UMockdevIoctlData UMockdevIoctlData;

namespace quendrel::test {

class UmockdevUsbHost {
public:
    UmockdevUsbHost();
    ~UmockdevUsbHost();
    UmockdevUsbHost(const UmockdevUsbHost&) = delete;
    UmockdevUsbHost& operator=(const UmockdevUsbHost&) = delete;

    // False when the process does not run under umockdev-wrapper.
    static bool InMockEnvironment();
    // Plugs the device in as bus 1, address devnum; its sysfs entry carries the device's descriptors.
    void Plug(std::shared_ptr<SimulatedDfuDevice> device, int devnum = 5);
    // Makes a bus reset behave like a real loader start: the device leaves the
    // bus (the reset fails with ENODEV) and must be plugged in again with Replug.
    void SetLeaveBusOnReset(bool leave);
    bool WaitForLeftBus(int timeoutMs);
    // Removes the device's old entry and plugs it in again at the same port under a new address.
    void Replug(int devnum);
    // usbdevfs requests the handler did not know, for diagnostics.
    std::deque<unsigned long> UnknownRequests() const;
    int Resets() const;
    // The device node of the last control transfer.
    std::string LastNode() const;

private:
    static int HandleIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    bool Handle(UMockdevIoctlClient* client);
    bool SubmitUrb(UMockdevIoctlClient* client, UMockdevIoctlData* arg);
    bool ReapUrb(UMockdevIoctlClient* client, UMockdevIoctlData* arg);

    UMockdevTestbed* testbed_ = nullptr;
    UMockdevIoctlBase* handler_ = nullptr;
    std::shared_ptr<SimulatedDfuDevice> device_;
    mutable std::mutex mutex_;
    std::deque<UMockdevIoctlData*> completed_; // URBs waiting to be reaped
    std::deque<unsigned long> unknown_;
    int resets_ = 0;
    bool leaveBusOnReset_ = false;
    bool leftBus_ = false;
    std::string syspath_;
    std::string lastNode_;
};

} // namespace quendrel::test
