/*
 * Plays the PC's half of the link over a raw serial device and records what the terminal did.
 * Request is the full path: SendTransfer announces and sends the request block by block, waiting
 * in AwaitReply after each packet, and ReceiveTransfer then takes the result, answering each valid
 * block itself. Both rest on ReadExact, whose hang-up result ends an exchange at once while a
 * time-out may be retried. The counters are shared by all exchanges and only grow here, so a test
 * that wants one exchange's share must compare before and after.
 */
#include "SimTestClient.h"

#include "link/LinkChecksum.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace quendrel::sim::test {

SimTestClient::SimTestClient(const QString& device)
{
    // O_NOCTTY keeps the device from becoming the test process's controlling terminal, and
    // O_NONBLOCK leaves all waiting to poll with its time limits.
    fd_ = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0)
        return;
    termios t{};
    if (tcgetattr(fd_, &t) == 0) {
        // Without raw mode the tty layer could echo, edit or translate bytes such as CR, which
        // would spoil binary packets.
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
    }
}

SimTestClient::~SimTestClient()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool SimTestClient::Write(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd_, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            lineDown = true;
            return false;
        }
        // The output buffer is full or the call was interrupted: wait for room, then go on from
        // the bytes already written.
        pollfd p{fd_, POLLOUT, 0};
        ::poll(&p, 1, 100);
    }
    return true;
}

int SimTestClient::ReadExact(std::uint8_t* out, int count, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole count, so bytes that trickle in do not extend it.
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int have = 0;
    while (have < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return 0;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        const ssize_t n = ::read(fd_, out + have, static_cast<std::size_t>(count - have));
        if (n > 0) {
            have += static_cast<int>(n);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            // A read of no bytes after poll reported the device, or a lasting error, means the
            // other end is gone.
            lineDown = true;
            return -1;
        }
    }
    return 1;
}

void SimTestClient::Purge()
{
    tcflush(fd_, TCIOFLUSH);
}

void SimTestClient::SendReply(int code)
{
    if (code == 0)
        ++rejectsSent;
    const auto p = BuildReplyPacket(static_cast<std::uint8_t>(code));
    Write(p.data(), p.size());
}

int SimTestClient::AwaitReply()
{
    // A time-out never resends: the port is purged and the wait starts again.
    int waitsInARow = 0;
    // Only time-outs in a row use up the allowance. A wait reply sets the counter to -1 and the
    // loop raises it to 0, so after four time-outs and a wait reply the default of 5 is available
    // in full again.
    for (int waits = 0; waits < maxRetries; ++waits) {
        std::array<std::uint8_t, kReplyPacketSize> p{};
        const int r = ReadExact(p.data(), kReplyPacketSize, replyTimeoutMs);
        if (r < 0)
            return -1;
        if (r == 0) {
            ++timeouts;
            Purge();
            continue;
        }
        const CheckedReply c = CheckReply(p, LinkChecksum(p));
        if (c.code == kReplyFlashWriterMissing) {
            firmwareMajor = c.firmwareMajor;
            firmwareMinor = c.firmwareMinor;
        }
        if (c.code == kReplyWait) {
            ++waitRepliesSeen;
            if (maxWaits >= 0 && ++waitsInARow > maxWaits)
                return -1;
            waits = -1;
            continue;
        }
        return c.code;
    }
    return -1;
}

int SimTestClient::SendTransfer(std::uint8_t type, const QByteArray& data)
{
    const auto command = BuildCommandPacket(type, static_cast<std::uint32_t>(data.size()));
    if (!Write(command.data(), command.size()))
        return 0;
    int code = AwaitReply();
    // The command packet is never sent twice: a rejection or a missing reply ends the transfer
    // with 0, and other codes go to the caller.
    if (code != kReplyAccepted)
        return code < 0 ? 0 : code;
    if (data.isEmpty())
        return 1;
    std::uint8_t sequence = 0;
    qsizetype offset = 0;
    int retries = 0;
    bool firstBlock = true;
    while (retries < maxRetries) {
        const qsizetype n = std::min<qsizetype>(kMaxBlockData, data.size() - offset);
        // Until the first block is accepted, each try carries number 0. Later the number rises
        // with every send, even of the same data: if block 1 is rejected, it goes out again as 2.
        if (firstBlock)
            sequence = 0;
        const auto block =
            BuildDataBlock(sequence++, std::span(reinterpret_cast<const std::uint8_t*>(data.constData()) + offset,
                                                 static_cast<std::size_t>(n)));
        if (!Write(block.data(), block.size()))
            return 0;
        code = AwaitReply();
        if (code < 0)
            return 0;
        if (code == kReplyRejected) {
            ++retries;
            continue;
        }
        // The terminal may end the transfer early, and that counts as success even with data left.
        if (code == kReplyFinished)
            return 1;
        if (code != kReplyAccepted)
            return code == kReplyAborted ? 0 : code;
        retries = 0;
        firstBlock = false;
        offset += n;
        if (offset >= data.size())
            return 1;
    }
    return 0;
}

