#pragma once
// Form 160 "USB Select": one list of the USB-serial devices present under the
// label "USB Select", with "Connect" (OK) and "Offline" (Cancel).

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace quendrel::gui {

class UsbSelectDialog : public QDialog {
    Q_OBJECT
public:
    UsbSelectDialog(const QStringList& devices, int current, QWidget* parent = nullptr);

    // The chosen entry, or -1 when the list is empty.
    int Choice() const;
    QComboBox* DeviceList() const { return list_; }

private:
    QComboBox* list_;
};

} // namespace quendrel::gui
