#include "sim/SimLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace quendrel::sim {

namespace {

using Clock = std::chrono::steady_clock;

// One byte on an asynchronous line is a start bit, 8 data bits and a stop bit.
Clock::duration ByteTime(int baud)
{
    // Ten bits a byte: 9600 baud gives about 1.04 ms. The baud must be above 0, which PaceUntil
    // checks first.
    return std::chrono::nanoseconds(10'000'000'000LL / baud);
}

void MakeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return;
    cfmakeraw(&t);
    // CLOCAL ignores the modem control lines and CREAD enables the receiver. The speed stays as
    // the device has it.
    t.c_cflag |= CLOCAL | CREAD;
    tcsetattr(fd, TCSANOW, &t);
}

// A UART hands over its receive FIFO's worth at a time, not single bytes.
constexpr std::size_t kMinSliceBytes = 16;

// Incoming bytes found waiting this soon after the earlier ones passed are the
// same stream: the PC writes a packet in parts, microseconds apart, and only
// after the terminal's own packet, never within a millisecond of its last input.
constexpr Clock::duration kContinuationSlack = std::chrono::milliseconds(1);

} // namespace

SimLine::SimLine()
{
    int pipeFds[2];
    // A failure leaves both ends at -1, and SetUp reports it when a line is opened.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = pipeFds[0];
        wakeWrite_ = pipeFds[1];
    }
}

SimLine::~SimLine()
{
    Close();
    if (wakeRead_ >= 0)
        ::close(wakeRead_);
    if (wakeWrite_ >= 0)
        ::close(wakeWrite_);
}