std::optional<QByteArray> SimTestClient::ReceiveTransfer()
{
    std::array<std::uint8_t, kCommandPacketSize> c{};
    CheckedCommand command;
    for (int attempts = 0;; ++attempts) {
        // Wait packets and invalid ones share this limit, so at most 21 packets are read before
        // giving up.
        if (attempts > 20 || ReadExact(c.data(), kCommandPacketSize, replyTimeoutMs * maxRetries) != 1)
            return std::nullopt;
        command = CheckCommandPacket(c, LinkChecksum(c));
        if (command.verdict == 7) {
            ++waitPacketsSeen;
            continue;
        }
        if (command.verdict == 1)
            break;
        // Purging comes first, so that leftovers of the bad packet are not read as the start of
        // the repeated one.
        Purge();
        SendReply(0);
    }
    receivedType = command.type;
    SendReply(1);
    QByteArray data;
    std::uint32_t remaining = command.length;
    int retries = 0;
    std::vector<std::uint8_t> block;
    // The body runs before the test, so an announced length of 0 still takes one block.
    do {
        const int size = ExpectedBlockSize(remaining);
        block.assign(static_cast<std::size_t>(size), 0);
        const int r = ReadExact(block.data(), size, replyTimeoutMs);
        if (r < 0)
            return std::nullopt;
        if (r == 0 || CheckDataBlock(size, block.data(), LinkChecksum(block)) != 1) {
            if (r == 0)
                ++timeouts;
            // The last failure gets no rejection: with 5 retries, four are sent and the fifth bad
            // block in a row ends the transfer.
            if (++retries >= maxRetries)
                return std::nullopt;
            Purge();
            SendReply(0);
            continue;
        }
        retries = 0;
        data.append(reinterpret_cast<const char*>(block.data() + 6), size - kBlockOverhead);
        // The minimum stops the unsigned count from wrapping on the last, shorter block: 3 bytes
        // left become 0.
        remaining -= static_cast<std::uint32_t>(std::min<std::uint32_t>(remaining, kMaxBlockData));
        SendReply(1);
    } while (remaining > 0);
    return data;
}

int SimTestClient::SendRequest(int code, const QByteArray& argument)
{
    // Request 3 for C:\DATA\A.TXT is 16 bytes: the code, 13 characters of path, CR and LF.
    QByteArray request(1, static_cast<char>(code));
    request += argument;
    request += "\r\n";
    return SendTransfer(kTransferRequest, request);
}

std::optional<QByteArray> SimTestClient::Request(int code, const QByteArray& argument)
{
    if (SendRequest(code, argument) != 1)
        return std::nullopt;
    return ReceiveTransfer();
}

QByteArray SimTestClient::FileHeader(std::uint8_t kind, const QByteArray& name, std::uint32_t length,
                                     std::uint16_t date, std::uint16_t time, bool overwrite)
{
    QByteArray h(32, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(h.data());
    p[0] = 1;
    p[1] = kind;
    // The name field is offsets 2 to 13, with no room for a terminator: ROMWrite.tzp fills all 12
    // bytes, and longer names are cut so they cannot run into the length.
    std::memcpy(p + 2, name.constData(), static_cast<std::size_t>(std::min<qsizetype>(12, name.size())));
    StoreLe32(p + 14, length);
    StoreLe16(p + 18, date);
    StoreLe16(p + 20, time);
    p[22] = overwrite ? 1 : 0;
    return h;
}

QByteArray SimTestClient::PathFileHeader(const QByteArray& path, std::uint32_t length, std::uint16_t date,
                                         std::uint16_t time, bool overwrite)
{
    QByteArray h(32, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(h.data());
    p[0] = 1;
    StoreLe32(p + 1, length);
    StoreLe16(p + 5, date);
    StoreLe16(p + 7, time);
    p[9] = overwrite ? 1 : 0;
    // The path follows the 32 bytes and may exceed 12 characters, but its size must fit these 16
    // bits.
    StoreLe16(p + 30, static_cast<std::uint16_t>(path.size()));
    return h + path;
}

} // namespace quendrel::sim::test
