// Settings defaults, their round trip through the profile file, and the values
// taken from the companion program at start.

#include "base/AppSettings.h"
#include "base/Companion.h"
#include "base/SettingsStore.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quendrel;

namespace {

struct Profile {
    QTemporaryDir dir;
    QString File() const { return dir.path() + QStringLiteral("/profile.ini"); }
};

void WriteFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(Settings, FirstStartWithEmptyProfileHasTheDefaults)
{
    Profile p;
    SettingsStore store(p.File());
    AppSettings s;
    s.baudRate = 1; // make sure loading really sets it
    const CompanionValues c = LoadCompanionAndSettings(store, s);
    EXPECT_EQ(s.portChoice, 1);
    EXPECT_EQ(s.serialPort, 1);
    EXPECT_EQ(s.baudRate, 115200);
    EXPECT_EQ(s.dataBits, 8);
    EXPECT_EQ(s.stopBits, 1);
    EXPECT_EQ(s.parity, 0);
    EXPECT_EQ(s.addCarriageReturn, 1);
    EXPECT_EQ(s.addLineFeed, 1);
    EXPECT_EQ(s.deleteAfterReceive, 0);
    EXPECT_EQ(s.daemon.scheduleMode, 0);
    EXPECT_EQ(s.daemon.intervalSeconds, 10);
    for (int e : s.daemon.fileEnabled)
        EXPECT_EQ(e, 0);
    EXPECT_EQ(c.companionPath, QStringLiteral("/opt/OMBRIX/Praxton/"));
    EXPECT_EQ(s.daemon.savePath, QStringLiteral("/opt/OMBRIX/Praxton/data"));
    EXPECT_EQ(c.languageCode, 0);
    EXPECT_FALSE(c.startInProjectMode);
    EXPECT_TRUE(c.companionProjectPath.isEmpty());
}

TEST(Settings, EveryKeyRoundTripsThroughTheFile)
{
    Profile p;
    AppSettings out;
    out.portChoice = 0;
    out.serialPort = 3;
    out.baudRate = 9600;
    out.dataBits = 7;
    out.stopBits = 2;
    out.parity = 2;
    out.stationId = 42;
    out.addCarriageReturn = 0;
    out.addLineFeed = 0;
    out.deleteAfterReceive = 1;
    out.daemon.scheduleMode = 1;
    out.daemon.intervalSeconds = 180;
    out.daemon.fixTimeEnabled = {1, 0, 1};
    out.daemon.fixTime = {1700000000, 0, 1700003600};
    for (int i = 0; i < 10; ++i) {
        out.daemon.fileEnabled[i] = i % 2;
        out.daemon.fileName[i] = QStringLiteral("C:\\Data\\F%1.DAT").arg(i);
    }
    out.daemon.savePath = QStringLiteral("/srv/collect");
    out.serialDevice = QStringLiteral("/dev/ttyUSB3");
    {
        SettingsStore store(p.File());
        SaveSettings(store, out);
    }
    SettingsStore store(p.File());
    AppSettings in;
    LoadSettings(store, in);
    EXPECT_EQ(in, out);
}

TEST(Settings, StoredFixTime3EnableReadsBackAsOne)
{
    Profile p;
    WriteFile(p.File(), "[Standby]\nFixTime3Enable=1\n");
    SettingsStore store(p.File());
    AppSettings s;
    LoadSettings(store, s);
    EXPECT_EQ(s.daemon.fixTimeEnabled[2], 1);
}

TEST(Settings, FileSectionsAreSettingsAndStandby)
{
    Profile p;
    {
        SettingsStore store(p.File());
        SaveSettings(store, AppSettings{});
    }
    QFile f(p.File());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Settings]"));
    EXPECT_TRUE(text.contains("[Standby]"));
    EXPECT_TRUE(text.contains("PortChoice=1"));
    EXPECT_TRUE(text.contains("TimeInterval=10"));
}

TEST(Settings, CompanionPathGetsTrailingSeparatorAndSavePathOneSeparator)
{
    Profile p;
    WriteFile(p.File(), "[PATH]\nMAINPATH=/tools/Praxton\nLANGUAGE=2\n");
    SettingsStore store(p.File());
    AppSettings s;
    const CompanionValues c = LoadCompanionAndSettings(store, s);
    EXPECT_EQ(c.companionPath, QStringLiteral("/tools/Praxton/"));
    EXPECT_EQ(s.daemon.savePath, QStringLiteral("/tools/Praxton/data"));
    EXPECT_EQ(c.languageCode, 2);
}

TEST(Settings, StoredSavePathIsKept)
{
    Profile p;
    WriteFile(p.File(), "[Standby]\nSavePath=/home/me/field\n");
    SettingsStore store(p.File());
    AppSettings s;
    LoadCompanionAndSettings(store, s);
    EXPECT_EQ(s.daemon.savePath, QStringLiteral("/home/me/field"));
}

TEST(Settings, MainPathTooLongForTheBufferTakesTheDefault)
{
    Profile p;
    const QByteArray longPath = "/" + QByteArray(120, 'x');
    WriteFile(p.File(), "[PATH]\nMAINPATH=" + longPath + "\n");
    SettingsStore store(p.File());
    AppSettings s;
    EXPECT_EQ(LoadCompanionAndSettings(store, s).companionPath, QStringLiteral("/opt/OMBRIX/Praxton/"));
}

TEST(Settings, PraxsetIniDecidesStartModeAndProjectPath)
{
    struct Case {
        const char* what;
        QByteArray content; // empty QByteArray with write=false: no file
        bool write;
        bool projectMode;
        const char* projectPath;
    };
    const Case cases[] = {
        {"marker and CR LF", "x=1\r\n[Praxton]=C:\\Work\\demo.ini\r\nmore\r\n", true, true, "C:\\Work\\demo.ini"},
        {"no marker", "[Other]=1\r\n", true, true, ""},
        {"marker on the last line without CR LF", "[Praxton]=/work/demo.ini", true, true, "/work/demo.ini"},
        {"no file", {}, false, false, ""},
    };
    for (const auto& c : cases) {
        Profile p;
        QTemporaryDir companion;
        WriteFile(p.File(), "[PATH]\nMAINPATH=" + companion.path().toLocal8Bit() + "\n");
        if (c.write)
            WriteFile(companion.path() + QStringLiteral("/Praxset.ini"), c.content);
        SettingsStore store(p.File());
        AppSettings s;
        const CompanionValues v = LoadCompanionAndSettings(store, s);
        EXPECT_EQ(v.startInProjectMode, c.projectMode) << c.what;
        EXPECT_EQ(v.companionProjectPath, QString::fromUtf8(c.projectPath)) << c.what;
    }
}
