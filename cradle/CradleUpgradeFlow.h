#pragma once
// The logic of the Upgrade Cradle Firmware dialog without its widgets: the
// device list, the file check on Browse and every check and step of Upgrade.
// Everything it shows or asks goes through UserPrompts, so the dialog, the
// command-line tool and the tests share it.

#include "base/UserPrompts.h"
#include "cradle/CradleUpgrade.h"
#include "cradle/DfuLibrary.h"

#include <functional>
#include <memory>
#include <vector>

namespace quendrel {

// One entry of the device box.
struct DfuDeviceEntry {
    QString productName;
    std::uint32_t deviceIndex = 0;
    std::uint16_t idVendor = 0;
    std::uint16_t idProduct = 0;
    std::uint16_t bcdDevice = 0;
};

class CradleUpgradeFlow {
public:
    using SleepFn = std::function<void(int ms)>;
    // initialFolder is where the file choice starts (the companion's folder);
    // pollSleep paces the 100 ms polling of the worker (a real sleep by default).
    CradleUpgradeFlow(UserPrompts& prompts, DfuLibrary& library, CradleUpgradeEngine& engine, QString initialFolder,
                      SleepFn pollSleep = {});

    // The dialog opens: no file, a fresh device list. False when there is no
    // device (the message has been shown and the dialog closes).
    bool Open();
    // 1 when at least one device is present, else 0 (61290 shown).
    int EnumerateDfuDevices();
    // Browse: the file choice, then the DFU check of the chosen file.
    void Browse();
    // The check Browse makes on a chosen file.
    bool CheckFile(const QString& path);
    // Upgrade up to the start of the worker: the device list again, the file,
    // the vendor, product and release checks, loading the image. True when the
    // worker runs; the buttons are then disabled until PollUpgrade reports the end.
    bool StartUpgrade();
    enum class Poll { Running, Complete, Failed };
    // One look at the running worker (the dialog makes it every 100 ms): the bar
    // follows its phase and progress; at the end 61294 or 61295 is shown, the
    // buttons come back and the bar returns to 0.
    Poll PollUpgrade();
    bool UpgradeRunning() const { return running_; }
    // The whole upgrade in one call, polling every 100 ms with the bar in a
    // progress window (the command-line tool): true when the cradle reported completion.
    bool Upgrade();

    const std::vector<DfuDeviceEntry>& Entries() const { return entries_; }
    int Selected() const { return selected_; }
    void Select(int entry) { selected_ = entry >= 0 && entry < static_cast<int>(entries_.size()) ? entry : -1; }
    const QString& FilePath() const { return filePath_; }
    const QString& FileName() const { return fileName_; }
    bool ButtonsEnabled() const { return buttonsEnabled_; }
    // The bar's position in its range 0 to 220, and who hears of each change
    // (the dialog's bar; it sees the full bar before the closing message).
    int BarPosition() const { return barPosition_; }
    void SetBarObserver(std::function<void(int position)> observer) { barObserver_ = std::move(observer); }
    static constexpr int kBarRange = 220;
    static constexpr int kPollMs = 100;

private:
    bool DeviceAccepts(const DfuDeviceEntry& device);
    void SetBar(int position);
    void CloseView();
    void Finish();

    UserPrompts& prompts_;
    DfuLibrary& library_;
    CradleUpgradeEngine& engine_;
    QString initialFolder_;
    SleepFn pollSleep_;
    std::vector<DfuDeviceEntry> entries_;
    int selected_ = -1;
    QString filePath_;
    QString fileName_;
    std::uint16_t fileVendor_ = 0, fileProduct_ = 0, fileRelease_ = 0;
    bool buttonsEnabled_ = true;
    bool running_ = false;
    int barPosition_ = 0;
    std::function<void(int)> barObserver_;
    ProgressView* view_ = nullptr; // the progress window of Upgrade(), while it runs
};

} // namespace quendrel
