#pragma once
// The cradle upgrade engine: one worker thread that brings a DFU device to
// dfuIDLE, erases it with the loader's vendor command, writes every non-empty
// block of the image, ends the download and checks the manifestation. Its
// progress, phase and result are shared under one lock and read by polling.

#include "cradle/DfuFile.h"
#include "cradle/DfuLibrary.h"

#include <functional>
#include <mutex>
#include <thread>

namespace quendrel {

enum UpgradePhase : std::uint32_t { kPhaseStarting = 0, kPhaseErasing = 2, kPhaseWriting = 3, kPhaseFinished = 4 };

// The shared record: written by the worker, read by PollCradleUpgrade.
struct UpgradeProgress {
    std::uint32_t progress = 0; // percent within the phase
    std::uint32_t phase = kPhaseStarting;
    DfuResult result = kDfuOk;
    bool running = false;
};

// Block size and first address the device's wTransferSize gives.
struct BlockGeometry {
    std::uint32_t blockSize = 0;
    std::uint32_t firstAddress = 0;
};
inline constexpr std::uint32_t kWriteEnd = 0xF000;
inline constexpr std::uint16_t kEraseBlock = 0xFFFF;
inline constexpr std::uint16_t kEndBlock = 0x1DFF;
// False for transfer sizes the cradle's loaders do not use.
bool GeometryFor(std::uint16_t wTransferSize, BlockGeometry& geometry);

class CradleUpgradeEngine {
public:
    using SleepFn = std::function<void(int ms)>;
    // Called on the worker thread after every change of progress or phase (for tests and traces).
    using Observer = std::function<void(const UpgradeProgress&)>;

    // sleep defaults to a real sleep of the worker thread.
    explicit CradleUpgradeEngine(DfuLibrary& library, SleepFn sleep = {});
    ~CradleUpgradeEngine();
    CradleUpgradeEngine(const CradleUpgradeEngine&) = delete;
    CradleUpgradeEngine& operator=(const CradleUpgradeEngine&) = delete;

    DfuResult StartCradleUpgrade(std::uint32_t deviceIndex, const DfuImage& image);
    DfuResult PollCradleUpgrade(std::uint32_t& progress, std::uint32_t& phase, DfuResult& result) const;
    bool Running() const;
    // Waits until the worker has ended (the CLI and tests; the window polls instead).
    void Wait();

    void SetObserver(Observer observer) { observer_ = std::move(observer); }
    // Lets tests stand in for a thread that cannot be created.
    void SetThreadFactoryFails(bool fails) { threadFails_ = fails; }

private:
    void CradleUpgradeWorker(std::uint32_t deviceIndex);
    DfuResult RunSteps(std::uint32_t deviceIndex, DfuHandle& handle, bool& opened);
    DfuResult StatusCheck(DfuHandle handle, DfuStatus& status);
    DfuResult BringToIdle(DfuHandle handle, const UsbDeviceDescriptor& device, const DfuFunctionalDescriptor& dfu,
                          int interfaceNumber);
    DfuResult Erase(DfuHandle handle);
    DfuResult WriteBlocks(DfuHandle handle, const BlockGeometry& geometry);
    DfuResult EndDownload(DfuHandle handle);
    void Set(std::uint32_t progress, std::uint32_t phase);
    void Sleep(int ms);

    DfuLibrary& library_;
    SleepFn sleep_;
    Observer observer_;
    bool threadFails_ = false;
    mutable std::mutex mutex_; // guards record_
    UpgradeProgress record_;
    std::thread worker_;
    // The worker's own copy: the caller's image may go away while it runs.
    std::unique_ptr<DfuImage> image_;
};

} // namespace quendrel
