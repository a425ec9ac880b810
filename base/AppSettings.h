#pragma once
// AppSettings: the process-wide settings record, sections "Settings" and
// "Standby" of the profile. Read once at start, written once at exit.

#include <QString>

#include <array>
#include <cstdint>

namespace quendrel {

class SettingsStore;

struct DaemonSettings {
    int scheduleMode = 0;                  // "Type": 0 interval, 1 fixed times
    int intervalSeconds = 10;              // "TimeInterval"
    std::array<int, 3> fixTimeEnabled{};   // "FixTime1Enable".."FixTime3Enable"
    std::array<std::int64_t, 3> fixTime{}; // "FixTime1".."FixTime3": seconds since 1970 UTC, 0 never set
    std::array<int, 10> fileEnabled{};     // "FileEnable1".."FileEnable10"
    std::array<QString, 10> fileName;      // "string1".."string10": terminal paths
    QString savePath;                      // "SavePath"

    bool operator==(const DaemonSettings&) const = default;
};

struct AppSettings {
    int portChoice = 1;         // "PortChoice": 1 serial, 0 USB
    int serialPort = 1;         // "SerialPort": 1 means COM1
    int baudRate = 115200;      // "Baudrate"
    int dataBits = 8;           // "Databits"
    int stopBits = 1;           // "Stopbits"
    int parity = 0;             // "Parity": 0 none, 1 odd, 2 even
    int stationId = 0;          // "ID"
    int addCarriageReturn = 1;  // "CarriageReturn"
    int addLineFeed = 1;        // "LineFeed"
    int deleteAfterReceive = 0; // "Delete"
    DaemonSettings daemon;

    // Where this platform names serial ports by device rather than by number:
    // the device of the serial port and of the USB cradle ("SerialDevice",
    // "UsbDevice"; empty means derive it from serialPort / pick the one present).
    QString serialDevice;
    QString usbDevice;
    // The serial port is the window program's simulated terminal ("Simulator",
    // 1). Its pseudo-terminal is made afresh each run, so the choice is kept
    // and never that device; serialDevice keeps the last real one.
    int useSimulator = 0;
    // The folder the window's PC tree listed last ("PcFolder"), opened again
    // at the next start; empty: none.
    QString pcFolder;

    bool operator==(const AppSettings&) const = default;
};

// Reads both sections in the order of the profile's key list; a missing key
// yields its default, and so does a number outside its key's range (with a
// warning on standard error naming the key).
void LoadSettings(SettingsStore& store, AppSettings& settings);
// Writes the fields back, "Settings" first, then "Standby": every field, or
// with since (the record as it was read) only those that differ from it, so
// what another program wrote to the profile meanwhile stays.
void SaveSettings(SettingsStore& store, const AppSettings& settings, const AppSettings* since = nullptr);

} // namespace quendrel
