#include "cradle/CradleUpgradeFlow.h"

#include "cradle/DfuFile.h"
#include "res/Strings.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quendrel {

namespace {

// Texts the dialog shows that are not in the string table.
const char* const kVendorMismatch = "Vendor ID does not match !";
const char* const kProductMismatch = "Product ID does not match !";
const char* const kNewerFirmware = "The Device has already a new firmware version. \n\nContinue anyway ?";

} // namespace

CradleUpgradeFlow::CradleUpgradeFlow(UserPrompts& prompts, DfuLibrary& library, CradleUpgradeEngine& engine,
                                     QString initialFolder, SleepFn pollSleep)
    : prompts_(prompts), library_(library), engine_(engine), initialFolder_(std::move(initialFolder)),
      pollSleep_(std::move(pollSleep))
{
    if (!pollSleep_)
        pollSleep_ = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

// Clearing the file first means Upgrade asks for one again, even if an earlier opening had chosen
// it.
bool CradleUpgradeFlow::Open()
{
    filePath_.clear();
    fileName_.clear();
    return EnumerateDfuDevices() == 1;
}

int CradleUpgradeFlow::EnumerateDfuDevices()
{
    const QString remembered = selected_ >= 0 ? entries_[static_cast<std::size_t>(selected_)].productName : QString();
    entries_.clear();
    selected_ = -1;
    std::uint32_t count = 0;
    if (const DfuResult r = library_.EnumGetNbDevices(count); r != kDfuOk || count == 0) {
        if (r != kDfuOk)
            prompts_.AddLogLine(QStringLiteral("DFU devices cannot be listed: %1").arg(DescribeDfuResult(r)));
        prompts_.ShowMessage(Msg(msg::kNoDevice, MessageIcon::Exclamation));
        return 0;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        UsbDeviceDescriptor d;
        QString name;
        DfuResult r = library_.GetDeviceDescriptor(i, d);
        if (r == kDfuOk)
            r = library_.GetStringDescriptor(i, d.iProduct, name, 255);
        // A device whose descriptors cannot be read is left out of the list; the
        // log says why, since a missing permission is the usual cause.
        if (r != kDfuOk) {
            prompts_.AddLogLine(QStringLiteral("DFU device %1 left out: %2").arg(i).arg(DescribeDfuResult(r)));
            continue;
        }
        entries_.push_back({name, i, d.idVendor, d.idProduct, d.bcdDevice});
    }
    // The device box is sorted by name.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const DfuDeviceEntry& a, const DfuDeviceEntry& b) { return a.productName < b.productName; });
    const auto again = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const DfuDeviceEntry& e) { return e.productName == remembered; });
    if (!remembered.isNull() && again != entries_.end())
        selected_ = static_cast<int>(again - entries_.begin());
    else if (!entries_.empty())
        selected_ = 0;
    return 1;
}

void CradleUpgradeFlow::Browse()
{
    OpenFileRequest request;
    request.filter = QStringLiteral("DFU Files (*.dfu) |*.dfu||");
    request.defaultExt = QStringLiteral("*.dfu");
    request.initialFolder = initialFolder_;
    request.mustExist = true;
    if (const auto chosen = prompts_.ChooseOpenFile(request))
        CheckFile(*chosen);
}

bool CradleUpgradeFlow::CheckFile(const QString& path)
{
    std::uint16_t vendor = 0, product = 0, release = 0;
    if (ReadDfuFile(path, nullptr, vendor, product, release) != kDfuOk) {
        filePath_.clear();
        fileName_.clear();
        prompts_.ShowMessage(Msg(msg::kNotDfu, MessageIcon::Exclamation));
        return false;
    }
    filePath_ = path;
    fileName_ = QFileInfo(path).fileName();
    fileVendor_ = vendor;
    fileProduct_ = product;
    fileRelease_ = release;
    return true;
}

bool CradleUpgradeFlow::DeviceAccepts(const DfuDeviceEntry& device)
{
    if (device.idVendor != fileVendor_) {
        prompts_.ShowMessage({0, QString::fromLatin1(kVendorMismatch), MessageIcon::Error});
        return false;
    }
    // A cradle already in DFU mode no longer tells its product: the user decides.
    if (device.idProduct == kDfuModeProductId)
        return prompts_.Ask(Msg(msg::kAskUpgrade, MessageIcon::Question), Buttons::YesNo) == Answer::Yes;
    if (device.idProduct != fileProduct_) {
        prompts_.ShowMessage({0, QString::fromLatin1(kProductMismatch), MessageIcon::Error});
        return false;
    }
    if (device.bcdDevice > fileRelease_)
        return prompts_.Ask({0, QString::fromLatin1(kNewerFirmware), MessageIcon::Exclamation}, Buttons::YesNo) ==
               Answer::Yes;
    return true;
}

