// The interface language: the language mapping, the built-in translations it
// installs, and the companion's language library "Tavlang.qm".

#include "res/InterfaceLanguage.h"
#include "base/Companion.h"
#include "res/InstalledFiles.h"
#include "res/MessageIds.h"
#include "res/ResourceTexts.h"
#include "res/Strings.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quendrel;

// Follows a language choice from the companion's code to the texts the program shows.
// LanguageIdFor() turns the code into a Windows language id, ResourceLanguageFor() maps an id to a
// language with built-in texts, and SetInterfaceLanguage() puts the translation in force that
// Str(), MenuText() and the other lookups then read. A library in the companion's folder is used
// for code 3 but not for 2 or 4, and when it cannot be loaded the companion's code is set to 0.
// The translation in force is shared by the whole process, so each test keeps its
// InterfaceLanguage local and the texts return to English when it is destroyed.
TEST(LanguageMapping, LanguageCodes)
{
    EXPECT_EQ(LanguageIdFor(1), 2052);
    EXPECT_EQ(LanguageIdFor(2), 1028);
    EXPECT_EQ(LanguageIdFor(3), 1033);
    EXPECT_EQ(LanguageIdFor(4), 1045);
    // Codes outside 1 to 4 take the user's default. 1028 is in the list because it is a valid
    // language id but not a valid code.
    for (int other : {0, 5, 7, -1, 1028})
        EXPECT_EQ(LanguageIdFor(other), UserDefaultLanguageId()) << other;
}

TEST(LanguageMapping, LocalesToWindowsLanguageIds)
{
    struct Case {
        const char* locale;
        quint16 languageId;
    };
    // Some regions keep an id of their own, such as de_AT with 3079, while de_LU shares 1031 with
    // de_DE. The C locale and sw_KE end at US English, 1033.
    const Case cases[] = {
        {"zh_TW", 1028}, {"zh_CN", 2052}, {"zh_HK", 3076}, {"zh_SG", 4100}, {"zh_Hant", 1028},
        {"pl_PL", 1045}, {"en_US", 1033}, {"en_GB", 2057}, {"de_DE", 1031}, {"de_AT", 3079},
        {"de_LU", 1031}, {"pt_PT", 2070}, {"ja_JP", 1041}, {"C", 1033},     {"sw_KE", 1033},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsLanguageId(QLocale(QString::fromLatin1(c.locale))), c.languageId) << c.locale;
}

TEST(LanguageMapping, LanguagesWithoutResourcesFallBackByPrimaryLanguage)
{
    struct Case {
        quint16 languageId;
        quint16 resourceLanguage;
    };
    // The low ten bits of an id hold the primary language: 2057 is 2 * 1024 + 9 and 1033 is 1024 +
    // 9, so British English finds the English texts. Chinese needs a finer choice, since 3076,
    // 5124 and 4100 all have primary language 4: the first two go to 1028, the last to 2052.
    // German and Japanese have no texts and take 1033.
    const Case cases[] = {
        {1028, 1028}, {2052, 2052}, {1033, 1033}, {1045, 1045}, {3076, 1028},
        {5124, 1028}, {4100, 2052}, {2057, 1033}, {1031, 1033}, {1041, 1033},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResourceLanguageFor(c.languageId), c.resourceLanguage) << c.languageId;
    EXPECT_TRUE(HasBuiltInResources(1045));
    // Only the exact id counts here: 3076 has no resources of its own although it is mapped to
    // 1028 above.
    EXPECT_FALSE(HasBuiltInResources(3076));
}

