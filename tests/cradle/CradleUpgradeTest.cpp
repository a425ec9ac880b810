// The upgrade engine against the simulated DFU device: block geometry and
// numbers, empty blocks, the erase wait, status errors, the start rules, and
// the image that arrives.

#include "cradle/CradleUpgrade.h"
#include "base/Clock.h"
#include "cradle/SimulatedDfuLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace quendrel::test {
namespace {

// Runs one cradle upgrade at a time through the engine against a simulated DFU device and checks
// what reached the device. The engine gets a sleep callback that records the requested
// milliseconds instead of waiting, and an observer that records progress changes. Upgrade() starts
// the worker, waits for it and polls the outcome; the tests then read the device's downloads,
// memory and state. Both callbacks take the mutex because the worker can be running them, while
// the tests read the two lists without it, which is sound only after Wait() has returned.
struct UpgradeRun {
    SimulatedDfuLibrary library;
    std::shared_ptr<SimulatedDfuDevice> device;
    std::mutex mutex;
    std::vector<int> sleeps;
    std::vector<UpgradeProgress> changes;
    // Declared last so that it is destroyed first: its callbacks capture this and use the mutex
    // and the lists, which have to outlive the engine.
    CradleUpgradeEngine engine{library, [this](int ms) {
                                   std::lock_guard lock(mutex);
                                   sleeps.push_back(ms);
                               }};

