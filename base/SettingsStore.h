#pragma once
// The profile store: integer and string values by (section, key).
//
// On Windows it is the registry of the current user under
// Software\VELDANOR SOFTWARE\Praxton, with the program's profile name
// "Quendrel" (sections Quendrel\Settings and Quendrel\Standby) and the
// companion's own PATH key beside it. Elsewhere it is one per-user file in the
// platform's configuration folder with the sections [Settings], [Standby] and
// [PATH]. A profile file given with --profile or QUENDREL_PROFILE replaces it.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QSettings;

namespace quendrel {

class SettingsStore {
public:
    // The per-user profile, or the file named by QUENDREL_PROFILE when set.
    SettingsStore();
    // A profile file of the caller's choosing (ini format).
    explicit SettingsStore(const QString& profileFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(const QString& section, const QString& key, int def) const;
    std::int64_t GetInt64(const QString& section, const QString& key, std::int64_t def) const;
    QString GetString(const QString& section, const QString& key, const QString& def) const;
    void SetInt(const QString& section, const QString& key, int value);
    void SetInt64(const QString& section, const QString& key, std::int64_t value);
    void SetString(const QString& section, const QString& key, const QString& value);

    // The companion's PATH key: whether it exists, and its two values.
    bool HasCompanionKey() const;
    // "MAINPATH", or nothing when missing.
    std::optional<QString> CompanionMainPath() const;
    // "LANGUAGE", or nothing when missing or not a number.
    std::optional<int> CompanionLanguage() const;

    void Sync();
    // Where the values live: a file path, or the registry path on Windows.
    QString Location() const;

    // The profile file the default constructor uses on this platform.
    static QString DefaultProfileFile();

private:
    QString Key(const QString& section, const QString& key) const;
    std::unique_ptr<QSettings> settings_;
    bool registry_ = false;
};

} // namespace quendrel