namespace {

// A companion folder of its own for each test, with or without a library.
class InterfaceLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(folder.isValid());
        companion.companionPath = folder.path() + QLatin1Char('/');
    }
    // The file is closed when f goes out of scope, so the bytes are on disk before a test loads
    // them. A failed ASSERT leaves only this helper, not the calling test.
    void PutLibrary(const QByteArray& bytes)
    {
        QFile f(folder.filePath(QStringLiteral("Tavlang.qm")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray FixtureLibrary()
    {
        QFile f(QStringLiteral(QUENDREL_TAVLANG_FIXTURE));
        // ASSERT cannot be used in a function that returns a value. If the fixture is missing, the
        // failure is recorded and an empty array is returned.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir folder;
    // Input and output at once: SetInterfaceLanguage() reads the code and may change it, so tests
    // set it again before each call that depends on it.
    CompanionValues companion;
};

} // namespace

TEST_F(InterfaceLanguageTest, EachLanguageCodeShowsItsLanguage)
{
    struct Case {
        int languageCode;
        const char* connectFail;
        const char* exitItem;
        const char* comCaption;
    };
    const Case cases[] = {
        {1, "连接失败...", "退出(&X)", "COM 端口设置"},
        {2, "連線失敗...", "結束(&X)", "COM 連接埠設定"},
        {3, "Connnet Fail...", "E&xit", "COM Port Setting"},
        {4, "Błąd połączenia...", "&Zakończ", "Ustawienia portu COM"},
    };
    // One object serves all four rounds, so each call has to replace the translation of the round
    // before.
    InterfaceLanguage language;
    for (const auto& c : cases) {
        companion.languageCode = c.languageCode;
        EXPECT_EQ(language.SetInterfaceLanguage(companion), 1);
        // Compared with the table's code and not the companion's: this folder holds no library, so
        // in the round for code 3 the companion's code is reset to 0.
        EXPECT_EQ(language.languageId(), LanguageIdFor(c.languageCode));
        EXPECT_TRUE(language.MenuAvailable());
        EXPECT_EQ(Str(msg::kConnectFail), QString::fromUtf8(c.connectFail)) << c.languageCode;
        EXPECT_EQ(MenuText(kProjectMenu, 57665), QString::fromUtf8(c.exitItem)) << c.languageCode;
        EXPECT_EQ(DialogText(kComPortDialog, dialog_control::kCaption), QString::fromUtf8(c.comCaption));
    }
    // Switching back to English leaves no translation behind.
    companion.languageCode = 3;
    language.SetInterfaceLanguage(companion);
    EXPECT_EQ(CommandTooltip(32781), QStringLiteral("Upgrate new Firmware"));
}

TEST_F(InterfaceLanguageTest, TheTranslationGoesWithTheObject)
{
    {
        // The inner block ends this object's life before the last check, which must find English
        // without a further call.
        InterfaceLanguage language;
        companion.languageCode = 2;
        language.SetInterfaceLanguage(companion);
        EXPECT_EQ(CommandPrompt(32770), QStringLiteral("從終端機接收資料檔"));
        EXPECT_EQ(CommandTooltip(32770), QStringLiteral("接收"));
    }
    EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("Connnet Fail..."));
}

TEST_F(InterfaceLanguageTest, LibraryLoadedForEnglishSuppliesEveryTextItHas)
{
    // The library must be in place before SetInterfaceLanguage(), which looks for it during the
    // call.
    PutLibrary(FixtureLibrary());
    companion.languageCode = 3;
    InterfaceLanguage language;
    EXPECT_EQ(language.SetInterfaceLanguage(companion), 1);
    EXPECT_TRUE(language.LanguageLibraryLoaded());
    // A library that loads leaves the code at 3; only a failed load resets it.
    EXPECT_EQ(companion.languageCode, 3);
    EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("Kein Kontakt zum Terminal"));
    EXPECT_EQ(MenuText(kRemoteMenu, 57665), QStringLiteral("E&xit")); // the library has only menu 131's item
    EXPECT_EQ(MenuText(kProjectMenu, 57665), QStringLiteral("&Beenden"));
    // A text the library lacks comes from the program's own table.
    EXPECT_EQ(Str(msg::kFormatComplete), QStringLiteral("Format Complete"));
}

TEST_F(InterfaceLanguageTest, LibraryIsOnlyForEnglishAndGoesAtTheNextCall)
{
    PutLibrary(FixtureLibrary());
    InterfaceLanguage language;
    companion.languageCode = 4;
    language.SetInterfaceLanguage(companion);
    // The file is present all through this test, so it is the code alone that decides whether it
    // is used.
    EXPECT_FALSE(language.LanguageLibraryLoaded());
    EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("Błąd połączenia..."));

    companion.languageCode = 3;
    language.SetInterfaceLanguage(companion);
    EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("Kein Kontakt zum Terminal"));

    companion.languageCode = 2;
    language.SetInterfaceLanguage(companion);
    // If the library stayed loaded, its texts could still cover the Chinese ones.
    EXPECT_FALSE(language.LanguageLibraryLoaded());
    EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("連線失敗..."));
    EXPECT_EQ(companion.languageCode, 2);
}

