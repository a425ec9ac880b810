#include "link/SerialCom.h"

#include "base/Platform.h"
#include "base/UserPrompts.h"
#include "link/LineSpeeds.h"
#include "link/UsbSerialPorts.h"
#include "res/ResourceTexts.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>
#ifdef __linux__
#include <linux/serial.h>
#endif

namespace quendrel {

namespace {

// The termios constant of a speed of the link's table; any other speed is refused.
speed_t SpeedConstant(std::uint32_t baud, bool* ok)
{
    *ok = FindLineSpeed(baud) != nullptr;
    switch (baud) {
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        *ok = false;
        return B115200;
    }
}

// USB-serial adapters hold small packets back (16 ms on common chips), which a
// stop-and-wait protocol pays for on every block; ask the driver not to.
void RequestLowLatency(int fd)
{
#ifdef __linux__
    serial_struct ss{};
    // Best effort: a device that does not support this call is left as it is, and the open goes
    // on. Reading the settings first keeps the other flags unchanged.
    if (ioctl(fd, TIOCGSERIAL, &ss) == 0) {
        ss.flags |= ASYNC_LOW_LATENCY;
        ioctl(fd, TIOCSSERIAL, &ss);
    }
#else
    (void)fd;
#endif
}

} // namespace

namespace {

// Lines handed from one transport to the next of a reopen, by device.
struct ParkedLine {
    QString device;
    int fd = -1;
    PortLock lock;
};
std::mutex parkedMutex;
std::vector<ParkedLine> parkedLines;

std::optional<ParkedLine> TakeParkedLine(const QString& device)
{
    const std::lock_guard guard(parkedMutex);
    for (auto it = parkedLines.begin(); it != parkedLines.end(); ++it) {
        if (it->device == device) {
            ParkedLine line = std::move(*it);
            parkedLines.erase(it);
            return line;
        }
    }
    return std::nullopt;
}

} // namespace

CSerialCom::CSerialCom(int portNumber, std::uint32_t baudRate, int dataBits, int parity, int stopBits)
{
    tty_.portNumber = static_cast<std::uint8_t>(portNumber);
    tty_.baudRate = baudRate;
    tty_.dataBits = static_cast<std::uint8_t>(dataBits);
    tty_.parity = static_cast<std::uint8_t>(parity);
    tty_.stopBits = static_cast<std::uint8_t>(stopBits);
}

CSerialCom::~CSerialCom()
{
    // Destroying a std::thread that is still joinable ends the program, so the reader has to be
    // stopped here.
    CloseConnection();
}

int CSerialCom::OnDataReceived(const std::uint8_t*, int)
{
    return 1;
}

void CSerialCom::SetPortSerial()
{
    // Only the mode changes: a devicePath set earlier still takes precedence over the port number
    // in DevicePath.
    tty_.modeWord = 0;
}

int CSerialCom::SetPortUSB(UserPrompts* prompts)
{
    tty_.modeWord = 1;
    openError_.clear();
    // A device named outright (the profile's choice, or --usb) is taken as it is
    // when it exists: USB-serial adapters and pseudo-terminals alike.
    if (!tty_.devicePath.isEmpty() && QFileInfo::exists(tty_.devicePath))
        return 1;
    const QList<UsbSerialPort> ports = ListUsbSerialPorts();
    if (ports.isEmpty()) {
        // The usual cause is a cable, or a cradle on the serial port after all.
        openError_ = ProgramText("text.hint.nousb");
        return 0;
    }
    int chosen = 0;
    if (ports.size() > 1) {
        if (!prompts)
            return 0;
        QStringList names;
        int current = 0;
        for (int i = 0; i < ports.size(); ++i) {
            names << ports[i].DisplayName();
            if (ports[i].devicePath == tty_.devicePath)
                current = i;
        }
        chosen = prompts->ChooseUsbDevice(names, current);
        if (chosen < 0 || chosen >= ports.size())
            return 0;
    }
    tty_.devicePath = ports[chosen].devicePath;
    return 1;
}

QString CSerialCom::DevicePath() const
{
    return tty_.devicePath.isEmpty() ? platform::SerialDeviceForPort(tty_.portNumber) : tty_.devicePath;
}

bool CSerialCom::ConfigureLine(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0) {
        openError_ = QStringLiteral("%1: %2").arg(DevicePath(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    cfmakeraw(&t);
    bool known = false;
    const speed_t speed = SpeedConstant(tty_.baudRate, &known);
    if (!known) {
        QStringList speeds = LineSpeedTexts();
        const QString last = speeds.takeLast();
        openError_ = QStringLiteral("The line speed %1 baud is not supported; the line takes %2 or %3 baud.")
                         .arg(static_cast<std::int32_t>(tty_.baudRate))
                         .arg(speeds.join(QStringLiteral(", ")), last);
        return false;
    }
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    switch (tty_.dataBits) {
    case 5:
        t.c_cflag |= CS5;
        break;
    case 6:
        t.c_cflag |= CS6;
        break;
    case 7:
        t.c_cflag |= CS7;
        break;
    default:
        t.c_cflag |= CS8;
        break;
    }
    if (tty_.parity == 1)
        t.c_cflag |= PARENB | PARODD;
    else if (tty_.parity == 2)
        t.c_cflag |= PARENB;
    if (tty_.stopBits == 2)
        t.c_cflag |= CSTOPB;
    t.c_cflag |= CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (tcsetattr(fd, TCSANOW, &t) == 0)
        return true;
    openError_ = QStringLiteral("%1: %2").arg(DevicePath(), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

int CSerialCom::OpenConnection()
{
    CloseConnection();
    openError_.clear();
    const QString device = DevicePath();
    const QByteArray path = QFile::encodeName(device);
    auto parked = TakeParkedLine(device);
    const int fd = parked ? parked->fd : ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The exclusive-open flag of another program's open line refuses us with EBUSY.
        const int cause = errno;
        openError_ = cause == EBUSY
                         ? PortLock::InUseText(device, {})
                         : QStringLiteral("%1: %2").arg(device, QString::fromLocal8Bit(std::strerror(cause)));
        // Serial devices belong to the group dialout: the user is told how to join it.
        if (cause == EACCES)
            openError_ += QStringLiteral("\r\n") + ProgramText("text.hint.dialout");
        return 0;
    }
    // One program on the line: the lock holds for root too, where the
    // exclusive-open flag below does not.
    if (parked) {
        lock_ = std::move(parked->lock);
    } else if (!lock_.Take(fd, device, &openError_)) {
        ::close(fd);
        return 0;
    }
    ioctl(fd, TIOCEXCL);
    if (!ConfigureLine(fd)) {
        ::close(fd);
        lock_.Release();
        return 0;
    }
    RequestLowLatency(fd);
    if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        openError_ = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        lock_.Release();
        return 0;
    }
    tcflush(fd, TCIOFLUSH);
    tty_.fd = fd;
    lineDown_ = false;
    reader_ = std::thread([this] { ReaderLoop(); });
    return 1;
}

void CSerialCom::StopReader()
{
    if (reader_.joinable()) {
        stopReader_ = true;
        const char stop = 0;
        [[maybe_unused]] const ssize_t n = ::write(wakePipe_[1], &stop, 1);
        {
            // A parked reader waits on the condition, not on the pipe.
            const std::lock_guard guard(holdMutex_);
            holdChanged_.notify_all();
        }
        reader_.join();
    }
    for (int& p : wakePipe_) {
        if (p >= 0)
            ::close(p);
        p = -1;
    }
    stopReader_ = false;
    holdWanted_ = false;
    readerParked_ = false;
}

int CSerialCom::CloseConnection()
{
    StopReader();
    if (tty_.fd >= 0) {
        // The last reply of an exchange must reach the terminal before the line
        // closes, or it resends its block to whoever opens the port next.
        tcdrain(tty_.fd);
        ioctl(tty_.fd, TIOCNXCL);
        ::close(tty_.fd);
        tty_.fd = -1;
        lock_.Release();
    }
    return 1;
}

void CSerialCom::KeepLineForReopen()
{
    if (tty_.fd < 0 || lineDown_.load() || tty_.modeWord != 0)
        return;
    StopReader();
    tcdrain(tty_.fd);
    const std::lock_guard guard(parkedMutex);
    parkedLines.push_back({DevicePath(), tty_.fd, std::move(lock_)});
    tty_.fd = -1;
}

void CSerialCom::ReaderLoop()
{
    std::uint8_t buffer[2048];
    pollfd fds[2] = {{tty_.fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents) {
            if (!TakeWakeUp())
                return;
            continue;
        }
        if (fds[0].revents & POLLIN) {
            if (!ReadChunk(buffer, sizeof buffer))
                break;
            // The rest of a packet arrives at the line's pace: reading it
            // as a few large chunks instead of many small ones saves the
            // wake-ups, and the kernel keeps the bytes meanwhile.
            const std::chrono::microseconds rest = RestAfterDelivery();
            if (rest.count() > 0)
                RestUnlessWoken(rest);
            continue;
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            // The far end went away (a pulled cable, a closed pseudo-terminal):
            // stop reading instead of spinning on the hang-up.
            lineDown_ = true;
            break;
        }
    }
    // The line is gone: the reader reads no more, which is as good as parked
    // for a waiter; it stays until told to stop, so it is joined in one place.
    {
        std::unique_lock lock(holdMutex_);
        readerParked_ = true;
        holdChanged_.notify_all();
        holdChanged_.wait(lock, [this] { return stopReader_.load(); });
    }
}

bool CSerialCom::ReadChunk(std::uint8_t* buffer, int size)
{
    const ssize_t got = ::read(tty_.fd, buffer, static_cast<size_t>(size));
    if (got > 0) {
        if (byteTrace)
            byteTrace(false, buffer, static_cast<int>(got));
        OnDataReceived(buffer, static_cast<int>(got));
        return true;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    // End of file or an error on a readable line: the far end went away.
    lineDown_ = true;
    return false;
}

bool CSerialCom::TakeWakeUp()
{
    char drained[16];
    while (::read(wakePipe_[0], drained, sizeof drained) > 0) {
    }
    std::unique_lock lock(holdMutex_);
    if (holdWanted_ && !stopReader_) {
        readerParked_ = true;
        holdChanged_.notify_all();
        holdChanged_.wait(lock, [this] { return !holdWanted_ || stopReader_.load(); });
        readerParked_ = false;
    }
    return !stopReader_;
}

void CSerialCom::RestUnlessWoken(std::chrono::microseconds rest)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(rest);
    const timespec ts{static_cast<time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(rest - seconds).count())};
    // A wake-up ends the rest; the loop then finds it in the pipe.
    pollfd wake{wakePipe_[0], POLLIN, 0};
    ::ppoll(&wake, 1, &ts, nullptr);
}

bool CSerialCom::HoldLine()
{
    if (!reader_.joinable())
        return false;
    std::unique_lock lock(holdMutex_);
    holdWanted_ = true;
    if (!readerParked_) {
        const char park = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakePipe_[1], &park, 1);
        // The reader finishes the chunk it is handing on before it parks, so
        // the bytes reach the ring in the order the line brought them.
        holdChanged_.wait(lock, [this] { return readerParked_; });
    }
    lock.unlock();
    // What the port holds already is taken now, as the reader would have
    // taken it, so an exchange that empties the ring first still drops it.
    for (int i = 0; i < 4 && ReadHeld(std::chrono::microseconds{0}); ++i) {
    }
    return true;
}

void CSerialCom::ReleaseLine()
{
    const std::lock_guard guard(holdMutex_);
    holdWanted_ = false;
    holdChanged_.notify_all();
}

bool CSerialCom::ReadHeld(std::chrono::microseconds timeout)
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const timespec ts{static_cast<time_t>(seconds.count()),
                      static_cast<long>(std::chrono::nanoseconds(timeout - seconds).count())};
    if (tty_.fd < 0 || lineDown_) {
        // Nothing can come: the wait still lasts its time, so no caller spins.
        ::nanosleep(&ts, nullptr);
        return false;
    }
    pollfd line{tty_.fd, POLLIN, 0};
    if (::ppoll(&line, 1, &ts, nullptr) <= 0)
        return false;
    if (line.revents & POLLIN) {
        std::uint8_t buffer[2048];
        return ReadChunk(buffer, sizeof buffer);
    }
    lineDown_ = true;
    return false;
}

