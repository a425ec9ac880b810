#include "gui/dialogs/DaemonSetupDialog.h"

#include "base/UserPrompts.h"
#include "gui/WindowLook.h"
#include "res/ResourceTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

// Control ids of form 140: a file's check box is 1027 + 2 (N - 1), its edit the
// next id; a fixed time's check box 1050 + 2 i, its picker the next id.
constexpr int kFirstFileBox = 1027;
constexpr int kFirstFixTimeBox = 1050;
constexpr int kDetecting = 1047;
constexpr int kWhen = 1048;
constexpr int kIntervalList = 1049;
constexpr int kSavePath = 1057;
constexpr int kBrowse = 1058;
// Files per column: the ten files stand in two columns of five.
constexpr int kFilesPerColumn = 5;

QString Text(int controlId)
{
    return DialogText(kDaemonSetupDialog, controlId);
}

// Names a control for assistive technology and test robots, and by its id.
template <typename W> W* Control(W* widget, int controlId, const QString& caption)
{
    widget->setObjectName(QStringLiteral("Control%1").arg(controlId));
    SetAccessibleText(widget, caption);
    return widget;
}

} // namespace

DaemonSetupDialog::DaemonSetupDialog(const DaemonSettings& settings, std::int64_t now, const QString& companionPath,
                                     UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), model_(settings, now), accepted_(settings), companionPath_(companionPath), prompts_(prompts)
{
    setObjectName(QStringLiteral("DaemonSetupDialog"));
    SetDialogFrame(*this);
    setWindowTitle(Text(dialog_control::kCaption));

    // Tab follows the order the controls are made in: the groups from the top, then OK and Cancel.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildFileGroup());
    layout->addWidget(BuildTimeGroup());
    auto* buttons = new QDialogButtonBox(this);
    ok_ = Control(buttons->addButton(Text(dialog_control::kOk), QDialogButtonBox::AcceptRole), dialog_control::kOk,
                  Text(dialog_control::kOk));
    cancel_ = Control(buttons->addButton(Text(dialog_control::kCancel), QDialogButtonBox::RejectRole),
                      dialog_control::kCancel, Text(dialog_control::kCancel));
    ok_->setDefault(true);
    layout->addWidget(buttons);

    ShowValues();
    ShowEnableStates();
    ConnectControls();
    // OK runs the folder test first; only Cancel and Escape end the dialog at once.
    connect(ok_, &QPushButton::clicked, this, &DaemonSetupDialog::OnOk);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

QWidget* DaemonSetupDialog::BuildFileGroup()
{
    auto* group = new QGroupBox(Text(dialog_control::kStatic), this);
    SetAccessibleText(group, group->title());
    auto* grid = new QGridLayout(group);

    savePath_ = Control(new QLineEdit(group), kSavePath, QString());
    savePath_->setMinimumWidth(300);
    browse_ = Control(new QPushButton(Text(kBrowse), group), kBrowse, Text(kBrowse));
    // "...." reads as dots; the folder picker it opens says more.
    browse_->setToolTip(browse_->text());
    browse_->setFixedWidth(browse_->fontMetrics().horizontalAdvance(browse_->text()) + 24);
    auto* pathLabel = new QLabel(Text(dialog_control::StaticText(2)), group);
    SetLabel(pathLabel, savePath_);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(savePath_, 1);
    pathRow->addWidget(browse_);
    grid->addLayout(pathRow, 0, 0, 1, 4);

    for (int n = 0; n < kFileCount; ++n) {
        const int boxId = kFirstFileBox + 2 * n;
        auto* box = Control(new QCheckBox(Text(boxId), group), boxId, Text(boxId));
        // The edit is named by its check box, as a label would name it.
        auto* edit = Control(new QLineEdit(group), boxId + 1, Text(boxId));
        edit->setMinimumWidth(170);
        fileBoxes_.at(static_cast<std::size_t>(n)) = box;
        fileNames_.at(static_cast<std::size_t>(n)) = edit;
        const int row = 1 + n % kFilesPerColumn;
        const int column = 2 * (n / kFilesPerColumn);
        grid->addWidget(box, row, column);
        grid->addWidget(edit, row, column + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

QWidget* DaemonSetupDialog::BuildTimeGroup()
{
    auto* group = new QGroupBox(Text(dialog_control::StaticText(3)), this);
    SetAccessibleText(group, group->title());
    auto* rows = new QVBoxLayout(group);

    detecting_ = Control(new QRadioButton(Text(kDetecting), group), kDetecting, Text(kDetecting));
    when_ = Control(new QRadioButton(Text(kWhen), group), kWhen, Text(kWhen));
    auto* modes = new QButtonGroup(group);
    modes->addButton(detecting_, 0);
    modes->addButton(when_, 1);

    interval_ = Control(new QComboBox(group), kIntervalList, QString());
    for (int i = 0; i < static_cast<int>(DaemonSetupModel::kIntervalSeconds.size()); ++i)
        interval_->addItem(DialogListItem(kDaemonSetupDialog, kIntervalList, i));
    auto* perInterval = new QLabel(Text(dialog_control::StaticText(4)), group);
    SetLabel(perInterval, interval_);
    auto* intervalRow = new QHBoxLayout;
    intervalRow->addWidget(detecting_);
    intervalRow->addWidget(interval_);
    intervalRow->addWidget(perInterval);
    intervalRow->addStretch(1);
    rows->addLayout(intervalRow);

    rows->addWidget(when_);
    // Each picker stands right after its box, the three pairs spaced alike.
    auto* timesRow = new QHBoxLayout;
    for (int i = 0; i < kFixTimeCount; ++i) {
        const int boxId = kFirstFixTimeBox + 2 * i;
        auto* box = Control(new QCheckBox(Text(boxId), group), boxId, Text(boxId));
        // A time of day with up-down arrows; the date it belongs to stays the model's.
        auto* picker = Control(new QTimeEdit(group), boxId + 1, Text(boxId));
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        picker->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        fixTimeBoxes_.at(static_cast<std::size_t>(i)) = box;
        pickers_.at(static_cast<std::size_t>(i)) = picker;
        if (i > 0)
            timesRow->addSpacing(18);
        timesRow->addWidget(box);
        timesRow->addWidget(picker);
    }
    timesRow->addStretch(1);
    rows->addLayout(timesRow);
    return group;
}

void DaemonSetupDialog::ShowValues()
{
    const DaemonSettings& v = model_.Values();
    savePath_->setText(v.savePath);
    savePath_->setCursorPosition(0);
    for (int n = 0; n < kFileCount; ++n) {
        const auto at = static_cast<std::size_t>(n);
        fileBoxes_[at]->setChecked(v.fileEnabled[at] != 0);
        fileNames_[at]->setText(v.fileName[at]);
    }
    (v.scheduleMode == 0 ? detecting_ : when_)->setChecked(true);
    interval_->setCurrentIndex(model_.IntervalIndex());
    for (int i = 0; i < kFixTimeCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        fixTimeBoxes_[at]->setChecked(v.fixTimeEnabled[at] != 0);
        pickers_[at]->setTime(model_.FixTimeOfDay(i));
    }
}

void DaemonSetupDialog::ShowEnableStates()
{
    for (int n = 0; n < kFileCount; ++n)
        fileNames_.at(static_cast<std::size_t>(n))->setEnabled(model_.FileEditEnabled(n));
    interval_->setEnabled(model_.IntervalListEnabled());
    // A fixed time's check box does not switch its picker: both follow "When".
    for (int i = 0; i < kFixTimeCount; ++i) {
        fixTimeBoxes_.at(static_cast<std::size_t>(i))->setEnabled(model_.FixTimeControlsEnabled());
        pickers_.at(static_cast<std::size_t>(i))->setEnabled(model_.FixTimeControlsEnabled());
    }
}

void DaemonSetupDialog::ConnectControls()
{
    // Each change reaches the model as it is made, so what a control shows is
    // what OK writes back; a disabled control cannot change.
    connect(savePath_, &QLineEdit::textChanged, this, [this](const QString& text) { model_.SetSavePath(text); });
    connect(browse_, &QPushButton::clicked, this, &DaemonSetupDialog::OnBrowse);
    for (int n = 0; n < kFileCount; ++n) {
        const auto at = static_cast<std::size_t>(n);
        connect(fileBoxes_[at], &QCheckBox::toggled, this, [this, n](bool on) {
            model_.SetFileEnabled(n, on);
            ShowEnableStates();
        });
        connect(fileNames_[at], &QLineEdit::textChanged, this,
                [this, n](const QString& text) { model_.SetFileName(n, text); });
    }
    connect(detecting_, &QRadioButton::toggled, this, [this](bool on) {
        model_.SetScheduleMode(on ? 0 : 1);
        ShowEnableStates();
    });
    connect(interval_, &QComboBox::currentIndexChanged, this, [this](int index) { model_.SetIntervalIndex(index); });
    for (int i = 0; i < kFixTimeCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        connect(fixTimeBoxes_[at], &QCheckBox::toggled, this, [this, i](bool on) { model_.SetFixTimeEnabled(i, on); });
        connect(pickers_[at], &QTimeEdit::timeChanged, this,
                [this, i](const QTime& time) { model_.SetFixTimeOfDay(i, time); });
    }
}

void DaemonSetupDialog::OnBrowse()
{
    model_.BrowseSavePath(prompts_, companionPath_);
    savePath_->setText(model_.Values().savePath);
    savePath_->setCursorPosition(0);
}

void DaemonSetupDialog::OnOk()
{
    DaemonSettings accepted = accepted_;
    if (!model_.Accept(prompts_, accepted)) {
        // 61284 has been shown: the user corrects the folder in place.
        if (model_.SavePathWantsFocus()) {
            savePath_->setFocus(Qt::OtherFocusReason);
            savePath_->selectAll();
        }
        return;
    }
    // The daemon of a later run starts in another working folder: a folder
    // typed relative is kept as the one it named now, which the test just passed.
    if (QDir::isRelativePath(accepted.savePath))
        accepted.savePath = QFileInfo(accepted.savePath).absoluteFilePath();
    accepted_ = accepted;
    accept();
}

} // namespace quendrel::gui
