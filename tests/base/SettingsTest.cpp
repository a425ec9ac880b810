// Settings defaults, their round trip through the profile file, and the values
// taken from the companion program at start.

#include "base/AppSettings.h"
#include "base/Companion.h"
#include "base/ProfileFile.h"
#include "base/SettingsStore.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace quendrel;

namespace {

// Owns a fresh temporary directory that is deleted with its contents when the object goes out of
// scope, so no test sees another's profile. File() only builds a path: the file does not exist
// until WriteFile or a store writes it. Declare the Profile before its stores, so that they are
// destroyed while the directory is still there.
struct Profile {
    QTemporaryDir dir;
    QString File() const { return dir.path() + QStringLiteral("/profile.ini"); }
};

// Opening with WriteOnly truncates, so the content replaces whatever the file held. Text mode is
// left off, which keeps CR LF exactly as given. ASSERT_TRUE returns from this helper only: after a
// failed open the test is marked failed, but its caller goes on. The QFile destructor flushes and
// closes, so a store opened afterwards sees the whole content.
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
    // With no SavePath stored, loading fills it from the companion's data folder. Only the end of
    // that folder is compared with a literal below, because the part before it depends on the
    // user's home.
    EXPECT_EQ(s.daemon.savePath, c.dataFolder);
    EXPECT_TRUE(c.dataFolder.endsWith(QStringLiteral("/Quendrel"))) << c.dataFolder.toStdString();
    EXPECT_EQ(c.languageCode, 0);
    EXPECT_FALSE(c.startInProjectMode);
    EXPECT_TRUE(c.companionProjectPath.isEmpty());
}

TEST(Settings, EveryKeyRoundTripsThroughTheFile)
{
    // Values such as PortChoice 0 and 9600 baud differ from the defaults, so a key forgotten in
    // saving or loading comes back as its default and breaks the comparison of the whole structs.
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
        // Neighbouring slots get different flags and each name carries its index, so a shifted or
        // swapped key number shows: slot 3 is enabled and holds C:\Data\F3.DAT. The backslashes
        // have to survive the file as well.
        out.daemon.fileEnabled[i] = i % 2;
        out.daemon.fileName[i] = QStringLiteral("C:\\Data\\F%1.DAT").arg(i);
    }
    out.daemon.savePath = QStringLiteral("/srv/collect");
    out.serialDevice = QStringLiteral("/dev/ttyUSB3");
    {
        // This store is gone before the next one opens, so the values can only come back through
        // the file. Sync is not called here, so the file has to be complete by the end of the
        // block.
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
    // Key numbers start at one and array indexes at zero, so FixTime3Enable belongs to element 2.
    EXPECT_EQ(s.daemon.fixTimeEnabled[2], 1);
}

