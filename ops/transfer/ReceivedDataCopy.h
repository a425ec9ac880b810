#pragma once
// How a file fetched from the terminal is written to its PC file: appended or
// replacing it, keeping or dropping the CR and the LF of each CR LF pair.
// Used by the Receive command, remote mode's copies from the terminal and the
// collection daemon. Pure: bytes or a file in, a file out, success back.

#include <QByteArray>
#include <QString>

class QIODevice;

namespace quendrel {

enum class ReceiveMode {
    Append,       // create the file if missing, keep its content, write at its end
    NewOverwrite, // create the file, or empty it, and write from the start
};

struct LineEndOptions {
    bool addCarriageReturn = true; // keep the CR of each CR LF pair
    bool addLineFeed = true;       // keep the LF of each CR LF pair
};

// The line-end filter over a stream of pieces: a CR at the end of a piece is
// held back until the next byte shows whether an LF follows it.
class LineEndFilter {
public:
    explicit LineEndFilter(LineEndOptions options) : options_(options) {}
    // The filtered bytes of this piece; with last, also what was held back.
    QByteArray Feed(const QByteArray& chunk, bool last);

private:
    LineEndOptions options_;
    bool prevWasCr_ = false; // the received byte before this piece was a CR
    bool heldCr_ = false;    // a CR kept back, to be written unless an LF follows
};

// The received bytes after the line-end filter. Only CR LF pairs are affected;
// neighbours are taken from the received data, not from what was kept.
QByteArray FilterReceivedData(const QByteArray& received, LineEndOptions options);

// Writes the filtered bytes to an open device; true when every byte was written.
bool CopyReceivedData(const QByteArray& received, QIODevice& target, LineEndOptions options);

// Writes inputPath filtered to targetPath as mode says, a piece at a time (so
// memory stays bounded for any length). The new content is built beside the
// target and put in its place in one step once it is on stable storage, the
// folder synced too (base/DurableFile), so on success it survives a power cut
// and on any failure or crash the target keeps the content it had before. A
// target that is a symbolic link is refused, not followed. error, when given,
// receives a text naming the file and the cause (the disk is full, the
// system's text).
bool CopyReceivedFile(const QString& inputPath, const QString& targetPath, ReceiveMode mode, LineEndOptions options,
                      QString* error = nullptr);

} // namespace quendrel