// Takes ownership of fd: it is stored on success and closed on failure, so the caller must not
// close it.
bool SimLine::SetUp(int fd, QString* error)
{
    if (wakeRead_ < 0) {
        ::close(fd);
        if (error)
            *error = QStringLiteral("cannot create the wake-up pipe: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    fd_ = fd;
    return true;
}

bool SimLine::OpenPty(QString* devicePath, QString* error)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        if (error)
            *error = QStringLiteral("cannot open a pseudo-terminal: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        if (master >= 0)
            ::close(master);
        return false;
    }
    const QString slave = QString::fromLocal8Bit(::ptsname(master));
    holdSlave_ = ::open(slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Without raw mode the terminal layer could echo, translate or hold back bytes of the binary
    // packets.
    if (holdSlave_ >= 0)
        MakeRaw(holdSlave_);
    if (!SetUp(master, error))
        return false;
    if (devicePath)
        *devicePath = slave;
    return true;
}

bool SimLine::OpenDevice(const QString& device, QString* error)
{
    // O_NONBLOCK also keeps the open itself from waiting for a carrier on a serial port.
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (error)
            *error = QStringLiteral("cannot open %1: %2").arg(device, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    MakeRaw(fd);
    return SetUp(fd, error);
}

// Can be called again at no cost, since both descriptors go back to -1. Bytes already in input_
// stay, and Read hands them out before it reports the line gone.
void SimLine::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (holdSlave_ >= 0)
        ::close(holdSlave_);
    fd_ = -1;
    holdSlave_ = -1;
}

void SimLine::RequestStop()
{
    // Set before the pipe is written, so a thread that wakes up finds the flag. The byte is not
    // read back, which keeps the pipe readable and makes later polls return at once.
    stopping_.store(true);
    if (wakeWrite_ >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeWrite_, &b, 1);
    }
}

void SimLine::SetPlan(const FaultPlan& plan, int paceBaud)
{
    std::lock_guard lock(planMutex_);
    pendingPlan_ = Plan{plan, paceBaud};
    planPending_.store(true);
}

void SimLine::TakePendingPlan()
{
    if (!planPending_.load())
        return;
    std::lock_guard lock(planMutex_);
    plan_ = pendingPlan_;
    planPending_.store(false);
    random_.seed(plan_.faults.seed);
    planReceived_ = 0;
    planSent_ = 0;
    pullPending_ = false;
}

bool SimLine::Sleep(int ms)
{
    if (ms <= 0)
        return !Stopping();
    pollfd p{wakeRead_, POLLIN, 0};
    ::poll(&p, 1, ms);
    return !Stopping();
}

bool SimLine::WaitReadable(int timeoutMs)
{
    pollfd p[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int n = ::poll(p, 2, timeoutMs < 0 ? -1 : timeoutMs);
    // A hang-up or error counts as readable, so that the read in FillBuffer meets it and closes
    // the line.
    return n > 0 && !Stopping() && (p[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void SimLine::PaceUntil(Clock::time_point due)
{
    // Sleeps to an absolute time, so an oversleep is not carried into the next
    // slice: the schedule, not the wake-ups, sets the line's speed.
    if (due > Clock::now())
        std::this_thread::sleep_until(due);
}

bool SimLine::FillBuffer(int timeoutMs)
{
    TakePendingPlan();
    if (pullPending_) {
        // The bytes up to the limit were delivered; now the cable comes out.
        Close();
        return false;
    }
    if (fd_ < 0 || Stopping())
        return false;
    // Bytes already waiting may be the rest of a packet whose first part was
    // paced a moment ago: the line was busy then, not idle.
    const bool alreadyWaiting = WaitReadable(0);
    if (!alreadyWaiting && !WaitReadable(timeoutMs))
        return false;
    std::uint8_t buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n <= 0) {
        // A hang-up (EIO on a pty master) means the line is gone for good.
        if (n == 0 || (errno != EAGAIN && errno != EINTR))
            Close();
        return false;
    }
    std::vector<std::uint8_t> chunk(buf, buf + n);
    const long pullAt = plan_.faults.pullLineAfterBytes;
    if (pullAt >= 0 && planReceived_ + static_cast<long>(chunk.size()) >= pullAt) {
        chunk.resize(static_cast<std::size_t>(std::max(0L, pullAt - planReceived_)));
        pullPending_ = true;
    }
    planReceived_ += static_cast<long>(chunk.size());
    received_ += static_cast<long>(chunk.size());
    if (plan_.paceBaud > 0) {
        // The line carries these bytes after the ones before them when they
        // follow on at once; after a pause they start passing now.
        const auto now = Clock::now();
        if (!alreadyWaiting || now - inFree_ > kContinuationSlack)
            inFree_ = std::max(inFree_, now);
        inFree_ += ByteTime(plan_.paceBaud) * static_cast<long>(chunk.size());
        PaceUntil(inFree_);
    }
    ApplyIncomingFaults(chunk);
    if (inputPos_ >= input_.size()) {
        input_.clear();
        inputPos_ = 0;
    }
    input_.insert(input_.end(), chunk.begin(), chunk.end());
    return !chunk.empty() || pullPending_;
}

void SimLine::FaultOneByte(std::uint8_t b, std::vector<std::uint8_t>& out, std::vector<std::size_t>* lateAt)
{
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    const FaultPlan& f = plan_.faults;
    if (lateAt && f.lateByteRate > 0 && f.lateByteMs > 0 && chance(random_) < f.lateByteRate)
        lateAt->push_back(out.size());
    if (f.strayRate > 0 && chance(random_) < f.strayRate)
        out.push_back(static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(random_)));
    if (f.dropRate > 0 && chance(random_) < f.dropRate)
        return;
    if (f.corruptRate > 0 && chance(random_) < f.corruptRate)
        b = static_cast<std::uint8_t>(b ^ (1u << std::uniform_int_distribution<int>(0, 7)(random_)));
    out.push_back(b);
    if (f.duplicateRate > 0 && chance(random_) < f.duplicateRate)
        out.push_back(b);
}

void SimLine::ApplyIncomingFaults(std::vector<std::uint8_t>& chunk)
{
    if (plan_.faults.side == FaultSide::Outgoing)
        return;
    std::vector<std::uint8_t> out;
    out.reserve(chunk.size() + 8);
    for (std::uint8_t b : chunk)
        FaultOneByte(b, out);
    chunk.swap(out);
}

int SimLine::Read(std::uint8_t* out, int max, int timeoutMs)
{
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (inputPos_ >= input_.size()) {
        int left = -1;
        if (timeoutMs >= 0) {
            left =
                static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
            // A time-out of 0 therefore returns only what is already buffered, without touching
            // the descriptor.
            if (left <= 0)
                return fd_ < 0 || Stopping() ? -1 : 0;
        }
        if (!FillBuffer(left) && (fd_ < 0 || Stopping()))
            return -1;
    }
    const int n = std::min(max, static_cast<int>(input_.size() - inputPos_));
    std::memcpy(out, input_.data() + inputPos_, static_cast<std::size_t>(n));
    inputPos_ += static_cast<std::size_t>(n);
    return n;
}

int SimLine::ReadExact(std::uint8_t* out, int count, int firstMs, int gapMs, int* got)
{
    int have = 0;
    int result = 1;
    while (have < count) {
        const int n = Read(out + have, count - have, have == 0 ? firstMs : gapMs);
        if (n <= 0) {
            result = n < 0 ? -1 : 0;
            break;
        }
        have += n;
    }
    if (got)
        *got = have;
    return result;
}

bool SimLine::InputWaiting()
{
    return inputPos_ < input_.size() || FillBuffer(0);
}

void SimLine::Drain()
{
    input_.clear();
    inputPos_ = 0;
    if (fd_ < 0)
        return;
    std::uint8_t buf[4096];
    // Ends when the non-blocking read finds nothing; on a blocking descriptor it would hang. These
    // bytes enter neither received_ nor planReceived_.
    while (::read(fd_, buf, sizeof buf) > 0) {
    }
}

bool SimLine::RawWrite(const std::uint8_t* bytes, std::size_t count)
{
    std::size_t done = 0;
    while (done < count && fd_ >= 0 && !Stopping()) {
        const ssize_t n = ::write(fd_, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // The far end is not reading: wait a little, and drop the rest when it
        // stays full, as bytes sent to a cradle nobody listens to are lost too.
        pollfd p[2] = {{fd_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(p, 2, 2000) <= 0)
            return false;
    }
    return done == count;
}

void SimLine::Write(std::span<const std::uint8_t> bytes)
{
    TakePendingPlan();
    if (fd_ < 0)
        return;
    const long silentAt = plan_.faults.silentAfterBytes;
    if (silentAt >= 0 && planReceived_ >= silentAt)
        return;
    std::vector<std::uint8_t> out;
    std::vector<std::size_t> lateAt;
    if (plan_.faults.side == FaultSide::Incoming) {
        out.assign(bytes.begin(), bytes.end());
    } else {
        out.reserve(bytes.size() + 8);
        const FaultPlan& f = plan_.faults;
        for (std::uint8_t b : bytes) {
            // The placed faults: one stray byte or one flipped bit where a test wants it.
            if (planSent_ == f.strayBeforeSent)
                out.push_back(0xA5);
            if (planSent_ == f.corruptSent)
                b ^= 1;
            ++planSent_;
            FaultOneByte(b, out, &lateAt);
        }
    }
    // A late byte: what goes before it leaves now, the rest after the pause.
    std::size_t at = 0;
    for (const std::size_t late : lateAt) {
        SendOut(std::span(out.data() + at, late - at));
        at = late;
        if (!Sleep(plan_.faults.lateByteMs))
            return;
    }
    SendOut(std::span(out.data() + at, out.size() - at));
}

void SimLine::SendOut(std::span<const std::uint8_t> out)
{
    if (out.empty())
        return;
    if (plan_.paceBaud <= 0) {
        RawWrite(out.data(), out.size());
        sent_ += static_cast<long>(out.size());
        return;
    }
    // Paced: the whole write goes to the line at once, as a driver hands it to
    // a UART, and the far end gets it in slices of about 2 ms of line time (16
    // bytes at least, a UART's FIFO), each when the line has carried it. The
    // schedule starts when the line is free (now, when it was idle) and holds
    // across late wake-ups: whatever fell due while the thread overslept goes
    // at once, so the oversleeps do not add up.
    const Clock::duration byteTime = ByteTime(plan_.paceBaud);
    const Clock::time_point start = std::max(outFree_, Clock::now());
    outFree_ = start + byteTime * static_cast<long>(out.size());
    const std::size_t slice =
        std::max<std::size_t>(kMinSliceBytes, static_cast<std::size_t>(plan_.paceBaud) / 10 / 500);
    for (std::size_t at = 0; at < out.size();) {
        std::size_t end = std::min(at + slice, out.size());
        PaceUntil(start + byteTime * static_cast<long>(end));
        const auto passed = static_cast<std::size_t>((Clock::now() - start) / byteTime);
        end = std::max(end, std::min(passed, out.size()));
        if (!RawWrite(out.data() + at, end - at))
            return;
        sent_ += static_cast<long>(end - at);
        at = end;
    }
}

} // namespace quendrel::sim