TEST(Settings, FileSectionsAreSettingsAndStandby)
{
    Profile p;
    {
        SettingsStore store(p.File());
        // Untouched defaults are saved, and their keys are still expected in the text: a value
        // equal to its default is written out, not left out.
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
    // MAINPATH is given without a final slash. The companion path gains one, and the save path
    // must not end up with two before "data". Nothing here creates /tools/Praxton, and the
    // expected name is the lower-case one; an existing "Data" folder is the subject of the last
    // test.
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
    // Only the effect on s matters here: a SavePath found in the profile wins over the data folder
    // that would otherwise be filled in.
    LoadCompanionAndSettings(store, s);
    EXPECT_EQ(s.daemon.savePath, QStringLiteral("/home/me/field"));
}

TEST(Settings, MainPathTooLongForTheBufferTakesTheDefault)
{
    Profile p;
    // The slash and 120 letters make 121 characters. A path over the limit is dropped as a whole
    // for the default; a shortened path would name some other folder.
    const QByteArray longPath = "/" + QByteArray(120, 'x');
    WriteFile(p.File(), "[PATH]\nMAINPATH=" + longPath + "\n");
    SettingsStore store(p.File());
    AppSettings s;
    EXPECT_EQ(LoadCompanionAndSettings(store, s).companionPath, QStringLiteral("/opt/OMBRIX/Praxton/"));
}

// The start mode follows from the presence of Praxset.ini alone: the second case has no marker and
// still starts in project mode, with an empty project path. The path is the text after
// "[Praxton]=" up to CR LF or the end of the file.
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
        // The profile points to an empty directory of this case's own, so Praxset.ini exists there
        // only if the next step writes it.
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

namespace {

// A file that cannot be opened gives the same empty result as an empty one, so the comparisons in
// the callers fail instead of the helper. Bytes come back unconverted, which lets a test check the
// line ends.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects what the store warns of while it lives.
class Warnings {
public:
    // The message handler belongs to the whole process. The former one is kept so that the
    // destructor can put it back, which means nested objects must end in reverse order. Messages
    // logged in between are collected and not passed on, whatever their type. Create the object
    // before the store whose warnings are wanted.
    Warnings() { previous_ = qInstallMessageHandler(&Warnings::Collect); }
    ~Warnings() { qInstallMessageHandler(previous_); }
    QString Text() const { return collected().join(QLatin1Char('\n')); }

private:
    // Qt takes a plain function pointer as handler, which cannot carry an object, so the list has
    // to be static. All instances share it and it outlives them: text from an earlier instance
    // stays until Clear() is called.
    static QStringList& collected()
    {
        static QStringList list;
        return list;
    }
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) { collected() << text; }
    QtMessageHandler previous_;

public:
    static void Clear() { collected().clear(); }
};

} // namespace

// Profiles written by hand or copied from the desk where the original program
// ran: every value is the text after "=", nothing in it is an escape or a list.
TEST(SettingsFile, HandWrittenValuesReadExactlyAsWritten)
{
    struct Case {
        const char* line; // in [Standby]
        const char* key;
        const char* value;
    };
    // The "\n" in C:\Data\new is a backslash and a letter, not a line break. Commas do not split a
    // value, doubled backslashes stay doubled, and quotes, ";" and "#" belong to the value. Blanks
    // around a key are dropped, and its case does not matter.
    const Case cases[] = {
        {"string1=C:\\DATA\\SCAN.TXT", "string1", "C:\\DATA\\SCAN.TXT"},
        {"string2=C:\\Data\\new\\rows.txt", "string2", "C:\\Data\\new\\rows.txt"},
        {"string3=C:\\DATA\\A,B.TXT", "string3", "C:\\DATA\\A,B.TXT"},
        {"SavePath=/srv/coll,ect", "SavePath", "/srv/coll,ect"},
        {"string4=\\\\server\\share\\x.txt", "string4", "\\\\server\\share\\x.txt"},
        {"string5=\"C:\\Q.TXT\"", "string5", "\"C:\\Q.TXT\""},
        {"string6=D:\\Zażółć\\данные.txt", "string6", "D:\\Zażółć\\данные.txt"},
        {"string7=a;b=c # not a comment", "string7", "a;b=c # not a comment"},
        {"  string8 =x", "string8", "x"},
        {"STRING9=upper-case key", "string9", "upper-case key"},
    };
    // The section is written as [STANDBY] and asked for as "Standby", so section names ignore case
    // too. The CR of each line end must not become part of a value.
    QByteArray content = "; a desk's profile\r\n[STANDBY]\r\n";
    for (const Case& c : cases)
        content += QByteArray(c.line) + "\r\n";
    Profile p;
    WriteFile(p.File(), content);
    SettingsStore store(p.File());
    // The fallback is an empty string and none of the expected values is empty, so a key that is
    // not found fails its case.
    for (const Case& c : cases)
        EXPECT_EQ(store.GetString(QStringLiteral("Standby"), QString::fromUtf8(c.key), QString()),
                  QString::fromUtf8(c.value))
            << c.line;
}

