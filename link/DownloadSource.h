#pragma once
// A PC file as a download sends it: its header in front, its content read
// from the file as each block goes out, and for a kernel image the length word
// before and the sum word after the content. A download that starts over reads
// the file again from its start; nothing of the file is held in memory but the
// block under way.

#include "link/TransferSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

namespace quendrel {

class DownloadSource final : public TransferSource {
public:
    // Opens the PC file for reading; false with the system's text in error.
    bool Open(const QString& pcPath, QString* error);
    qint64 ContentSize() const { return contentSize_; }
    // The file's last change, in local time.
    QDateTime Modified() const;
    // Puts the header in front of the content; a kernel image also gets its
    // length and sum words (the sum read from the file once, here). False when
    // the file could not be read, with the reason in error.
    bool Prepare(const QByteArray& header, bool kernel, QString* error);
    // The transfer's whole data length: header, words and content.
    std::uint32_t Length() const;
    bool Read(std::uint32_t offset, std::uint8_t* out, std::uint32_t n) override;
    // Why the last Read failed.
    const QString& ReadError() const { return readError_; }

private:
    bool SumWords(std::uint32_t* sum, QString* error);

    QFile file_;
    QString path_;
    qint64 contentSize_ = 0;
    QByteArray prefix_; // the header, and a kernel image's length word
    QByteArray suffix_; // a kernel image's sum word
    QString readError_;
};

} // namespace quendrel
