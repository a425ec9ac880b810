#include "cradle/CradleUpgrade.h"

#include <chrono>
#include <system_error>
#include <vector>

namespace quendrel {

namespace {

// The loader's vendor command "erase": sent as a DNLOAD of block 0xFFFF.
constexpr std::uint8_t kEraseCommand[2] = {0x56, 0xAE};

} // namespace

// On false the geometry is left untouched. Up to kWriteEnd the two layouts give (0xF000 - 0xC000)
// / 8 = 1536 blocks or (0xF000 - 0x8000) / 128 = 224 blocks.
bool GeometryFor(std::uint16_t wTransferSize, BlockGeometry& geometry)
{
    if (wTransferSize == 8)
        geometry = {8, 0xC000};
    else if (wTransferSize == 128)
        geometry = {128, 0x8000};
    else
        return false;
    return true;
}

CradleUpgradeEngine::CradleUpgradeEngine(DfuLibrary& library, SleepFn sleep)
    : library_(library), sleep_(std::move(sleep))
{
    if (!sleep_)
        sleep_ = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

// The thread uses this object's members, and destroying a std::thread that is still joinable ends
// the program, so the join comes first.
CradleUpgradeEngine::~CradleUpgradeEngine()
{
    Wait();
}

// After a join the thread is no longer joinable, so a second call returns at once. It must not be
// called from the observer: the worker would then be joining itself.
void CradleUpgradeEngine::Wait()
{
    if (worker_.joinable())
        worker_.join();
}

bool CradleUpgradeEngine::Running() const
{
    std::lock_guard lock(mutex_);
    return record_.running;
}

DfuResult CradleUpgradeEngine::StartCradleUpgrade(std::uint32_t deviceIndex, const DfuImage& image)
{
    {
        // The test and the claim share one lock, so of two callers at the same moment only one
        // gets through. Resetting the record also keeps a poll from reading the last run's result.
        std::lock_guard lock(mutex_);
        if (record_.running)
            return kDfuErrWorkerRunning;
        record_ = UpgradeProgress{};
        record_.running = true;
    }
    // A worker that has ended is joined before the next one starts.
    Wait();
    // The copy is complete before the thread starts and is not changed while it runs, so the
    // worker reads it without the lock.
    image_ = std::make_unique<DfuImage>(image);
    try {
        if (threadFails_)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        // Assigning to a std::thread that is still joinable would end the program, hence the join
        // above.
        worker_ = std::thread(&CradleUpgradeEngine::CradleUpgradeWorker, this, deviceIndex);
    } catch (const std::system_error&) {
        // The claim is given back; otherwise every later start would be refused as already
        // running. The record's result stays kDfuOk, so the caller learns of this failure from the
        // return value.
        std::lock_guard lock(mutex_);
        record_.running = false;
        return kDfuErrThread;
    }
    return kDfuOk;
}

// All three values come from the same moment. The return value says nothing about the upgrade, and
// result is kDfuOk during a run too, so success shows only as kPhaseFinished with progress 100.
DfuResult CradleUpgradeEngine::PollCradleUpgrade(std::uint32_t& progress, std::uint32_t& phase, DfuResult& result) const
{
    std::lock_guard lock(mutex_);
    progress = record_.progress;
    phase = record_.phase;
    result = record_.result;
    return kDfuOk;
}

void CradleUpgradeEngine::Set(std::uint32_t progress, std::uint32_t phase)
{
    UpgradeProgress copy;
    {
        std::lock_guard lock(mutex_);
        record_.progress = progress;
        record_.phase = phase;
        copy = record_;
    }
    // The observer gets a copy after the lock is released, so it may itself call PollCradleUpgrade
    // or Running without a deadlock.
    if (observer_)
        observer_(copy);
}

void CradleUpgradeEngine::Sleep(int ms)
{
    if (ms > 0)
        sleep_(ms);
}

void CradleUpgradeEngine::CradleUpgradeWorker(std::uint32_t deviceIndex)
{
    DfuHandle handle = 0;
    bool opened = false;
    const DfuResult r = RunSteps(deviceIndex, handle, opened);
    // The handle is released on every way out; a failed close after a
    // successful upgrade still counts as a failure.
    const DfuResult closed = opened ? library_.Close(handle) : kDfuOk;
    // The first error wins: if a step and the close both fail, the step's code is reported.
    const DfuResult final = r != kDfuOk ? r : closed;
    UpgradeProgress copy;
    {
        std::lock_guard lock(mutex_);
        // After a failure, progress and phase stay where the run stopped; only result tells a
        // poller that it is over.
        if (final == kDfuOk) {
            record_.progress = 100;
            record_.phase = kPhaseFinished;
        }
        record_.result = final;
        record_.running = false;
        copy = record_;
    }
    if (observer_)
        observer_(copy);
}

// The descriptors are read and the transfer size is checked before Open, so an unsupported device
// is turned away without a handle. The opened flag is set only once Open succeeds, and the worker
// closes by it.
DfuResult CradleUpgradeEngine::RunSteps(std::uint32_t deviceIndex, DfuHandle& handle, bool& opened)
{
    DfuFunctionalDescriptor dfu;
    int interfaceNumber = 0;
    DfuResult r = library_.GetDFUDescriptor(deviceIndex, dfu, interfaceNumber);
    if (r != kDfuOk)
        return r;
    BlockGeometry geometry;
    if (!GeometryFor(dfu.wTransferSize, geometry))
        return kDfuErrTransferSize;
    UsbDeviceDescriptor device;
    if ((r = library_.GetDeviceDescriptor(deviceIndex, device)) != kDfuOk)
        return r;
    if ((r = library_.Open(deviceIndex, handle)) != kDfuOk)
        return r;
    opened = true;
    if ((r = BringToIdle(handle, device, dfu, interfaceNumber)) != kDfuOk)
        return r;
    if ((r = Erase(handle)) != kDfuOk)
        return r;
    if ((r = WriteBlocks(handle, geometry)) != kDfuOk)
        return r;
    return EndDownload(handle);
}

// Also fills status for callers that need bwPollTimeout. A device error ends the upgrade even when
// clearing it succeeds, since the code made from bStatus is then returned.
DfuResult CradleUpgradeEngine::StatusCheck(DfuHandle handle, DfuStatus& status)
{
    DfuResult r = library_.Getstatus(handle, status);
    if (r != kDfuOk)
        return r;
    if (status.bStatus == 0)
        return kDfuOk;
    // The error is cleared before the upgrade ends, so the next try starts from dfuIDLE.
    r = library_.Clrstatus(handle);
    return r != kDfuOk ? r : DfuStatusResult(status.bStatus);
}

DfuResult CradleUpgradeEngine::BringToIdle(DfuHandle handle, const UsbDeviceDescriptor& device,
                                           const DfuFunctionalDescriptor& dfu, int interfaceNumber)
{
    DfuStatus status;
    std::uint8_t state = 0;
    DfuResult r = kDfuOk;
    if (device.idProduct != kDfuModeProductId) {
        // The cradle runs its application: DETACH starts its DFU loader.
        if ((r = library_.Detach(handle, dfu.wDetachTimeOut, interfaceNumber)) != kDfuOk)
            return r;
        if ((r = library_.Getstate(handle, state)) != kDfuOk)
            return r;
        return StatusCheck(handle, status);
    }
    if ((r = library_.Getstate(handle, state)) != kDfuOk)
        return r;
    if (state == kDfuIdle)
        return kDfuOk;
    // In dfuERROR a device leaves only through CLRSTATUS; from the other states ABORT leads back
    // to dfuIDLE.
    r = state == kDfuError ? library_.Clrstatus(handle) : library_.Abort(handle);
    return r != kDfuOk ? r : StatusCheck(handle, status);
}

DfuResult CradleUpgradeEngine::Erase(DfuHandle handle)
{
    Set(0, kPhaseErasing);
    DfuResult r = library_.Dnload(handle, kEraseCommand, 2, kEraseBlock);
    if (r != kDfuOk)
        return r;
    DfuStatus status;
    if ((r = StatusCheck(handle, status)) != kDfuOk)
        return r;
    // The erase takes bwPollTimeout; it is waited out in 100 ms steps that move
    // the bar. The steps are rounded up, so the wait is never shorter than the
    // device asked for: USB DFU 1.0 section 6.1.2 lets a device refuse a
    // GETSTATUS that comes before its bwPollTimeout has passed.
    const std::uint32_t steps = (status.bwPollTimeout + 99) / 100;
    for (std::uint32_t k = 1; k <= steps; ++k) {
        Sleep(100);
        Set(100 * k / steps, kPhaseErasing);
    }
    if ((r = StatusCheck(handle, status)) != kDfuOk)
        return r;
    if ((r = library_.Abort(handle)) != kDfuOk)
        return r;
    Sleep(500);
    return kDfuOk;
}

DfuResult CradleUpgradeEngine::WriteBlocks(DfuHandle handle, const BlockGeometry& geometry)
{
    Set(0, kPhaseWriting);
    // Blocks of erased bytes only need not be written: the erase left them so.
    std::vector<std::uint32_t> blocks;
    // Image bytes are indexed by device address, with no offset. One byte other than 0xFF is
    // enough to keep a block, and the list is built first so that the total is known for the
    // percentage.
    for (std::uint32_t a = geometry.firstAddress; a < kWriteEnd; a += geometry.blockSize) {
        for (std::uint32_t i = 0; i < geometry.blockSize; ++i) {
            if (image_->bytes[a + i] != 0xFF) {
                blocks.push_back(a);
                break;
            }
        }
    }
    const auto count = static_cast<std::uint32_t>(blocks.size());
    // Counting from 1 lets the last block reach 100: three blocks give 33, 66, 100. With no blocks
    // the loop is skipped and the download is simply ended.
    for (std::uint32_t i = 1; i <= count; ++i) {
        // Address 0xC000 becomes block number 0x1800. With 128-byte blocks the numbers go up by
        // 16: 0x8000 gives 0x1000 and 0x8080 gives 0x1010.
        const std::uint32_t address = blocks[i - 1];
        // Block numbers count 8-byte units whatever the block size.
        DfuResult r = library_.Dnload(handle, &image_->bytes[address], static_cast<std::uint16_t>(geometry.blockSize),
                                      static_cast<std::uint16_t>(address / 8));
        if (r != kDfuOk)
            return r;
        DfuStatus status;
        if ((r = StatusCheck(handle, status)) != kDfuOk)
            return r;
        // The first status gives the time the device needs for this block; the one after the wait
        // tells whether the write worked.
        Sleep(static_cast<int>(status.bwPollTimeout));
        if ((r = StatusCheck(handle, status)) != kDfuOk)
            return r;
        Set(100 * i / count, kPhaseWriting);
    }
    return kDfuOk;
}

DfuResult CradleUpgradeEngine::EndDownload(DfuHandle handle)
{
    // USB DFU 1.0 section 6.1.1: a zero-length DNLOAD ends the download and starts manifestation.
    DfuResult r = library_.Dnload(handle, nullptr, 0, kEndBlock);
    if (r != kDfuOk)
        return r;
    std::uint8_t state = 0;
    if ((r = library_.Getstate(handle, state)) != kDfuOk)
        return r;
    DfuStatus status;
    // In dfuMANIFEST-SYNC the GETSTATUS request is what lets the device go on with manifestation.
    // From any other state it is brought back to idle instead.
    if (state == kDfuManifestSync)
        return library_.Getstatus(handle, status);
    r = state == kDfuError ? library_.Clrstatus(handle) : library_.Abort(handle);
    return r != kDfuOk ? r : StatusCheck(handle, status);
}

} // namespace quendrel
