// The upgrade logic as the user meets it: the device list, the file check,
// the vendor, product and release questions, and the messages at the end.

#include "DfuTestFiles.h"
#include "cradle/CradleUpgradeFlow.h"
#include "cradle/SimulatedDfuLibrary.h"
#include "res/MessageIds.h"
#include "support/ScriptedPrompts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

constexpr std::uint16_t kVendor = 0x0483;
constexpr std::uint16_t kProduct = 0x5740;

// Each test drives the flow from the user's side: the prompts are scripted, the cradle is
// simulated, and the checks read the recorded prompts and the device's memory and downloads. An
// engine and a flow are ready to use, but no device exists until a test adds one, so AddCradle
// must come before Open.
class UpgradeFlowTest : public ::testing::Test {
protected:
    // The members depend on this order. The engine takes the library, and the flow takes the
    // prompts, the library and the engine, so each must be built before its user and destroyed
    // after it.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    SimulatedDfuLibrary library;
    CradleUpgradeEngine engine{library, [](int) {}};
    CradleUpgradeFlow flow{prompts, library, engine, QStringLiteral("/companion"), [](int) {}};

    // The returned pointer lets a test read what reached the device after the flow has finished.
    // The default release 0x0110 lies between the 0x0100 and 0x0120 used for older and newer
    // files.
    std::shared_ptr<SimulatedDfuDevice> AddCradle(std::uint16_t release = 0x0110, bool dfuMode = false,
                                                  const QString& name = QStringLiteral("Quendrel Cradle"))
    {
        SimulatedDfuOptions o;
        o.vendorId = kVendor;
        o.productId = kProduct;
        o.bcdDevice = release;
        o.startInDfuMode = dfuMode;
        o.transferSize = 8;
        o.productName = name;
        return library.AddDevice(o);
    }
    // Only the release goes into the name, as four hex digits: 0x0120 gives fw-0120.dfu. Two files
    // with the same release in one test therefore share a path. The payload's single data record
    // puts the bytes 12 34 at address C000; its checksum F4 is the complement of the low byte of
    // 05+C0+00+12+34 = 10B.
    QString DfuFile(std::uint16_t vendor, std::uint16_t product, std::uint16_t release)
    {
        SuffixFields f;
        f.vendor = vendor;
        f.product = product;
        f.release = release;
        return WriteFile(QDir(dir.path()), QStringLiteral("fw-%1.dfu").arg(release, 4, 16, QLatin1Char('0')),
                         WithSuffix("S0030000FC\r\nS105C0001234F4\r\nS9030000FC\r\n", f));
    }
    // Browse with the file, then Upgrade.
    bool BrowseAndUpgrade(const QString& file)
    {
        // The choice must be queued before Browse, which takes its file from the scripted prompts.
        prompts.fileChoices.push_back(file);
        flow.Browse();
        return flow.Upgrade();
    }
    QStringList Texts(ScriptedPrompts::Kind kind) const
    {
        QStringList texts;
        for (const auto& e : prompts.EventsOf(kind))
            texts << e.text;
        return texts;
    }
};

// Compared letter for letter, including the space before the line breaks and the one before the
// question mark.
const QString kNewer = QStringLiteral("The Device has already a new firmware version. \n\nContinue anyway ?");

TEST_F(UpgradeFlowTest, ANewerFileStartsWithoutAQuestionAndCompletes)
{
    const auto cradle = AddCradle(0x0110);
    ASSERT_TRUE(flow.Open());
    EXPECT_TRUE(flow.FileName().isEmpty());
    EXPECT_TRUE(BrowseAndUpgrade(DfuFile(kVendor, kProduct, 0x0120)));
    EXPECT_TRUE(prompts.EventsOf(ScriptedPrompts::Kind::Question).empty());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeComplete});
    EXPECT_EQ(prompts.EventsOf(ScriptedPrompts::Kind::FileChoice).at(0).text, "DFU Files (*.dfu) |*.dfu||");
    EXPECT_EQ(cradle->Memory()[0xC000], 0x12);
    EXPECT_EQ(cradle->Memory()[0xC001], 0x34);
    // The bar ends full (200 + 100 held to the range of 220) and the buttons are back.
    ASSERT_FALSE(prompts.ProgressPositions().empty());
    EXPECT_EQ(prompts.ProgressPositions().back(), 100);
    EXPECT_TRUE(flow.ButtonsEnabled());
    EXPECT_EQ(flow.BarPosition(), 0);
}

