#include "gui/dialogs/CradleUpgradeDialog.h"

#include "gui/WindowLook.h"
#include "res/ResourceTexts.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace quendrel::gui {

namespace {

QString Text(int controlId)
{
    return DialogText(kCradleUpgradeDialog, controlId);
}

QPushButton* Button(int controlId, QWidget* parent)
{
    auto* button = new QPushButton(Text(controlId), parent);
    button->setObjectName(QStringLiteral("Button%1").arg(controlId));
    SetAccessibleText(button, button->text());
    return button;
}

} // namespace

CradleUpgradeDialog::CradleUpgradeDialog(UserPrompts& prompts, DfuLibrary& library, const QString& companionPath,
                                         CradleUpgradeEngine::SleepFn workerSleep, QWidget* parent)
    : QDialog(parent), engine_(library, std::move(workerSleep)), flow_(prompts, library, engine_, companionPath),
      devices_(new QComboBox(this)), fileName_(new QLineEdit(this)), browse_(Button(1072, this)),
      upgrade_(Button(1074, this)), cancel_(Button(1075, this)), bar_(new QProgressBar(this))
{
    setObjectName(QStringLiteral("CradleUpgradeDialog"));
    SetDialogFrame(*this);
    setWindowTitle(Text(dialog_control::kCaption));

    // The device box and the file name only show what the dialog found.
    devices_->setObjectName(QStringLiteral("DeviceBox"));
    devices_->setEnabled(false);
    devices_->setMinimumWidth(260);
    fileName_->setObjectName(QStringLiteral("FileName"));
    fileName_->setEnabled(false);
    bar_->setObjectName(QStringLiteral("UpgradeBar"));
    bar_->setRange(0, CradleUpgradeFlow::kBarRange);
    bar_->setValue(0);
    bar_->setTextVisible(false);

    auto* deviceLabel = new QLabel(Text(dialog_control::kStatic), this);
    SetLabel(deviceLabel, devices_);
    auto* fileLabel = new QLabel(Text(dialog_control::StaticText(2)), this);
    SetLabel(fileLabel, fileName_);
    SetAccessibleText(bar_, windowTitle());

    auto* grid = new QGridLayout(this);
    grid->addWidget(deviceLabel, 0, 0);
    grid->addWidget(devices_, 0, 1, 1, 2);
    grid->addWidget(fileLabel, 1, 0);
    grid->addWidget(fileName_, 1, 1);
    grid->addWidget(browse_, 1, 2);
    grid->addWidget(bar_, 2, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(upgrade_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    upgrade_->setDefault(true);

    connect(browse_, &QPushButton::clicked, this, &CradleUpgradeDialog::Browse);
    connect(upgrade_, &QPushButton::clicked, this, &CradleUpgradeDialog::StartUpgrade);
    connect(cancel_, &QPushButton::clicked, this, &CradleUpgradeDialog::reject);
    flow_.SetBarObserver([this](int position) { bar_->setValue(position); });
    poll_.setInterval(CradleUpgradeFlow::kPollMs);
    connect(&poll_, &QTimer::timeout, this, &CradleUpgradeDialog::OnPoll);
}

CradleUpgradeDialog::~CradleUpgradeDialog()
{
    poll_.stop();
    flow_.SetBarObserver({});
}

bool CradleUpgradeDialog::Open()
{
    const bool present = flow_.Open();
    ShowDevices();
    fileName_->setText(flow_.FileName());
    return present;
}

void CradleUpgradeDialog::ShowDevices()
{
    devices_->clear();
    for (const DfuDeviceEntry& e : flow_.Entries())
        devices_->addItem(e.productName);
    devices_->setCurrentIndex(flow_.Selected());
}

void CradleUpgradeDialog::ShowButtons()
{
    const bool enabled = flow_.ButtonsEnabled();
    browse_->setEnabled(enabled);
    upgrade_->setEnabled(enabled);
    cancel_->setEnabled(enabled);
}

void CradleUpgradeDialog::Browse()
{
    flow_.Browse();
    fileName_->setText(flow_.FileName());
}

void CradleUpgradeDialog::StartUpgrade()
{
    const bool started = flow_.StartUpgrade();
    // The device list was read again.
    ShowDevices();
    ShowButtons();
    if (started)
        poll_.start();
}

void CradleUpgradeDialog::OnPoll()
{
    // No tick may land while the closing message is up.
    poll_.stop();
    if (flow_.PollUpgrade() == CradleUpgradeFlow::Poll::Running) {
        poll_.start();
        return;
    }
    ShowButtons();
}

void CradleUpgradeDialog::reject()
{
    if (flow_.UpgradeRunning())
        return;
    QDialog::reject();
}

void CradleUpgradeDialog::closeEvent(QCloseEvent* event)
{
    if (flow_.UpgradeRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace quendrel::gui