// The previous settings store was Qt's INI form; this file is what it wrote
// (QSettings of Qt 6.4 from the same values), and it reads as it did then.
// Writing it once turns it into the plain form, readable by hand as well.
TEST(SettingsFile, ProfileOfTheEarlierVersionReadsAsItDid)
{
    Profile p;
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUENDREL_BASE_FIXTURES "/earlier-profile.ini"), p.File()));
    // QFile::copy carries the permissions over, so a read-only fixture would give a copy that
    // cannot be rewritten below.
    QFile::setPermissions(p.File(), QFile::ReadOwner | QFile::WriteOwner);
    // Opens a new store on each call, so the values come from the file as it is at that moment. It
    // runs before and after the rewrite with the same expectations; "when" tells in a failure
    // which of the two forms was misread.
    const auto check = [&p](const char* when) {
        SettingsStore store(p.File());
        AppSettings s;
        const CompanionValues c = LoadCompanionAndSettings(store, s);
        EXPECT_EQ(c.companionPath, QStringLiteral("/opt/Praxton/")) << when;
        EXPECT_EQ(s.baudRate, 57600) << when;
        EXPECT_EQ(s.serialPort, 2) << when;
        EXPECT_EQ(s.serialDevice, QStringLiteral("/dev/serial/by-id/usb-Cradle_01-if00-port0")) << when;
        EXPECT_EQ(s.daemon.intervalSeconds, 30) << when;
        EXPECT_EQ(s.daemon.fixTime[0], 1700000000) << when;
        EXPECT_EQ(s.daemon.fileName[0], QStringLiteral("C:\\DATA\\SCAN.TXT")) << when;
        EXPECT_EQ(s.daemon.fileName[1], QStringLiteral("C:\\Data\\new\\rows.txt")) << when;
        EXPECT_EQ(s.daemon.fileName[2], QStringLiteral("C:\\DATA\\A,B.TXT")) << when;
        EXPECT_EQ(s.daemon.fileName[3], QStringLiteral("D:\\Zażółć \"q\"; x=1")) << when;
        EXPECT_EQ(s.daemon.fileName[4], QStringLiteral(" lead")) << when;
        EXPECT_EQ(s.daemon.savePath, QStringLiteral("/srv/coll,ect/Données")) << when;
    };
    check("as the earlier version wrote it");
    {
        // One changed key rewrites the file; the keys not set keep their values.
        SettingsStore store(p.File());
        store.SetInt(QStringLiteral("Settings"), QStringLiteral("ID"), 7);
        store.Sync();
    }
    check("after this version wrote it");
    const QByteArray text = ReadFile(p.File());
    EXPECT_TRUE(text.startsWith(ProfileFile::kMark)) << text.constData();
    // The line breaks at both ends pin the whole line: a value in quotes or with doubled
    // backslashes would read back correctly through the store and still fail here.
    EXPECT_TRUE(text.contains("\nstring1=C:\\DATA\\SCAN.TXT\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nSavePath=/srv/coll,ect/Données\n")) << text.constData();
    EXPECT_TRUE(text.contains("\nID=7\n")) << text.constData();
}

