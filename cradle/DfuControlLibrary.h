#pragma once
// The DFU 1.0 class requests written once over a control-transfer primitive;
// the libusb host and the simulated library differ only in how a control
// transfer reaches the device and how devices are found.

#include "cradle/DfuLibrary.h"

namespace quendrel {

class DfuControlLibrary : public DfuLibrary {
public:
    DfuResult Getstate(DfuHandle handle, std::uint8_t& state) override;
    DfuResult Getstatus(DfuHandle handle, DfuStatus& status) override;
    DfuResult Clrstatus(DfuHandle handle) override;
    DfuResult Abort(DfuHandle handle) override;
    DfuResult Dnload(DfuHandle handle, const std::uint8_t* data, std::uint16_t length,
                     std::uint16_t blockNumber) override;

protected:
    // One control transfer on an open handle. Returns kDfuOk and the number of
    // bytes moved in transferred, or the failure.
    virtual DfuResult Control(DfuHandle handle, std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue,
                              std::uint8_t* data, std::uint16_t wLength, int& transferred) = 0;
    // The DETACH request itself (USB DFU 1.0 section 5.1), wValue the time-out.
    DfuResult SendDetach(DfuHandle handle, std::uint16_t timeoutMs);
    // Decodes a string descriptor (UTF-16LE after the two header bytes) to text of at most maxBytes bytes.
    static QString DecodeString(const std::uint8_t* bytes, int length, int maxBytes);

private:
    DfuResult ClassOut(DfuHandle handle, std::uint8_t request, std::uint16_t wValue, std::uint8_t* data,
                       std::uint16_t length);
    DfuResult ClassIn(DfuHandle handle, std::uint8_t request, std::uint8_t* data, std::uint16_t length);
};

} // namespace quendrel
