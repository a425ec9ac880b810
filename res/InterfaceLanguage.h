#pragma once
// The interface language: the companion's `languageCode` mapped to a Windows
// language id, the built-in translation installed for it, and the language
// library "Tavlang.qm" in the companion's folder, which when used supplies
// every text looked up after it was loaded. No widgets: the window rebuilds
// its menu and toolbar after `SetInterfaceLanguage` and the command-line tool
// only wants the texts.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class QLocale;
class QTranslator;

namespace quendrel {

struct CompanionValues;

constexpr quint16 kLanguageTraditionalChinese = 1028;
constexpr quint16 kLanguageEnglish = 1033;
constexpr quint16 kLanguagePolish = 1045;
constexpr quint16 kLanguageSimplifiedChinese = 2052;

// The Windows language id (LANGID) of a locale: language and territory, as the
// user's default language would read on Windows; 1033 for a language this
// table does not know (and for the C locale).
quint16 WindowsLanguageId(const QLocale& locale);
// The user's default language id: that of the system locale.
quint16 UserDefaultLanguageId();

// 1 → 2052, 2 → 1028, 3 → 1033, 4 → 1045, any other → the user's default.
quint16 LanguageIdFor(int languageCode);

// True for the four languages the program's resources exist in.
bool HasBuiltInResources(quint16 languageId);
// The built-in language that serves a language id: the language itself, else
// the one of the same primary language (Chinese by script: Singapore reads
// Simplified, Hong Kong and Macau Traditional), else English, the language in
// which every resource exists.
quint16 ResourceLanguageFor(quint16 languageId);
// The embedded translation file of a built-in language (":/i18n/quendrel_pl.qm");
// empty for English, whose texts are built in.
QString BuiltInTranslationFile(quint16 languageId);

// Qt's own translation of a built-in language, for its standard buttons and
// dialogs ("qtbase_pl"); empty for English, Qt's own language.
QString QtTranslationName(quint16 languageId);
// Where the distribution keeps Qt's translations (Debian: qt6-translations-l10n).
QString QtTranslationsFolder();

// The language library of a companion folder: "Tavlang.qm" in it; empty when
// no folder is known.
QString LanguageLibraryPath(const QString& companionPath);

class InterfaceLanguage {
public:
    InterfaceLanguage();
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

    // Sets `languageId` from the companion's `languageCode`, installs the
    // translation that serves it and, for `languageCode` 3, the language
    // library above it (`LoadLanguageLibrary`). Returns 1: there is no thread
    // locale to fail on this platform. The window then rebuilds its menu when
    // MenuAvailable() says the menu exists in exactly this language.
    int SetInterfaceLanguage(CompanionValues& companion);

    // The installed data folder whose translation files come before the
    // embedded ones (by default the running program's, InstalledDataFolder()).
    void UseDataFolder(const QString& folder) { dataFolder_ = folder; }

    quint16 languageId() const { return languageId_; }
    // The built-in language the texts come from (below the library, if loaded).
    quint16 ResourceLanguage() const { return resourceLanguage_; }
    bool LanguageLibraryLoaded() const { return library_ != nullptr; }
    // Qt's own texts (OK, Cancel, the file dialog) are in the interface
    // language: its translation was found and installed.
    bool QtTranslationLoaded() const { return qtTexts_ != nullptr; }
    // Menus 131 and 132 exist in exactly `languageId`: otherwise the old menu stays.
    bool MenuAvailable() const { return HasBuiltInResources(languageId_); }

private:
    // With `languageCode` 3 the companion's library becomes the source of the
    // texts; when it cannot be loaded the program's own texts are used and
    // `languageCode` becomes 0. Always returns 1.
    int LoadLanguageLibrary(CompanionValues& companion);
    void InstallBuiltIn();
    void InstallQtTranslation();

    QString dataFolder_;
    quint16 languageId_ = kLanguageEnglish;
    quint16 resourceLanguage_ = kLanguageEnglish;
    std::unique_ptr<QTranslator> qtTexts_;
    std::unique_ptr<QTranslator> builtIn_;
    // The library's bytes, declared before its translator, which reads them in
    // place and so must go first.
    QByteArray libraryData_;
    std::unique_ptr<QTranslator> library_;
};

} // namespace quendrel