int CSerialCom::IsConnectToUSB() const
{
    return tty_.modeWord == 1 && IsOpen() ? 1 : 0;
}

bool CSerialCom::IsOpen() const
{
    // After a hang-up this is false although the descriptor stays held until CloseConnection.
    return tty_.fd >= 0 && !lineDown_.load();
}

void CSerialCom::TimeOut_Request()
{
    writeDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(tty_.writeTimeoutMs);
}

int CSerialCom::IsTimeOut() const
{
    return std::chrono::steady_clock::now() >= writeDeadline_ ? 1 : 0;
}

void CSerialCom::Purge()
{
    // Empties the kernel's queues only; bytes that ReaderLoop has already passed on are not
    // affected.
    if (tty_.fd >= 0)
        tcflush(tty_.fd, TCIOFLUSH);
}

// Returns 1 when the kernel has taken all bytes, 0 on failure and 1000 when the write stalls.
// After 1000 part of the data may be out: if 60 of 100 bytes were taken before the stall, those 60
// stay sent. systemError is set only when write itself fails.
int CSerialCom::WriteAll(const std::uint8_t* bytes, int count, const std::function<void(int frame)>& activity,
                         int* systemError)
{
    TimeOut_Request();
    if (count <= 0)
        return 1;
    // A closed port or a line that went away fails without a system error of
    // its own to report.
    if (tty_.fd < 0 || lineDown_)
        return 0;
    int written = 0;
    int frame = 0;
    while (written < count) {
        const ssize_t n = ::write(tty_.fd, bytes + written, static_cast<size_t>(count - written));
        if (n > 0) {
            if (byteTrace)
                byteTrace(true, bytes + written, static_cast<int>(n));
            written += static_cast<int>(n);
            // The deadline restarts with each accepted piece, so it limits the time without
            // progress and not the length of the whole write.
            TimeOut_Request();
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            if (systemError)
                *systemError = errno;
            return 0;
        }
        if (IsTimeOut())
            return 1000;
        // Pending: wait for room without spinning; the activity icon cycles
        // through frames 1 to 4 while the write is held up.
        pollfd out{tty_.fd, POLLOUT, 0};
        // poll returns 0 only after 100 ms without room, so short waits do not call activity, and
        // a stalled write gets back to the deadline test about ten times a second.
        if (::poll(&out, 1, 100) == 0 && activity) {
            frame = frame % 4 + 1;
            activity(frame);
        }
        if (out.revents & (POLLHUP | POLLERR)) {
            lineDown_ = true;
            return 0;
        }
    }
    return 1;
}

int CSerialCom::WriteCommBlock_USB(const std::uint8_t* bytes, std::uint32_t count)
{
    // Passes on the 1, 0 or 1000 of WriteAll, without activity frames or a system error code.
    return WriteAll(bytes, static_cast<int>(count), {}, nullptr);
}

} // namespace quendrel
