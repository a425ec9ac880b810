/*
 * Opens a pseudo-terminal pair and lets a test exchange bytes through its master end. The
 * constructor unlocks the slave, records its path, sets it raw and makes the master non-blocking.
 * Write and both read methods therefore wait in poll and treat EAGAIN and EINTR as reasons to try
 * again.
 */
#include "support/PtyPair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace quendrel::test {

PtyPair::PtyPair()
{
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0)
        return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        CloseMaster();
        return;
    }
    slavePath_ = QString::fromLocal8Bit(::ptsname(master_));
    // Raw on the master's side too, so no byte is translated on the way.
    termios t{};
    // The slave can be opened only after grantpt and unlockpt have succeeded on the master.
    holdSlave_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (holdSlave_ >= 0 && tcgetattr(holdSlave_, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(holdSlave_, TCSANOW, &t);
    }
    const int flags = fcntl(master_, F_GETFL);
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
}

PtyPair::~PtyPair()
{
    CloseMaster();
    if (holdSlave_ >= 0)
        ::close(holdSlave_);
}

void PtyPair::CloseMaster()
{
    if (master_ >= 0)
        ::close(master_);
    // The -1 makes IsValid false and lets the destructor call this again after an explicit close
    // without closing the descriptor twice.
    master_ = -1;
}

bool PtyPair::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, 100);
    }
    return true;
}

QByteArray PtyPair::Read(int count, std::chrono::milliseconds timeout)
{
    QByteArray out;
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (out.size() < count) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buf[4096];
        // Asking for no more than the missing bytes leaves any surplus queued for the next call.
        // With count 5000, the first read takes at most 4096; if it gets them all, the next asks
        // for 904.
        const ssize_t n = ::read(master_, buf, std::min<size_t>(sizeof buf, static_cast<size_t>(count - out.size())));
        if (n > 0)
            out.append(buf, n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return out;
}

QByteArray PtyPair::ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit)
{
    QByteArray out;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{master_, POLLIN, 0};
        // The quiet period starts afresh after each chunk, while the limit is checked only between
        // polls.
        if (::poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
            break;
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0)
            out.append(buf, n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            break;
    }
    return out;
}

} // namespace quendrel::test
