/*
 * Reads and writes settings held in one of two places, the Windows registry or a profile file,
 * behind the same calls. The constructor picks the place, and from then on a non-null registry_ is
 * what the methods test to tell which one is in use. Setters only add text to pending_, and typed
 * reads go through Raw, which looks there first, so a value set is seen at once by its own
 * program. Sync carries the pending values to the registry or the file, and a store destroyed
 * without it drops them.
 */
#include "base/SettingsStore.h"

#include "base/ProfileFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

namespace quendrel {

namespace {
// This section is stored beside the program's own profile in the registry, so Raw and Sync leave
// out the "Quendrel/" prefix for it.
const QString kCompanionSection = QStringLiteral("PATH");

QString EnvironmentProfile()
{
    // An unset variable and one set to nothing both come back empty, and the constructor then
    // falls through to the default place.
    return qEnvironmentVariable("QUENDREL_PROFILE");
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Accepts a whole decimal number with blanks around it: " 42 " gives 42, while "12abc", "0x10", an
// empty text or a number beyond 64 bits gives nothing.
std::optional<std::int64_t> ParseInt(const QString& text)
{
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(v) : std::nullopt;
}
} // namespace

QString SettingsStore::DefaultProfileFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return config + QStringLiteral("/VELDANOR SOFTWARE/Praxton/Quendrel.ini");
}

SettingsStore::SettingsStore() : file_(std::make_unique<ProfileFile>())
{
    path_ = EnvironmentProfile();
#ifdef Q_OS_WIN
    if (path_.isEmpty()) {
        registry_ = std::make_unique<QSettings>(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\VELDANOR SOFTWARE\\Praxton"), QSettings::NativeFormat);
        // path_ stays empty and file_ stays unloaded here; every later call that finds registry_
        // set leaves both alone.
        return;
    }
#endif
    if (path_.isEmpty())
        path_ = DefaultProfileFile();
    file_->Load(path_);
    if (!file_->error().isEmpty())
        qWarning("Profile not read: %s", qPrintable(file_->error()));
}

SettingsStore::SettingsStore(const QString& profileFile) : path_(profileFile), file_(std::make_unique<ProfileFile>())
{
    file_->Load(path_);
    if (!file_->error().isEmpty())
        qWarning("Profile not read: %s", qPrintable(file_->error()));
}

// Defined here because the header only declares ProfileFile and QSettings, and the unique_ptr
// members need the complete types to delete them.
SettingsStore::~SettingsStore() = default;

const SettingsStore::Pending* SettingsStore::FindPending(const QString& section, const QString& key) const
{
    for (const Pending& p : pending_) {
        if (SameName(p.section, section) && SameName(p.key, key))
            return &p;
    }
    return nullptr;
}

// The single lookup behind the typed getters and the companion's values. A pending value wins over
// the stored one, so reads stay right between a set and the next Sync.
std::optional<QString> SettingsStore::Raw(const QString& section, const QString& key) const
{
    if (const Pending* p = FindPending(section, key))
        return p->value;
    if (registry_) {
        // In the registry the program's sections sit under its profile name;
        // the companion's PATH key sits beside it.
        const QString path =
            (section == kCompanionSection ? QString() : QStringLiteral("Quendrel/")) + section + QLatin1Char('/') + key;
        const QVariant v = registry_->value(path);
        // An invalid variant means the key is missing, which is kept apart from a key stored with
        // an empty text. Numeric registry values turn into their decimal digits here, which
        // ParseInt can read.
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }
    return file_->Value(section, key);
}

int SettingsStore::GetInt(const QString& section, const QString& key, int def) const
{
    // The full int range still rejects something: a stored 3000000000 parses as 64 bits but does
    // not fit, so def is returned with a warning.
    return GetIntInRange(section, key, def, INT32_MIN, INT32_MAX);
}

std::int64_t SettingsStore::GetInt64InRange(const QString& section, const QString& key, std::int64_t def,
                                            std::int64_t low, std::int64_t high) const
{
    const auto raw = Raw(section, key);
    if (!raw)
        return def;
    const auto v = ParseInt(*raw);
    // Both limits are allowed values. A missing key has already returned def silently; only a
    // value that is present but unusable reaches the warning. def itself is not checked against
    // the range.
    if (v && *v >= low && *v <= high)
        return *v;
    qWarning("Profile %s: [%s] %s=%s is ignored (it must be a number from %lld to %lld); %lld is used instead",
             qPrintable(Location()), qPrintable(section), qPrintable(key), qPrintable(*raw),
             static_cast<long long>(low), static_cast<long long>(high), static_cast<long long>(def));
    return def;
}

int SettingsStore::GetIntInRange(const QString& section, const QString& key, int def, int low, int high) const
{
    // The narrowing loses nothing, since low, high and def are all ints and the result is def or
    // lies between the limits.
    return static_cast<int>(GetInt64InRange(section, key, def, low, high));
}

QString SettingsStore::GetString(const QString& section, const QString& key, const QString& def) const
{
    // def stands in only for a missing key; a key stored with an empty text returns that empty
    // text.
    return Raw(section, key).value_or(def);
}

void SettingsStore::Set(const QString& section, const QString& key, const QString& value)
{
    // Replacing in place keeps one entry for each key, matched without regard to case, so setting
    // a key twice leaves only the last value. The cast is sound because this method is not const
    // and pending_ is its own member.
    if (auto* p = const_cast<Pending*>(FindPending(section, key)))
        p->value = value;
    else
        pending_.push_back({section, key, value});
}

void SettingsStore::SetInt(const QString& section, const QString& key, int value)
{
    Set(section, key, QString::number(value));
}

void SettingsStore::SetInt64(const QString& section, const QString& key, std::int64_t value)
{
    Set(section, key, QString::number(static_cast<qlonglong>(value)));
}

void SettingsStore::SetString(const QString& section, const QString& key, const QString& value)
{
    Set(section, key, value);
}

bool SettingsStore::HasCompanionKey() const
{
    if (registry_)
        return registry_->childGroups().contains(kCompanionSection);
    return file_->HasSection(kCompanionSection);
}

std::optional<QString> SettingsStore::CompanionMainPath() const
{
    return Raw(kCompanionSection, QStringLiteral("MAINPATH"));
}

std::optional<int> SettingsStore::CompanionLanguage() const
{
    const auto raw = Raw(kCompanionSection, QStringLiteral("LANGUAGE"));
    const auto v = raw ? ParseInt(*raw) : std::nullopt;
    // The check must come before the cast, which would otherwise turn a large number into an
    // unrelated language. No warning is given; the caller just gets nothing.
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(*v);
}

void SettingsStore::Sync()
{
    if (registry_) {
        for (const Pending& p : pending_) {
            const QString prefix = p.section == kCompanionSection ? QString() : QStringLiteral("Quendrel/");
            registry_->setValue(prefix + p.section + QLatin1Char('/') + p.key, p.value);
        }
        pending_.clear();
        registry_->sync();
        return;
    }
    // With nothing set, the call only picks up what others wrote: no folder, lock or file is
    // created.
    if (pending_.empty()) {
        file_->Load(path_);
        return;
    }
    // Another program may have written the file since it was read: read it
    // again under the lock and change only what was set here.
    const QString folder = QFileInfo(path_).absolutePath();
    // The folder must exist before the lock, whose file is made inside it. Returning here or on a
    // failed lock leaves pending_ as it was, so reads still see the values and the next Sync tries
    // them again.
    if (!QDir().mkpath(folder)) {
        qWarning("Profile not written: the folder %s cannot be made", qPrintable(folder));
        return;
    }
    // Held until the function returns, so the reading, the changes and Save form one step for
    // every program that takes the same lock. The wait for it is at most 5000 ms.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    if (!lock.tryLock(5000)) {
        qWarning("Profile not written: %s is locked by another program", qPrintable(path_));
        return;
    }
    file_->Load(path_);
    for (const Pending& p : pending_) {
        if (!file_->SetValue(p.section, p.key, p.value))
            qWarning("Profile %s: [%s] %s holds a line break; only the text before it is kept", qPrintable(path_),
                     qPrintable(p.section), qPrintable(p.key));
    }
    pending_.clear();
    if (const QString error = file_->Save(); !error.isEmpty())
        qWarning("Profile not written: %s", qPrintable(error));
}

QString SettingsStore::Location() const
{
    return registry_ ? registry_->fileName() : path_;
}

} // namespace quendrel
