#pragma once
// CCradlePort: the link's own transport, a CSerialCom that hands received bytes
// to the receive ring, plus the serial write with its time-out, its activity
// icon and its "<CE-%u>" error report.

#include "link/SerialCom.h"

#include <atomic>

namespace quendrel {

class ReceiveRing;
class UserPrompts;
struct AppSettings;

class CCradlePort : public CSerialCom {
public:
    // Built from the serial values of AppSettings (port, speed, data bits,
    // parity, stop bits) and, where ports are named by device, its device paths.
    explicit CCradlePort(const AppSettings& settings);
    ~CCradlePort() override;

    // Passes the bytes to the ring when attached (delivery mode 4), drops them
    // otherwise; always 1.
    int OnDataReceived(const std::uint8_t* bytes, int count) override;

    // Delivery mode 4 with the ring of the link object that owns this port.
    void AttachLink(ReceiveRing* ring);
    void SetDeliveryMode(int mode) { deliveryMode_.store(mode); }
    int DeliveryMode() const { return deliveryMode_.load(); }

    // WriteBlock: through WriteCommBlock_USB when the record's mode word is 1,
    // else WriteSerialBlock. 0 failure, 1000 write time-out, 1 success.
    int WriteBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts);
    int WriteSerialBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts);

    // Discards the port's pending input and output.
    void PurgePort() { Purge(); }

private:
    std::atomic<int> deliveryMode_{0};
    std::atomic<ReceiveRing*> ring_{nullptr};
};

} // namespace quendrel
