// An arbitrary profile file read back into the settings record and written out
// again: missing or malformed values take their defaults, nothing crashes.

#include "base/AppSettings.h"
#include "base/Companion.h"
#include "base/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_settings_file";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/profile.ini");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    quendrel::AppSettings settings;
    {
        quendrel::SettingsStore store(file);
        (void)quendrel::LoadCompanionAndSettings(store, settings);
    }
    {
        quendrel::SettingsStore store(file);
        quendrel::SaveSettings(store, settings);
    }
    quendrel::SettingsStore store(file);
    quendrel::AppSettings again;
    quendrel::LoadSettings(store, again);
    // What was written is what is read back.
    if (!(again.daemon.fileName == settings.daemon.fileName) || again.baudRate != settings.baudRate)
        __builtin_trap();
    return 0;
}
