#pragma once
// The simulated terminal's end of the line: a pseudo-terminal master (or an
// attached device) read and written raw, with line pacing and the byte faults
// of the fault plan applied on the way. Used by the terminal's serving thread
// only; the plan may be replaced from any thread.

#include "sim/SimulatedTerminal.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <span>
#include <vector>

namespace quendrel::sim {

class SimLine {
public:
    SimLine();
    ~SimLine();
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    // Opens a pseudo-terminal pair; devicePath receives the side the PC opens.
    bool OpenPty(QString* devicePath, QString* error);
    bool OpenDevice(const QString& device, QString* error);
    // Closes the line as a pulled cable would: the PC sees a hang-up.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Wakes every wait of the serving thread and makes it end.
    void RequestStop();
    bool Stopping() const { return stopping_.load(); }

    // Takes effect for the next byte read or written.
    void SetPlan(const FaultPlan& plan, int paceBaud);

    // Reads up to max bytes, waiting at most timeoutMs (< 0: no limit) for the
    // first. Returns the count, 0 on time-out, -1 when the line is gone or the
    // terminal stops.
    int Read(std::uint8_t* out, int max, int timeoutMs);
    // Reads exactly count bytes; the first within firstMs, each later one within
    // gapMs of the one before. 1 complete, 0 time-out, -1 gone; got receives
    // the count taken.
    int ReadExact(std::uint8_t* out, int count, int firstMs, int gapMs, int* got = nullptr);
    // True when input from the PC is waiting (looks without taking it).
    bool InputWaiting();
    // Discards whatever input is waiting now.
    void Drain();
    // Writes all bytes at the line's pace; bytes lost to faults, to a silent
    // terminal or to a closed line are simply not delivered.
    void Write(std::span<const std::uint8_t> bytes);
    // Sleeps, waking early when the terminal stops; false then.
    bool Sleep(int ms);

    long BytesReceived() const { return received_.load(); }
    long BytesSent() const { return sent_.load(); }

private:
    struct Plan {
        FaultPlan faults;
        int paceBaud = 0;
    };
    void TakePendingPlan();
    bool FillBuffer(int timeoutMs);
    void ApplyIncomingFaults(std::vector<std::uint8_t>& chunk);
    // Adds b to out as the fault plan has it; lateAt, when given, gets the
    // positions in out before which the line pauses.
    void FaultOneByte(std::uint8_t b, std::vector<std::uint8_t>& out, std::vector<std::size_t>* lateAt = nullptr);
    void SendOut(std::span<const std::uint8_t> out);
    bool RawWrite(const std::uint8_t* bytes, std::size_t count);
    void PaceUntil(std::chrono::steady_clock::time_point due);
    bool WaitReadable(int timeoutMs);
    bool SetUp(int fd, QString* error);

    int fd_ = -1;
    int holdSlave_ = -1; // keeps the pty's slave side open so a PC that reopens it never hangs up the master
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::atomic<bool> stopping_{false};

    std::mutex planMutex_;
    Plan pendingPlan_;
    std::atomic<bool> planPending_{false};
    Plan plan_;
    std::mt19937 random_{1};
    long planReceived_ = 0; // bytes received since the plan was set
    long planSent_ = 0;     // bytes written since the plan was set, before faults
    bool pullPending_ = false;

    std::vector<std::uint8_t> input_;
    std::size_t inputPos_ = 0;
    std::chrono::steady_clock::time_point inFree_{};
    std::chrono::steady_clock::time_point outFree_{};
    std::atomic<long> received_{0};
    std::atomic<long> sent_{0};
};

} // namespace quendrel::sim
