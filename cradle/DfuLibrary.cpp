/*
 * Turns raw DFU status replies, device descriptors and configuration descriptor sets into plain
 * structs. The two Parse functions read fixed offsets and rely on the caller for 6 or 18 readable
 * bytes, while FindDfuInterface checks every length against the buffer. Two-byte fields go through
 * Le16, which builds them byte by byte, so host byte order and alignment do not matter.
 */
#include "cradle/DfuLibrary.h"

namespace quendrel {

namespace {

std::uint16_t Le16(const std::uint8_t* b)
{
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

} // namespace

DfuStatus ParseDfuStatus(const std::uint8_t bytes[6])
{
    DfuStatus s;
    s.bStatus = bytes[0];
    // Low byte first: 0x10 0x27 0x00 gives 0x2710, a wait of 10000 ms.
    s.bwPollTimeout = std::uint32_t{bytes[1]} | (std::uint32_t{bytes[2]} << 8) | (std::uint32_t{bytes[3]} << 16);
    s.bState = bytes[4];
    s.iString = bytes[5];
    return s;
}

UsbDeviceDescriptor ParseDeviceDescriptor(const std::uint8_t b[18])
{
    UsbDeviceDescriptor d;
    d.bLength = b[0];
    d.bDescriptorType = b[1];
    d.bcdUSB = Le16(b + 2);
    d.bDeviceClass = b[4];
    d.bDeviceSubClass = b[5];
    d.bDeviceProtocol = b[6];
    d.bMaxPacketSize0 = b[7];
    d.idVendor = Le16(b + 8);
    d.idProduct = Le16(b + 10);
    d.bcdDevice = Le16(b + 12);
    d.iManufacturer = b[14];
    d.iProduct = b[15];
    d.iSerialNumber = b[16];
    d.bNumConfigurations = b[17];
    return d;
}

bool FindDfuInterface(const std::vector<std::uint8_t>& config, int& interfaceNumber,
                      DfuFunctionalDescriptor& descriptor)
{
    bool inDfuInterface = false;
    std::size_t pos = 0;
    // Walk the descriptors by their length bytes; a zero or overlong length ends the walk.
    while (pos + 2 <= config.size()) {
        const std::size_t length = config[pos];
        if (length < 2 || pos + length > config.size())
            return false;
        const std::uint8_t type = config[pos + 1];
        if (type == 4 && length >= 9) {
            // Each interface descriptor sets or clears the flag again, because type 0x21 is also
            // used by other classes such as HID.
            inDfuInterface = config[pos + 5] == 0xFE && config[pos + 6] == 0x01;
            if (inDfuInterface)
                interfaceNumber = config[pos + 2];
        } else if (type == 0x21 && inDfuInterface && length >= 7) {
            descriptor.bmAttributes = config[pos + 2];
            descriptor.wDetachTimeOut = Le16(&config[pos + 3]);
            descriptor.wTransferSize = Le16(&config[pos + 5]);
            // A 7-byte descriptor ends before the version field, so DFU 1.0 is assumed.
            descriptor.bcdDFUVersion = length >= 9 ? Le16(&config[pos + 7]) : 0x0100;
            return true;
        }
        pos += length;
    }
    return false;
}

} // namespace quendrel