// The table compares each file with a cradle of release 0x0110. Only the older 0x0100 raises a
// question; the equal 0x0110 goes straight through. A wrong vendor or product ends with a message
// and no question, even though 0x0120 is newer.
TEST_F(UpgradeFlowTest, VendorProductAndReleaseChecks)
{
    struct Case {
        const char* what;
        std::uint16_t vendor, product, release;
        std::deque<Answer> answers;
        QStringList questions;
        QStringList messages;
        bool upgraded;
    };
    const Case cases[] = {
        {"older file, No", kVendor, kProduct, 0x0100, {Answer::No}, {kNewer}, {}, false},
        {"older file, Yes",
         kVendor,
         kProduct,
         0x0100,
         {Answer::Yes},
         {kNewer},
         {"Upgrade complete. Please reset the cradle."},
         true},
        {"same release", kVendor, kProduct, 0x0110, {}, {}, {"Upgrade complete. Please reset the cradle."}, true},
        {"other product", kVendor, 0x1234, 0x0120, {}, {}, {"Product ID does not match !"}, false},
        {"other vendor", 0x1234, kProduct, 0x0120, {}, {}, {"Vendor ID does not match !"}, false},
    };
    for (const Case& c : cases) {
        // The prompts are shared by all cases, so earlier events must go first. The library,
        // engine and flow are new for each case, because a finished upgrade would otherwise leave
        // its device and state to the next one.
        prompts.Clear();
        SimulatedDfuLibrary lib;
        const auto cradle = [&] {
            SimulatedDfuOptions o;
            o.vendorId = kVendor;
            o.productId = kProduct;
            o.bcdDevice = 0x0110;
            o.transferSize = 8;
            return lib.AddDevice(o);
        }();
        CradleUpgradeEngine eng(lib, [](int) {});
        CradleUpgradeFlow f(prompts, lib, eng, {}, [](int) {});
        prompts.answers = c.answers;
        ASSERT_TRUE(f.Open());
        ASSERT_TRUE(f.CheckFile(DfuFile(c.vendor, c.product, c.release)));
        EXPECT_EQ(f.Upgrade(), c.upgraded) << c.what;
        EXPECT_EQ(Texts(ScriptedPrompts::Kind::Question), c.questions) << c.what;
        EXPECT_EQ(Texts(ScriptedPrompts::Kind::Message), c.messages) << c.what;
        // Both sides are bools: the download list must be empty exactly when the upgrade was
        // refused.
        EXPECT_EQ(cradle->Downloads().empty(), !c.upgraded) << c.what;
    }
}

TEST_F(UpgradeFlowTest, ACradleInDfuModeIsUpgradedFromAnyProductAfterYes)
{
    const auto cradle = AddCradle(0x0200, true);
    ASSERT_TRUE(flow.Open());
    ASSERT_EQ(flow.Entries().at(0).idProduct, kDfuModeProductId);
    prompts.answers = {Answer::No};
    EXPECT_FALSE(BrowseAndUpgrade(DfuFile(kVendor, 0x9999, 0x0001)));
    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kAskUpgrade});
    EXPECT_TRUE(cradle->Downloads().empty());

    prompts.Clear();
    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(flow.Upgrade());
    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kAskUpgrade});
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeComplete});

    // The vendor must still match.
    prompts.Clear();
    ASSERT_TRUE(flow.CheckFile(DfuFile(0x1111, 0x9999, 0x0001)));
    EXPECT_FALSE(flow.Upgrade());
    EXPECT_EQ(Texts(ScriptedPrompts::Kind::Message), QStringList{"Vendor ID does not match !"});
}