bool CradleUpgradeFlow::StartUpgrade()
{
    if (running_)
        return false;
    if (EnumerateDfuDevices() == 0)
        return false;
    if (selected_ < 0) {
        prompts_.ShowMessage(Msg(msg::kNoDevice, MessageIcon::Exclamation));
        return false;
    }
    if (fileName_.isEmpty()) {
        prompts_.ShowMessage(Msg(msg::kOpenFileFirst, MessageIcon::Exclamation));
        return false;
    }
    const DfuDeviceEntry device = entries_[static_cast<std::size_t>(selected_)];
    if (!DeviceAccepts(device))
        return false;
    // The file is read again: it may have changed since it was checked.
    auto image = std::make_unique<DfuImage>();
    std::uint16_t vendor = 0, product = 0, release = 0;
    if (ReadDfuFile(filePath_, image.get(), vendor, product, release) != kDfuOk) {
        prompts_.ShowMessage(Msg(msg::kNotDfu, MessageIcon::Exclamation));
        return false;
    }
    buttonsEnabled_ = false;
    // The engine keeps its own copy of the image for the worker.
    if (const DfuResult started = engine_.StartCradleUpgrade(device.deviceIndex, *image); started != kDfuOk) {
        prompts_.AddLogLine(QStringLiteral("Cradle upgrade not started: %1").arg(DescribeDfuResult(started)));
        prompts_.ShowMessage(Msg(msg::kUpgradeFailed, MessageIcon::Error));
        Finish();
        return false;
    }
    running_ = true;
    return true;
}

CradleUpgradeFlow::Poll CradleUpgradeFlow::PollUpgrade()
{
    if (!running_)
        return Poll::Failed;
    std::uint32_t progress = 0, phase = 0;
    DfuResult result = kDfuOk;
    engine_.PollCradleUpgrade(progress, phase, result);
    if (result != kDfuOk) {
        CloseView();
        // The log keeps the code, which tells support what the cradle or the USB stack said.
        prompts_.AddLogLine(QStringLiteral("Cradle upgrade failed: %1").arg(DescribeDfuResult(result)));
        prompts_.ShowMessage(Msg(msg::kUpgradeFailed, MessageIcon::Error));
        Finish();
        return Poll::Failed;
    }
    // The bar runs 0-100 while erasing, 100-200 while writing, 200-220 at the end.
    const int base = phase == kPhaseErasing ? 0 : phase == kPhaseWriting ? 100 : phase == kPhaseFinished ? 200 : -1;
    SetBar(base < 0 ? 0 : base + static_cast<int>(progress));
    if (phase == kPhaseFinished && progress == 100) {
        CloseView();
        prompts_.ShowMessage(Msg(msg::kUpgradeComplete, MessageIcon::Information));
        Finish();
        return Poll::Complete;
    }
    return Poll::Running;
}

void CradleUpgradeFlow::Finish()
{
    running_ = false;
    buttonsEnabled_ = true;
    SetBar(0);
}

void CradleUpgradeFlow::SetBar(int position)
{
    // The bar keeps its position within its range, as the control does.
    const int clamped = std::clamp(position, 0, kBarRange);
    if (clamped == barPosition_)
        return;
    barPosition_ = clamped;
    if (view_)
        view_->SetPosition(barPosition_ * 100 / kBarRange);
    if (barObserver_)
        barObserver_(barPosition_);
}

void CradleUpgradeFlow::CloseView()
{
    // The progress window goes before the closing message comes up.
    if (view_)
        view_->Close();
    view_ = nullptr;
}

bool CradleUpgradeFlow::Upgrade()
{
    if (!StartUpgrade())
        return false;
    std::unique_ptr<ProgressView> view = prompts_.CreateProgressView();
    view->Show(QStringLiteral("Upgrade Cradle Firmware"), entries_[static_cast<std::size_t>(selected_)].productName);
    view_ = view.get();
    Poll poll = Poll::Running;
    while (poll == Poll::Running) {
        pollSleep_(kPollMs);
        prompts_.ProcessPendingEvents();
        poll = PollUpgrade();
    }
    view_ = nullptr;
    return poll == Poll::Complete;
}

} // namespace quendrel
