#pragma once
// A small PC side for the simulated terminal's tests, built from the packet
// code alone (never the program's engines, whose faults it would hide): it
// opens the terminal's device and follows the PC's exchange rules closely
// enough to drive every path of the terminal.

#include "link/LinkPackets.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace quendrel::sim::test {

class SimTestClient {
public:
    explicit SimTestClient(const QString& device);
    ~SimTestClient();
    SimTestClient(const SimTestClient&) = delete;
    SimTestClient& operator=(const SimTestClient&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // The PC's sending engine: 1 success, 0 failure, else the terminal's code
    // (3 fills firmwareMajor/Minor).
    int SendTransfer(std::uint8_t type, const QByteArray& data);
    // The PC's receiving engine; nothing on failure.
    std::optional<QByteArray> ReceiveTransfer();

    // A request: code, argument, CR LF; the reply code of its sending half.
    int SendRequest(int code, const QByteArray& argument);
    // A whole request with its result; nothing when either half failed.
    std::optional<QByteArray> Request(int code, const QByteArray& argument);

    // Headers as the PC builds them.
    static QByteArray FileHeader(std::uint8_t kind, const QByteArray& name, std::uint32_t length, std::uint16_t date,
                                 std::uint16_t time, bool overwrite);
    static QByteArray PathFileHeader(const QByteArray& path, std::uint32_t length, std::uint16_t date,
                                     std::uint16_t time, bool overwrite);

    // What the last exchanges showed.
    int replyTimeoutMs = 1000; // one wait for a reply or a block, as the PC's time unit at 115200 baud
    int maxRetries = 5;
    int maxWaits = -1;       // wait replies in a row after which a reply counts as not coming (-1: no limit)
    int waitRepliesSeen = 0; // reply 7 received
    int waitPacketsSeen = 0; // CommandPacket type 7 received
    int rejectsSent = 0;     // reply 0 sent by this client
    int timeouts = 0;        // waits that passed with nothing
    std::uint8_t receivedType = 0;
    std::uint16_t firmwareMajor = 0;
    std::uint16_t firmwareMinor = 0;
    bool lineDown = false; // the device hung up

private:
    bool Write(const std::uint8_t* bytes, std::size_t count);
    // 1 complete, 0 time-out, -1 hang-up.
    int ReadExact(std::uint8_t* out, int count, int timeoutMs);
    void Purge();
    void SendReply(int code);
    // The reply to a sent packet: its code, 0 when invalid, -1 after maxRetries waits.
    int AwaitReply();

    int fd_ = -1;
};

} // namespace quendrel::sim::test
