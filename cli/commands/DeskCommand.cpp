// desk -- every cradle of this machine: the USB cradles plugged in and the
// daemons that run for any cradle, with each daemon's state and whether its
// unit runs.

#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/DeviceProfiles.h"
#include "cli/commands/OpsCommon.h"
#include "link/UsbSerialPorts.h"
#include "ops/daemon/DaemonState.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <csignal>
#include <map>

namespace quendrel::cli {

namespace {

// The cradle in its application mode, as the udev rule knows it.
constexpr int kCradleVendor = 0x0483;
constexpr int kCradleProduct = 0x5740;

struct Cradle {
    QString device; // the stable name where there is one
    bool present = false;
    bool hasState = false;
    DaemonState state;
    bool daemonRuns = false;
    QString unit;
    QString unitState; // systemctl's word, or "unknown"
};

// The stable /dev/serial/by-id name of a device, else the device itself.
QString StableName(const QString& device)
{
    const QString target = QFileInfo(device).canonicalFilePath();
    const QDir byId(QStringLiteral("/dev/serial/by-id"));
    for (const QFileInfo& link : byId.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (!target.isEmpty() && link.canonicalFilePath() == target)
            return link.absoluteFilePath();
    }
    return device;
}

std::vector<Cradle> Gather()
{
    std::map<QString, Cradle> byDevice; // by canonical path
    const auto entry = [&byDevice](const QString& device) -> Cradle& {
        const QString key =
            QFileInfo(device).canonicalFilePath().isEmpty() ? device : QFileInfo(device).canonicalFilePath();
        Cradle& c = byDevice[key];
        if (c.device.isEmpty())
            c.device = StableName(device);
        return c;
    };
    for (const UsbSerialPort& port : ListUsbSerialPorts()) {
        if (port.vendorId == kCradleVendor && port.productId == kCradleProduct)
            entry(port.devicePath).present = true;
    }
    for (const DaemonState& state : ReadDaemonStates()) {
        Cradle& c = entry(state.device);
        c.present = c.present || QFileInfo::exists(state.device);
        c.hasState = true;
        c.state = state;
        c.daemonRuns = state.pid > 0 && (::kill(static_cast<pid_t>(state.pid), 0) == 0 || errno == EPERM);
    }
    std::vector<Cradle> cradles;
    for (auto& [key, c] : byDevice) {
        const QString instance = DaemonInstance(c.device);
        c.unit = instance.isEmpty() ? QString() : QStringLiteral("quendrel-daemon@%1.service").arg(instance);
        c.unitState = c.unit.isEmpty() ? QStringLiteral("unknown") : DaemonUnitState(c.unit);
        cradles.push_back(c);
    }
    return cradles;
}

QString Time(std::int64_t seconds)
{
    return seconds > 0 ? QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                       : QStringLiteral("-");
}

// A negative free count is how a terminal reports a disk that is not formatted.
QString FreeText(std::int64_t free)
{
    return free < 0 ? QStringLiteral("not formatted") : QStringLiteral("%1 bytes free").arg(free);
}

QJsonObject CradleJson(const Cradle& c)
{
    QJsonObject o{{QStringLiteral("device"), c.device},
                  {QStringLiteral("present"), c.present},
                  {QStringLiteral("unit"), c.unit},
                  {QStringLiteral("unitState"), c.unitState},
                  {QStringLiteral("daemonRuns"), c.daemonRuns}};
    if (c.hasState)
        o.insert(QStringLiteral("daemon"), c.state.ToJson());
    return o;
}

void PrintText(QTextStream& out, const Cradle& c)
{
    out << c.device << (c.present ? "" : " (not plugged in)") << '\n';
    if (!c.unit.isEmpty())
        out << "  unit " << c.unit << ": " << c.unitState << '\n';
    if (!c.hasState) {
        out << "  no daemon\n";
        return;
    }
    const DaemonState& s = c.state;
    out << "  daemon: process " << s.pid << (c.daemonRuns ? " runs" : " is gone") << ", profile " << s.profile << '\n'
        << "  last pass: " << Time(s.lastPass) << ", next pass: " << Time(s.nextPass) << '\n';
    if (s.diskInfoAt > 0)
        out << "  terminal: firmware " << QString::number(s.firmwareLevel / 100.0, 'f', 2)
            << ", C: " << FreeText(s.freeC) << ", D: " << FreeText(s.freeD) << " (read " << Time(s.diskInfoAt) << ")\n";
    if (!s.diskInfoFailure.isEmpty())
        out << "  terminal not read: " << s.diskInfoFailure << '\n';
    for (const DaemonFileState& f : s.files) {
        out << "  " << f.terminalName << ": " << (f.collected ? "collected " : "failed ") << Time(f.at);
        if (f.collected)
            out << " -> " << f.pcPath;
        else if (!f.cause.isEmpty())
            out << ": " << f.cause;
        out << '\n';
    }
}

int RunDesk(CliSession& s, const QStringList& args)
{
    if (!ops::Operands(args).isEmpty())
        return ops::UsageError(s, QStringLiteral("desk"), QStringLiteral("takes no arguments"));
    const std::vector<Cradle> cradles = Gather();
    if (s.options.json) {
        QJsonArray list;
        for (const Cradle& c : cradles)
            list.append(CradleJson(c));
        ops::PrintJson(s, QJsonObject{{QStringLiteral("cradles"), list}});
        return kExitOk;
    }
    if (cradles.empty())
        s.out << "No cradle is plugged in and no daemon runs.\n";
    for (const Cradle& c : cradles)
        PrintText(s.out, c);
    return kExitOk;
}

const CommandRegistrar desk({QStringLiteral("desk"), QStringLiteral("desk"),
                             QStringLiteral("every cradle of this machine: the USB cradles plugged in and the "
                                            "daemons running, each with its last pass, files, terminal (firmware, free "
                                            "space) and unit"),
                             RunDesk, 905});

} // namespace

} // namespace quendrel::cli
