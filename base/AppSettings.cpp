/*
 * Moves the settings record between memory and the two sections of the profile. LoadSettings
 * overwrites the fields from their keys, with LoadStandby doing the daemon's part; SaveSettings
 * and SaveStandby mirror them through a ChangedWriter, which compares each value with the record
 * as it was read. Key names are spelled out once for loading and once for saving, so a rename must
 * be made in both or the saved value is not found at the next start.
 */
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

// The stem carries a "%1" where the number goes: "FixTime%1Enable" with 2 gives "FixTime2Enable".
QString Numbered(const char* stem, int n)
{
    return QString::fromLatin1(stem).arg(n);
}

void LoadStandby(SettingsStore& s, DaemonSettings& d)
{
    // A fresh record supplies the defaults, so they are stated only in the header and whatever d
    // held before has no influence.
    const DaemonSettings def;
    d.scheduleMode = s.GetIntInRange(kStandby, QStringLiteral("Type"), def.scheduleMode, 0, 1);
    d.intervalSeconds =
        s.GetIntInRange(kStandby, QStringLiteral("TimeInterval"), def.intervalSeconds, 1, kMaxIntervalSeconds);
    // Array slots count from 0 but the keys from 1, here and in the loops below.
    for (int i = 0; i < 3; ++i)
        d.fixTimeEnabled[i] = s.GetIntInRange(kStandby, Numbered("FixTime%1Enable", i + 1), 0, 0, 1);
    // Read as 64 bits, since the upper bound is far beyond a 32-bit int.
    for (int i = 0; i < 3; ++i)
        d.fixTime[i] = s.GetInt64InRange(kStandby, Numbered("FixTime%1", i + 1), 0, 0, kLastFixTime);
    for (int i = 0; i < 10; ++i)
        d.fileEnabled[i] = s.GetIntInRange(kStandby, Numbered("FileEnable%1", i + 1), 0, 0, 1);
    for (int i = 0; i < 10; ++i)
        d.fileName[i] = s.GetString(kStandby, Numbered("string%1", i + 1), QString());
    // An empty path is not final: LoadCompanionAndSettings puts the default data folder in its
    // place after loading.
    d.savePath = s.GetString(kStandby, QStringLiteral("SavePath"), QString());
}

// Writes a value unless it is what the record held when it was read.
class ChangedWriter {
public:
    // The store is only borrowed and must outlive the writer.
    ChangedWriter(SettingsStore& store, const QString& section) : store_(store), section_(section) {}
    // A null then means there is nothing to compare with, so the value is written in any case.
    template <typename T> void Int(const QString& key, T now, const T* then)
    {
        if (!then || *then != now) {
            // Chosen at compile time by the width of T, so a fix time is not narrowed to int.
            if constexpr (sizeof(T) > sizeof(int))
                store_.SetInt64(section_, key, now);
            else
                store_.SetInt(section_, key, now);
        }
    }
    // Text that was cleared differs from what was read, so the empty string is written too.
    void String(const QString& key, const QString& now, const QString* then)
    {
        if (!then || *then != now)
            store_.SetString(section_, key, now);
    }

private:
    SettingsStore& store_;
    QString section_;
};

