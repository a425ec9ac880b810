// The requests the terminal answers: listing, delete, upload, format, disk
// information, firmware numbers, start of flashing and the cradle version.

#include "sim/SimServer.h"

#include "link/LinkChecksum.h"
#include "sim/SimFileTime.h"

#include <algorithm>
#include <cstring>

namespace quendrel::sim {

namespace {

// Requests are a code, a short argument and CR LF; anything far longer is not one.
constexpr std::uint32_t kMaxRequestLength = 4096;

// The codes SendRequestResult has a case for. A code added there must be added here too, or
// RequestVerdict refuses it unless a reply is forced.
bool Known(int code)
{
    switch (code) {
    case kRequestList:
    case kRequestDeleteFile:
    case kRequestUploadFile:
    case kRequestFormat:
    case kRequestDiskInfo:
    case kRequestFirmwareNumbers:
    case kRequestStartFlashing:
    case kRequestCradleVersion:
        return true;
    default:
        return false;
    }
}

// The first result byte: 100 plus the outcome.
QByteArray Outcome(bool done)
{
    return QByteArray(1, static_cast<char>(kRequestOutcomeBase + (done ? 1 : 0)));
}

// Takes 64 bits so that disk sizes can be passed as they are, but only the low 32 go out: -1
// becomes FF FF FF FF.
void AppendLe32(QByteArray& out, std::int64_t v)
{
    std::uint8_t b[4];
    StoreLe32(b, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
    out.append(reinterpret_cast<const char*>(b), 4);
}

void AppendLe16(QByteArray& out, std::uint16_t v)
{
    std::uint8_t b[2];
    StoreLe16(b, v);
    out.append(reinterpret_cast<const char*>(b), 2);
}

// The record goes out as its bytes in memory, so the layout of DirRecord is the wire format.
QByteArray RecordBytes(const DirRecord& r)
{
    return {reinterpret_cast<const char*>(&r), sizeof r};
}

// The file kind a folder stands for, as the PC puts it in a FileHeader.
std::uint8_t KindOfFolder(const TerminalPath& file)
{
    // The folder is the part just before the file name. A file directly in the root has none and
    // counts as data. The comparisons below are case-sensitive and match upper-case names.
    const QString folder = file.parts.size() > 1 ? file.parts[file.parts.size() - 2] : QString();
    if (folder == QLatin1String("PROGRAM"))
        return kKindProgram;
    if (folder == QLatin1String("LOOKUP"))
        return kKindLookup;
    if (folder == QLatin1String("FONTS"))
        return kKindFont;
    return kKindData;
}

} // namespace

void SimServer::Request(std::uint32_t length)
{
    // The shortest request is a code and CR LF, three bytes with an empty argument.
    if (length < 3 || length > kMaxRequestLength) {
        engine_.Reply(kReplyRefused);
        return;
    }
    engine_.Reply(kReplyAccepted);
    int code = -1;
    QString argument;
    QByteArray data;
    // Runs as blocks arrive. Only the last one completes the request, so earlier ones are just
    // accepted. The code and argument are kept outside the lambda because the result is built
    // after the transfer has ended.
    const auto outcome = engine_.ReceiveBlocks(length, &data, [&](const QByteArray& soFar, bool, bool last) {
        if (!last)
            return static_cast<int>(kReplyAccepted);
        const TerminalConfig cfg = state_.Snapshot();
        int verdict = kReplyRefused;
        if (soFar.endsWith("\r\n")) {
            // Through an unsigned byte, so a code above 127 does not turn negative and miss its
            // key in the maps.
            code = static_cast<std::uint8_t>(soFar[0]);
            // The three bytes taken off are the code and CR LF: an 8-byte request has a 5-byte
            // argument.
            argument = QString::fromLatin1(soFar.mid(1, soFar.size() - 3));
            // Counted before the verdict, so refused requests show in the statistics too.
            state_.Count([&](TerminalStats& s) {
                ++s.requestsByCode[code];
                s.lastRequestCode = code;
                s.lastRequestText = argument;
            });
            verdict = RequestVerdict(code, argument, cfg);
        }
        // The verdict is already worked out here, so a queued forced reply is used up even when
        // the wait replies end without a verdict being sent.
        return engine_.SendWaitReplies() ? verdict : SimEngine::kNoVerdict;
    });
    if (outcome == SimEngine::Outcome::Done)
        SendRequestResult(code, argument);
}

// The order of the checks decides which error wins: an unknown code sent while the flash writer is
// missing gets the flash writer reply, not a refusal.
int SimServer::RequestVerdict(int code, const QString& argument, const TerminalConfig& cfg)
{
    // A forced reply skips the checks below, which is why SendRequestResult has to cope with
    // unknown codes and absent files itself.
    if (const auto forced = state_.TakeForcedReply(code))
        return *forced;
    // Without the flash writer the terminal asks for it first; the disk
    // information stays available, as the PC asks for it while sending it.
    if (!cfg.flashWriterPresent && code != kRequestDiskInfo)
        return kReplyFlashWriterMissing;
    if (!Known(code))
        return kReplyRefused;
    // Only an upload has its argument checked before acceptance. A bad path in a delete or format
    // is accepted and reported in the outcome byte, and in a listing it gives no records.
    if (code == kRequestUploadFile) {
        const auto path = ParseTerminalPath(argument);
        if (path && !(path->disk == kDiskC ? cfg.cFormatted : cfg.dFormatted))
            return kReplyNotFormatted;
        if (!path || !disks_.IsFile(*path))
            return kReplyRefused;
    }
    return kReplyAccepted;
}

void SimServer::SendRequestResult(int code, const QString& argument)
{
    const TerminalConfig cfg = state_.Snapshot();
    QByteArray result;
    std::uint8_t type = kTransferRequest;
    switch (code) {
    case kRequestList:
        result = Listing(argument, cfg);
        type = kTransferReplyData;
        break;
    case kRequestDeleteFile: {
        if (cfg.ignoreDeletes)
            return; // taken, then never answered: the file stays
        const auto path = ParseTerminalPath(argument);
        const bool formatted = path && (path->disk == kDiskC ? cfg.cFormatted : cfg.dFormatted);
        // Remove is reached only with a valid path on a formatted disk; otherwise the outcome is
        // 0.
        result = Outcome(formatted && disks_.Remove(*path));
        break;
    }
    case kRequestUploadFile: {
        const auto path = ParseTerminalPath(argument);
        if (!path || !disks_.IsFile(*path))
            return; // a forced acceptance of a file that is not there: nothing to send
        result = UploadData(*path, cfg);
        type = kTransferFile;
        break;
    }
    case kRequestFormat:
        // Format changes the live configuration, while cfg stays the snapshot taken before it.
        result = Format(argument);
        break;
    case kRequestDiskInfo:
        result = DiskInfoResult(cfg);
        break;
    case kRequestFirmwareNumbers:
        result = Outcome(true);
        // Major then minor, low byte first: 191 and 10113 follow the outcome byte as BF 00 81 27.
        AppendLe16(result, cfg.firmwareMajor);
        AppendLe16(result, cfg.firmwareMinor);
        break;
    case kRequestStartFlashing: {
        // Missing either one gives outcome 0 in an ordinary result, not an error reply to the
        // request.
        const bool ready = state_.Stats().kernelReceived && cfg.flashWriterPresent;
        if (ready)
            state_.Count([](TerminalStats& s) { s.flashStarted = true; });
        result = Outcome(ready);
        break;
    }
    case kRequestCradleVersion:
        result = Outcome(true);
        AppendLe32(result, cfg.cradleVersion);
        break;
    default:
        return; // a forced acceptance of a code the terminal has no answer for
    }
    // Replaces only the TransferType; the bytes of the result stay those built above.
    if (const auto forced = cfg.resultType.find(code); forced != cfg.resultType.end())
        type = static_cast<std::uint8_t>(forced->second);
    engine_.SendWaitPackets();
    const bool sent = engine_.SendTransfer(type, result);
    if (sent && code == kRequestUploadFile)
        state_.Count([](TerminalStats& s) { ++s.uploadsSent; });
}

// Returns bare records without an outcome byte, so an invalid, unformatted or absent folder looks
// the same as an empty one. Those cases return before any extra or made-up records are added.
QByteArray SimServer::Listing(const QString& folder, const TerminalConfig& cfg) const
{
    QByteArray out;
    if (folder.compare(QLatin1String("PDT"), Qt::CaseInsensitive) == 0) {
        // From level 2.01 the terminal names its disks in the listing of its root.
        if (cfg.firmwareLevel < kFirmwareLevelFullPath)
            return out;
        for (int disk : {kDiskC, kDiskD}) {
            DirRecord r{};
            std::memcpy(r.name, disk == kDiskC ? "C:\\" : "D:\\", 3);
            r.attributes = DirRecord::kDisk;
            StoreLe32(r.size, static_cast<std::uint32_t>(disk == kDiskC ? cfg.diskCBytes : cfg.diskDBytes));
            out += RecordBytes(r);
        }
        return out;
    }
    const auto path = ParseTerminalPath(folder);
    if (!path || !(path->disk == kDiskC ? cfg.cFormatted : cfg.dFormatted) || !disks_.IsFolder(*path))
        return out;
    const std::vector<DirRecord> records = disks_.List(*path, UsesNewLayout(cfg.firmwareLevel));
    for (const DirRecord& r : records) {
        out += RecordBytes(r);
        // Doubles only records whose attributes are exactly kFile, so folders stay single. Records
        // from extraRecords are added later and are not doubled.
        if (cfg.duplicateNames && r.attributes == DirRecord::kFile)
            out += RecordBytes(r);
    }
    if (cfg.extraRecords) {
        if (const auto extra = cfg.extraRecords->find(path->Text()); extra != cfg.extraRecords->end()) {
            for (const DirRecord& r : extra->second)
                out += RecordBytes(r);
        }
    }
    // The count passed on includes duplicates and extra records, so these use up places in
    // listingRecords.
    return out + MadeUpRecords(static_cast<int>(out.size() / sizeof(DirRecord)), cfg);
}

QByteArray SimServer::MadeUpRecords(int listed, const TerminalConfig& cfg)
{
    QByteArray out;
    if (cfg.controlCharNames) {
        // ESC ] 0 ; ... BEL sets a console's title; U+009B is the one-byte CSI,
        // which with "2J" clears the screen.
        DirRecord r{};
        std::memcpy(r.name, "\x1b]0;PWN\x07", 8);
        // The literal is split because a hex escape takes in all hex digits that follow, and would
        // swallow the 2.
        std::memcpy(r.extension,
                    "\x9b"
                    "2J",
                    3);
        r.attributes = DirRecord::kFile;
        out += RecordBytes(r);
        ++listed;
    }
    // Numbering goes on from the records already there. With 4 listed and listingRecords 6, this
    // adds R0000004.DAT of size 4 and R0000005.DAT of size 5.
    for (int i = listed; i < cfg.listingRecords; ++i) {
        DirRecord r{};
        const QByteArray name = QByteArray("R") + QByteArray::number(i).rightJustified(7, '0');
        std::memcpy(r.name, name.constData(), 8);
        std::memcpy(r.extension, "DAT", 3);
        r.attributes = DirRecord::kFile;
        StoreLe32(r.size, static_cast<std::uint32_t>(i));
        out += RecordBytes(r);
    }
    return out;
}

QByteArray SimServer::DiskInfoResult(const TerminalConfig& cfg) const
{
    QByteArray out = Outcome(true);
    if (cfg.reportedDiskInfo) {
        for (const std::int32_t v : *cfg.reportedDiskInfo)
            AppendLe32(out, v);
        return out;
    }
    AppendLe32(out, cfg.firmwareLevel);
    AppendLe32(out, cfg.diskCBytes);
    // Free space stops at 0 when the files outgrow the configured size, because -1 already means
    // unformatted.
    AppendLe32(out, cfg.cFormatted ? std::max<std::int64_t>(0, cfg.diskCBytes - disks_.UsedBytes(kDiskC)) : -1);
    AppendLe32(out, cfg.diskDBytes);
    AppendLe32(out, cfg.dFormatted ? std::max<std::int64_t>(0, cfg.diskDBytes - disks_.UsedBytes(kDiskD)) : -1);
    return out;
}

QByteArray SimServer::UploadData(const TerminalPath& path, const TerminalConfig& cfg) const
{
    const QByteArray content = disks_.Read(path).value_or(QByteArray());
    std::uint8_t header[32] = {};
    header[0] = 1;
    header[1] = KindOfFolder(path);
    const QByteArray name = path.parts.last().toLatin1();
    // At most 12 characters, the length of a full 8.3 name, fit before the length field at 14. A
    // shorter name is followed by zeros.
    std::memcpy(header + 2, name.constData(), static_cast<std::size_t>(std::min<qsizetype>(12, name.size())));
    // A terminal may announce less than it sends (the PC must write only what
    // the header says), or more than it has (it says so in the header too).
    const std::uint64_t announced = cfg.uploadHeaderLength >= 0
                                        ? static_cast<std::uint64_t>(cfg.uploadHeaderLength)
                                        : static_cast<std::uint64_t>(content.size()) + cfg.announceExtra;
    // A 1000-byte file with announceExtra 24 announces 1024. An uploadHeaderLength of 0 or more
    // replaces that sum altogether, and the cap keeps a larger sum from wrapping round.
    StoreLe32(header + 14, static_cast<std::uint32_t>(std::min<std::uint64_t>(announced, 0xFFFFFFFFu)));
    const PackedStamp stamp = PackStamp(disks_.Modified(path), UsesNewLayout(cfg.firmwareLevel));
    std::memcpy(header + 18, stamp.date, 2);
    std::memcpy(header + 20, stamp.time, 2);
    return QByteArray(reinterpret_cast<const char*>(header), 32) + content;
}

QByteArray SimServer::Format(const QString& argument)
{
    const auto path = ParseTerminalPath(argument);
    // The argument must name a disk's root. The flags below change only after the disk itself was
    // formatted, so a failure leaves the configuration as it was.
    if (!path || !path->IsRoot() || !disks_.Format(path->disk))
        return Outcome(false);
    const int disk = path->disk;
    // Update rather than SetConfig, which would restart the fault counters in the middle of an
    // exchange.
    state_.Update([disk](TerminalConfig& c) {
        if (disk == kDiskC) {
            c.cFormatted = true;
        } else {
            c.dFormatted = true;
            c.dNeedsDefragment = false;
        }
    });
    return Outcome(true);
}

} // namespace quendrel::sim
