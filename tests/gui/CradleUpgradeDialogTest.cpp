// The Upgrade Cradle Firmware dialog as the user meets it, on simulated DFU
// cradles that insist on their poll time-outs, with a fast clock for the
// worker and the dialog's own 100 ms polling.

#include "gui/dialogs/CradleUpgradeDialog.h"
#include "AccessibleControls.h"
#include "base/Clock.h"
#include "cradle/DfuTestFiles.h"
#include "cradle/SimulatedDfuLibrary.h"
#include "res/MessageIds.h"
#include "support/ScriptedPrompts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quendrel::test {
namespace {

using gui::CradleUpgradeDialog;

constexpr std::uint16_t kVendor = 0x0483;
constexpr std::uint16_t kProduct = 0x5740;

class CradleUpgradeDialogTest : public ::testing::Test {
protected:
    std::shared_ptr<SimulatedDfuDevice> AddCradle(bool dfuMode = false)
    {
        SimulatedDfuOptions o;
        o.vendorId = kVendor;
        o.productId = kProduct;
        o.bcdDevice = 0x0110;
        o.startInDfuMode = dfuMode;
        o.transferSize = 8;
        o.erasePollTimeoutMs = 250;
        o.pollTimeoutMs = 5;
        // The cradle stalls a status request made before its poll time-out has passed.
        o.clockMs = [this] { return clock.MonotonicMs(); };
        return library.AddDevice(o);
    }
    QString DfuFile(std::uint16_t vendor, std::uint16_t product)
    {
        SuffixFields f;
        f.vendor = vendor;
        f.product = product;
        f.release = 0x0120;
        return WriteFile(QDir(dir.path()), QStringLiteral("fw-%1.dfu").arg(vendor, 4, 16, QLatin1Char('0')),
                         WithSuffix("S0030000FC\r\nS105C0001234F4\r\nS105C8005678A0\r\nS9030000FC\r\n", f));
    }
    std::unique_ptr<CradleUpgradeDialog> MakeDialog()
    {
        auto dialog =
            std::make_unique<CradleUpgradeDialog>(prompts, library, Companion(), [this](int ms) { clock.SleepMs(ms); });
        QObject::connect(dialog->Bar(), &QProgressBar::valueChanged, [this](int v) { bar.push_back(v); });
        return dialog;
    }
    // The companion's folder, apart from the folder that holds the DFU files.
    QString Companion() const { return dir.filePath(QStringLiteral("companion")); }
    void ChooseFile(CradleUpgradeDialog& dialog, const QString& file)
    {
        prompts.fileChoices.push_back(file);
        QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton);
    }
    // Lets the dialog's timer run until the upgrade has ended (or 5 s pass).
    static bool WaitForEnd(const CradleUpgradeDialog& dialog)
    {
        QElapsedTimer t;
        t.start();
        while (dialog.Flow().UpgradeRunning() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !dialog.Flow().UpgradeRunning();
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    SimulatedDfuLibrary library;
    ManualClock clock;
    std::vector<int> bar;
};

TEST_F(CradleUpgradeDialogTest, AFullUpgradeFillsTheBarTo220AndSays61294)
{
    const auto cradle = AddCradle();
    auto dialog = MakeDialog();
    ASSERT_TRUE(dialog->Open());
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Upgrade Cradle Firmware"));
    EXPECT_EQ(dialog->DeviceBox()->currentText(), QStringLiteral("Quendrel Cradle"));
    EXPECT_FALSE(dialog->DeviceBox()->isEnabled());
    EXPECT_FALSE(dialog->FileNameField()->isEnabled());
    EXPECT_EQ(dialog->Bar()->maximum(), 220);
    EXPECT_EQ(ExpectEveryControlAccessible(*dialog),
              (QStringList{"DFU", "Filename", "Browse", "Upgrade", "Cancel", "Upgrade Cradle Firmware"}));

    ChooseFile(*dialog, DfuFile(kVendor, kProduct));
    EXPECT_EQ(dialog->FileNameField()->text(), QStringLiteral("fw-0483.dfu"));
    EXPECT_EQ(prompts.EventsOf(ScriptedPrompts::Kind::FileChoice).at(0).text, "DFU Files (*.dfu) |*.dfu||");
    EXPECT_EQ(prompts.lastFileRequest.initialFolder, Companion());

    QTest::mouseClick(dialog->UpgradeButton(), Qt::LeftButton);
    // While the worker runs the buttons are off and the dialog does not close.
    EXPECT_FALSE(dialog->BrowseButton()->isEnabled());
    EXPECT_FALSE(dialog->UpgradeButton()->isEnabled());
    EXPECT_FALSE(dialog->CancelButton()->isEnabled());
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());

    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeComplete});
    // The bar stood full when the message came, then went back to 0.
    ASSERT_GE(bar.size(), 2u);
    EXPECT_EQ(bar[bar.size() - 2], 220);
    EXPECT_EQ(bar.back(), 0);
    EXPECT_TRUE(dialog->UpgradeButton()->isEnabled());
    EXPECT_TRUE(dialog->CancelButton()->isEnabled());
    // Every status request came after its poll time-out: the cradle took the
    // whole image and manifested it.
    EXPECT_TRUE(cradle->Manifested());
    EXPECT_EQ(cradle->Memory()[0xC000], 0x12);
    EXPECT_EQ(cradle->Memory()[0xC801], 0x78);
    // The erase wait was the whole 250 ms, in 100 ms steps: 300 ms.
    EXPECT_GE(clock.SleptMs(), 300 + 500);

    // The dialog stays open for another try; Cancel closes it.
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CradleUpgradeDialogTest, AFileOfAnotherVendorIsRefused)
{
    const auto cradle = AddCradle();
    auto dialog = MakeDialog();
    ASSERT_TRUE(dialog->Open());
    ChooseFile(*dialog, DfuFile(0x1234, kProduct));
    QTest::mouseClick(dialog->UpgradeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog->Flow().UpgradeRunning());
    EXPECT_EQ(prompts.MessageTexts(), QStringList{"Vendor ID does not match !"});
    EXPECT_TRUE(cradle->Downloads().empty());
    EXPECT_TRUE(dialog->UpgradeButton()->isEnabled());
    EXPECT_TRUE(bar.empty());
}

