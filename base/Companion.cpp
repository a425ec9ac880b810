#include "base/Companion.h"

#include "base/AppSettings.h"
#include "base/IniValue.h"
#include "base/Platform.h"
#include "base/SettingsStore.h"

#include <QFile>

namespace quendrel {

CompanionValues LoadCompanionAndSettings(SettingsStore& store, AppSettings& settings, const QString& companionOverride)
{
    CompanionValues c;
    // Step 3: the companion's folder, or the default when its key or value is
    // missing or does not fit the buffer.
    const auto mainPath = store.HasCompanionKey() ? store.CompanionMainPath() : std::nullopt;
    if (!companionOverride.isEmpty())
        c.companionPath = companionOverride;
    else if (mainPath && mainPath->toLocal8Bit().size() < kMainPathBufferBytes)
        c.companionPath = *mainPath;
    else
        c.companionPath = platform::DefaultCompanionPath();

    // Step 4.
    LoadSettings(store, settings);

    // Step 5 comes before the trailing separator is added, so a stored path
    // without one gives exactly one separator before "data".
    if (settings.daemon.savePath.isEmpty())
        settings.daemon.savePath = c.companionPath + platform::NativeSubPath(QStringLiteral("\\data"));

    // Step 6.
    c.languageCode = store.HasCompanionKey() ? store.CompanionLanguage().value_or(0) : 0;

    // Step 7.
    if (c.companionPath.isEmpty() || !platform::IsPcSeparator(c.companionPath.back()))
        c.companionPath += platform::PathSeparator();

    // Step 8: the file is read as bytes, exactly its length.
    QFile ini(c.companionPath + QStringLiteral("Praxset.ini"));
    if (ini.open(QIODevice::ReadOnly)) {
        const QByteArray content = ini.readAll();
        c.companionProjectPath = QString::fromLocal8Bit(ExtractIniValue("[Praxton]=", content));
        c.startInProjectMode = true;
    }
    return c;
}

} // namespace quendrel
