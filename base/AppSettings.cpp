#include "base/AppSettings.h"

#include "base/SettingsStore.h"

namespace quendrel {

namespace {
const QString kSettings = QStringLiteral("Settings");
const QString kStandby = QStringLiteral("Standby");

// What a real profile can hold: outside these a value is ignored (with a
// warning naming the key) and the default used. An interval of zero or less
// would run a pass every second; a day is the longest one a desk uses.
constexpr int kMaxIntervalSeconds = 86400;
// A speed must be positive; which speeds the line takes is the link's to say.
// The last second of the year 9999, the end of what the date fields can show.
constexpr std::int64_t kLastFixTime = 253402300799;

QString Numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem).arg(n);
}

void LoadStandby(SettingsStore& s, DaemonSettings& d)
{
    const DaemonSettings def;
    d.scheduleMode = s.GetIntInRange(kStandby, QStringLiteral("Type"), def.scheduleMode, 0, 1);
    d.intervalSeconds =
        s.GetIntInRange(kStandby, QStringLiteral("TimeInterval"), def.intervalSeconds, 1, kMaxIntervalSeconds);
    for (int i = 0; i < 3; ++i)
        d.fixTimeEnabled[i] = s.GetIntInRange(kStandby, Numbered("FixTime%1Enable", i + 1), 0, 0, 1);
    for (int i = 0; i < 3; ++i)
        d.fixTime[i] = s.GetInt64InRange(kStandby, Numbered("FixTime%1", i + 1), 0, 0, kLastFixTime);
    for (int i = 0; i < 10; ++i)
        d.fileEnabled[i] = s.GetIntInRange(kStandby, Numbered("FileEnable%1", i + 1), 0, 0, 1);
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
    a.portChoice = s.GetIntInRange(kSettings, QStringLiteral("PortChoice"), def.portChoice, 0, 1);
    a.serialPort = s.GetIntInRange(kSettings, QStringLiteral("SerialPort"), def.serialPort, 1, 256);
    a.baudRate = s.GetIntInRange(kSettings, QStringLiteral("Baudrate"), def.baudRate, 1, INT32_MAX);
    a.dataBits = s.GetIntInRange(kSettings, QStringLiteral("Databits"), def.dataBits, 5, 8);
    a.stopBits = s.GetIntInRange(kSettings, QStringLiteral("Stopbits"), def.stopBits, 0, 2);
    a.parity = s.GetIntInRange(kSettings, QStringLiteral("Parity"), def.parity, 0, 2);
    a.stationId = s.GetInt(kSettings, QStringLiteral("ID"), def.stationId);
    a.addCarriageReturn = s.GetIntInRange(kSettings, QStringLiteral("CarriageReturn"), def.addCarriageReturn, 0, 1);
    a.addLineFeed = s.GetIntInRange(kSettings, QStringLiteral("LineFeed"), def.addLineFeed, 0, 1);
    a.deleteAfterReceive = s.GetIntInRange(kSettings, QStringLiteral("Delete"), def.deleteAfterReceive, 0, 1);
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