TEST_F(CradleUpgradeDialogTest, ACradleInDfuModeIsUpgradedOnlyAfterYesTo61292)
{
    const auto cradle = AddCradle(true);
    auto dialog = MakeDialog();
    ASSERT_TRUE(dialog->Open());
    ChooseFile(*dialog, DfuFile(kVendor, 0x9999));
    prompts.answers = {Answer::No};
    QTest::mouseClick(dialog->UpgradeButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kAskUpgrade});
    EXPECT_FALSE(dialog->Flow().UpgradeRunning());
    EXPECT_TRUE(cradle->Downloads().empty());

    prompts.Clear();
    prompts.answers = {Answer::Yes};
    QTest::mouseClick(dialog->UpgradeButton(), Qt::LeftButton);
    EXPECT_EQ(prompts.QuestionIds(), std::vector<int>{msg::kAskUpgrade});
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeComplete});
    EXPECT_TRUE(cradle->Manifested());
}

TEST_F(CradleUpgradeDialogTest, AFailingCradleSays61295AndTheDialogStaysForAnotherTry)
{
    SimulatedDfuOptions o;
    o.vendorId = kVendor;
    o.productId = kProduct;
    o.transferSize = 8;
    o.errorAtBlock = 0x1900;
    library.AddDevice(o);
    auto dialog = MakeDialog();
    ASSERT_TRUE(dialog->Open());
    ChooseFile(*dialog, DfuFile(kVendor, kProduct));
    QTest::mouseClick(dialog->UpgradeButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(*dialog));
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kUpgradeFailed});
    EXPECT_TRUE(prompts.LogLines().back().contains(QStringLiteral("0x1234301F")));
    EXPECT_EQ(dialog->Bar()->value(), 0);
    EXPECT_TRUE(dialog->BrowseButton()->isEnabled());
}

TEST_F(CradleUpgradeDialogTest, WithoutADfuDeviceTheDialogDoesNotOpen)
{
    auto dialog = MakeDialog();
    EXPECT_FALSE(dialog->Open());
    EXPECT_EQ(prompts.MessageIds(), std::vector<int>{msg::kNoDevice});
}

} // namespace
} // namespace quendrel::test
