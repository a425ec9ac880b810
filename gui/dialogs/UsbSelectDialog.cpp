/*
 * Offers the given device names in a combo box and reports the picked one by its index. The
 * constructor fills the list once, in the caller's order, so the number from Choice indexes the
 * same devices list.
 */
#include "gui/dialogs/UsbSelectDialog.h"

#include "gui/WindowLook.h"
#include "res/ResourceTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quendrel::gui {

UsbSelectDialog::UsbSelectDialog(const QStringList& devices, int current, QWidget* parent)
    : QDialog(parent), list_(new QComboBox(this))
{
    setObjectName(QStringLiteral("UsbSelectDialog"));
    SetDialogFrame(*this);
    setWindowTitle(DialogText(kUsbSelectDialog, dialog_control::kCaption));
    list_->addItems(devices);
    // An index outside the list is ignored and Qt's preselected first entry stays: with two
    // devices, current = 2 leaves entry 0 chosen.
    if (current >= 0 && current < devices.size())
        list_->setCurrentIndex(current);
    list_->setMinimumWidth(260);

    auto* label = new QLabel(DialogText(kUsbSelectDialog, dialog_control::kStatic), this);
    label->setBuddy(list_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* connectButton =
        buttons->addButton(DialogText(kUsbSelectDialog, dialog_control::kOk), QDialogButtonBox::AcceptRole);
    connectButton->setDefault(true);
    // Nothing to connect to: only "Offline" leads anywhere.
    connectButton->setEnabled(!devices.isEmpty());
    buttons->addButton(DialogText(kUsbSelectDialog, dialog_control::kCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // A form of fixed size, like the dialog templates it stands for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

// The list keeps its current entry after "Offline" as well, so the caller must look at the result
// of exec() before using this index.
int UsbSelectDialog::Choice() const
{
    return list_->count() == 0 ? -1 : list_->currentIndex();
}

} // namespace quendrel::gui
