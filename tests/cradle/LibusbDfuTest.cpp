// The libusb host end to end: real libusb-1.0 talks usbdevfs to a simulated
// DFU device on umockdev's emulated bus. Runs under umockdev-wrapper.

#include "DfuTestFiles.h"
#include "UmockdevUsbHost.h"
#include "cradle/CradleUpgrade.h"
#include "cradle/CradleUpgradeFlow.h"
#include "cradle/LibusbDfuLibrary.h"
#include "res/MessageIds.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

// Tests the libusb library, alone and under the upgrade engine and flow, against a simulated
// cradle on an emulated USB bus. SetUp() makes the host, and a test then plugs a device and
// enumerates before it uses index 0, directly or through the flow's Open(). Requests travel from
// the library through libusb and usbdevfs to the host, which passes them to the
// SimulatedDfuDevice. The test holds the same device object, so it can compare the device's memory
// and downloads with the image that was sent.
class LibusbDfuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<UmockdevUsbHost>();
        // A fatal failure in SetUp() makes gtest skip the test body, so no test goes on to use
        // libusb outside the emulated bus.
        if (!UmockdevUsbHost::InMockEnvironment())
            GTEST_FAIL() << "run this test under umockdev-wrapper (ctest does)";
    }
    // The host and the caller share the device, so the caller sees every change that the transfers
    // make to it.
    std::shared_ptr<SimulatedDfuDevice> Plug(SimulatedDfuOptions o)
    {
        auto device = std::make_shared<SimulatedDfuDevice>(o);
        host->Plug(device);
        return device;
    }
    // A member of the fixture, so it outlives the library and the engine that a test body makes as
    // locals.
    std::unique_ptr<UmockdevUsbHost> host;
};

// The descriptor tests read these numbers back. The poll time-outs are 1 and 0 ms to keep the
// waits short, and 1 rather than 0 lets a test see that the value came through.
SimulatedDfuOptions Cradle(std::uint16_t transferSize, bool dfuMode)
{
    SimulatedDfuOptions o;
    o.vendorId = 0x0483;
    o.productId = 0x5740;
    o.bcdDevice = 0x0110;
    o.transferSize = transferSize;
    o.startInDfuMode = dfuMode;
    o.detachTimeOut = 700;
    o.pollTimeoutMs = 1;
    o.erasePollTimeoutMs = 0;
    return o;
}

TEST_F(LibusbDfuTest, EnumerationAndDescriptors)
{
    Plug(Cradle(128, false));
    LibusbDfuLibrary library;
    std::uint32_t count = 0;
    ASSERT_EQ(library.EnumGetNbDevices(count), kDfuOk);
    ASSERT_EQ(count, 1u);
    UsbDeviceDescriptor d;
    ASSERT_EQ(library.GetDeviceDescriptor(0, d), kDfuOk);
    EXPECT_EQ(d.idVendor, 0x0483);
    EXPECT_EQ(d.idProduct, 0x5740);
    EXPECT_EQ(d.bcdDevice, 0x0110);
    EXPECT_EQ(d.iProduct, 2);
    QString name;
    ASSERT_EQ(library.GetStringDescriptor(0, d.iProduct, name, 255), kDfuOk);
    EXPECT_EQ(name, "Quendrel Cradle");
    // A buffer of 6 leaves room for five characters and the zero.
    ASSERT_EQ(library.GetStringDescriptor(0, d.iProduct, name, 6), kDfuOk);
    EXPECT_EQ(name, "Quend") << "the text fits the caller's buffer with its terminating zero";
    DfuFunctionalDescriptor dfu;
    // Starts at -1 because 0 is the expected answer and must come from the call.
    int interfaceNumber = -1;
    ASSERT_EQ(library.GetDFUDescriptor(0, dfu, interfaceNumber), kDfuOk);
    EXPECT_EQ(interfaceNumber, 0);
    EXPECT_EQ(dfu.wTransferSize, 128);
    EXPECT_EQ(dfu.wDetachTimeOut, 700);
    EXPECT_EQ(dfu.bcdDFUVersion, 0x0100);
    // One device is plugged, so index 1 is the first one past the end.
    EXPECT_EQ(library.GetDeviceDescriptor(1, d), kDfuErrNoDevice);
}

