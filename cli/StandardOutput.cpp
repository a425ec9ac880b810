#include "cli/StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quendrel::cli {

std::optional<QString> CloseStandardOutput()
{
    const bool earlierError = std::ferror(stdout) != 0;
    // An earlier failed write has lost its errno; the data it could not write
    // is still buffered, and writing it again says why.
    std::clearerr(stdout);
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    int cause = flushed ? 0 : errno;
    // A descriptor closed before the program started is no fault as long as
    // nothing had to go to it (GNU close_stdout's rule).
    errno = 0;
    if (std::fclose(stdout) != 0 && (errno != EBADF || earlierError || !flushed) && cause == 0)
        cause = errno;
    if (earlierError || !flushed || cause != 0)
        return QString::fromLocal8Bit(std::strerror(cause != 0 ? cause : EIO));
    return std::nullopt;
}

} // namespace quendrel::cli
