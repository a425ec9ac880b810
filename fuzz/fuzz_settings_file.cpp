// An arbitrary profile file read back into the settings record and written out
// again: missing or malformed values take their defaults, nothing crashes.

#include "base/AppSettings.h"
#include "base/Companion.h"
#include "base/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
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
    // What was written is what is read back; a value holds no line break, so
    // one decoded from an earlier version's escapes keeps its first line.
    for (int i = 0; i < 10; ++i) {
        const QString& name = settings.daemon.fileName[i];
        const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (again.daemon.fileName[i] != (cut < 0 ? name : name.left(cut)))
            __builtin_trap();
    }
    if (again.baudRate != settings.baudRate)
        __builtin_trap();
    return 0;
}
