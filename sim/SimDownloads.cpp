// Files the PC sends: a FileHeader (transfer type 3, into the folder its file
// kind names) or a PathFileHeader (type 8, to a full path), then the content.

#include "sim/SimServer.h"

#include "link/LinkChecksum.h"
#include "sim/SimFileTime.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace quendrel::sim {

namespace {

constexpr int kHeaderSize = 32;

const std::uint8_t* Bytes(const QByteArray& a)
{
    return reinterpret_cast<const std::uint8_t*>(a.constData());
}

// Reads a fixed-width text field up to its first NUL, or all of it when the text fills the field.
// The 12 bytes of a file name just hold 8 characters, a dot and 3 more.
QString FieldText(const QByteArray& a, int at, int width)
{
    const QByteArray f = a.mid(at, width);
    const qsizetype nul = f.indexOf('\0');
    return QString::fromLatin1(nul < 0 ? f : f.left(nul));
}

} // namespace

// What the header says about one transfer. DownloadVerdict fills it from the first block, and
// FinishDownload reads it once the last block is in.
struct SimServer::Incoming {
    TerminalPath path;
    std::uint32_t contentLength = 0; // bytes after the header
    // Grows by the length of the path for a path header, so that content starts after both.
    std::uint32_t headerLength = kHeaderSize;
    QDateTime stamp;
    bool overwrite = false;
    bool kernel = false;
    bool flashWriter = false;
};

void SimServer::Download(std::uint8_t type, std::uint32_t length)
{
    if (length < kHeaderSize) {
        engine_.Reply(kReplyRefused);
        return;
    }
    engine_.Reply(kReplyAccepted);
    Incoming file;
    QByteArray data;
    const int finishEarlyAfter = state_.Snapshot().finishEarlyAfterBlocks;
    int blocks = 0;
    engine_.ReceiveBlocks(length, &data, [&](const QByteArray& soFar, bool first, bool last) {
        ++blocks;
        if (first) {
            const int verdict = DownloadVerdict(type, soFar, length, &file);
            if (!engine_.SendWaitReplies())
                return SimEngine::kNoVerdict;
            if (verdict != kReplyAccepted && verdict != kReplyFinished)
                return verdict;
        }
        // A terminal that says "finished" before the file is whole (and keeps
        // nothing of it).
        if (blocks == finishEarlyAfter && !last)
            return static_cast<int>(kReplyFinished);
        return last ? FinishDownload(file, soFar) : static_cast<int>(kReplyAccepted);
    });
}

int SimServer::DownloadVerdict(std::uint8_t type, const QByteArray& first, std::uint32_t length, Incoming* file)
{
    const TerminalConfig cfg = state_.Snapshot();
    bool valid = static_cast<std::uint8_t>(first[0]) == 1;
    std::optional<TerminalPath> path;
    const std::uint8_t* b = Bytes(first);
    if (type == kTransferFile) {
        const std::uint8_t kind = b[1];
        const QString name = FieldText(first, 2, 12);
        file->contentLength = LoadLe32(b + 14);
        file->stamp = UnpackStamp(b + 18, b + 20, UsesNewLayout(cfg.firmwareLevel));
        file->overwrite = b[22] == 1;
        file->kernel = kind == kKindKernel;
        // The flash writer travels under its fixed name to c:\program.
        file->flashWriter =
            kind == kKindProgram && name.compare(QLatin1String(kFlashWriterName), Qt::CaseInsensitive) == 0;
        QString folder;
        if (file->flashWriter)
            folder = QStringLiteral("C:\\PROGRAM\\");
        else if (kind == kKindProgram)
            folder = QStringLiteral("D:\\PROGRAM\\");
        else if (kind == kKindLookup)
            folder = QStringLiteral("D:\\LOOKUP\\");
        else if (kind == kKindFont)
            folder = QStringLiteral("D:\\FONTS\\");
        else if (kind == kKindData || kind == kKindKernel)
            folder = QStringLiteral("C:\\DATA\\");
        valid = valid && !folder.isEmpty() && IsValid83(name);
        path = ParseTerminalPath(folder + name);
    } else {
        file->contentLength = LoadLe32(b + 1);
        file->stamp = UnpackStamp(b + 5, b + 7, true);
        file->overwrite = b[9] == 1;
        const int n = LoadLe16(b + 30);
        file->headerLength = static_cast<std::uint32_t>(kHeaderSize + n);
        valid = valid && kHeaderSize + n <= first.size();
        if (valid)
            path = ParseTerminalPath(QString::fromLatin1(first.mid(kHeaderSize, n)));
    }
    if (path)
        file->path = *path;
    valid = valid && path && !path->IsRoot() && file->headerLength + std::uint64_t{file->contentLength} == length;

    if (const auto forced = state_.TakeForcedReply(ForcedKeyOfTransfer(type)))
        return *forced;
    if (!cfg.flashWriterPresent && !file->flashWriter)
        return kReplyFlashWriterMissing;
    if (!valid)
        return kReplyRefused;
    if (file->kernel)
        return kReplyAccepted; // the kernel goes to flash, past the disks
    return DiskVerdict(*file, cfg);
}