// What the program writes is one plain line per key that reads back the same,
// by the program and by anyone reading the file.
TEST(SettingsFile, WrittenValuesReadBackTheSameByHandAndByProgram)
{
    // Each value has something an INI writer might quote, escape or trim: commas, quotes, outer
    // blanks, a leading "@", doubled backslashes, letters outside ASCII, "=" and ";". The last is
    // a null string, expected in the file as "string9=" with nothing after it. Both loops below
    // count to nine, the size of this array.
    const QString values[] = {
        QStringLiteral("C:\\DATA\\SCAN.TXT"), QStringLiteral("/srv/coll,ect"), QStringLiteral("\"quoted\""),
        QStringLiteral(" lead and trail "),   QStringLiteral("@Variant(x)"),   QStringLiteral("C:\\\\double"),
        QStringLiteral("Łódź/数据/ü"),        QStringLiteral("a=b;c"),         QString(),
    };
    Profile p;
    {
        SettingsStore store(p.File());
        for (int i = 0; i < 9; ++i)
            store.SetString(QStringLiteral("Standby"), QStringLiteral("string%1").arg(i + 1), values[i]);
        store.Sync();
    }
    const QByteArray text = ReadFile(p.File());
    SettingsStore again(p.File());
    for (int i = 0; i < 9; ++i) {
        const QString key = QStringLiteral("string%1").arg(i + 1);
        EXPECT_TRUE(text.contains("\n" + key.toUtf8() + "=" + values[i].toUtf8() + "\n")) << text.constData();
        // The fallback "missing" tells a stored empty value from an absent key: string9 must come
        // back empty.
        EXPECT_EQ(again.GetString(QStringLiteral("Standby"), key, QStringLiteral("missing")), values[i]);
    }
}

// A line break cannot be part of a one-line value: it would make the rest a
// key of its own.
TEST(SettingsFile, LineBreakInAValueCannotAddAKey)
{
    Profile p;
    Warnings warnings;
    {
        SettingsStore store(p.File());
        // Written as it stands, this value would put "Delete=1" on a line of its own inside
        // [Standby]. It is cut at the break instead, which leaves "/srv", and the warning names
        // the key.
        store.SetString(QStringLiteral("Standby"), QStringLiteral("SavePath"), QStringLiteral("/srv\nDelete=1"));
        store.Sync();
    }
    SettingsStore store(p.File());
    EXPECT_EQ(store.GetString(QStringLiteral("Standby"), QStringLiteral("SavePath"), QString()),
              QStringLiteral("/srv"));
    // Zero is the fallback given here, so it shows that no Delete key with the value 1 came into
    // being.
    EXPECT_EQ(store.GetInt(QStringLiteral("Standby"), QStringLiteral("Delete"), 0), 0);
    EXPECT_TRUE(warnings.Text().contains(QStringLiteral("SavePath holds a line break")))
        << warnings.Text().toStdString();
}

// Writing keeps what the program does not own: comments, other keys, and what
// another program sharing the profile wrote since this one read it.
TEST(SettingsFile, WritingChangesOnlyTheKeysSet)
{
    Profile p;
    WriteFile(p.File(), "; kept\r\n[Settings]\r\nPortChoice=1\r\nMine=x\r\n[Other]\r\nk=v\r\n");
    // Both stores open the file before either writes, as two running programs would. Each
    // therefore starts from a view without the other's change.
    SettingsStore window(p.File());
    SettingsStore daemon(p.File());
    window.SetInt(QStringLiteral("Settings"), QStringLiteral("PortChoice"), 0);
    daemon.SetString(QStringLiteral("Standby"), QStringLiteral("string1"), QStringLiteral("C:\\A.TXT"));
    daemon.Sync();
    // The daemon's string1 is already on disk but not in what this store read at the start.
    // Writing that older view back whole would lose it, so Sync has to merge only the set key into
    // the current file, and afterwards this store sees string1 too.
    window.Sync();
    EXPECT_EQ(window.GetString(QStringLiteral("Standby"), QStringLiteral("string1"), QString()),
              QStringLiteral("C:\\A.TXT"));
    // Compared byte by byte: the mark becomes the first line, PortChoice changes in place, and the
    // comment and foreign keys stay where they were. The new section follows a blank line, and
    // added lines end in CR LF like the rest of this file.
    EXPECT_EQ(ReadFile(p.File()), ProfileFile::kMark +
                                      "\r\n; kept\r\n[Settings]\r\nPortChoice=0\r\nMine=x\r\n[Other]\r\n"
                                      "k=v\r\n\r\n[Standby]\r\nstring1=C:\\A.TXT\r\n");
}

