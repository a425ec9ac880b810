#pragma once
// The simulated terminal in its cradle: a terminal's side of the link protocol
// served on a pseudo-terminal (or a given device), with two disks stored in a
// folder, settable firmware and behaviour, line pacing, a packet trace and
// faults on demand. It has its own protocol state machine and shares only the
// packet framing with the PC side.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>

namespace quendrel::sim {

// Faults, repeatable by seed.
struct FaultPlan {
    std::uint32_t seed = 1;
    double corruptRate = 0;     // fraction of bytes sent by the terminal that get one bit flipped
    double dropRate = 0;        // fraction of bytes sent by the terminal that are lost
    double duplicateRate = 0;   // fraction of bytes sent by the terminal that arrive twice
    int lateReplyMs = 0;        // delay of the replies chosen by lateReplyEvery
    int lateReplyEvery = 0;     // every Nth reply is late (0: none)
    long silentAfterBytes = -1; // stop answering after this many bytes received (-1: never)
    int rejectFirstPackets = 0; // answer the first N packets with reply 0
    long pullLineAfterBytes = -1; // close the line after this many bytes received (-1: never)
};

struct TerminalConfig {
    QString rootDir;              // DIR/C and DIR/D hold the disks; empty: a temporary folder
    int firmwareLevel = 201;      // DiskInfo element 0
    std::uint16_t firmwareMajor = 191;
    std::uint16_t firmwareMinor = 10113;
    std::int32_t cradleVersion = 12; // the raw number of request 19
    std::int64_t diskCBytes = 2 * 1024 * 1024;
    std::int64_t diskDBytes = 8 * 1024 * 1024;
    bool cFormatted = true;
    bool dFormatted = true;
    bool dNeedsDefragment = false;
    int inUseAttempts = 0;        // the next N downloads are answered "in use"
    bool flashWriterPresent = true;
    int paceBaud = 0;             // 0: unpaced; else bytes pass at baud/10 per second
    QString traceFile;            // every packet, both ways, time-stamped hex
    std::map<int, int> forcedReply; // request code (or 100 + transfer type) -> reply code
    FaultPlan faults;
};

class SimulatedTerminal {
public:
    explicit SimulatedTerminal(TerminalConfig config = {});
    ~SimulatedTerminal();
    SimulatedTerminal(const SimulatedTerminal&) = delete;
    SimulatedTerminal& operator=(const SimulatedTerminal&) = delete;

    // Opens a pseudo-terminal pair and serves it; DevicePath() is what the PC opens.
    bool Start(QString* error = nullptr);
    // Serves an existing device instead.
    bool Attach(const QString& device, QString* error = nullptr);
    void Stop();
    QString DevicePath() const;
    QString RootDir() const;

    // The live configuration (changes take effect for the next exchange).
    TerminalConfig Config() const;
    void SetConfig(const TerminalConfig& config);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quendrel::sim
