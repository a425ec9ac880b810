#pragma once
// The words of the link protocol, written once and shared by the PC side and
// the simulated terminal: transfer types, reply codes, request codes, file
// kinds, the firmware levels that change what the terminal understands, the
// engines' retry limits, and the values the link returns besides a reply code.

#include <cstdint>

namespace quendrel {

// TransferType values (byte 5 of a CommandPacket).
enum TransferType : std::uint8_t {
    kTransferProbe = 1,
    kTransferFile = 3,
    kTransferRequest = 4,
    kTransferReplyData = 5,
    kTransferWait = 7,
    kTransferPathFile = 8,
};

// ReplyCode values (byte 6 of a ReplyPacket). The PC itself sends only 0 and 1.
enum ReplyCode : std::uint8_t {
    kReplyRejected = 0,
    kReplyAccepted = 1,
    kReplyFinished = 2,
    kReplyFlashWriterMissing = 3,
    kReplyNotFormatted = 4,
    kReplyDiskFull = 5,
    kReplyFileExists = 6,
    kReplyWait = 7,
    kReplyNotNow = 8,
    kReplyAborted = 9,
    kReplyRefused = 10,
    kReplyDefragmentFirst = 11,
    kReplyInUseRestart = 12,
    kReplyInUse = 13,
    kReplyInUseRestart2 = 14,
};

// The command code of a request (byte 0 of its data).
enum RequestCode : std::uint8_t {
    kRequestList = 0,             // a folder's DirRecords
    kRequestDeleteFile = 1,       // result byte 0
    kRequestUploadFile = 3,       // the terminal answers with a file transfer
    kRequestFormat = 4,           // "C:\" or "D:\"; result byte 0
    kRequestDiskInfo = 5,         // result byte 0 and the five DiskInfo numbers
    kRequestFirmwareNumbers = 16, // result byte 0, firmwareMajor and firmwareMinor
    kRequestStartFlashing = 17,   // result byte 0
    kRequestCradleVersion = 19,   // the version as a 32-bit number
};

// The first result byte of most requests: 100 plus the outcome.
constexpr int kRequestOutcomeBase = 100;

// The file kind of a FileHeader (byte 1).
enum FileKind : std::uint8_t {
    kKindProgram = 0,
    kKindLookup = 1,
    kKindFont = 2,
    kKindKernel = 4,
    kKindData = 5,
};

// What the link's writes, engines and operations return where no reply code of
// the terminal speaks. An engine's or operation's result is one of these or the
// ReplyCode the terminal answered with (see TransferResult).
enum LinkResult : int {
    kLinkFailed = 0,
    kLinkDone = 1,
    kLinkWriteTimeout = 1000, // a write that did not finish in time
};
// SendTransfer's and the downloads' results: a LinkResult or a ReplyCode.
using TransferResult = int;

// Firmware levels, in hundredths (201 is 2.01).
// From this level on dates travel in the new layout, files go to a folder
// without the old-firmware warning, and disk D: can be defragmented.
constexpr int kFirmwareLevelCurrent = 200;
// From this level on files go to their full terminal path (DownloadFileToPath),
// the terminal's root listing names its disks and it can ask its cradle.
constexpr int kFirmwareLevelFullPath = 201;

// The firmware family whose flash writer this program knows (the numbers of a
// firmware reply or of request 16).
constexpr std::uint16_t kFlashWriterFamilyMajor = 191;
constexpr bool KnownFlashWriterFamily(std::uint16_t major, std::uint16_t minor)
{
    return major == kFlashWriterFamilyMajor && (minor == 10113 || minor == 10121);
}
// Where the flash writer goes on the terminal, and the name it is stored under.
constexpr const char kFlashWriterFolder[] = "c:\\program";
constexpr const char kFlashWriterName[] = "ROMWrite.tzp";

// The engines' retry rule, the same for sending and receiving: an exchange
// fails once kMaxRetries steps in a row went wrong; kGiveUp ends it at once.
constexpr int kMaxRetries = 5;
constexpr int kGiveUp = kMaxRetries + 1;
// The restarts a download allows after answers 8, 12 and 14 (terminal busy,
// file in use) before it gives up with 61282. Each restart waits a second
// first, so a terminal that is briefly busy has about 20 seconds to finish,
// while one that stays busy cannot hold the user, who has no way to cancel.
constexpr int kMaxDownloadRestarts = 20;
// How often a request or a file is sent again after the terminal asked for the
// flash writer and received it: a terminal that keeps asking cannot take the
// writer, and a fourth round would only repeat the third.
constexpr int kMaxFlashWriterRounds = 3;
// The longest a terminal may keep answering "wait" (reply 7) to one packet
// before the exchange fails. Every wait reply arms the deadlines afresh, so
// without this bound a terminal stuck in its wait would hold the program for
// ever; 30 s is more than twice the longest work a terminal does without
// answering (the twelve seconds of formatting disk D:), so a terminal that is
// only busy still finishes.
constexpr int kMaxWaitSeconds = 30;
// A file is offered for replacing once: a terminal that still answers "file
// exists" to a download with the overwrite flag set will not take it.
constexpr int kMaxOverwriteAttempts = 1;

} // namespace quendrel
