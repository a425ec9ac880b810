#pragma once
// Form 401 "COM Port Setting": the port, speed, data bits, parity and stop bits
// of the serial connection, with "Connect" (OK) and "Offline" (Cancel). The
// port list holds the serial devices present when it opens, the device in use
// even when it has gone, and the simulated terminal when the build carries
// it; any other device path can be typed into it.

#include <QDialog>
#include <QStringList>

#include <cstdint>

class QComboBox;

namespace quendrel {
struct TtyInfo;
}

namespace quendrel::gui {

class ComPortDialog : public QDialog {
    Q_OBJECT
public:
    // devices: the serial devices present; simulatorName: the list entry of the
    // simulated terminal (empty: none), selected when simulatorDevice is the
    // device in use.
    ComPortDialog(const TtyInfo& current, const QStringList& devices, const QString& simulatorName,
                  const QString& simulatorDevice, QWidget* parent = nullptr);

    // The choice: the device ("" with SimulatorChosen()), and the line values.
    QString Device() const;
    bool SimulatorChosen() const;
    std::uint32_t BaudRate() const;
    int DataBits() const;
    int Parity() const;
    int StopBits() const;

    QComboBox* PortList() const { return port_; }
    QComboBox* BaudList() const { return baud_; }
    QComboBox* DataBitsList() const { return dataBits_; }
    QComboBox* ParityList() const { return parity_; }
    QComboBox* StopBitsList() const { return stopBits_; }

    // The serial port number a device stands for (/dev/ttyS2 and COM3 are 3), or
    // 0 when the device is not numbered that way.
    static int PortNumberOf(const QString& device);

private:
    QComboBox* port_;
    QComboBox* baud_;
    QComboBox* dataBits_;
    QComboBox* parity_;
    QComboBox* stopBits_;
    int simulatorIndex_ = -1;
};

} // namespace quendrel::gui