TEST(SettingsFile, ReadingCreatesNothing)
{
    QTemporaryDir dir;
    // Neither folder in this path exists. Checking the upper one at the end is enough, since
    // nothing can exist below it without it.
    const QString file = dir.path() + QStringLiteral("/VELDANOR SOFTWARE/Praxton/Quendrel.ini");
    SettingsStore store(file);
    AppSettings s;
    LoadCompanionAndSettings(store, s);
    store.Sync(); // nothing was set: nothing to write
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/VELDANOR SOFTWARE")));
}

// A profile that is not a regular file or is too large is not read, and never
// written over.
TEST(SettingsFile, OversizedOrOddProfileIsNotReadNorReplaced)
{
    Profile p;
    QByteArray big = "[Settings]\nBaudrate=9600\n";
    // The filler alone is as large as the limit, so the lines before it push the file over. It is
    // all ";", a comment line, so Baudrate would be found if the file were read; getting the
    // fallback 1 instead of 9600 shows that it was not.
    big += QByteArray(ProfileFile::kMaxBytes, ';');
    WriteFile(p.File(), big);
    Warnings warnings;
    SettingsStore store(p.File());
    EXPECT_EQ(store.GetInt(QStringLiteral("Settings"), QStringLiteral("Baudrate"), 1), 1);
    store.SetInt(QStringLiteral("Settings"), QStringLiteral("Baudrate"), 4800);
    // A changed key would normally rewrite the file here. The content must still be the oversized
    // original, since a rewrite from a profile that was never read would lose what it holds.
    store.Sync();
    EXPECT_EQ(ReadFile(p.File()), big);
    EXPECT_TRUE(warnings.Text().contains(QStringLiteral("larger than"))) << warnings.Text().toStdString();

    // A directory stands in for the profile: the path exists but is not a regular file, so the
    // fallback is returned.
    SettingsStore folder(p.dir.path());
    EXPECT_EQ(folder.GetInt(QStringLiteral("Settings"), QStringLiteral("Baudrate"), 1), 1);
}

// Numbers no real profile holds are ignored for the default, with a warning
// that names the key.
TEST(SettingsFile, NumbersOutsideTheirRangeTakeTheDefaultAndSaySo)
{
    struct Case {
        const char* line;
        std::function<std::int64_t(const AppSettings&)> field;
        std::int64_t expected;
        bool warned;
    };
    // Several cases sit just past a limit: 2147483648 is one more than a 32-bit int holds, and
    // Parity=3 and Databits=9 are refused as well. FixTime2=4102444800 also exceeds 32 bits but is
    // accepted, so times need the wider type, which is why every field is compared as
    // std::int64_t. FileEnable10 belongs to element 9.
    const Case cases[] = {
        {"[Standby]\nTimeInterval=0", [](const AppSettings& s) { return s.daemon.intervalSeconds; }, 10, true},
        {"[Standby]\nTimeInterval=-5", [](const AppSettings& s) { return s.daemon.intervalSeconds; }, 10, true},
        {"[Standby]\nTimeInterval=99999999999", [](const AppSettings& s) { return s.daemon.intervalSeconds; }, 10,
         true},
        {"[Standby]\nTimeInterval=3600", [](const AppSettings& s) { return s.daemon.intervalSeconds; }, 3600, false},
        {"[Standby]\nTimeInterval=ten", [](const AppSettings& s) { return s.daemon.intervalSeconds; }, 10, true},
        {"[Settings]\nBaudrate=2147483648", [](const AppSettings& s) { return s.baudRate; }, 115200, true},
        {"[Settings]\nBaudrate=9600", [](const AppSettings& s) { return s.baudRate; }, 9600, false},
        {"[Settings]\nParity=3", [](const AppSettings& s) { return s.parity; }, 0, true},
        {"[Settings]\nPortChoice=2", [](const AppSettings& s) { return s.portChoice; }, 1, true},
        {"[Settings]\nSerialPort=0", [](const AppSettings& s) { return s.serialPort; }, 1, true},
        {"[Settings]\nDatabits=9", [](const AppSettings& s) { return s.dataBits; }, 8, true},
        {"[Standby]\nFixTime2=-1", [](const AppSettings& s) { return s.daemon.fixTime[1]; }, 0, true},
        {"[Standby]\nFixTime2=4102444800", [](const AppSettings& s) { return s.daemon.fixTime[1]; }, 4102444800, false},
        {"[Standby]\nFileEnable10=5", [](const AppSettings& s) { return s.daemon.fileEnabled[9]; }, 0, true},
    };
    for (const Case& c : cases) {
        Profile p;
        WriteFile(p.File(), QByteArray(c.line) + "\n");
        Warnings warnings;
        // The list is shared by all instances, so without this a warning from an earlier case
        // could be taken for one of this case.
        Warnings::Clear();
        SettingsStore store(p.File());
        AppSettings s;
        LoadSettings(store, s);
        EXPECT_EQ(c.field(s), c.expected) << c.line;
        // Takes all that follows the first line break, so it holds key and value:
        // "[Standby]\nTimeInterval=0" gives "TimeInterval=0", and the warning looked for is
        // "TimeInterval=0 is ignored". The check works both ways: an accepted number must not be
        // warned of.
        const QString key = QString::fromUtf8(c.line).section(QLatin1Char('\n'), 1);
        EXPECT_EQ(warnings.Text().contains(key + QStringLiteral(" is ignored")), c.warned)
            << c.line << ": " << warnings.Text().toStdString();
    }
}

