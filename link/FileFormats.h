#pragma once
// What travels in front of and around a file sent to the terminal: the file
// kind for a folder, the packed date and time, the two header layouts and the kernel image's
// length and sum words. Shared by the link and the simulated terminal's tests.

#include "link/LinkVocabulary.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace quendrel {

constexpr int kFileHeaderSize = 32;
constexpr int kPathFileHeaderFixed = 32;
constexpr int kKernelExtraBytes = 8;

// The kind byte for a file sent to a terminal folder. A folder that names none of
// ":\program", ":\lookup", ":\fonts" and ":\data" gets the data kind: a plain file
// stored under its own name, never loaded as a program, lookup table or font.
// Folders are matched without regard to case, as the terminal's disks are.
// A PC file whose name contains ".bin" is a kernel image wherever it goes.
std::uint8_t FileKindFor(const QString& terminalFolder, const QString& pcPath);

// The file's last-change time (local time) packed for the terminal. From
// firmware level 200 on: date (year - 1980) << 9 | month << 5 | day, little-endian;
// below 200: ((year - 2000) mod 32) << 11 | month << 5 | day, high byte first. The
// time is hour << 11 | minute << 5 | second / 2 in the same byte order. Years the
// new layout cannot hold are clamped to 1980 and 2107.
void PackFileTime(const QDateTime& localTime, int firmwareLevel, std::uint8_t time[2], std::uint8_t date[2]);

// A listing record's date and time as the user reads them: string 61267
// "%d/%02d/%02d ,%02d:%02d:%02d" with year, month, day, hour, minute, second.
// date and time are the record's fields as DirRecord::Date() and Time() read
// them (the byte at the lower offset is the low byte); the layout is that of
// PackFileTime for the firmware level. Fields are shown as they decode, also
// when out of range (a month of 0 shows as 00).
QString FormatTerminalDate(std::uint16_t date, std::uint16_t time, int firmwareLevel);
// The same date and time in ISO 8601 ("2010-04-15T11:19:28", the terminal's
// own clock, no zone), for machine-readable output; empty when the fields
// name no real date or time (a month of 0, an hour of 25).
QString TerminalDateIso(std::uint16_t date, std::uint16_t time, int firmwareLevel);

// The kernel image's words around its content. `word` points at the length word
// (length + 8); the content follows it, and the sum word follows the content
// whole, so no byte of the image is ever overwritten. The sum adds the
// content's whole little-endian 32-bit words; a last partial word is sent but
// not summed. The buffer must hold length + 8 bytes from `word`.
void AddKernelTrailer(std::uint32_t length, std::uint8_t* word);

// The headers alone, for a content sent as it is read: dataLength is what
// follows the header (the file's length, + 8 for a kernel image).
QByteArray BuildFileHeader(std::uint8_t kind, const QByteArray& name, int overwrite, const std::uint8_t date[2],
                           const std::uint8_t time[2], std::uint32_t dataLength);
QByteArray BuildPathFileHeader(const QByteArray& terminalPath, int overwrite, const std::uint8_t date[2],
                               const std::uint8_t time[2], std::uint32_t dataLength);

// The data of a TransferType 3 transfer: FileHeader then the content (kernel
// images with their two words).
QByteArray BuildFileTransfer(std::uint8_t kind, const QByteArray& name, int overwrite, const std::uint8_t date[2],
                             const std::uint8_t time[2], const QByteArray& content);
// The data of a TransferType 8 transfer: PathFileHeader (32 + path length) then
// the content, kernel images with their two words when `kernel` is set.
QByteArray BuildPathFileTransfer(const QByteArray& terminalPath, int overwrite, const std::uint8_t date[2],
                                 const std::uint8_t time[2], const QByteArray& content, bool kernel);

} // namespace quendrel
