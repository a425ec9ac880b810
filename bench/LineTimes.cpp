/*
 * Stamps each chunk the serial transport reports with a time and a direction, then reduces the
 * list to answer delays and their percentiles. Attach installs the callback that fills the list,
 * Turnarounds pairs its entries, and TurnaroundText puts Percentile's figures into one line. A
 * mutex guards the list, because the callback runs on the port's threads.
 */
#include "bench/LineTimes.h"

#include "bench/BenchSupport.h"
#include "link/PdtLink.h"
#include "link/SerialCom.h"

#include <algorithm>
#include <cmath>

namespace quendrel::bench {

bool LineTimes::Attach(CPdtLink& link)
{
    auto* serial = dynamic_cast<CSerialCom*>(link.Transport());
    if (!serial)
        return false;
    {
        std::lock_guard lock(mutex_);
        events_.reserve(1 << 20);
    }
    serial->byteTrace = [this](bool outgoing, const std::uint8_t*, int) {
        const auto now = std::chrono::steady_clock::now();
        std::lock_guard lock(mutex_);
        events_.push_back({now, outgoing});
    };
    return true;
}

void LineTimes::Detach(CPdtLink& link)
{
    // The reader thread may be inside the callback: it is swapped out only
    // while the line is quiet, after the exchange ended.
    if (auto* serial = dynamic_cast<CSerialCom*>(link.Transport()))
        serial->byteTrace = nullptr;
}

void LineTimes::Clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
}

std::vector<double> LineTimes::Turnarounds() const
{
    std::lock_guard lock(mutex_);
    std::vector<double> out;
    const Event* lastIn = nullptr;
    for (const Event& e : events_) {
        if (!e.outgoing) {
            lastIn = &e;
            continue;
        }
        // Only the first write after a reception gives a sample: in, in, out, out yields one,
        // measured from the second in.
        if (lastIn)
            out.push_back(std::chrono::duration<double, std::micro>(e.at - lastIn->at).count());
        lastIn = nullptr;
    }
    return out;
}

double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Nearest rank, counted from 1: 40 samples at p 99 give ceil(39.6) = 40, the largest. Without
    // the clamp, p 0 would give rank 0 and an index before the first element.
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

QString TurnaroundText(const std::vector<double>& samples)
{
    if (samples.empty())
        return QStringLiteral("no exchanges recorded");
    return QStringLiteral("p50 %1 us, p99 %2 us, max %3 us over %4 exchanges")
        .arg(Fixed(Percentile(samples, 50), 0), Fixed(Percentile(samples, 99), 0), Fixed(Percentile(samples, 100), 0))
        .arg(samples.size());
}

} // namespace quendrel::bench
