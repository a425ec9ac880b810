// daemon-setup -- changes the Standby settings by the Daemon Setup dialog's
// rules, with its folder test; without options it shows them.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/DeviceProfiles.h"
#include "cli/commands/OpsCommon.h"
#include "ops/daemon/DaemonSetupModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <map>
#include <optional>
#include <set>

namespace quendrel::cli {

namespace {

struct SetupChanges {
    std::optional<int> intervalIndex;
    std::optional<int> mode;
    std::map<int, QTime> times; // 0-based fixed time -> time of day (ticked)
    std::set<int> untickedTimes;
    std::map<int, QString> files; // 0-based file -> terminal path (enabled)
    std::set<int> disabledFiles;
    std::optional<QString> savePath;
    QString forDevice;    // the cradle whose own profile is changed
    QString templateFile; // what a new profile of that cradle starts from
};

// Converts a number counted from 1 into an index counted from 0. With a count of 3, "3" gives 2,
// while "0", "4" and "x" give no value.
std::optional<int> Index(const QString& text, int count)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n >= 1 && n <= count ? std::optional<int>(n - 1) : std::nullopt;
}

// "N=VALUE" with N in 1..count.
std::optional<std::pair<int, QString>> Assignment(const QString& text, int count)
{
    // Only the first "=" separates, so a path may contain more of them: "2=a=b" gives index 1 and
    // "a=b". The test eq <= 0 refuses both a missing "=" and a missing number.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return std::nullopt;
    const auto n = Index(text.left(eq), count);
    if (!n)
        return std::nullopt;
    return std::make_pair(*n, text.mid(eq + 1));
}

QString Parse(const QStringList& arguments, SetupChanges& c)
{
    const QStringList args = ops::Operands(arguments);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& opt = args[i];
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(opt);
        const QString& value = args[++i];
        if (opt == QLatin1String("--interval")) {
            bool ok = false;
            const int seconds = value.toInt(&ok);
            const int index = DaemonSetupModel::IntervalIndexFor(seconds);
            if (!ok || DaemonSetupModel::IntervalSecondsAt(index) != seconds)
                return QStringLiteral("--interval takes 10, 20, 30, 60, 120 or 180 seconds");
            c.intervalIndex = index;
        } else if (opt == QLatin1String("--mode")) {
            if (value != QLatin1String("interval") && value != QLatin1String("fixed"))
                return QStringLiteral("--mode takes interval or fixed");
            c.mode = value == QLatin1String("fixed") ? 1 : 0;
        } else if (opt == QLatin1String("--at")) {
            const auto a = Assignment(value, DaemonSetupModel::kFixTimeCount);
            QTime t = a ? QTime::fromString(a->second, QStringLiteral("HH:mm:ss")) : QTime();
            if (a && !t.isValid())
                t = QTime::fromString(a->second, QStringLiteral("HH:mm"));
            if (!a || !t.isValid())
                return QStringLiteral("--at takes N=HH:MM:SS with N from 1 to 3");
            c.times[a->first] = t;
        } else if (opt == QLatin1String("--no-at")) {
            const auto n = Index(value, DaemonSetupModel::kFixTimeCount);
            if (!n)
                return QStringLiteral("--no-at takes a fixed time from 1 to 3");
            c.untickedTimes.insert(*n);
        } else if (opt == QLatin1String("--file")) {
            const auto a = Assignment(value, DaemonSetupModel::kFileCount);
            if (!a || a->second.isEmpty())
                return QStringLiteral("--file takes N=PATH with N from 1 to 10 and a terminal path");
            c.files[a->first] = a->second;
        } else if (opt == QLatin1String("--no-file")) {
            const auto n = Index(value, DaemonSetupModel::kFileCount);
            if (!n)
                return QStringLiteral("--no-file takes a file from 1 to 10");
            c.disabledFiles.insert(*n);
        } else if (opt == QLatin1String("--for-device")) {
            if (DaemonInstance(value).isEmpty())
                return QStringLiteral("--for-device takes a device below /dev, such as /dev/serial/by-id/NAME");
            c.forDevice = value;
        } else if (opt == QLatin1String("--template")) {
            c.templateFile = QFileInfo(value).absoluteFilePath();
        } else if (opt == QLatin1String("--save-path")) {
            // A service runs in another folder: the path is kept absolute.
            c.savePath = value.isEmpty() ? QString() : QFileInfo(value).absoluteFilePath();
        } else {
            return QStringLiteral("unknown option %1").arg(opt);
        }
    }
    for (int n : c.disabledFiles) {
        if (c.files.count(n))
            return QStringLiteral("file %1 is both enabled and disabled").arg(n + 1);
    }
    for (int n : c.untickedTimes) {
        if (c.times.count(n))
            return QStringLiteral("fixed time %1 is both set and unticked").arg(n + 1);
    }
    return {};
}

