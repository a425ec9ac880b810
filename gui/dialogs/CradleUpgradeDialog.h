#pragma once
// Form 403 "Upgrade Cradle Firmware": the DFU device box, the chosen file's
// name, Browse, Upgrade and Cancel, and the bar of the upgrade (0 to 220). The
// checks and steps are CradleUpgradeFlow's; the dialog shows them and, while
// the worker runs, looks at it every 100 ms on a timer, so the window stays
// responsive and the dialog cannot be closed until the worker has ended.

#include "cradle/CradleUpgrade.h"
#include "cradle/CradleUpgradeFlow.h"

#include <QDialog>
#include <QTimer>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace quendrel {
class DfuLibrary;
class UserPrompts;
} // namespace quendrel

namespace quendrel::gui {

class CradleUpgradeDialog : public QDialog {
    Q_OBJECT
public:
    // workerSleep paces the worker's waits (a real sleep by default; tests pass a fast clock).
    CradleUpgradeDialog(UserPrompts& prompts, DfuLibrary& library, const QString& companionPath,
                        CradleUpgradeEngine::SleepFn workerSleep = {}, QWidget* parent = nullptr);
    ~CradleUpgradeDialog() override;

    // The dialog opens: a fresh device list. False when there is no DFU device
    // (61290 has been shown and the dialog is not to be shown).
    bool Open();

    void Browse();
    void StartUpgrade();

    QComboBox* DeviceBox() const { return devices_; }
    QLineEdit* FileNameField() const { return fileName_; }
    QPushButton* BrowseButton() const { return browse_; }
    QPushButton* UpgradeButton() const { return upgrade_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* Bar() const { return bar_; }
    const CradleUpgradeFlow& Flow() const { return flow_; }

public slots:
    // Cancel and Escape close the dialog, never while the worker runs.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnPoll();
    void ShowDevices();
    void ShowButtons();

    CradleUpgradeEngine engine_;
    CradleUpgradeFlow flow_;
    QComboBox* devices_;
    QLineEdit* fileName_;
    QPushButton* browse_;
    QPushButton* upgrade_;
    QPushButton* cancel_;
    QProgressBar* bar_;
    QTimer poll_;
};

} // namespace quendrel::gui
