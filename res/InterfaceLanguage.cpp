#include "res/InterfaceLanguage.h"

#include "base/Companion.h"
#include "base/Platform.h"
#include "res/InstalledFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace quendrel {

namespace {

struct LocaleLanguageId {
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's default
    quint16 languageId;
};

// Windows language ids (primary language | sublanguage << 10) of the languages
// a user is likely to run; the first row of a language is its default.
constexpr LocaleLanguageId kLocaleIds[] = {
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},
    {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::Macau, 0x1404},
    {QLocale::English, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},
    {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},
    {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::Polish, QLocale::AnyTerritory, 0x0415},
    {QLocale::German, QLocale::Germany, 0x0407},
    {QLocale::German, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::French, QLocale::France, 0x040C},
    {QLocale::French, QLocale::Belgium, 0x080C},
    {QLocale::French, QLocale::Canada, 0x0C0C},
    {QLocale::French, QLocale::Switzerland, 0x100C},
    {QLocale::Spanish, QLocale::Spain, 0x0C0A},
    {QLocale::Spanish, QLocale::Mexico, 0x080A},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},
    {QLocale::Portuguese, QLocale::Portugal, 0x0816},
    {QLocale::Dutch, QLocale::Netherlands, 0x0413},
    {QLocale::Dutch, QLocale::Belgium, 0x0813},
    {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
    {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    {QLocale::Russian, QLocale::AnyTerritory, 0x0419},
    {QLocale::Ukrainian, QLocale::AnyTerritory, 0x0422},
    {QLocale::Czech, QLocale::AnyTerritory, 0x0405},
    {QLocale::Slovak, QLocale::AnyTerritory, 0x041B},
    {QLocale::Hungarian, QLocale::AnyTerritory, 0x040E},
    {QLocale::Romanian, QLocale::AnyTerritory, 0x0418},
    {QLocale::Bulgarian, QLocale::AnyTerritory, 0x0402},
    {QLocale::Croatian, QLocale::AnyTerritory, 0x041A},
    {QLocale::Slovenian, QLocale::AnyTerritory, 0x0424},
    {QLocale::Lithuanian, QLocale::AnyTerritory, 0x0427},
    {QLocale::Latvian, QLocale::AnyTerritory, 0x0426},
    {QLocale::Estonian, QLocale::AnyTerritory, 0x0425},
    {QLocale::Greek, QLocale::AnyTerritory, 0x0408},
    {QLocale::Turkish, QLocale::AnyTerritory, 0x041F},
    {QLocale::Danish, QLocale::AnyTerritory, 0x0406},
    {QLocale::Swedish, QLocale::AnyTerritory, 0x041D},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 0x0414},
    {QLocale::Finnish, QLocale::AnyTerritory, 0x040B},
    {QLocale::Catalan, QLocale::AnyTerritory, 0x0403},
    {QLocale::Hebrew, QLocale::AnyTerritory, 0x040D},
    {QLocale::Arabic, QLocale::AnyTerritory, 0x0401},
    {QLocale::Thai, QLocale::AnyTerritory, 0x041E},
    {QLocale::Vietnamese, QLocale::AnyTerritory, 0x042A},
    {QLocale::Indonesian, QLocale::AnyTerritory, 0x0421},
};

// A translation file of every text in every script stays far below this.
constexpr qint64 kMaxLibraryBytes = 64 * 1024 * 1024;

constexpr quint16 kPrimaryChinese = 0x04;
constexpr quint16 kPrimaryPolish = 0x15;

quint16 PrimaryLanguage(quint16 languageId)
{
    return languageId & 0x3FF;
}
quint16 SubLanguage(quint16 languageId)
{
    return languageId >> 10;
}

// The locale part of a translation file's name ("zh_TW"); empty for English
// and the languages without one.
QString TranslationSuffix(quint16 languageId)
{
    switch (languageId) {
    case kLanguageTraditionalChinese:
        return QStringLiteral("zh_TW");
    case kLanguageSimplifiedChinese:
        return QStringLiteral("zh_CN");
    case kLanguagePolish:
        return QStringLiteral("pl");
    default:
        return QString();
    }
}

} // namespace

quint16 WindowsLanguageId(const QLocale& locale)
{
    const QLocale::Language language = locale.language();
    // A Chinese locale without a known territory goes by its script.
    if (language == QLocale::Chinese) {
        for (const LocaleLanguageId& row : kLocaleIds) {
            if (row.language == language && row.territory == locale.territory())
                return row.languageId;
        }
        return locale.script() == QLocale::TraditionalChineseScript ? kLanguageTraditionalChinese
                                                                    : kLanguageSimplifiedChinese;
    }
    const LocaleLanguageId* first = nullptr;
    for (const LocaleLanguageId& row : kLocaleIds) {
        if (row.language != language)
            continue;
        if (row.territory == locale.territory())
            return row.languageId;
        if (!first)
            first = &row;
    }
    return first ? first->languageId : kLanguageEnglish;
}

quint16 UserDefaultLanguageId()
{
    return WindowsLanguageId(QLocale::system());
}