// The changes as a user makes them in the dialog: the list is chosen in
// "Detecting", the times in "When", and then the mode the user wants is selected.
void Apply(const SetupChanges& c, DaemonSetupModel& model)
{
    // The mode to end with must be read before the steps below switch it. With a stored mode of 1
    // and just --interval 30 given, the model goes to mode 0 for the interval and returns to mode
    // 1.
    const int finalMode = c.mode.value_or(model.Values().scheduleMode);
    if (c.intervalIndex) {
        model.SetScheduleMode(0);
        model.SetIntervalIndex(*c.intervalIndex);
    }
    if (!c.times.empty() || !c.untickedTimes.empty()) {
        model.SetScheduleMode(1);
        // Each time given is ticked as well as set, so --at needs no second option to take effect.
        for (const auto& [n, t] : c.times) {
            model.SetFixTimeEnabled(n, true);
            model.SetFixTimeOfDay(n, t);
        }
        for (int n : c.untickedTimes)
            model.SetFixTimeEnabled(n, false);
    }
    model.SetScheduleMode(finalMode);
    // Files follow the same pattern: naming a path also enables the entry. --no-file clears the
    // tick and leaves the stored name alone.
    for (const auto& [n, path] : c.files) {
        model.SetFileEnabled(n, true);
        model.SetFileName(n, path);
    }
    for (int n : c.disabledFiles)
        model.SetFileEnabled(n, false);
    if (c.savePath)
        model.SetSavePath(*c.savePath);
}

QString TimeText(std::int64_t fixTime)
{
    return QDateTime::fromSecsSinceEpoch(fixTime).toString(QStringLiteral("HH:mm:ss"));
}

QJsonObject SettingsJson(const DaemonSettings& d)
{
    QJsonArray times, files;
    for (std::size_t i = 0; i < d.fixTime.size(); ++i)
        times.append(
            QJsonObject{{QStringLiteral("enabled"), d.fixTimeEnabled[i] != 0},
                        {QStringLiteral("time"), d.fixTime[i] ? QJsonValue(TimeText(d.fixTime[i])) : QJsonValue()}});
    for (std::size_t i = 0; i < d.fileName.size(); ++i)
        files.append(
            QJsonObject{{QStringLiteral("enabled"), d.fileEnabled[i] != 0}, {QStringLiteral("path"), d.fileName[i]}});
    return {{QStringLiteral("mode"), d.scheduleMode == 0 ? QStringLiteral("interval") : QStringLiteral("fixed")},
            {QStringLiteral("intervalSeconds"), d.intervalSeconds},
            {QStringLiteral("fixedTimes"), times},
            {QStringLiteral("files"), files},
            {QStringLiteral("savePath"), d.savePath}};
}

void Show(CliSession& s, const DaemonSettings& d)
{
    if (s.options.json) {
        ops::PrintJson(s, SettingsJson(d));
        return;
    }
    QTextStream& out = s.out;
    out << "mode: " << (d.scheduleMode == 0 ? "interval" : "fixed") << '\n'
        << "interval: " << d.intervalSeconds << " s\n";
    for (std::size_t i = 0; i < d.fixTime.size(); ++i) {
        out << "fixed time " << i + 1 << ": " << (d.fixTimeEnabled[i] ? "[x] " : "[ ] ")
            << (d.fixTime[i] ? TimeText(d.fixTime[i]) : QStringLiteral("(not set)")) << '\n';
    }
    for (std::size_t i = 0; i < d.fileName.size(); ++i) {
        if (d.fileEnabled[i] || !d.fileName[i].isEmpty())
            out << "file " << i + 1 << ": " << (d.fileEnabled[i] ? "[x] " : "[ ] ") << d.fileName[i] << '\n';
    }
    out << "save path: " << d.savePath << '\n';
}

