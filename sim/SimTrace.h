#pragma once
// The packet trace of the simulated terminal: one line per packet, both ways,
// with the time since the trace was opened and the bytes in hex, so a test (or
// a user reading a failed exchange) sees exactly what passed.
//
// Line format: "+SECONDS.MICROS DIR KIND HEX..." where DIR is "PC>T" (received
// by the terminal) or "T>PC" (sent by it), KIND is CMD, BLK, RPL or BAD (a
// packet received broken), and HEX is the bytes as two upper-case hex digits
// separated by spaces. The first line is a comment starting with "#".

#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>

namespace quendrel::sim {

class SimTrace {
public:
    SimTrace() = default;
    ~SimTrace();
    SimTrace(const SimTrace&) = delete;
    SimTrace& operator=(const SimTrace&) = delete;

    // Opens (or, with an empty path, closes) the trace file; the file is
    // started afresh. Opening the path already open does nothing.
    bool Open(const QString& path, QString* error = nullptr);

    enum class Kind { Command, Block, Reply, Bad };
    void Packet(bool fromPc, Kind kind, std::span<const std::uint8_t> bytes);

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    QString path_;
    std::chrono::steady_clock::time_point start_{};
};

} // namespace quendrel::sim
