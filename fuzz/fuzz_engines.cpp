// Arbitrary bytes from the line into both transaction engines of CPdtLink.
//
// The engines write their packets to a real pseudo-terminal whose far end a
// thread drains; what the terminal "says" is the fuzz input, fed into the
// link's receive ring by the clock whenever an engine waits for the line, so
// the run is deterministic and silent periods pass at once.
//
// Input: byte 0 picks the engine (bit 0), the feed's chunk size (bits 1-3)
// and, for a receive, whether a file target is set (bit 4); byte 1 sets the
// length a send transfers; the rest are the line's bytes.

#include "base/AppContext.h"
#include "base/Clock.h"
#include "fuzz/QuietPrompts.h"
#include "link/LinkPackets.h"
#include "link/PdtLink.h"
#include "link/ReceiveRing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quendrel;

namespace {

// Feeds the input into the link's ring a chunk at a time when the engine
// waits; once the input is used up, each wait moves the time on by its whole
// timeout. The wait is handed the channel's view of the ring (which, with the
// line held, would read the port itself), so the ring is named here.
class FeedingClock final : public Clock {
public:
    void Reset(ReceiveRing& ring, const std::uint8_t* data, std::size_t size, int chunk)
    {
        ring_ = &ring;
        data_ = data;
        size_ = size;
        offset_ = 0;
        chunk_ = chunk;
    }
    std::int64_t Now() const override { return ms_ / 1000; }
    std::int64_t MonotonicMs() const override { return ms_; }
    void SleepMs(int ms) override { ms_ += ms > 0 ? ms : 0; }
    bool WaitForData(DataArrival& ring, int wanted, int timeoutMs) override
    {
        if (offset_ < size_ && ring.Available() < wanted) {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(chunk_), size_ - offset_);
            ring_->WriteRing(data_ + offset_, static_cast<int>(n));
            offset_ += n;
            ms_ += 1;
            return true;
        }
        ms_ += timeoutMs > 0 ? timeoutMs : 1;
        return ring.Available() >= wanted;
    }

private:
    ReceiveRing* ring_ = nullptr;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t offset_ = 0;
    int chunk_ = 1;
    std::int64_t ms_ = 1'700'000'000'000;
};

// The far end of the line: a pseudo-terminal master whose output a thread throws away.
class DrainedLine {
public:
    DrainedLine()
    {
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            std::abort();
        slavePath_ = QString::fromLocal8Bit(ptsname(master_));
        drain_ = std::thread([this] {
            std::uint8_t buffer[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 50) > 0 && read(master_, buffer, sizeof buffer) <= 0)
                    usleep(1000);
            }
        });
    }
    ~DrainedLine()
    {
        stop_ = true;
        drain_.join();
        close(master_);
    }
    QString SlavePath() const { return slavePath_; }

private:
    int master_ = -1;
    QString slavePath_;
    std::atomic<bool> stop_{false};
    std::thread drain_;
};

struct Stage {
    Stage() : context{settings, companion, prompts, clock}
    {
        settings.portChoice = 1;
        settings.baudRate = 115200;
        settings.serialDevice = line.SlavePath();
        link = std::make_unique<CPdtLink>(context);
        if (link->ReopenPort(0) != 1)
            std::abort();
        target = folder.filePath(QStringLiteral("QNDXFR.tmp"));
    }
    DrainedLine line;
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/fuzz_engines-XXXXXX")};
    QString target;
    AppSettings settings;
    CompanionValues companion;
    fuzz::QuietPrompts prompts;
    FeedingClock clock;
    AppContext context;
    std::unique_ptr<CPdtLink> link;
};

Stage& TheStage()
{
    static int argc = 1;
    static char name[] = "fuzz_engines";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Stage stage;
    return stage;
}

constexpr int kChunks[8] = {1, 3, 12, 14, 64, 521, 533, 1024};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    Stage& s = TheStage();
    CPdtLink& link = *s.link;
    const std::uint8_t mode = data[0];
    s.clock.Reset(link.Ring(), data + 2, size - 2, kChunks[(mode >> 1) & 7]);
    link.Ring().Empty();

    if ((mode & 1) == 0) {
        const int r = link.ReceiveTransfer(false, {(mode & 0x10) ? s.target : QString(), {}});
        if (r != 0 && r != 1)
            __builtin_trap();
        // Whatever arrived, the reply data hold whole records' worth or less.
        if (link.ReplyRecords() != static_cast<int>((link.ReplyData().size() + 27) / 28))
            __builtin_trap();
        QFile::remove(s.target);
    } else {
        std::vector<std::uint8_t> payload(static_cast<std::size_t>(data[1]) * 13, 0x5A);
        const int r =
            link.SendTransfer(kTransferRequest, static_cast<std::uint32_t>(payload.size()), payload.data(), false);
        if (r < 0 || r > 1000)
            __builtin_trap();
    }
    return 0;
}