// The cradle's own profile, the one its unit reads: made from the template
// when it does not exist yet, then changed as any profile.
int SetUpForDevice(CliSession& s, const SetupChanges& changes)
{
    const QString profile = DeviceProfileFile(changes.forDevice);
    if (!QFileInfo::exists(profile)) {
        const QString from = changes.templateFile.isEmpty() ? DefaultTemplateFile() : changes.templateFile;
        if (!changes.templateFile.isEmpty() && !QFileInfo(from).isFile()) {
            s.prompts.ShowMessage({0, QStringLiteral("The template %1 is not a file.").arg(from), MessageIcon::Error});
            return kExitConfig;
        }
        QDir().mkpath(QFileInfo(profile).absolutePath());
        if (QFileInfo(from).isFile() && !QFile::copy(from, profile)) {
            s.prompts.ShowMessage(
                {0, QStringLiteral("The profile %1 cannot be written.").arg(profile), MessageIcon::Error});
            return kExitLocalIo;
        }
    }
    SettingsStore store(profile);
    AppSettings settings;
    LoadSettings(store, settings);
    if (settings.daemon.savePath.isEmpty())
        settings.daemon.savePath = s.companion.dataFolder;
    DaemonSetupModel model(settings.daemon, s.clock.Now());
    Apply(changes, model);
    DaemonSettings accepted = settings.daemon;
    MakeDataFolderOnFirstUse(s.companion, model.Values().savePath);
    if (!model.Accept(s.prompts, accepted))
        return kExitConfig;
    settings.daemon = accepted;
    SaveSettings(store, settings);
    s.prompts.ShowMessage(
        {0, QStringLiteral("Profile %1 for quendrel-daemon@%2.service").arg(profile, DaemonInstance(changes.forDevice)),
         MessageIcon::None});
    Show(s, accepted);
    return kExitOk;
}

int RunDaemonSetup(CliSession& s, const QStringList& args)
{
    SetupChanges changes;
    if (const QString error = Parse(args, changes); !error.isEmpty())
        return ops::UsageError(s, QStringLiteral("daemon-setup"), error);
    if (!changes.templateFile.isEmpty() && changes.forDevice.isEmpty())
        return ops::UsageError(s, QStringLiteral("daemon-setup"), QStringLiteral("--template needs --for-device"));
    if (!changes.forDevice.isEmpty())
        return SetUpForDevice(s, changes);
    if (ops::Operands(args).isEmpty()) {
        Show(s, s.settings.daemon);
        return kExitOk;
    }
    DaemonSetupModel model(s.settings.daemon, s.clock.Now());
    Apply(changes, model);
    DaemonSettings accepted = s.settings.daemon;
    // The dialog's folder test refused the save folder: the settings stay as they were.
    MakeDataFolderOnFirstUse(s.companion, model.Values().savePath);
    if (!model.Accept(s.prompts, accepted))
        return kExitConfig;
    s.SaveSettingChange([&accepted](AppSettings& a) { a.daemon = accepted; });
    Show(s, accepted);
    return kExitOk;
}

const CommandRegistrar
    daemonSetup({QStringLiteral("daemon-setup"), QStringLiteral("daemon-setup [OPTIONS]"),
                 QStringLiteral("change the Standby settings with the dialog's rules and folder test; "
                                "without options show them. OPTIONS: [--interval S] "
                                "[--mode interval|fixed] [--at N=HH:MM:SS] [--no-at N] "
                                "[--file N=PATH] [--no-file N] [--save-path DIR] "
                                "[--for-device DEVICE [--template FILE]] (the cradle's own profile, "
                                "made from FILE or ~/.config/quendrel/template.ini when new)"),
                 RunDaemonSetup, 510});

} // namespace

} // namespace quendrel::cli
