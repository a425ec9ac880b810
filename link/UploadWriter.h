#pragma once
// The file writer of an upload: the first block carries the file's header and
// the start of its content, the blocks after it the rest, until the header's
// length is in. Idle before the first block, writing until the length is in,
// complete afterwards (the rest of the transfer carries nothing of the file).

#include <QFile>
#include <QString>

#include <cstdint>

namespace quendrel {

class UploadWriter {
public:
    UploadWriter() = default;
    ~UploadWriter() { Close(); }
    UploadWriter(const UploadWriter&) = delete;
    UploadWriter& operator=(const UploadWriter&) = delete;

    // A new transfer begins: nothing written, nothing failed; target is where
    // the file goes (empty when no file was asked for).
    void Start(const QString& target);
    // Takes the data bytes of one block; returns why the file cannot be
    // written when that became known with this block, else an empty text.
    QString Take(const std::uint8_t* data, int count);
    // The file could not be written, or ended before its announced length.
    bool Failed() const { return failed_ || state_ == State::Writing; }
    // The file could not be written where it was to go (or was none asked for).
    bool WriteFailed() const { return failed_; }
    void Close();

private:
    enum class State { Idle, Writing, Complete };
    QString Open(const std::uint8_t* header);

    State state_ = State::Idle;
    QString target_;
    QFile file_;
    std::uint32_t fileLength_ = 0;
    std::uint32_t bytesWritten_ = 0;
    bool failed_ = false;
};

} // namespace quendrel
