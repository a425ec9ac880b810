#include "base/AppSettings.h"

#include "base/SettingsStore.h"

namespace quendrel {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kStandby = QStringLiteral("Standby");

QString Numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem).arg(n);
}

void LoadStandby(SettingsStore& s, DaemonSettings& d)
{
    const DaemonSettings def;
    d.scheduleMode = s.GetInt(kStandby, QStringLiteral("Type"), def.scheduleMode);
    d.intervalSeconds = s.GetInt(kStandby, QStringLiteral("TimeInterval"), def.intervalSeconds);
    for (int i = 0; i < 3; ++i)
        d.fixTimeEnabled[i] = s.GetInt(kStandby, Numbered("FixTime%1Enable", i + 1), 0);
    for (int i = 0; i < 3; ++i)
        d.fixTime[i] = s.GetInt64(kStandby, Numbered("FixTime%1", i + 1), 0);
    for (int i = 0; i < 10; ++i)
        d.fileEnabled[i] = s.GetInt(kStandby, Numbered("FileEnable%1", i + 1), 0);
    for (int i = 0; i < 10; ++i)
        d.fileName[i] = s.GetString(kStandby, Numbered("string%1", i + 1), QString());
    d.savePath = s.GetString(kStandby, QStringLiteral("SavePath"), QString());
}

void SaveStandby(SettingsStore& s, const DaemonSettings& d)
{
    s.SetInt(kStandby, QStringLiteral("Type"), d.scheduleMode);
    s.SetInt(kStandby, QStringLiteral("TimeInterval"), d.intervalSeconds);
    for (int i = 0; i < 3; ++i)
        s.SetInt(kStandby, Numbered("FixTime%1Enable", i + 1), d.fixTimeEnabled[i]);
    for (int i = 0; i < 3; ++i)
        s.SetInt64(kStandby, Numbered("FixTime%1", i + 1), d.fixTime[i]);
    for (int i = 0; i < 10; ++i)
        s.SetInt(kStandby, Numbered("FileEnable%1", i + 1), d.fileEnabled[i]);
    for (int i = 0; i < 10; ++i)
        s.SetString(kStandby, Numbered("string%1", i + 1), d.fileName[i]);
    s.SetString(kStandby, QStringLiteral("SavePath"), d.savePath);
}
} // namespace

void LoadSettings(SettingsStore& s, AppSettings& a)
{
    const AppSettings def;
    a.portChoice = s.GetInt(kSettings, QStringLiteral("PortChoice"), def.portChoice);
    a.serialPort = s.GetInt(kSettings, QStringLiteral("SerialPort"), def.serialPort);
    a.baudRate = s.GetInt(kSettings, QStringLiteral("Baudrate"), def.baudRate);
    a.dataBits = s.GetInt(kSettings, QStringLiteral("Databits"), def.dataBits);
    a.stopBits = s.GetInt(kSettings, QStringLiteral("Stopbits"), def.stopBits);
    a.parity = s.GetInt(kSettings, QStringLiteral("Parity"), def.parity);
    a.stationId = s.GetInt(kSettings, QStringLiteral("ID"), def.stationId);
    a.addCarriageReturn = s.GetInt(kSettings, QStringLiteral("CarriageReturn"), def.addCarriageReturn);
    a.addLineFeed = s.GetInt(kSettings, QStringLiteral("LineFeed"), def.addLineFeed);
    a.deleteAfterReceive = s.GetInt(kSettings, QStringLiteral("Delete"), def.deleteAfterReceive);
    LoadStandby(s, a.daemon);
    a.serialDevice = s.GetString(kSettings, QStringLiteral("SerialDevice"), QString());
    a.usbDevice = s.GetString(kSettings, QStringLiteral("UsbDevice"), QString());
    a.useSimulator = s.GetInt(kSettings, QStringLiteral("Simulator"), def.useSimulator) == 1 ? 1 : 0;
}

void SaveSettings(SettingsStore& s, const AppSettings& a)
{
    s.SetInt(kSettings, QStringLiteral("PortChoice"), a.portChoice);
    s.SetInt(kSettings, QStringLiteral("Baudrate"), a.baudRate);
    s.SetInt(kSettings, QStringLiteral("SerialPort"), a.serialPort);
    s.SetInt(kSettings, QStringLiteral("Databits"), a.dataBits);
    s.SetInt(kSettings, QStringLiteral("Parity"), a.parity);
    s.SetInt(kSettings, QStringLiteral("Stopbits"), a.stopBits);
    s.SetInt(kSettings, QStringLiteral("ID"), a.stationId);
    s.SetInt(kSettings, QStringLiteral("CarriageReturn"), a.addCarriageReturn);
    s.SetInt(kSettings, QStringLiteral("LineFeed"), a.addLineFeed);
    s.SetInt(kSettings, QStringLiteral("Delete"), a.deleteAfterReceive);
    SaveStandby(s, a.daemon);
    s.SetString(kSettings, QStringLiteral("SerialDevice"), a.serialDevice);
    s.SetString(kSettings, QStringLiteral("UsbDevice"), a.usbDevice);
    s.SetInt(kSettings, QStringLiteral("Simulator"), a.useSimulator);
    s.Sync();
}

} // namespace quendrel
