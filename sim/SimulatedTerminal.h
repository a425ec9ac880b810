#pragma once
// The simulated terminal in its cradle: a terminal's side of the link protocol
// served on a pseudo-terminal (or a given device), with two disks stored in a
// folder, settable firmware and behaviour, line pacing, a packet trace and
// faults on demand. It has its own protocol state machine and shares only the
// packet framing with the PC side.
//
// How the terminal answers (the rules tests can rely on):
// - Probe (TransferType 1): reply 1 to its CommandPacket.
// - Request (TransferType 4): reply 1 to the CommandPacket and to every block
//   but the last; the last block carries the whole request and gets the
//   verdict: 1 when the terminal will answer it, or an error code (3 flash
//   writer missing, 4 disk not formatted for an upload, 10 refused for an
//   unknown code, a malformed request or an upload of a file that does not
//   exist). After a verdict of 1 the terminal opens its own transfer with the
//   result: TransferType 5 for a listing, 3 for an uploaded file, 4 for the
//   other results. It waits for reply 1 after each of its packets, sends a
//   packet again on 0, on an invalid reply or when no reply comes, and gives
//   up after maxFailures failures in a row.
// - Download (TransferType 3 or 8): reply 1 to the CommandPacket; the first
//   block carries the header and gets the verdict: 1 to go on, or 3, 4, 5, 6,
//   10, 11, 12-14 at once. The last block is answered with 2 once the file is
//   stored (10 for a kernel image whose length word or sum is wrong).
// - A block that arrives broken (bad frame or sum), or does not arrive whole
//   within byteGapTimeoutMs of silence, is answered with 0 after discarding
//   the input; after maxFailures such blocks in a row the terminal gives up
//   the transfer and waits for a new CommandPacket.
// - Unknown TransferTypes are answered with 10.
//
// Forced replies. A key names the packet whose verdict is replaced: 0..19 the
// request of that code (its last block), 101 the probe, 103 and 108 the first
// block of a download of that TransferType. A code of 1 or 2 lets the exchange
// go on as if accepted; any other code ends it after the reply (3 is sent as
// the firmware reply with firmwareMajor/Minor). forcedReply applies to every
// matching exchange for as long as the key stays in the map; QueueReplies()
// applies once per exchange for the next `times` matching exchanges and goes
// before forcedReply. Both go before the terminal's own verdict.
//
// Flash writer: while flashWriterPresent is false every request except 5
// (disk information, which the PC asks while it sends the flash writer) and
// every download except that of the flash writer itself ("ROMWrite.tzp" to
// c:\program) get reply 3. Receiving the flash writer sets flashWriterPresent,
// unless forgetFlashWriter is set: then it is asked for again after every file.
//
// Faults of a terminal that does not end (each off by default):
// - existsForever: a download of a file that exists gets 6 even with the
//   overwrite flag set;
// - waitForever: replies 7 without end before every verdict, until the PC
//   sends something else (it gave up) or the terminal stops;
// - announceExtra: the terminal's own transfers (results, listings, uploaded
//   files, whose header says so too) announce that many bytes more than they
//   carry; the terminal stops after the real data, or with fillAnnounced sends
//   zero bytes up to the announced length;
// - listings: controlCharNames adds a file whose name and extension hold
//   control characters (an escape sequence that sets a console's title, a C1
//   CSI); duplicateNames lists every file twice; listingRecords fills a
//   folder's listing with made-up files up to that many records.
// - ignoreDeletes accepts a delete request and then sends no result and
//   deletes nothing (a terminal that ignores it);
// - resultType sends a request's result as another TransferType (a file
//   request answered with a listing, a listing with a file);
//   reportedDiskInfo answers request 5 with numbers no disk has.
//
// Disks: real files under RootDir()/C and RootDir()/D, upper-case 8.3 names,
// modification times set from the header's date and time (local time). The
// kernel image goes to RootDir()/kernel/, not to a disk. An unformatted disk
// reports free -1, lists no records and answers downloads with 4. Formatting
// a disk empties it, creates its standard folders and, for D:, clears
// dNeedsDefragment.

#include "link/LinkTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quendrel::sim {

// Which bytes the byte faults (corrupt, drop, duplicate) touch.
enum class FaultSide { Outgoing, Incoming, Both };

// Faults, repeatable by seed. Setting a plan (SetConfig) restarts its byte and
// packet counters and its random sequence.
struct FaultPlan {
    std::uint32_t seed = 1;
    double corruptRate = 0;   // fraction of bytes (sent by the terminal, see side) that get one bit flipped
    double dropRate = 0;      // fraction of bytes (sent by the terminal, see side) that are lost
    double duplicateRate = 0; // fraction of bytes (sent by the terminal, see side) that arrive twice
    double strayRate = 0;     // fraction of bytes (sent by the terminal, see side) a random byte goes before
    double lateByteRate = 0;  // fraction of bytes the terminal sends that wait lateByteMs before they go
    int lateByteMs = 0;
    long strayBeforeSent = -1;    // a stray byte (0xA5) goes before this byte the terminal sends (-1: none)
    long corruptSent = -1;        // this byte the terminal sends has its lowest bit flipped (-1: none)
    int lateReplyMs = 0;          // delay of the replies chosen by lateReplyEvery
    int lateReplyEvery = 0;       // every Nth reply is late (0: none)
    long silentAfterBytes = -1;   // stop answering after this many bytes received (-1: never)
    int rejectFirstPackets = 0;   // answer the first N packets with reply 0
    long pullLineAfterBytes = -1; // close the line after this many bytes received (-1: never)
    FaultSide side = FaultSide::Outgoing;
};

