/*
 * Queries Qt for the serial ports on each call and stores nothing between calls, so two lists can
 * differ when a device is plugged in or pulled.
 */
#include "link/UsbSerialPorts.h"

#include <QSerialPortInfo>

namespace quendrel {

QString UsbSerialPort::DisplayName() const
{
    // Both ids are padded to four hex digits, so 1027 shows as 0403; trimming removes the space an
    // empty description leaves.
    return QStringLiteral("%1 (%2:%3) %4")
        .arg(devicePath)
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'))
        .arg(description)
        .trimmed();
}

QList<UsbSerialPort> ListUsbSerialPorts()
{
    QList<UsbSerialPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier())
            continue;
        ports.push_back({info.systemLocation(), info.description(), info.vendorIdentifier(), info.productIdentifier()});
    }
    return ports;
}

QStringList ListSerialDevices()
{
    QStringList devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    return devices;
}

} // namespace quendrel
