#pragma once
// CCradlePort: the serial transport, a CSerialCom that hands received bytes
// to the receive ring, plus the serial write with its time-out, its activity
// icon and its "<CE-%u>" error report. It is the link's CradleTransport.

#include "link/CradleTransport.h"
#include "link/SerialCom.h"

#include <atomic>

namespace quendrel {

class ReceiveRing;
class UserPrompts;
struct AppSettings;

class CCradlePort final : public CSerialCom, public CradleTransport {
public:
    // Built from the serial values of AppSettings (port, speed, data bits,
    // parity, stop bits) and, where ports are named by device, its device paths.
    explicit CCradlePort(const AppSettings& settings);
    ~CCradlePort() override;

    // The factory of the serial transport.
    static std::unique_ptr<CradleTransport> Make(const AppSettings& settings);

    // Passes the bytes to the ring when attached (delivery mode 4), drops them
    // otherwise; always 1.
    int OnDataReceived(const std::uint8_t* bytes, int count) override;
    // On the serial port: the line time of what the link still waits for,
    // less a little, so the reader is awake when the last bytes come.
    std::chrono::microseconds RestAfterDelivery() const override;

    // CradleTransport, over CSerialCom.
    void SetPortSerial() override { CSerialCom::SetPortSerial(); }
    int SetPortUSB(UserPrompts* prompts) override { return CSerialCom::SetPortUSB(prompts); }
    int OpenConnection() override { return CSerialCom::OpenConnection(); }
    int CloseConnection() override { return CSerialCom::CloseConnection(); }
    void KeepLineForReopen() override { CSerialCom::KeepLineForReopen(); }
    QString OpenError() const override { return CSerialCom::OpenError(); }
    int IsConnectToUSB() const override { return CSerialCom::IsConnectToUSB(); }
    bool IsOpen() const override { return CSerialCom::IsOpen(); }
    TtyInfo& Settings() override { return CSerialCom::Settings(); }
    const TtyInfo& Settings() const override { return CSerialCom::Settings(); }
    QString DevicePath() const override { return CSerialCom::DevicePath(); }
    void SetPortAccepted(int accepted) override { portAccepted = accepted; }
    int PortAccepted() const override { return portAccepted; }
    // Delivery mode 4 with the ring of the link object that owns this port.
    void AttachLink(ReceiveRing* ring) override;
    void SetDeliveryMode(int mode) override { deliveryMode_.store(mode); }
    // Through WriteCommBlock_USB when the record's mode word is 1, else
    // WriteSerialBlock.
    LinkResult WriteBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts) override;
    void PurgePort() override { Purge(); }
    bool HoldLine() override { return CSerialCom::HoldLine(); }
    void ReleaseLine() override { CSerialCom::ReleaseLine(); }
    bool AwaitReceived(int wanted, std::chrono::microseconds timeout) override;

    // The serial write: 0 failure, 1000 write time-out, 1 success.
    int WriteSerialBlock(const std::uint8_t* bytes, int count, UserPrompts& prompts);

private:
    // How long a reader may rest while `shortfall` bytes are still on their way.
    std::chrono::microseconds RestFor(int shortfall) const;

    std::atomic<int> deliveryMode_{0};
    std::atomic<ReceiveRing*> ring_{nullptr};
};

} // namespace quendrel