// The daemon and Receive share one default folder. Without a companion it is
// in the user's documents folder, made when first used.
TEST(SettingsFile, DefaultDataFolderIsSharedAndMadeOnFirstUse)
{
    QTemporaryDir home;
    // The environment belongs to the whole process, so both values are kept here and put back at
    // the end for the tests that follow. XDG_CONFIG_HOME has to move along with HOME, because the
    // user's configuration there can name another documents folder.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    {
        Profile p;
        SettingsStore store(p.File());
        AppSettings s;
        const CompanionValues c = LoadCompanionAndSettings(store, s, QString());
        const QString expected =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Quendrel");
        EXPECT_TRUE(expected.startsWith(home.path())) << expected.toStdString();
        EXPECT_EQ(c.dataFolder, expected);
        EXPECT_EQ(s.daemon.savePath, expected);
        // Loading only works out the path. The folder appears with the call below, which makes it
        // because the save path is still the default data folder.
        EXPECT_FALSE(QFileInfo::exists(expected));
        EXPECT_TRUE(MakeDataFolderOnFirstUse(c, s.daemon.savePath));
        EXPECT_TRUE(QFileInfo(expected).isDir());
        // A folder the user named is not made behind their back.
        EXPECT_FALSE(MakeDataFolderOnFirstUse(c, home.path() + QStringLiteral("/typo")));
        EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/typo")));
    }
    {
        // With a companion whose folder has "Data" only, both use that one.
        QTemporaryDir companion;
        ASSERT_TRUE(QDir(companion.path()).mkdir(QStringLiteral("Data")));
        Profile p;
        SettingsStore store(p.File());
        AppSettings s;
        // The third argument gives the companion's folder directly, with its final slash; the
        // empty string above stands for no companion.
        const CompanionValues c = LoadCompanionAndSettings(store, s, companion.path() + QLatin1Char('/'));
        EXPECT_EQ(c.dataFolder, companion.path() + QStringLiteral("/Data"));
        EXPECT_EQ(s.daemon.savePath, c.dataFolder);
    }
    // qgetenv returns an empty array for an unset variable too, so an empty XDG_CONFIG_HOME is
    // removed rather than set to an empty text.
    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