TEST_F(LibusbDfuTest, ClassRequestsAndAStall)
{
    const auto device = Plug(Cradle(8, true));
    LibusbDfuLibrary library;
    std::uint32_t count = 0;
    ASSERT_EQ(library.EnumGetNbDevices(count), kDfuOk);
    ASSERT_EQ(count, 1u);
    DfuHandle h = 0;
    ASSERT_EQ(library.Open(0, h), kDfuOk);
    // Not a DFU state, so the check below shows that the call filled it in.
    std::uint8_t state = 0xEE;
    ASSERT_EQ(library.Getstate(h, state), kDfuOk);
    EXPECT_EQ(state, kDfuIdle);
    // CLRSTATUS outside dfuERROR stalls, and the device then reports errSTALLEDPKT.
    EXPECT_EQ(library.Clrstatus(h), kDfuErrRequest);
    DfuStatus status;
    ASSERT_EQ(library.Getstatus(h, status), kDfuOk);
    EXPECT_EQ(status.bStatus, 0x0F);
    EXPECT_EQ(status.bState, kDfuError);
    // The same request that stalled before is accepted now, because the stall has put the device
    // into dfuERROR.
    EXPECT_EQ(library.Clrstatus(h), kDfuOk);
    const std::uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(library.Dnload(h, block, 8, 0x1800), kDfuOk);
    // In DFU a downloaded block is taken further by the GETSTATUS that follows it; that request
    // brings the device to dfuDNLOAD-IDLE, ready for another block.
    ASSERT_EQ(library.Getstatus(h, status), kDfuOk);
    EXPECT_EQ(status.bState, kDfuDnloadIdle);
    EXPECT_EQ(status.bwPollTimeout, 1u);
    // Takes the device out of the download without an end block, so the firmware is not
    // manifested.
    EXPECT_EQ(library.Abort(h), kDfuOk);
    // Block 0x1800 starts at 0x1800 * 8 = 0xC000, so the eighth byte sent is at 0xC007.
    EXPECT_EQ(device->Memory()[0xC007], 8);
    EXPECT_EQ(library.Close(h), kDfuOk);
    // The handle was valid until Close(), so the library itself has to notice that it no longer
    // is.
    EXPECT_EQ(library.Getstate(h, state), kDfuErrBadHandle);
    EXPECT_TRUE(host->UnknownRequests().empty());
}

TEST_F(LibusbDfuTest, AFullUpgradeFromApplicationMode)
{
    const auto device = Plug(Cradle(8, false));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LibusbDfuLibrary library;
    ScriptedPrompts prompts;
    CradleUpgradeEngine engine(library, [](int) {});
    CradleUpgradeFlow flow(prompts, library, engine, dir.path(),
                           [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms / 20)); });
    ASSERT_TRUE(flow.Open());
    ASSERT_EQ(flow.Entries().size(), 1u);
    EXPECT_EQ(flow.Entries()[0].productName, "Quendrel Cradle");
    prompts.fileChoices.push_back(FixturePath("tool-c000.dfu"));
    flow.Browse();
    ASSERT_EQ(flow.FileName(), "tool-c000.dfu");
    ASSERT_TRUE(flow.Upgrade()) << prompts.MessageTexts().join(" / ").toStdString();
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeComplete});
    EXPECT_EQ(host->Resets(), 1) << "DETACH is followed by a bus reset";
    EXPECT_TRUE(device->InDfuMode());
    EXPECT_TRUE(device->Manifested());

    DfuImage sent;
    std::uint16_t v = 0, p = 0, r = 0;
    ASSERT_EQ(ReadDfuFile(FixturePath("tool-c000.dfu"), &sent, v, p, r), kDfuOk);
    const auto memory = device->Memory();
    for (std::uint32_t a = 0xC000; a < 0xF000; ++a)
        ASSERT_EQ(memory[a], sent.bytes[a]) << std::hex << a;
    EXPECT_EQ(device->Downloads().size(), 2u + 256u / 8u);
    for (unsigned long request : host->UnknownRequests())
        ADD_FAILURE() << "usbdevfs request not answered: 0x" << std::hex << request;
}