void SaveStandby(SettingsStore& s, const DaemonSettings& d, const DaemonSettings* was)
{
    ChangedWriter w(s, kStandby);
    // The test on was comes first because no member address may be formed through a null pointer.
    w.Int(QStringLiteral("Type"), d.scheduleMode, was ? &was->scheduleMode : nullptr);
    w.Int(QStringLiteral("TimeInterval"), d.intervalSeconds, was ? &was->intervalSeconds : nullptr);
    for (std::size_t i = 0; i < 3; ++i)
        w.Int(Numbered("FixTime%1Enable", int(i) + 1), d.fixTimeEnabled[i], was ? &was->fixTimeEnabled[i] : nullptr);
    for (std::size_t i = 0; i < 3; ++i)
        w.Int(Numbered("FixTime%1", int(i) + 1), d.fixTime[i], was ? &was->fixTime[i] : nullptr);
    for (std::size_t i = 0; i < 10; ++i)
        w.Int(Numbered("FileEnable%1", int(i) + 1), d.fileEnabled[i], was ? &was->fileEnabled[i] : nullptr);
    for (std::size_t i = 0; i < 10; ++i)
        w.String(Numbered("string%1", int(i) + 1), d.fileName[i], was ? &was->fileName[i] : nullptr);
    w.String(QStringLiteral("SavePath"), d.savePath, was ? &was->savePath : nullptr);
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
    // The only number here taken without a range or a correction.
    a.stationId = s.GetInt(kSettings, QStringLiteral("ID"), def.stationId);
    a.addCarriageReturn = s.GetIntInRange(kSettings, QStringLiteral("CarriageReturn"), def.addCarriageReturn, 0, 1);
    a.addLineFeed = s.GetIntInRange(kSettings, QStringLiteral("LineFeed"), def.addLineFeed, 0, 1);
    a.deleteAfterReceive = s.GetIntInRange(kSettings, QStringLiteral("Delete"), def.deleteAfterReceive, 0, 1);
    LoadStandby(s, a.daemon);
    a.serialDevice = s.GetString(kSettings, QStringLiteral("SerialDevice"), QString());
    a.usbDevice = s.GetString(kSettings, QStringLiteral("UsbDevice"), QString());
    // Anything but 1 means off: a stored 7 loads as 0.
    a.useSimulator = s.GetInt(kSettings, QStringLiteral("Simulator"), def.useSimulator) == 1 ? 1 : 0;
    a.pcFolder = s.GetString(kSettings, QStringLiteral("PcFolder"), QString());
}

// With was given, a key that was missing or out of range stays as it is in the profile until its
// field changes: Databits 9 loads as 8, and if it is still 8 on saving, nothing is written for it.
void SaveSettings(SettingsStore& s, const AppSettings& a, const AppSettings* was)
{
    ChangedWriter w(s, kSettings);
    w.Int(QStringLiteral("PortChoice"), a.portChoice, was ? &was->portChoice : nullptr);
    w.Int(QStringLiteral("Baudrate"), a.baudRate, was ? &was->baudRate : nullptr);
    w.Int(QStringLiteral("SerialPort"), a.serialPort, was ? &was->serialPort : nullptr);
    w.Int(QStringLiteral("Databits"), a.dataBits, was ? &was->dataBits : nullptr);
    w.Int(QStringLiteral("Parity"), a.parity, was ? &was->parity : nullptr);
    w.Int(QStringLiteral("Stopbits"), a.stopBits, was ? &was->stopBits : nullptr);
    w.Int(QStringLiteral("ID"), a.stationId, was ? &was->stationId : nullptr);
    w.Int(QStringLiteral("CarriageReturn"), a.addCarriageReturn, was ? &was->addCarriageReturn : nullptr);
    w.Int(QStringLiteral("LineFeed"), a.addLineFeed, was ? &was->addLineFeed : nullptr);
    w.Int(QStringLiteral("Delete"), a.deleteAfterReceive, was ? &was->deleteAfterReceive : nullptr);
    SaveStandby(s, a.daemon, was ? &was->daemon : nullptr);
    // Back in "Settings": w keeps its own section, whatever SaveStandby wrote in between.
    w.String(QStringLiteral("SerialDevice"), a.serialDevice, was ? &was->serialDevice : nullptr);
    w.String(QStringLiteral("UsbDevice"), a.usbDevice, was ? &was->usbDevice : nullptr);
    w.Int(QStringLiteral("Simulator"), a.useSimulator, was ? &was->useSimulator : nullptr);
    w.String(QStringLiteral("PcFolder"), a.pcFolder, was ? &was->pcFolder : nullptr);
    // Called once after both sections, even when no value differed.
    s.Sync();
}

} // namespace quendrel