TEST_F(InterfaceLanguageTest, MissingOrBrokenLibraryFallsBackAndClearsTheCode)
{
    struct Case {
        const char* name;
        bool present;
        QByteArray bytes;
    };
    // The explicit length of 18 carries the bytes past the embedded zero: 4 up to and including
    // it, 13 of text and the closing zero. Without it the array would end after three bytes.
    const Case cases[] = {
        {"missing", false, {}},
        {"empty", true, QByteArray()},
        {"not a translation file", true, QByteArray("MZ\x90\0not a qm file", 18)},
        {"truncated", true, FixtureLibrary().left(20)},
    };
    for (const auto& c : cases) {
        // The rounds share one folder, so the library of the previous round has to go first. In
        // the first round there is nothing to remove, and that result is ignored.
        QFile::remove(folder.filePath(QStringLiteral("Tavlang.qm")));
        if (c.present)
            PutLibrary(c.bytes);
        // Needed in every round, because the failed load of the round before left the code at 0.
        companion.languageCode = 3;
        InterfaceLanguage language;
        EXPECT_EQ(language.SetInterfaceLanguage(companion), 1) << c.name;
        EXPECT_FALSE(language.LanguageLibraryLoaded()) << c.name;
        // The code is cleared while English is shown for now. At the next call LanguageIdFor(0)
        // then gives the user's default language, as checked below.
        EXPECT_EQ(companion.languageCode, 0) << c.name;
        EXPECT_EQ(language.languageId(), 1033) << c.name;
        EXPECT_EQ(Str(msg::kConnectFail), QStringLiteral("Connnet Fail...")) << c.name;
        // The next call takes the user's default language.
        language.SetInterfaceLanguage(companion);
        EXPECT_EQ(language.languageId(), UserDefaultLanguageId()) << c.name;
    }
}

TEST(InstalledFiles, TheDataFolderSitsBesideTheProgramsFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("usr/bin"));
    QDir(root.path()).mkpath(QStringLiteral("usr/share/quendrel/translations"));
    // This second program folder has no share folder beside it, so the search from it must come
    // back empty.
    QDir(root.path()).mkpath(QStringLiteral("opt/bin"));
    const QString data = root.filePath(QStringLiteral("usr/share/quendrel"));
    QFile pl(data + QStringLiteral("/translations/quendrel_pl.qm"));
    // The file stays at zero bytes: the lookup goes by its presence and does not check its
    // content.
    ASSERT_TRUE(pl.open(QIODevice::WriteOnly));
    pl.close();

    EXPECT_EQ(InstalledDataFolder(root.filePath(QStringLiteral("usr/bin"))), data);
    EXPECT_TRUE(InstalledDataFolder(root.filePath(QStringLiteral("opt/bin"))).isEmpty());
    EXPECT_TRUE(InstalledDataFolder(QString()).isEmpty());
    EXPECT_EQ(InstalledTranslationFile(kLanguagePolish, data), pl.fileName());
    EXPECT_TRUE(InstalledTranslationFile(kLanguageSimplifiedChinese, data).isEmpty()); // not installed
    EXPECT_TRUE(InstalledTranslationFile(kLanguageEnglish, data).isEmpty());           // built in
    EXPECT_TRUE(InstalledTranslationFile(kLanguagePolish, QString()).isEmpty());
}

TEST_F(InterfaceLanguageTest, AnInstalledTranslationComesBeforeTheEmbeddedOne)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    QDir(data.path()).mkpath(QStringLiteral("translations"));
    const QString installed = data.filePath(QStringLiteral("translations/quendrel_pl.qm"));
    // A stand-in Polish file that speaks Chinese shows which copy was read.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/i18n/quendrel_zh_CN.qm"), installed));
    InterfaceLanguage language;
    // Must come before SetInterfaceLanguage(), which otherwise would not know of the installed
    // file.
    language.UseDataFolder(data.path());
    companion.languageCode = 4;
    language.SetInterfaceLanguage(companion);
    EXPECT_EQ(Str(msg::kConnectFail), QString::fromUtf8("连接失败..."));

    // An installed file that holds nothing leaves the embedded Polish in force.
    QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner);
    // A file copied out of Qt's resources is read-only, so the permissions are widened above
    // before it is opened for truncating.
    QFile empty(installed);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
    empty.close();
    // The same code again: the call must read the file anew and not keep the texts loaded before.
    language.SetInterfaceLanguage(companion);
    EXPECT_EQ(Str(msg::kConnectFail), QString::fromUtf8("Błąd połączenia..."));
}

TEST(LanguageLibraryPath, InTheCompanionsFolder)
{
    EXPECT_EQ(LanguageLibraryPath(QStringLiteral("/opt/OMBRIX/Praxton/")),
              QStringLiteral("/opt/OMBRIX/Praxton/Tavlang.qm"));
    EXPECT_EQ(LanguageLibraryPath(QStringLiteral("/opt/OMBRIX/Praxton")),
              QStringLiteral("/opt/OMBRIX/Praxton/Tavlang.qm"));
    // Without a companion folder there is no path at all, rather than a file name at the root or
    // in the working folder.
    EXPECT_TRUE(LanguageLibraryPath(QString()).isEmpty());
}