int SimServer::DiskVerdict(const Incoming& file, const TerminalConfig& cfg)
{
    const bool onC = file.path.disk == kDiskC;
    if (!(onC ? cfg.cFormatted : cfg.dFormatted))
        return kReplyNotFormatted;
    TerminalPath folder = file.path;
    folder.parts.removeLast();
    if (!disks_.IsFolder(folder))
        return kReplyRefused;
    if (!onC && cfg.dNeedsDefragment)
        return kReplyDefragmentFirst;
    if (cfg.inUseAttempts > 0) {
        state_.Update([](TerminalConfig& c) { c.inUseAttempts = std::max(0, c.inUseAttempts - 1); });
        return cfg.inUseCode;
    }
    const bool exists = disks_.IsFile(file.path);
    if (exists && (!file.overwrite || cfg.existsForever))
        return kReplyFileExists;
    const std::int64_t capacity = onC ? cfg.diskCBytes : cfg.diskDBytes;
    const std::int64_t free = capacity - disks_.UsedBytes(file.path.disk) + (exists ? disks_.FileSize(file.path) : 0);
    if (std::int64_t{file.contentLength} > free)
        return kReplyDiskFull;
    return kReplyAccepted;
}

int SimServer::FinishDownload(const Incoming& file, const QByteArray& data)
{
    QByteArray content = data.mid(file.headerLength);
    if (file.kernel) {
        // A kernel image is its length + 8, the whole file, and the sum of the
        // file's whole words right after it.
        const auto* p = Bytes(content);
        const std::uint32_t wrapped = content.size() >= 8 ? LoadLe32(p) : 0;
        const std::uint32_t length = wrapped >= 8 ? wrapped - 8 : 0;
        const std::uint32_t sumAt = 4 + length;
        if (wrapped != static_cast<std::uint32_t>(content.size()) || wrapped < 8 ||
            LoadLe32(p + sumAt) != KernelWordSum(p + 4, length))
            return kReplyRefused;
        QDir().mkpath(disks_.KernelDir());
        QSaveFile image(disks_.KernelDir() + QLatin1Char('/') + file.path.parts.last());
        if (!image.open(QIODevice::WriteOnly) || image.write(content.mid(4, length)) != length || !image.commit())
            return kReplyAborted;
        state_.Count([](TerminalStats& s) { s.kernelReceived = true; });
        return kReplyFinished;
    }
    QString host;
    if (!disks_.Store(file.path, content, file.stamp, &host))
        return kReplyAborted;
    if (file.flashWriter)
        state_.Update([](TerminalConfig& c) { c.flashWriterPresent = !c.forgetFlashWriter; });
    const QString stored = file.path.Text();
    state_.Count([&](TerminalStats& s) {
        ++s.downloadsStored;
        s.lastStoredPath = stored;
    });
    return kReplyFinished;
}

} // namespace quendrel::sim
