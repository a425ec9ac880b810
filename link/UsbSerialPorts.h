#pragma once
// The USB-serial devices present (the cradle on USB appears as one), and the
// serial ports of the machine for the port dialog.

#include <QList>
#include <QString>

namespace quendrel {

struct UsbSerialPort {
    QString devicePath;
    QString description;
    int vendorId = 0;
    int productId = 0;
    QString DisplayName() const;
};

// Serial devices backed by USB (those that report a vendor and product).
QList<UsbSerialPort> ListUsbSerialPorts();

// Every serial device of the machine, USB or not, by device path.
QStringList ListSerialDevices();

} // namespace quendrel
