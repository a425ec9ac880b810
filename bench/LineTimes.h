#pragma once
// The times at which bytes cross the PC's port, taken on the port's own
// threads (the reader thread for received chunks, the engine's for writes),
// and the turnarounds they show: from the last received chunk before a write
// to that write, which is how long the program took to answer what it got.

#include <QString>

#include <chrono>
#include <mutex>
#include <vector>

namespace quendrel {
class CPdtLink;
}

namespace quendrel::bench {

class LineTimes {
public:
    // Starts recording the bytes of the link's present transport; false when
    // it is not a serial port.
    bool Attach(CPdtLink& link);
    void Detach(CPdtLink& link);
    void Clear();

    // Microseconds from the last received chunk to the first write after it,
    // one sample per exchange, in order.
    std::vector<double> Turnarounds() const;

private:
    struct Event {
        std::chrono::steady_clock::time_point at;
        bool outgoing;
    };
    mutable std::mutex mutex_;
    std::vector<Event> events_;
};

// The p-th percentile (0..100) of the samples, 0 for none.
double Percentile(std::vector<double> samples, double p);
// "p50 191 us, p99 480 us, max 1 020 us over 2 049 exchanges".
QString TurnaroundText(const std::vector<double>& samples);

} // namespace quendrel::bench