    explicit UpgradeRun(const SimulatedDfuOptions& options)
    {
        // The first device added to a fresh library, so it is the one that index 0 means in
        // StartCradleUpgrade().
        device = library.AddDevice(options);
        engine.SetObserver([this](const UpgradeProgress& p) {
            std::lock_guard lock(mutex);
            changes.push_back(p);
        });
    }
    // Runs an upgrade to its end and returns the worker's result. The checks are EXPECTs, so a
    // failed one is recorded and the result still reaches the caller, which decides whether to
    // stop.
    DfuResult Upgrade(const DfuImage& image)
    {
        EXPECT_EQ(engine.StartCradleUpgrade(0, image), kDfuOk);
        engine.Wait();
        std::uint32_t progress = 0, phase = 0;
        DfuResult result = 0;
        // The return value says that the poll itself worked; how the upgrade ended is in result.
        EXPECT_EQ(engine.PollCradleUpgrade(progress, phase, result), kDfuOk);
        if (result == kDfuOk) {
            EXPECT_EQ(phase, kPhaseFinished);
            EXPECT_EQ(progress, 100u);
        }
        EXPECT_EQ(library.OpenHandles(), 0) << "the handle is closed on every way out";
        return result;
    }
    // Block numbers of the image data in the order they were sent. The erase command carries data
    // too, so it has to be left out by its number, while the end block is left out because it is
    // empty.
    std::vector<std::uint16_t> DataBlocks() const
    {
        std::vector<std::uint16_t> blocks;
        for (const auto& d : device->Downloads()) {
            if (d.block != kEraseBlock && !d.data.empty())
                blocks.push_back(d.block);
        }
        return blocks;
    }
};

// The erase time-out of 250 ms is longer than one 100 ms wait step, so an upgrade with these
// options also passes through the stepped erase wait.
SimulatedDfuOptions Device(std::uint16_t transferSize, bool dfuMode = false)
{
    SimulatedDfuOptions o;
    o.transferSize = transferSize;
    o.startInDfuMode = dfuMode;
    o.pollTimeoutMs = 7;
    o.erasePollTimeoutMs = 250;
    return o;
}

// Fills the half-open range from..to and leaves the other bytes as a new image has them. The
// factor 7 is odd, so 256 neighbouring addresses get 256 different values and a shifted block
// shows up: 0xC000 gives 0x03, 0xC001 gives 0x0A.
DfuImage Pattern(std::uint32_t from, std::uint32_t to)
{
    DfuImage image;
    for (std::uint32_t a = from; a < to; ++a)
        image.bytes[a] = static_cast<std::uint8_t>(a * 7 + 3);
    return image;
}

TEST(CradleUpgradeTest, BlockGeometryFollowsTheTransferSize)
{
    struct Case {
        std::uint16_t transferSize;
        std::uint16_t firstBlock, secondBlock;
        std::size_t blocks;
    };
    // A block number is the address divided by 8, whatever the transfer size. With 8-byte
    // transfers the region 0xC000-0xEFFF gives 0x3000 / 8 = 1536 blocks from 0x1800 on. With
    // 128-byte transfers 0x8000-0xEFFF gives 0x7000 / 128 = 224 blocks, and the second one, at
    // 0x8080, has number 0x1010.
    for (const Case c : {Case{8, 0x1800, 0x1801, 1536}, Case{128, 0x1000, 0x1010, 224}}) {
        UpgradeRun run(Device(c.transferSize));
        // Data everywhere, also outside the written region, which is never sent.
        const DfuImage image = Pattern(0x1000, 0x10000);
        ASSERT_EQ(run.Upgrade(image), kDfuOk) << c.transferSize;
        const auto blocks = run.DataBlocks();
        // Has to stop the test on a mismatch, since the next lines index the first two entries.
        ASSERT_EQ(blocks.size(), c.blocks);
        EXPECT_EQ(blocks[0], c.firstBlock);
        EXPECT_EQ(blocks[1], c.secondBlock);
        // The last block starts one transfer below 0xF000: 0xEFF8 / 8 = 0x1DFF for 8 bytes, 0xEF80
        // / 8 = 0x1DF0 for 128.
        EXPECT_EQ(blocks.back(), (0xF000 - c.transferSize) / 8);
        for (const auto& d : run.device->Downloads()) {
            if (d.block != kEraseBlock && !d.data.empty()) {
                EXPECT_EQ(d.data.size(), c.transferSize);
            }
        }
        const auto memory = run.device->Memory();
        const std::uint32_t first = c.transferSize == 8 ? 0xC000 : 0x8000;
        for (std::uint32_t a = 0; a < 0x10000; ++a) {
            // The image also has data below and above the region, so a block sent outside it would
            // replace the 0xFF expected there.
            const std::uint8_t expected = a >= first && a < 0xF000 ? image.bytes[a] : 0xFF;
            ASSERT_EQ(memory[a], expected) << std::hex << a;
        }
        EXPECT_TRUE(run.device->Manifested());
    }
}

TEST(CradleUpgradeTest, OnlyBlocksWithDataAreWrittenThenTheEndBlock)
{
    UpgradeRun run(Device(8));
    // Sixteen bytes fill two 8-byte blocks, which with the erase and the end block makes four
    // downloads.
    const DfuImage image = Pattern(0xC000, 0xC010);
    ASSERT_EQ(run.Upgrade(image), kDfuOk);
    const auto downloads = run.device->Downloads();
    ASSERT_EQ(downloads.size(), 4u);
    EXPECT_EQ(downloads[0].block, kEraseBlock);
    EXPECT_EQ(downloads[0].data, (std::vector<std::uint8_t>{0x56, 0xAE}));
    EXPECT_EQ(downloads[1].block, 0x1800);
    EXPECT_EQ(downloads[2].block, 0x1801);
    EXPECT_EQ(downloads[3].block, kEndBlock);
    EXPECT_TRUE(downloads[3].data.empty());
    EXPECT_EQ(run.device->Memory()[0xC00F], image.bytes[0xC00F]);
    // Writing progress moves by block: half after the first of two.
    std::vector<std::uint32_t> writing;
    for (const auto& p : run.changes) {
        if (p.phase == kPhaseWriting)
            writing.push_back(p.progress);
    }
    EXPECT_EQ(writing, (std::vector<std::uint32_t>{0, 50, 100}));
}

TEST(CradleUpgradeTest, AnEmptyImageSendsTheEraseAndTheEndBlockOnly)
{
    UpgradeRun run(Device(128));
    // A new image holds 0xFF throughout, and a block of nothing but 0xFF is not sent.
    ASSERT_EQ(run.Upgrade(DfuImage{}), kDfuOk);
    const auto downloads = run.device->Downloads();
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(downloads[0].block, kEraseBlock);
    EXPECT_EQ(downloads[1].block, kEndBlock);
    EXPECT_EQ(run.device->EraseCount(), 1);
}

TEST(CradleUpgradeTest, EraseWaitStepsFollowThePollTimeout)
{
    struct Case {
        std::uint32_t pollTimeout;
        std::vector<std::uint32_t> eraseProgress; // after the phase change to erasing
        std::vector<int> sleepsBeforeWriting;
    };
    // The steps are rounded up: the wait is never shorter than the poll time-out.
    const Case cases[] = {
        {250, {0, 33, 66, 100}, {100, 100, 100, 500}},
        {200, {0, 50, 100}, {100, 100, 500}},
        {99, {0, 100}, {100, 500}},
        {1, {0, 100}, {100, 500}},
        {0, {0}, {500}},
        {300, {0, 33, 66, 100}, {100, 100, 100, 500}},
    };
    for (const Case& c : cases) {
        SimulatedDfuOptions o = Device(8);
        o.erasePollTimeoutMs = c.pollTimeout;
        o.pollTimeoutMs = 0;
        UpgradeRun run(o);
        ASSERT_EQ(run.Upgrade(Pattern(0xC000, 0xC008)), kDfuOk);
        std::vector<std::uint32_t> erase;
        for (const auto& p : run.changes) {
            if (p.phase == kPhaseErasing)
                erase.push_back(p.progress);
        }
        EXPECT_EQ(erase, c.eraseProgress) << c.pollTimeout;
        // A data block's poll time-out of 0 asks for no sleep, so all sleeps are the erase's.
        EXPECT_EQ(run.sleeps, c.sleepsBeforeWriting) << c.pollTimeout;
    }
}

TEST(CradleUpgradeTest, AStrictDeviceGetsItsWholePollTimeout)
{
    // A loader that stalls any status request made before its poll time-out
    // has passed: 250 ms after the erase command, 7 ms after each block.
    struct Case {
        const char* what;
        int percentOfEachSleep; // how much of each asked-for sleep really passes
        DfuResult result;
    };
    for (const Case c : {Case{"the engine's own waits", 100, kDfuOk},
                         Case{"two thirds of each wait, as ⌊250/100⌋ steps of 100 ms would be", 66, kDfuErrRequest}}) {
        ManualClock clock;
        SimulatedDfuOptions o = Device(8, true);
        o.clockMs = [&clock] { return clock.MonotonicMs(); };
        SimulatedDfuLibrary library;
        const auto device = library.AddDevice(o);
        CradleUpgradeEngine engine(library,
                                   [&](int ms) { clock.Advance(std::int64_t{ms} * c.percentOfEachSleep / 100); });
        ASSERT_EQ(engine.StartCradleUpgrade(0, Pattern(0xC000, 0xC010)), kDfuOk);
        engine.Wait();
        std::uint32_t progress = 0, phase = 0;
        DfuResult result = 0;
        engine.PollCradleUpgrade(progress, phase, result);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(device->Manifested(), c.result == kDfuOk) << c.what;
        if (c.result != kDfuOk) {
            EXPECT_EQ(phase, kPhaseErasing) << c.what;
        }
    }
}

TEST(CradleUpgradeTest, EachDataBlockWaitsItsPollTimeout)
{
    SimulatedDfuOptions o = Device(128);
    // Leaves just the fixed 500 ms of the erase wait at the head of the list.
    o.erasePollTimeoutMs = 0;
    o.pollTimeoutMs = 30;
    UpgradeRun run(o);
    ASSERT_EQ(run.Upgrade(Pattern(0x8000, 0x8100)), kDfuOk);
    // 0x100 bytes make two 128-byte blocks, hence two sleeps of 30. The end block adds none.
    EXPECT_EQ(run.sleeps, (std::vector<int>{500, 30, 30}));
}

TEST(CradleUpgradeTest, DeviceStartStates)
{
    // In application mode the device is detached into its loader first.
    {
        UpgradeRun run(Device(8, false));
        ASSERT_EQ(run.Upgrade(Pattern(0xC000, 0xC008)), kDfuOk);
        EXPECT_TRUE(run.device->InDfuMode());
    }
    // A loader left in dfuERROR is cleared and then upgraded normally.
    {
        SimulatedDfuOptions o = Device(8, true);
        o.startInError = true;
        UpgradeRun run(o);
        // Makes sure that the device really starts in dfuERROR; otherwise the upgrade below would
        // prove nothing about clearing it.
        ASSERT_EQ(run.device->State(), kDfuError);
        ASSERT_EQ(run.Upgrade(Pattern(0xC000, 0xC008)), kDfuOk);
        EXPECT_EQ(run.DataBlocks().size(), 1u);
    }
}

TEST(CradleUpgradeTest, FailuresEndWithTheirCodes)
{
    struct Case {
        const char* what;
        SimulatedDfuOptions options;
        DfuResult expected;
        std::uint32_t phaseAtFailure;
    };
    SimulatedDfuOptions status3 = Device(8, true);
    // The second of the two data blocks, so the failure comes after one block has gone through.
    status3.errorAtBlock = 0x1801;
    status3.errorStatus = 3;
    SimulatedDfuOptions status15 = Device(8, true);
    status15.errorAtBlock = 0x1800;
    status15.errorStatus = 15;
    SimulatedDfuOptions stalledErase = Device(8, true);
    stalledErase.stallRequest = kDfuDnload;
    // The erase is the first DNLOAD of an upgrade, so stalling the first occurrence fails it
    // before a data block is sent.
    stalledErase.stallOccurrence = 1;
    SimulatedDfuOptions stalledDetach = Device(8, false);
    stalledDetach.stallRequest = kDfuDetach;
    SimulatedDfuOptions oddSize = Device(64, true);
    // The device's bStatus appears in bits 12 to 15 of the result: 3 gives 0x1234301F and 15 gives
    // 0x1234F01F. A stalled request has a code of its own without the status. The last two rows
    // fail before the erase, so their phase is still the starting one.
    const Case cases[] = {
        {"bStatus 3 on a data block", status3, 0x1234301Fu, kPhaseWriting},
        {"bStatus 15 on the first block", status15, 0x1234F01Fu, kPhaseWriting},
        {"stalled erase command", stalledErase, kDfuErrRequest, kPhaseErasing},
        {"stalled DETACH", stalledDetach, kDfuErrRequest, kPhaseStarting},
        {"transfer size 64", oddSize, kDfuErrTransferSize, kPhaseStarting},
    };
    for (const Case& c : cases) {
        UpgradeRun run(c.options);
        EXPECT_EQ(run.Upgrade(Pattern(0xC000, 0xC010)), c.expected) << c.what;
        std::uint32_t progress = 0, phase = 0;
        DfuResult result = 0;
        // Upgrade() returns just the result, so the engine is polled again for the phase, which
        // stays where the failure happened.
        run.engine.PollCradleUpgrade(progress, phase, result);
        EXPECT_EQ(phase, c.phaseAtFailure) << c.what;
        EXPECT_FALSE(run.engine.Running()) << c.what;
    }
    // After the error status the device was cleared, so the next try starts from dfuIDLE.
    SimulatedDfuOptions again = status3;
    UpgradeRun run(again);
    EXPECT_EQ(run.Upgrade(Pattern(0xC000, 0xC010)), 0x1234301Fu);
    EXPECT_EQ(run.device->State(), kDfuIdle);
}

TEST(CradleUpgradeTest, ASecondStartIsRefusedWhileTheWorkerRuns)
{
    SimulatedDfuLibrary library;
    library.AddDevice(Device(8, true));
    // These four are used by the sleep callback and are declared before the engine, so they are
    // destroyed after it.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> inSleep{false};
    // The first sleep (the erase wait) holds the worker until the test lets it go.
    CradleUpgradeEngine engine(library, [&](int) {
        // Set before the wait so that the test can see the worker arrive. The predicate of the
        // wait covers a release that comes before the worker has begun to wait.
        inSleep = true;
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
    });
    const DfuImage image = Pattern(0xC000, 0xC008);
    ASSERT_EQ(engine.StartCradleUpgrade(0, image), kDfuOk);
    // Without this the poll below could still find the worker in the starting phase.
    while (!inSleep)
        std::this_thread::yield();
    EXPECT_TRUE(engine.Running());
    EXPECT_EQ(engine.StartCradleUpgrade(0, image), kDfuErrWorkerRunning);
    std::uint32_t progress = 0, phase = 0;
    DfuResult result = 0;
    engine.PollCradleUpgrade(progress, phase, result);
    EXPECT_EQ(phase, kPhaseErasing) << "the refused start changed nothing";
    // While the worker runs without an error the result already reads kDfuOk, so the phase is what
    // tells a running upgrade from a finished one.
    EXPECT_EQ(result, kDfuOk);
    {
        std::lock_guard lock(m);
        // Changed under the lock so that the worker cannot miss it between testing the predicate
        // and going to sleep. It stays true, so later sleeps, also those of the second upgrade,
        // return at once.
        release = true;
    }
    cv.notify_all();
    engine.Wait();
    engine.PollCradleUpgrade(progress, phase, result);
    EXPECT_EQ(result, kDfuOk);
    EXPECT_EQ(phase, kPhaseFinished);
    // Once the worker has ended a new upgrade may start.
    EXPECT_EQ(engine.StartCradleUpgrade(0, image), kDfuOk);
    engine.Wait();
}

TEST(CradleUpgradeTest, AThreadThatCannotStartIsReported)
{
    SimulatedDfuLibrary library;
    library.AddDevice(Device(8, true));
    CradleUpgradeEngine engine(library, [](int) {});
    engine.SetThreadFactoryFails(true);
    EXPECT_EQ(engine.StartCradleUpgrade(0, DfuImage{}), kDfuErrThread);
    // A failed start has to leave the engine idle; a later start would otherwise be refused as if
    // a worker were running.
    EXPECT_FALSE(engine.Running());
}

TEST(CradleUpgradeTest, TheWorkerKeepsItsOwnCopyOfTheImage)
{
    UpgradeRun run(Device(8, true));
    auto image = std::make_unique<DfuImage>(Pattern(0xC000, 0xC100));
    // Kept for the comparison, because the image given to the engine is destroyed while the worker
    // may still need its bytes.
    const DfuImage sent = *image;
    ASSERT_EQ(run.engine.StartCradleUpgrade(0, *image), kDfuOk);
    image.reset();
    run.engine.Wait();
    const auto memory = run.device->Memory();
    // The pattern ends at 0xC100. From there on both sides are 0xFF, the image because it was
    // never filled and the memory because it was erased.
    for (std::uint32_t a = 0xC000; a < 0xF000; ++a)
        ASSERT_EQ(memory[a], sent.bytes[a]) << std::hex << a;
}

} // namespace
} // namespace quendrel::test
