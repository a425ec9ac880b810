#pragma once
// The profile store: integer and string values by (section, key).
//
// On Windows it is the registry of the current user under
// Software\VELDANOR SOFTWARE\Praxton, with the program's profile name
// "Quendrel" (sections Quendrel\Settings and Quendrel\Standby) and the
// companion's own PATH key beside it. Elsewhere it is one per-user file in the
// platform's configuration folder with the sections [Settings], [Standby] and
// [PATH], in the plain form of base/ProfileFile. A profile file given with
// --profile or QUENDREL_PROFILE replaces it.
//
// Values set are kept in memory until Sync(), which reads the file again,
// applies them and writes it back, so two programs sharing a profile only
// replace the keys each of them set. Reading creates nothing.

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QSettings;

namespace quendrel {

class ProfileFile;

class SettingsStore {
public:
    // The per-user profile, or the file named by QUENDREL_PROFILE when set.
    SettingsStore();
    // A profile file of the caller's choosing.
    explicit SettingsStore(const QString& profileFile);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(const QString& section, const QString& key, int def) const;
    // A value outside [low, high] (or not a number) is ignored: the default is
    // used and a warning names the key.
    std::int64_t GetInt64InRange(const QString& section, const QString& key, std::int64_t def, std::int64_t low,
                                 std::int64_t high) const;
    int GetIntInRange(const QString& section, const QString& key, int def, int low, int high) const;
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

    // Writes what was set and reads the profile again. Failures are warned of.
    void Sync();
    // Where the values live: a file path, or the registry path on Windows.
    QString Location() const;

    // The profile file the default constructor uses on this platform.
    static QString DefaultProfileFile();

private:
    std::optional<QString> Raw(const QString& section, const QString& key) const;
    void Set(const QString& section, const QString& key, const QString& value);

    QString path_;
    std::unique_ptr<ProfileFile> file_;
    struct Pending {
        QString section, key, value;
    };
    const Pending* FindPending(const QString& section, const QString& key) const;
    // Set since the last Sync, in the order set.
    std::vector<Pending> pending_;
    std::unique_ptr<QSettings> registry_; // Windows only
};

} // namespace quendrel