quint16 LanguageIdFor(int languageCode)
{
    switch (languageCode) {
    case 1:
        return kLanguageSimplifiedChinese;
    case 2:
        return kLanguageTraditionalChinese;
    case 3:
        return kLanguageEnglish;
    case 4:
        return kLanguagePolish;
    default:
        return UserDefaultLanguageId();
    }
}

bool HasBuiltInResources(quint16 languageId)
{
    return languageId == kLanguageTraditionalChinese || languageId == kLanguageEnglish ||
           languageId == kLanguagePolish || languageId == kLanguageSimplifiedChinese;
}

quint16 ResourceLanguageFor(quint16 languageId)
{
    if (HasBuiltInResources(languageId))
        return languageId;
    switch (PrimaryLanguage(languageId)) {
    case kPrimaryChinese: {
        // Sublanguages 2 (China) and 4 (Singapore) write Simplified Chinese.
        const quint16 sub = SubLanguage(languageId);
        return sub == 2 || sub == 4 ? kLanguageSimplifiedChinese : kLanguageTraditionalChinese;
    }
    case kPrimaryPolish:
        return kLanguagePolish;
    default:
        return kLanguageEnglish;
    }
}

QString BuiltInTranslationFile(quint16 languageId)
{
    const QString suffix = TranslationSuffix(languageId);
    return suffix.isEmpty() ? QString() : QStringLiteral(":/i18n/quendrel_%1.qm").arg(suffix);
}

QString QtTranslationName(quint16 languageId)
{
    const QString suffix = TranslationSuffix(languageId);
    return suffix.isEmpty() ? QString() : QStringLiteral("qtbase_%1").arg(suffix);
}

QString QtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString LanguageLibraryPath(const QString& companionPath)
{
    if (companionPath.isEmpty())
        return QString();
    const QString name = QStringLiteral("Tavlang.qm");
    // The companion's folder ends in a separator once start-up is done; a bare
    // folder still gets one so the name never runs into the folder's own.
    if (platform::IsPcSeparator(companionPath.back()))
        return companionPath + name;
    return companionPath + platform::PathSeparator() + name;
}

InterfaceLanguage::InterfaceLanguage() : dataFolder_(InstalledDataFolder()) {}

// The translators remove themselves from the application when destroyed.
InterfaceLanguage::~InterfaceLanguage() = default;

int InterfaceLanguage::SetInterfaceLanguage(CompanionValues& companion)
{
    languageId_ = LanguageIdFor(companion.languageCode);
    resourceLanguage_ = ResourceLanguageFor(languageId_);
    // Qt asks the most recently installed translator first, so the built-in
    // translation goes in before the library that is to override it.
    library_.reset();
    InstallQtTranslation();
    InstallBuiltIn();
    return LoadLanguageLibrary(companion);
}

void InterfaceLanguage::InstallBuiltIn()
{
    builtIn_.reset();
    const QString file = BuiltInTranslationFile(resourceLanguage_);
    if (file.isEmpty())
        return; // English is built into the string table itself.
    auto translator = std::make_unique<QTranslator>();
    // The installed copy of the translation comes first, so a package can bring
    // a corrected one; the embedded copy serves when it is missing or empty, and
    // an embedded file that does not load leaves the English texts in place.
    const QString installed = InstalledTranslationFile(resourceLanguage_, dataFolder_);
    const bool fromInstalled = !installed.isEmpty() && translator->load(installed) && !translator->isEmpty();
    if (!fromInstalled && !translator->load(file))
        return;
    QCoreApplication::installTranslator(translator.get());
    builtIn_ = std::move(translator);
}

void InterfaceLanguage::InstallQtTranslation()
{
    qtTexts_.reset();
    const QString name = QtTranslationName(resourceLanguage_);
    if (name.isEmpty())
        return; // Qt's own texts are English.
    // Qt's standard buttons and dialogs speak the language of the program's
    // texts. Without the distribution's translation they stay English, which
    // is no reason to stop.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, QtTranslationsFolder()) || translator->isEmpty())
        return;
    QCoreApplication::installTranslator(translator.get());
    qtTexts_ = std::move(translator);
}

int InterfaceLanguage::LoadLanguageLibrary(CompanionValues& companion)
{
    library_.reset();
    libraryData_.clear();
    if (companion.languageCode != 3)
        return 1;
    // The file is read whole and handed over as bytes, so exactly this file is
    // used and never a look-alike found by Qt's file-name search. Anything
    // larger than a language file could be is not read at all.
    QFile file(LanguageLibraryPath(companion.companionPath));
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly) && file.size() <= kMaxLibraryBytes)
        libraryData_ = file.readAll();
    auto translator = std::make_unique<QTranslator>();
    // A file Qt accepts but that holds no text (a cut-off copy passes Qt's
    // header check) counts as not loaded.
    const bool loaded = !libraryData_.isEmpty() &&
                        translator->load(reinterpret_cast<const uchar*>(libraryData_.constData()),
                                         static_cast<int>(libraryData_.size())) &&
                        !translator->isEmpty();
    if (!loaded) {
        // Without the library the program's own texts serve, and later calls
        // take the user's default language.
        libraryData_.clear();
        companion.languageCode = 0;
        return 1;
    }
    // Installed last, the library is asked first: it supplies every text it has.
    QCoreApplication::installTranslator(translator.get());
    library_ = std::move(translator);
    return 1;
}

} // namespace quendrel
