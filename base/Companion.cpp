#include "base/Companion.h"

#include "base/AppSettings.h"
#include "base/IniValue.h"
#include "base/LocalFiles.h"
#include "base/Platform.h"
#include "base/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quendrel {

CompanionValues LoadCompanionAndSettings(SettingsStore& store, AppSettings& settings, const QString& companionOverride)
{
    CompanionValues c;
    // Step 3: the companion's folder, or the default when its key or value is
    // missing or does not fit the buffer.
    const auto mainPath = store.HasCompanionKey() ? store.CompanionMainPath() : std::nullopt;
    bool named = true;
    if (!companionOverride.isEmpty())
        c.companionPath = companionOverride;
    else if (mainPath && mainPath->toLocal8Bit().size() < kMainPathBufferBytes)
        c.companionPath = *mainPath;
    else {
        c.companionPath = platform::DefaultCompanionPath();
        named = false;
    }
    c.dataFolder = DefaultDataFolder(c.companionPath, named || QFileInfo(c.companionPath).isDir());

    // Step 4.
    LoadSettings(store, settings);

    // Step 5: the shared default data folder (built before step 7 adds the
    // trailing separator, with exactly one separator before "data").
    if (settings.daemon.savePath.isEmpty())
        settings.daemon.savePath = c.dataFolder;

    // Step 6.
    c.languageCode = store.HasCompanionKey() ? store.CompanionLanguage().value_or(0) : 0;

    // Step 7.
    if (c.companionPath.isEmpty() || !platform::IsPcSeparator(c.companionPath.back()))
        c.companionPath += platform::PathSeparator();

    // Step 8: the file is read as bytes, exactly its length; one that is not
    // a regular file or is larger than any real one is left alone, saying why
    // on standard error as an unreadable profile does.
    const QString ini = c.companionPath + QStringLiteral("Praxset.ini");
    if (QFileInfo::exists(ini)) {
        const auto content =
            ReadBoundedFile(ini, kMaxSettingsFileBytes, QStringLiteral("settings file"), &c.praxsetProblem);
        if (content) {
            c.companionProjectPath = QString::fromLocal8Bit(ExtractIniValue("[Praxton]=", *content));
            c.startInProjectMode = true;
        } else {
            qWarning("Praxset.ini not read: %s", qPrintable(c.praxsetProblem));
        }
    }
    return c;
}

QString DefaultDataFolder(const QString& companionPath, bool companionInstalled)
{
    if (!companionInstalled) {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') +
               QStringLiteral("Quendrel");
    }
    QString base = companionPath;
    while (base.size() > 1 && platform::IsPcSeparator(base.back()))
        base.chop(1);
    QString lower = base + platform::NativeSubPath(QStringLiteral("\\data"));
    QString upper = base + platform::NativeSubPath(QStringLiteral("\\Data"));
    if (!QFileInfo(lower).isDir() && QFileInfo(upper).isDir())
        return upper;
    return lower;
}

bool MakeDataFolderOnFirstUse(const CompanionValues& companion, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    if (companion.dataFolder.isEmpty() || QDir::cleanPath(folder) != QDir::cleanPath(companion.dataFolder))
        return false;
    return QDir().mkpath(folder);
}

} // namespace quendrel
