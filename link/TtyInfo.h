#pragma once
// The transport's settings record, which the link and the port dialog read
// and write directly: the medium, the open port, the line settings, the
// error-report word and the word the port dialog leaves behind.

#include <QString>

#include <cstdint>

namespace quendrel {

struct TtyInfo {
    int modeWord = 0; // 1 = USB: writes go through WriteCommBlock_USB
    int fd = -1;      // the open serial port, -1 while closed
    std::uint8_t portNumber = 1;
    std::uint8_t dataBits = 8;
    std::uint8_t parity = 0;   // 0 none, 1 odd, 2 even
    std::uint8_t stopBits = 1; // 1 or 2 (0 is taken as 1)
    std::uint32_t baudRate = 115200;
    int acceptedWord = 0;      // left behind by the port dialog: 1 = use these settings
    QString devicePath;        // the device to open; empty: derived from portNumber
    int writeTimeoutMs = 3000; // the write time-out TimeOut_Request starts
};

} // namespace quendrel