TEST_F(UpgradeFlowTest, ANonDfuFileClearsTheNameAndKeepsUpgradeFromStarting)
{
    const auto cradle = AddCradle();
    ASSERT_TRUE(flow.Open());
    ASSERT_TRUE(flow.CheckFile(DfuFile(kVendor, kProduct, 0x0120)));
    EXPECT_EQ(flow.FileName(), "fw-0120.dfu");
    prompts.fileChoices.push_back(WriteFile(QDir(dir.path()), "notes.dfu", "S105C0001234F4 and no suffix"));
    flow.Browse();
    EXPECT_TRUE(flow.FileName().isEmpty());
    EXPECT_TRUE(flow.FilePath().isEmpty());
    EXPECT_FALSE(flow.Upgrade());
    EXPECT_EQ(prompts.MessageIds(), (std::vector<int>{msg::kNotDfu, msg::kOpenFileFirst}));
    EXPECT_TRUE(cradle->Downloads().empty());
}

TEST_F(UpgradeFlowTest, AFileThatFailsToLoadIsNotSent)
{
    const auto cradle = AddCradle();
    ASSERT_TRUE(flow.Open());
    // The suffix is fine, the payload is not an S-record text.
    const QString path = WriteFile(QDir(dir.path()), "bad.dfu", WithSuffix("S105c0001234f4"));
    ASSERT_TRUE(flow.CheckFile(path));
    EXPECT_FALSE(flow.Upgrade());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNotDfu});
    EXPECT_TRUE(cradle->Downloads().empty());
}

TEST_F(UpgradeFlowTest, AWorkerFailingBeforeItsFirstPhaseChangeEndsInFailure)
{
    SimulatedDfuOptions o;
    o.vendorId = kVendor;
    o.productId = kProduct;
    o.transferSize = 8;
    o.stallRequest = kDfuDetach;
    library.AddDevice(o);
    ASSERT_TRUE(flow.Open());
    EXPECT_FALSE(BrowseAndUpgrade(DfuFile(kVendor, kProduct, 0x0200)));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeFailed});
    EXPECT_FALSE(prompts.Saw(msg::kUpgradeComplete));
    EXPECT_TRUE(flow.ButtonsEnabled());
}

TEST_F(UpgradeFlowTest, AFailureWhileWritingAndAStartThatIsRefused)
{
    SimulatedDfuOptions o;
    o.vendorId = kVendor;
    o.productId = kProduct;
    o.transferSize = 8;
    o.errorAtBlock = 0x1800;
    library.AddDevice(o);
    ASSERT_TRUE(flow.Open());
    EXPECT_FALSE(BrowseAndUpgrade(DfuFile(kVendor, kProduct, 0x0200)));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeFailed});

    // The failed cradle stays in its loader, so the next try asks 61292 first.
    prompts.Clear();
    prompts.answers = {Answer::Yes};
    engine.SetThreadFactoryFails(true);
    EXPECT_FALSE(flow.Upgrade());
    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kAskUpgrade});
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeFailed});
}

TEST_F(UpgradeFlowTest, TheDeviceList)
{
    // No device: 61290, and the dialog closes.
    EXPECT_FALSE(flow.Open());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNoDevice});

    AddCradle(0x0110, false, QStringLiteral("Zeta Cradle"));
    AddCradle(0x0110, false, QStringLiteral("Alpha Cradle"));
    AddCradle(0x0110, false, QStringLiteral("Broken Cradle"));
    library.SetDescriptorsFail(2, true);
    prompts.Clear();
    ASSERT_EQ(flow.EnumerateDfuDevices(), 1);
    // Sorted by name, the unreadable device left out (and logged), the first selected.
    ASSERT_EQ(flow.Entries().size(), 2u);
    EXPECT_EQ(flow.Entries()[0].productName, "Alpha Cradle");
    EXPECT_EQ(flow.Entries()[0].deviceIndex, 1u);
    EXPECT_EQ(flow.Entries()[1].productName, "Zeta Cradle");
    EXPECT_EQ(flow.Selected(), 0);
    EXPECT_EQ(prompts.LogLines().size(), 1);
    // The selection survives a new enumeration.
    flow.Select(1);
    ASSERT_EQ(flow.EnumerateDfuDevices(), 1);
    EXPECT_EQ(flow.Entries()[static_cast<std::size_t>(flow.Selected())].productName, "Zeta Cradle");

    library.SetEnumerationFails(true);
    prompts.Clear();
    EXPECT_EQ(flow.EnumerateDfuDevices(), 0);
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNoDevice});
}

} // namespace
} // namespace quendrel::test