struct TerminalConfig {
    QString rootDir;         // DIR/C and DIR/D hold the disks; empty: a temporary folder
    int firmwareLevel = 201; // DiskInfo element 0
    std::uint16_t firmwareMajor = 191;
    std::uint16_t firmwareMinor = 10113;
    std::int32_t cradleVersion = 12; // the raw number of request 19
    std::int64_t diskCBytes = 2 * 1024 * 1024;
    std::int64_t diskDBytes = 8 * 1024 * 1024;
    bool cFormatted = true;
    bool dFormatted = true;
    bool dNeedsDefragment = false;
    int inUseAttempts = 0; // the next N downloads are answered "in use" (counts down)
    int inUseCode = 12;    // the "in use" code they get: 12, 13 or 14
    bool flashWriterPresent = true;
    int uploadHeaderLength = -1;     // >= 0: the length an upload's header announces, whatever the file holds
    bool ignoreDeletes = false;      // a delete request is accepted but never answered, and nothing is deleted
    int paceBaud = 0;                // 0: unpaced; else bytes pass at baud/10 per second, both ways
    QString traceFile;               // every packet, both ways, time-stamped hex
    std::map<int, int> forcedReply;  // key (see above) -> reply code, every time
    bool forgetFlashWriter = false;  // the flash writer is never kept: reply 3 again after it arrived
    bool existsForever = false;      // an existing file gets 6 even when the PC says overwrite
    int finishEarlyAfterBlocks = 0;  // > 0: a download's block of that number (from 1) that is not its last gets 2
    int waitReplies = 0;             // replies 7 sent before every verdict reply
    bool waitForever = false;        // replies 7 before every verdict until the PC sends something else
    std::uint32_t announceExtra = 0; // the terminal's transfers announce this many bytes beyond their data
    bool fillAnnounced = false;      // and send zero bytes up to the announced length
    bool controlCharNames = false;   // listings of a folder carry one more file with control characters
    bool duplicateNames = false;     // every file of a listing is listed twice
    int listingRecords = 0;          // listings of a folder are filled with made-up files up to this many
    // Records the listing of an existing folder carries after those of its real
    // entries, keyed by the folder's path in upper case without a trailing
    // backslash but the root's ("C:\", "C:\DATA"): what real files cannot give,
    // such as other attributes (a read-only file, 0x21). Shared, so that the
    // snapshots the terminal takes of its configuration stay cheap.
    std::shared_ptr<const std::map<QString, std::vector<DirRecord>>> extraRecords;
    std::map<int, int> resultType; // request code -> the TransferType its result goes out with
    std::optional<std::array<std::int32_t, 5>> reportedDiskInfo; // request 5 reports these, whatever the disks
    int waitPackets = 0;              // wait CommandPackets (type 7) sent before every result transfer
    int waitMs = 100;                 // pause before each wait reply or packet and before the real one
    int byteGapTimeoutMs = 500;       // silence that ends the wait for the rest of a packet
    int replyTimeoutMs = 6000;        // wait for the PC's reply to one of the terminal's blocks
    int resultReplyTimeoutMs = 15000; // wait for the reply to the terminal's CommandPacket (the PC may be
                                      // in its format wait)
    int maxFailures = 5;              // failures in a row after which the terminal gives up a transfer
    FaultPlan faults;
};

// What the terminal has seen and done since Start().
struct TerminalStats {
    long bytesReceived = 0;
    long bytesSent = 0;
    int packetsReceived = 0;  // CommandPackets and DataBlocks taken whole (valid or not)
    int packetsRejected = 0;  // packets the terminal answered with 0
    int packetsResent = 0;    // the terminal's own packets it sent again
    int transfersGivenUp = 0; // transfers abandoned after maxFailures failures
    int exchangesDone = 0;    // exchanges finished, whatever their outcome
    int downloadsStored = 0;
    int uploadsSent = 0;
    std::map<int, int> requestsByCode;
    int lastRequestCode = -1;
    QString lastRequestText; // the argument of the last request
    QString lastStoredPath;  // terminal path of the last file stored
    bool kernelReceived = false;
    bool flashStarted = false; // request 17 was accepted with a kernel in hand
    bool lineClosed = false;   // the line was pulled or went away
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

    // The live configuration (changes take effect for the next exchange; the
    // faults, pacing and trace file at once). rootDir is fixed once started.
    TerminalConfig Config() const;
    void SetConfig(const TerminalConfig& config);

    // The next `times` exchanges with this key (see above) get `code`.
    void QueueReplies(int key, int code, int times = 1);

    TerminalStats Stats() const;
    // Waits until exchangesDone reaches `count`; false on time-out.
    bool WaitForExchanges(int count, int timeoutMs) const;

    // The real file behind a terminal path ("d:\program\a.tzp"), found
    // case-insensitively; empty when the path is not a valid terminal path.
    QString HostPath(const QString& terminalPath) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace quendrel::sim
