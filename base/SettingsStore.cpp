#include "base/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace quendrel {

namespace {
const QString kCompanionSection = QStringLiteral("PATH");

QString EnvironmentProfile()
{
    return qEnvironmentVariable("QUENDREL_PROFILE");
}
} // namespace

QString SettingsStore::DefaultProfileFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/VELDANOR SOFTWARE/Praxton/Quendrel.ini");
}

SettingsStore::SettingsStore()
{
    const QString env = EnvironmentProfile();
    if (!env.isEmpty()) {
        settings_ = std::make_unique<QSettings>(env, QSettings::IniFormat);
        return;
    }
#ifdef Q_OS_WIN
    settings_ = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\VELDANOR SOFTWARE\\Praxton"),
                                            QSettings::NativeFormat);
    registry_ = true;
#else
    const QString file = DefaultProfileFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    settings_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
#endif
}

SettingsStore::SettingsStore(const QString& profileFile)
    : settings_(std::make_unique<QSettings>(profileFile, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::Key(const QString& section, const QString& key) const
{
    // In the registry the program's sections sit under its profile name; the
    // companion's PATH key sits beside it.
    if (registry_ && section != kCompanionSection)
        return QStringLiteral("Quendrel/") + section + QLatin1Char('/') + key;
    return section + QLatin1Char('/') + key;
}

int SettingsStore::GetInt(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int v = settings_->value(Key(section, key)).toInt(&ok);
    return ok ? v : def;
}

std::int64_t SettingsStore::GetInt64(const QString& section, const QString& key, std::int64_t def) const
{
    bool ok = false;
    const qlonglong v = settings_->value(Key(section, key)).toLongLong(&ok);
    return ok ? v : def;
}

QString SettingsStore::GetString(const QString& section, const QString& key, const QString& def) const
{
    const QVariant v = settings_->value(Key(section, key));
    return v.isValid() ? v.toString() : def;
}

void SettingsStore::SetInt(const QString& section, const QString& key, int value)
{
    settings_->setValue(Key(section, key), value);
}

void SettingsStore::SetInt64(const QString& section, const QString& key, std::int64_t value)
{
    settings_->setValue(Key(section, key), static_cast<qlonglong>(value));
}

void SettingsStore::SetString(const QString& section, const QString& key, const QString& value)
{
    settings_->setValue(Key(section, key), value);
}

bool SettingsStore::HasCompanionKey() const
{
    return settings_->childGroups().contains(kCompanionSection);
}

std::optional<QString> SettingsStore::CompanionMainPath() const
{
    const QVariant v = settings_->value(Key(kCompanionSection, QStringLiteral("MAINPATH")));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<int> SettingsStore::CompanionLanguage() const
{
    const QVariant v = settings_->value(Key(kCompanionSection, QStringLiteral("LANGUAGE")));
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!v.isValid() || !ok)
        return std::nullopt;
    return n;
}

void SettingsStore::Sync()
{
    settings_->sync();
}

QString SettingsStore::Location() const
{
    return settings_->fileName();
}

} // namespace quendrel