TEST_F(LibusbDfuTest, ALoaderInDfuErrorWith128ByteBlocks)
{
    SimulatedDfuOptions o = Cradle(128, true);
    o.startInError = true;
    const auto device = Plug(o);
    LibusbDfuLibrary library;
    CradleUpgradeEngine engine(library, [](int) {});
    DfuImage sent;
    std::uint16_t v = 0, p = 0, r = 0;
    ASSERT_EQ(ReadDfuFile(FixturePath("tool-8000-crlf.dfu"), &sent, v, p, r), kDfuOk);
    std::uint32_t count = 0;
    // Start takes an index into the library's list of devices, so the list has to be filled first.
    ASSERT_EQ(library.EnumGetNbDevices(count), kDfuOk);
    ASSERT_EQ(engine.StartCradleUpgrade(0, sent), kDfuOk);
    engine.Wait();
    std::uint32_t progress = 0, phase = 0;
    DfuResult result = 0;
    engine.PollCradleUpgrade(progress, phase, result);
    ASSERT_EQ(result, kDfuOk) << DescribeDfuResult(result).toStdString();
    EXPECT_EQ(phase, kPhaseFinished);
    EXPECT_EQ(host->Resets(), 0) << "a loader needs no DETACH";
    const auto memory = device->Memory();
    for (std::uint32_t a = 0x8000; a < 0xF000; ++a)
        ASSERT_EQ(memory[a], sent.bytes[a]) << std::hex << a;
    // 0x8000-0x8FFF is 32 blocks, 0xE000-0xE07F one more; then the erase and the end.
    const auto downloads = device->Downloads();
    ASSERT_EQ(downloads.size(), 35u);
    // Entry 0 is the erase. Block numbers count units of 8 bytes, so 128-byte blocks are 0x10
    // apart: 0x8080 / 8 = 0x1010.
    EXPECT_EQ(downloads[1].block, 0x1000);
    EXPECT_EQ(downloads[2].block, 0x1010);
    // Entries 1 to 32 cover 0x8000-0x8FFF, so the block at 0xE000, number 0x1C00, comes straight
    // after them and the gap is not sent.
    EXPECT_EQ(downloads[33].block, 0xE000 / 8);
    EXPECT_EQ(downloads[34].block, kEndBlock);
}

TEST_F(LibusbDfuTest, ACradleThatReenumeratesAfterDetachIsFoundAgain)
{
    const auto device = Plug(Cradle(8, false));
    // Has to be set before the start, because the worker detaches the device and resets the bus on
    // its own.
    host->SetLeaveBusOnReset(true);
    LibusbDfuLibrary library;
    CradleUpgradeEngine engine(library, [](int) {});
    DfuImage sent;
    std::uint16_t v = 0, p = 0, r = 0;
    ASSERT_EQ(ReadDfuFile(FixturePath("tool-c000.dfu"), &sent, v, p, r), kDfuOk);
    std::uint32_t count = 0;
    ASSERT_EQ(library.EnumGetNbDevices(count), kDfuOk);
    ASSERT_EQ(engine.StartCradleUpgrade(0, sent), kDfuOk);
    // The loader comes up at the same port under a new address, as a real one does.
    ASSERT_TRUE(host->WaitForLeftBus(5000));
    // Comes after the device has left the bus, so the reset has already been seen when the old
    // node goes away. Replug() also ends the leaving on reset, so the loader stays at its new
    // address.
    host->Replug(6);
    engine.Wait();
    std::uint32_t progress = 0, phase = 0;
    DfuResult result = 0;
    engine.PollCradleUpgrade(progress, phase, result);
    ASSERT_EQ(result, kDfuOk) << DescribeDfuResult(result).toStdString();
    // The host notes the node of every control transfer, so the last one shows which address the
    // end of the upgrade used.
    EXPECT_EQ(host->LastNode(), "/dev/bus/usb/001/006") << "the download went to the new address";
    const auto memory = device->Memory();
    for (std::uint32_t a = 0xC000; a < 0xF000; ++a)
        ASSERT_EQ(memory[a], sent.bytes[a]) << std::hex << a;
}

} // namespace
} // namespace quendrel::test
