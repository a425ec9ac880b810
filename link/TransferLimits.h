#pragma once
// What one transfer can carry, and what a terminal can have to send. Lengths
// travel as unsigned 32-bit counts; a terminal's disk reports its size as a
// signed 32-bit count; a folder of its file system (8.3 names, FAT attributes
// and dates) holds at most 65 536 entries. A transfer beyond these is refused
// before it is sent or taken, so a file is never cut short on the way and what
// a receive keeps in memory stays bounded whatever the terminal announces.

#include <QString>

#include <cstdint>

namespace quendrel {

// The largest data length a CommandPacket, and a header's length word, can hold.
constexpr std::uint64_t kMaxTransferLength = 0xFFFFFFFFu;
// The most bytes a terminal's disk holds, so the longest file it can send.
constexpr std::uint32_t kMaxTerminalFileBytes = 0x7FFFFFFFu;
// The most records one folder listing can carry, and so the most data a
// transfer into memory (a listing or a request's result) can bring.
constexpr std::uint32_t kMaxListingRecords = 65536;
constexpr std::uint32_t kMaxMemoryTransferBytes = kMaxListingRecords * 28;

// Whether a PC file of contentBytes, behind a header of headerBytes (and, for
// a kernel image, its length and sum words), fits the 32-bit lengths of one
// transfer.
bool FitsOneTransfer(std::int64_t contentBytes, std::int64_t headerBytes, bool kernel);

// What the user reads when a PC file is too long to be sent at all.
QString TooLongToSendText(const QString& pcPath, std::int64_t contentBytes);

// Why a transfer the terminal announces is refused before any of it is taken;
// empty when its length is one a terminal can have to send.
QString RefusedAnnouncementCause(int type, std::uint32_t length);

} // namespace quendrel
