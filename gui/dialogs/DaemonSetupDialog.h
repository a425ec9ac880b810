#pragma once
// CDaemonSetupDlg, form 140 "Daemon Setup": the save folder with "....", the
// ten terminal files with their check boxes, "Detecting" with the interval
// list and "When" with three fixed times. The rules (what is enabled, the
// interval list, the folder test of OK) are DaemonSetupModel's; the dialog
// hands every change of a control to the model as the user makes it and shows
// the model's enable states.

#include "ops/daemon/DaemonSetupModel.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace quendrel {
class UserPrompts;
}

namespace quendrel::gui {

class DaemonSetupDialog : public QDialog {
    Q_OBJECT
public:
    // settings: the values the dialog opens with; now: the date and time a fixed
    // time that was never set starts from; companionPath: where "...." starts
    // when the save path is empty; prompts: message 61284 and the folder picker.
    DaemonSetupDialog(const DaemonSettings& settings, std::int64_t now, const QString& companionPath,
                      UserPrompts& prompts, QWidget* parent = nullptr);

    // What "OK" accepted (the settings the dialog opened with until then).
    const DaemonSettings& AcceptedSettings() const { return accepted_; }
    const DaemonSetupModel& Model() const { return model_; }

    static constexpr int kFileCount = DaemonSetupModel::kFileCount;
    static constexpr int kFixTimeCount = DaemonSetupModel::kFixTimeCount;

    QLineEdit* SavePathField() const { return savePath_; }
    QPushButton* BrowseButton() const { return browse_; }
    QCheckBox* FileBox(int n) const { return fileBoxes_.at(static_cast<std::size_t>(n)); }
    QLineEdit* FileNameField(int n) const { return fileNames_.at(static_cast<std::size_t>(n)); }
    QRadioButton* DetectingButton() const { return detecting_; }
    QRadioButton* WhenButton() const { return when_; }
    QComboBox* IntervalList() const { return interval_; }
    QCheckBox* FixTimeBox(int i) const { return fixTimeBoxes_.at(static_cast<std::size_t>(i)); }
    QTimeEdit* FixTimePicker(int i) const { return pickers_.at(static_cast<std::size_t>(i)); }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QWidget* BuildFileGroup();
    QWidget* BuildTimeGroup();
    void ShowValues();
    void ShowEnableStates();
    void ConnectControls();
    void OnBrowse();
    void OnOk();

    DaemonSetupModel model_;
    DaemonSettings accepted_;
    QString companionPath_;
    UserPrompts& prompts_;

    QLineEdit* savePath_ = nullptr;
    QPushButton* browse_ = nullptr;
    std::array<QCheckBox*, kFileCount> fileBoxes_{};
    std::array<QLineEdit*, kFileCount> fileNames_{};
    QRadioButton* detecting_ = nullptr;
    QRadioButton* when_ = nullptr;
    QComboBox* interval_ = nullptr;
    std::array<QCheckBox*, kFixTimeCount> fixTimeBoxes_{};
    std::array<QTimeEdit*, kFixTimeCount> pickers_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace quendrel::gui
