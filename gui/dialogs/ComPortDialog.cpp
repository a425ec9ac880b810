#include "gui/dialogs/ComPortDialog.h"

#include "base/Platform.h"
#include "gui/WindowLook.h"
#include "link/LineSpeeds.h"
#include "link/SerialCom.h"
#include "res/ResourceTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace quendrel::gui {

namespace {

// Selects the entry whose data is value, adding it first when the list lacks
// it, so a stored value outside the usual choices is still shown as it is.
void SelectValue(QComboBox* box, int value)
{
    int index = box->findData(value);
    if (index < 0) {
        box->addItem(QString::number(value), value);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

QComboBox* ListOf(std::initializer_list<int> values, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (int v : values)
        box->addItem(QString::number(v), v);
    return box;
}

// The speeds of the link's table, slowest first.
QComboBox* SpeedList(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    for (const LineSpeed& s : kLineSpeeds)
        box->addItem(QString::number(s.baud), static_cast<int>(s.baud));
    return box;
}

QLabel* LabelFor(int controlId, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(DialogText(kComPortDialog, controlId), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

ComPortDialog::ComPortDialog(const TtyInfo& current, const QStringList& devices, const QString& simulatorName,
                             const QString& simulatorDevice, QWidget* parent)
    : QDialog(parent), port_(new QComboBox(this)), baud_(SpeedList(this)), dataBits_(ListOf({5, 6, 7, 8}, this)),
      parity_(new QComboBox(this)), stopBits_(ListOf({1, 2}, this))
{
    setObjectName(QStringLiteral("ComPortDialog"));
    SetDialogFrame(*this);
    setWindowTitle(DialogText(kComPortDialog, dialog_control::kCaption));

    // The device in use: the one the record names, else the one of its number.
    QString inUse = current.devicePath;
    if (inUse.isEmpty())
        inUse = platform::SerialDeviceForPort(current.portNumber);
    QStringList list = devices;
    const bool simulatorInUse = !simulatorName.isEmpty() && !simulatorDevice.isEmpty() && inUse == simulatorDevice;
    if (!simulatorInUse && !inUse.isEmpty() && !list.contains(inUse))
        list.prepend(inUse);
    for (const QString& device : list)
        port_->addItem(device, device);
    if (!simulatorName.isEmpty()) {
        simulatorIndex_ = port_->count();
        port_->addItem(simulatorName, QString());
    }
    port_->setCurrentIndex(simulatorInUse ? simulatorIndex_ : std::max(0, port_->findData(inUse)));
    // Any device can be typed: a pseudo-terminal, an adapter the scan does not
    // know, a link under /dev/serial. What is typed is not added to the list.
    port_->setEditable(true);
    port_->setInsertPolicy(QComboBox::NoInsert);
    port_->lineEdit()->setPlaceholderText(QStringLiteral("/dev/ttyUSB0"));

    // The list index carries the parity value (0 none, 1 odd, 2 even).
    for (int value = 0; value < 3; ++value)
        parity_->addItem(DialogListItem(kComPortDialog, 420, value), value);
    SelectValue(baud_, static_cast<int>(current.baudRate));
    SelectValue(dataBits_, current.dataBits);
    parity_->setCurrentIndex(std::max(0, parity_->findData(static_cast<int>(current.parity))));
    SelectValue(stopBits_, current.stopBits == 0 ? 1 : current.stopBits);

    auto* group = new QGroupBox(DialogText(kComPortDialog, dialog_control::kStatic), this);
    auto* form = new QFormLayout(group);
    form->addRow(LabelFor(417, port_, group), port_);
    form->addRow(LabelFor(418, baud_, group), baud_);
    form->addRow(LabelFor(419, dataBits_, group), dataBits_);
    form->addRow(LabelFor(420, parity_, group), parity_);
    form->addRow(LabelFor(421, stopBits_, group), stopBits_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(DialogText(kComPortDialog, dialog_control::kOk), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(DialogText(kComPortDialog, dialog_control::kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // A form of fixed size, like the dialog templates it stands for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(group);
    layout->addWidget(buttons);
    port_->setMinimumWidth(180);
}

QString ComPortDialog::Device() const
{
    if (SimulatorChosen())
        return {};
    // A text that names a listed entry is that entry; anything else is a device path.
    const QString text = port_->currentText().trimmed();
    const int listed = port_->findText(text);
    return listed >= 0 ? port_->itemData(listed).toString() : text;
}
bool ComPortDialog::SimulatorChosen() const
{
    return simulatorIndex_ >= 0 && port_->currentText().trimmed() == port_->itemText(simulatorIndex_);
}
std::uint32_t ComPortDialog::BaudRate() const
{
    return static_cast<std::uint32_t>(baud_->currentData().toInt());
}
int ComPortDialog::DataBits() const
{
    return dataBits_->currentData().toInt();
}
int ComPortDialog::Parity() const
{
    return parity_->currentData().toInt();
}
int ComPortDialog::StopBits() const
{
    return stopBits_->currentData().toInt();
}

int ComPortDialog::PortNumberOf(const QString& device)
{
    static const QRegularExpression numbered(QStringLiteral("^(?:/dev/ttyS(\\d+)|COM(\\d+))$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = numbered.match(device);
    if (!match.hasMatch())
        return 0;
    // /dev/ttyS0 is the first port, COM1 is the first port.
    const int n = match.captured(1).isEmpty() ? match.captured(2).toInt() : match.captured(1).toInt() + 1;
    return n >= 1 && n <= 255 ? n : 0;
}

} // namespace quendrel::gui
