#pragma once
// A packet trace for support: every packet the link sends or takes, with a time
// stamp and its bytes in hex, plus the purges and time-outs between them, so a
// user's failing exchange can be read afterwards (quendrel-cli --verbose).

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <mutex>

class QIODevice;

namespace quendrel {

class PacketTrace {
public:
    // Writes to standard error.
    PacketTrace();
    // Writes to the device (which must be open for writing); with none, the lines
    // are only kept in memory.
    explicit PacketTrace(QIODevice* device);

    // One packet: outgoing true for PC to terminal; kind names it ("command",
    // "block", "reply").
    void Packet(bool outgoing, const char* kind, const std::uint8_t* bytes, int count);
    // An event without bytes: "purge", "block time-out", "overall time-out".
    void Event(const char* what);

    // The lines written so far (kept for tests and for a window that shows them).
    QByteArray Text() const;

private:
    void WriteLine(const QByteArray& line);

    mutable std::mutex mutex_;
    QIODevice* device_ = nullptr;
    bool toStderr_ = false;
    QByteArray text_;
};

} // namespace quendrel
