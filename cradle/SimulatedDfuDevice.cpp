#include "cradle/SimulatedDfuDevice.h"

#include <algorithm>
#include <cstring>

namespace quendrel {

namespace {

// USB DFU 1.0 section 6.1.2: status codes the simulated loader reports.
constexpr std::uint8_t kErrAddress = 0x08;
constexpr std::uint8_t kErrStalledPkt = 0x0F;

// The loader's vendor command: erase the whole application area.
constexpr std::uint16_t kCommandBlock = 0xFFFF;

// Low byte first, as USB descriptors need it: 0x0483 is appended as 0x83, 0x04.
void Put16(std::vector<std::uint8_t>& v, std::uint16_t x)
{
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}

// Cuts the answer to what the host asked for. A 9-byte read of the 27-byte configuration gets just
// the header, whose total length still says 27. With nothing to copy, data is not touched.
int CopyOut(const std::vector<std::uint8_t>& bytes, std::uint8_t* data, std::uint16_t wLength)
{
    const std::size_t n = std::min<std::size_t>(bytes.size(), wLength);
    if (n > 0)
        std::memcpy(data, bytes.data(), n);
    return static_cast<int>(n);
}

} // namespace

SimulatedDfuDevice::SimulatedDfuDevice(SimulatedDfuOptions options) : options_(std::move(options))
{
    // The old firmware: anything but the erased value, so an erase is visible.
    memory_.fill(0x00);
    if (options_.startInDfuMode)
        EnterDfuMode();
}

// Runs without the lock in the constructor and under it in BusReset, so it must not lock by
// itself. Nothing sets dfuMode_ back to false: once in the loader, the device stays there.
void SimulatedDfuDevice::EnterDfuMode()
{
    dfuMode_ = true;
    state_ = kDfuIdle;
    status_ = 0;
    if (options_.startInError && !enteredDfuBefore_) {
        state_ = kDfuError;
        status_ = 0x0E; // errUNKNOWN
    }
    enteredDfuBefore_ = true;
}

int SimulatedDfuDevice::ControlTransfer(std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue,
                                        std::uint16_t wIndex, std::uint8_t* data, std::uint16_t wLength)
{
    std::lock_guard lock(mutex_);
    // Bits 5 and 6 carry the request type, so 0xA1 gives 0x20, a class request.
    const std::uint8_t type = bmRequestType & 0x60;
    if (type == 0x00)
        return StandardRequest(bmRequestType, bRequest, wValue, data, wLength);
    // Class requests to interface 0, the DFU interface.
    if (type != 0x20 || (bmRequestType & 0x1F) != 0x01 || wIndex != 0)
        return -1;
    // Uses are counted over the device's whole life, in both modes. With stallOccurrence 2 the
    // first use passes, the second stalls and the third passes again. The default stallRequest of
    // -1 equals no request byte.
    if (options_.stallRequest == bRequest) {
        ++stallSeen_;
        if (options_.stallOccurrence == 0 || options_.stallOccurrence == stallSeen_)
            return Stall();
    }
    return dfuMode_ ? DfuRequestInMode(bRequest, wValue, data, wLength) : AppRequest(bRequest, data, wLength);
}

int SimulatedDfuDevice::StandardRequest(std::uint8_t bmRequestType, std::uint8_t bRequest, std::uint16_t wValue,
                                        std::uint8_t* data, std::uint16_t wLength)
{
    if (bmRequestType == 0x80 && bRequest == 6) { // GET_DESCRIPTOR
        // The high byte picks the descriptor type and the low byte the index: 0x0302 asks for
        // string 2.
        switch (wValue >> 8) {
        case 1:
            return CopyOut(DeviceBytesLocked(), data, wLength);
        case 2:
            return CopyOut(ConfigBytesLocked(), data, wLength);
        case 3: {
            const auto s = StringBytesLocked(static_cast<std::uint8_t>(wValue));
            return s.empty() ? -1 : CopyOut(s, data, wLength);
        }
        default:
            return -1;
        }
    }
    if (bmRequestType == 0x80 && bRequest == 0) // GET_STATUS
        return CopyOut({0, 0}, data, wLength);
    if ((bmRequestType == 0x00 && bRequest == 9) || (bmRequestType == 0x01 && bRequest == 11))
        return 0; // SET_CONFIGURATION, SET_INTERFACE
    // Returns -1 directly instead of through Stall(), so a refused standard request leaves the DFU
    // state and status as they were.
    return -1;
}

int SimulatedDfuDevice::AppRequest(std::uint8_t bRequest, std::uint8_t* data, std::uint16_t wLength)
{
    // USB DFU 1.0 section 5: the run-time interface knows only these three.
    switch (bRequest) {
    // Only the state changes here; the switch to the loader waits for BusReset. The timeout in
    // wValue is not passed in and no timer runs, so appDETACH lasts until that reset.
    case kDfuDetach:
        state_ = kAppDetach;
        return 0;
    case kDfuGetstatus:
        return Status(data, wLength);
    case kDfuGetstate:
        return CopyOut({state_}, data, wLength);
    default:
        return -1;
    }
}

int SimulatedDfuDevice::Stall()
{
    // USB DFU 1.0 section 6.1.2: a request the loader cannot take stalls and
    // leaves it in dfuERROR with errSTALLEDPKT.
    if (dfuMode_) {
        state_ = kDfuError;
        status_ = kErrStalledPkt;
    }
    return -1;
}

int SimulatedDfuDevice::DfuRequestInMode(std::uint8_t bRequest, std::uint16_t wValue, std::uint8_t* data,
                                         std::uint16_t wLength)
{
    switch (bRequest) {
    case kDfuDnload:
        return Dnload(wValue, data, wLength);
    case kDfuGetstatus:
        return Status(data, wLength);
    case kDfuGetstate:
        return CopyOut({state_}, data, wLength);
    // The only way out of dfuERROR, because DNLOAD and ABORT both stall there.
    case kDfuClrstatus:
        if (state_ != kDfuError)
            return Stall();
        state_ = kDfuIdle;
        status_ = 0;
        return 0;
    // Aborting in dfuDNLOAD-SYNC drops the parked block: it never reaches memory_, though
    // downloads_ still lists it.
    case kDfuAbort:
        if (state_ != kDfuIdle && state_ != kDfuDnloadSync && state_ != kDfuDnloadIdle && state_ != kDfuManifestSync &&
            state_ != kDfuUploadIdle)
            return Stall();
        state_ = kDfuIdle;
        return 0;
    default:
        return Stall();
    }
}

int SimulatedDfuDevice::Dnload(std::uint16_t block, const std::uint8_t* data, std::uint16_t length)
{
    // A second block sent without a GETSTATUS in between finds dfuDNLOAD-SYNC and stalls, so
    // pending_ is never overwritten before it is applied or aborted.
    if (state_ != kDfuIdle && state_ != kDfuDnloadIdle)
        return Stall();
    if (length > options_.transferSize)
        return Stall();
    if (length == 0) {
        // End of the download; like the chip maker's loaders this is also
        // taken straight from dfuIDLE, when there was nothing to write.
        downloads_.push_back({block, {}});
        state_ = kDfuManifestSync;
        return 0;
    }
    // The command block must carry exactly these two bytes. Anything else stalls before it is
    // recorded.
    if (block == kCommandBlock && !(length == 2 && data[0] == 0x56 && data[1] == 0xAE))
        return Stall();
    // The bytes are copied because they are needed after this transfer has returned. downloads_
    // records the block as accepted, even if the following GETSTATUS turns it down.
    pending_ = {block, std::vector<std::uint8_t>(data, data + length)};
    downloads_.push_back(pending_);
    state_ = kDfuDnloadSync;
    return length;
}

void SimulatedDfuDevice::CompletePendingBlock()
{
    // Checked first, so the command block is never taken for an address and errorAtBlock cannot
    // hit it.
    if (pending_.block == kCommandBlock) {
        memory_.fill(0xFF);
        ++eraseCount_;
        pollTimeout_ = options_.erasePollTimeoutMs;
        state_ = kDfuDnloadIdle;
        return;
    }
    pollTimeout_ = options_.pollTimeoutMs;
    // Block numbers count units of 8 bytes: block 16 starts at byte 128, so consecutive full
    // blocks of 128 bytes are numbered 0, 16, 32.
    const std::size_t address = std::size_t{pending_.block} * 8;
    // The injected error comes before the copy, so memory_ keeps its old content at that block.
    if (options_.errorAtBlock == pending_.block) {
        state_ = kDfuError;
        status_ = options_.errorStatus;
        return;
    }
    // Block 8191 starts at 65528, so 8 bytes just fit and a ninth gives the address error with
    // nothing written.
    if (address + pending_.data.size() > memory_.size()) {
        state_ = kDfuError;
        status_ = kErrAddress;
        return;
    }
    std::copy(pending_.data.begin(), pending_.data.end(), memory_.begin() + static_cast<std::ptrdiff_t>(address));
    state_ = kDfuDnloadIdle;
}

int SimulatedDfuDevice::Status(std::uint8_t* data, std::uint16_t wLength)
{
    // USB DFU 1.0 section 6.1.2: GETSTATUS is what moves a download on.
    if (options_.clockMs && options_.clockMs() < busyUntilMs_)
        return Stall();
    std::uint8_t reported = state_;
    if (state_ == kDfuDnloadSync) {
        CompletePendingBlock();
        reported = state_;
        // A strict loader works on the block for the time it announces and
        // takes no status request meanwhile.
        if (options_.clockMs && state_ == kDfuDnloadIdle && pollTimeout_ > 0) {
            busyUntilMs_ = options_.clockMs() + pollTimeout_;
            reported = kDfuDnBusy;
        }
    } else if (state_ == kDfuManifestSync) {
        manifested_ = true;
        reported = kDfuManifest;
        state_ = kDfuManifestWaitReset;
    }
    const std::uint32_t t = dfuMode_ ? pollTimeout_ : 0;
    return CopyOut({status_, static_cast<std::uint8_t>(t), static_cast<std::uint8_t>(t >> 8),
                    static_cast<std::uint8_t>(t >> 16), reported, 0},
                   data, wLength);
}

// In DFU mode a reset changes nothing, not even after manifestation.
void SimulatedDfuDevice::BusReset()
{
    std::lock_guard lock(mutex_);
    if (!dfuMode_ && state_ == kAppDetach)
        EnterDfuMode();
    else if (!dfuMode_)
        state_ = kAppIdle;
}

std::vector<std::uint8_t> SimulatedDfuDevice::DeviceBytesLocked() const
{
    std::vector<std::uint8_t> d{18, 1};
    Put16(d, 0x0200);
    d.insert(d.end(), {0, 0, 0, 64});
    Put16(d, options_.vendorId);
    Put16(d, dfuMode_ ? kDfuModeProductId : options_.productId);
    Put16(d, options_.bcdDevice);
    d.insert(d.end(), {1, 2, static_cast<std::uint8_t>(options_.serialNumber.isEmpty() ? 0 : 3), 1});
    return d;
}

// The total length of 27 is written out by hand as three descriptors of 9 bytes, so it must change
// with any descriptor added here.
std::vector<std::uint8_t> SimulatedDfuDevice::ConfigBytesLocked() const
{
    // Configuration, the DFU interface (protocol 1 at run time, 2 in DFU mode)
    // and its functional descriptor: bitCanDnload, not manifestation tolerant.
    std::vector<std::uint8_t> c{9, 2, 27, 0, 1, 1, 0, 0x80, 50};
    c.insert(c.end(), {9, 4, 0, 0, 0, 0xFE, 0x01, static_cast<std::uint8_t>(dfuMode_ ? 2 : 1), 0});
    c.insert(c.end(), {9, 0x21, 0x01});
    Put16(c, options_.detachTimeOut);
    Put16(c, options_.transferSize);
    Put16(c, 0x0100);
    return c;
}

std::vector<std::uint8_t> SimulatedDfuDevice::StringBytesLocked(std::uint8_t index) const
{
    QString text;
    if (index == 0)
        return {4, 3, 0x09, 0x04}; // US English only
    if (index == 1)
        text = QStringLiteral("Quendrel");
    else if (index == 2)
        text = dfuMode_ ? options_.productName + QStringLiteral(" in DFU Mode") : options_.productName;
    else if (index == 3 && !options_.serialNumber.isEmpty())
        text = options_.serialNumber;
    else
        return {};
    std::vector<std::uint8_t> s{static_cast<std::uint8_t>(2 + 2 * text.size()), 3};
    for (QChar ch : text)
        Put16(s, ch.unicode());
    return s;
}

std::vector<std::uint8_t> SimulatedDfuDevice::DeviceDescriptorBytes() const
{
    std::lock_guard lock(mutex_);
    return DeviceBytesLocked();
}

std::vector<std::uint8_t> SimulatedDfuDevice::ConfigDescriptorBytes() const
{
    std::lock_guard lock(mutex_);
    return ConfigBytesLocked();
}

bool SimulatedDfuDevice::InDfuMode() const
{
    std::lock_guard lock(mutex_);
    return dfuMode_;
}

std::uint8_t SimulatedDfuDevice::State() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

// Returns a copy made under the lock, so a caller can compare it while another thread goes on with
// transfers.
std::array<std::uint8_t, 65536> SimulatedDfuDevice::Memory() const
{
    std::lock_guard lock(mutex_);
    return memory_;
}

std::vector<SimulatedDfuDevice::Download> SimulatedDfuDevice::Downloads() const
{
    std::lock_guard lock(mutex_);
    return downloads_;
}

int SimulatedDfuDevice::EraseCount() const
{
    std::lock_guard lock(mutex_);
    return eraseCount_;
}

bool SimulatedDfuDevice::Manifested() const
{
    std::lock_guard lock(mutex_);
    return manifested_;
}

} // namespace quendrel
