// Cradle firmware over USB DFU: list the DFU devices, check a DFU file, and
// upgrade a cradle, on real devices (libusb) or on simulated ones.

#include "base/LocalFiles.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cli/commands/OpsCommon.h"
#include "cradle/CradleUpgradeFlow.h"
#include "cradle/DfuFile.h"
#include "cradle/LibusbDfuLibrary.h"
#include "cradle/SimulatedDfuLibrary.h"
#include "ops/transfer/TerminalNames.h"

#include <QFileInfo>
#include <QJsonArray>

#include <memory>
#include <optional>

namespace quendrel::cli {

namespace {

// Gives the base to toUInt explicitly, so "0x1F" is 31 and "010" is 10, not octal. Empty text,
// trailing letters such as "12ab", a negative number or one past 32 bits come back as nullopt.
std::optional<std::uint32_t> Number(const QString& text)
{
    bool ok = false;
    const uint value =
        text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    return ok ? std::optional<std::uint32_t>(value) : std::nullopt;
}

// One --simulated-dfu option into the device's settings; an error text or empty.
// Keys: vendor, product, release (hex), name, serial, path, transfer (8 or 128), poll and
// erase-poll (ms), dfu-mode, error-block, error-status, start-error, stall (a
// DFU request code) and stall-at (its n-th use).
QString ParseSimulated(const QString& spec, SimulatedDfuOptions& o)
{
    o.pollTimeoutMs = 1;
    for (const QString& item : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString key = item.section(QLatin1Char('='), 0, 0).trimmed();
        const QString value = item.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("dfu-mode")) {
            o.startInDfuMode = true;
            continue;
        }
        if (key == QLatin1String("start-error")) {
            o.startInError = true;
            continue;
        }
        if (key == QLatin1String("name")) {
            o.productName = value;
            continue;
        }
        if (key == QLatin1String("serial")) {
            o.serialNumber = value;
            continue;
        }
        if (key == QLatin1String("path")) {
            o.busPath = value;
            continue;
        }
        const bool hex =
            key == QLatin1String("vendor") || key == QLatin1String("product") || key == QLatin1String("release");
        const auto n = Number(hex && !value.startsWith(QStringLiteral("0x")) ? QStringLiteral("0x") + value : value);
        if (!n || *n > 0xFFFFFF)
            return QStringLiteral("bad value in --simulated-dfu: %1").arg(item);
        const auto v16 = static_cast<std::uint16_t>(*n);
        if (key == QLatin1String("vendor"))
            o.vendorId = v16;
        else if (key == QLatin1String("product"))
            o.productId = v16;
        else if (key == QLatin1String("release"))
            o.bcdDevice = v16;
        else if (key == QLatin1String("transfer"))
            o.transferSize = v16;
        else if (key == QLatin1String("poll"))
            o.pollTimeoutMs = *n;
        else if (key == QLatin1String("erase-poll"))
            o.erasePollTimeoutMs = *n;
        else if (key == QLatin1String("error-block"))
            o.errorAtBlock = static_cast<int>(*n);
        else if (key == QLatin1String("error-status"))
            o.errorStatus = static_cast<std::uint8_t>(*n);
        else if (key == QLatin1String("stall"))
            o.stallRequest = static_cast<int>(*n);
        else if (key == QLatin1String("stall-at"))
            o.stallOccurrence = static_cast<int>(*n);
        else
            return QStringLiteral("unknown key in --simulated-dfu: %1").arg(key);
    }
    return {};
}

// The arguments of a DFU command: positional ones, --device, --simulated-dfu.
struct DfuArgs {
    QStringList positional;
    std::optional<int> device;
    QString path;   // --path BUS-PORT[.PORT...]
    QString serial; // --serial SERIAL
    // One element per --simulated-dfu, in command-line order. A single element is enough to keep
    // the command off USB.
    std::vector<SimulatedDfuOptions> simulated;
    // The first error met, or empty. Callers test it before using the other fields, which may be
    // half filled when it is set.
    QString error;
};

DfuArgs ParseArgs(const QStringList& args)
{
    DfuArgs a;
    for (int i = 0; i < args.size() && a.error.isEmpty(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--device") && i + 1 < args.size()) {
            const auto n = Number(args[++i]);
            if (!n)
                a.error = QStringLiteral("--device takes a number from dfu-list");
            else
                a.device = static_cast<int>(*n);
        } else if ((arg == QLatin1String("--path") || arg == QLatin1String("--serial")) && i + 1 < args.size()) {
            (arg == QLatin1String("--path") ? a.path : a.serial) = args[++i];
        } else if (arg == QLatin1String("--")) {
            a.positional += args.mid(i + 1);
            break;
        } else if (arg == QLatin1String("--simulated-dfu") || arg.startsWith(QLatin1String("--simulated-dfu="))) {
            SimulatedDfuOptions o;
            a.error = ParseSimulated(arg.section(QLatin1Char('='), 1), o);
            a.simulated.push_back(o);
        } else if (arg.startsWith(QLatin1String("--"))) {
            a.error = QStringLiteral("unknown option %1").arg(arg);
        } else {
            a.positional << arg;
        }
    }
    if (int(a.device.has_value()) + int(!a.path.isEmpty()) + int(!a.serial.isEmpty()) > 1)
        a.error = QStringLiteral("--device, --path and --serial each choose the cradle: give one");
    return a;
}

// What tells one cradle from another while others come and go: where it is
// plugged in and its serial number (empty when it has none).
struct DeviceIdentity {
    QString busPath;
    QString serial;
};

DeviceIdentity IdentityOf(DfuLibrary& library, std::uint32_t device)
{
    DeviceIdentity id{library.BusPath(device), {}};
    UsbDeviceDescriptor descriptor;
    if (library.GetDeviceDescriptor(device, descriptor) == kDfuOk && descriptor.iSerialNumber != 0)
        library.GetStringDescriptor(device, descriptor.iSerialNumber, id.serial, 255);
    return id;
}

// The library a command works on: simulated devices when asked for, else USB.
struct Devices {
    std::unique_ptr<DfuLibrary> library;
    // Shared with the library, so that RunUpgrade can look into a cradle's memory after the
    // upgrade. Empty when working on USB.
    std::vector<std::shared_ptr<SimulatedDfuDevice>> simulated;
};

Devices MakeDevices(const DfuArgs& a)
{
    Devices d;
    if (a.simulated.empty()) {
        d.library = std::make_unique<LibusbDfuLibrary>();
        return d;
    }
    auto sim = std::make_unique<SimulatedDfuLibrary>();
    for (const auto& o : a.simulated)
        d.simulated.push_back(sim->AddDevice(o));
    // The devices must be added before this move: sim is null afterwards, and the base pointer is
    // all that remains of the library.
    d.library = std::move(sim);
    return d;
}

// Pads with zeros to at least four digits, so 0x5A prints as 0x005a; a longer number is not cut.
QString Hex4(std::uint32_t v)
{
    return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0'));
}

int RunList(CliSession& s, const QStringList& args)
{
    const DfuArgs a = ParseArgs(args);
    if (!a.error.isEmpty() || !a.positional.isEmpty())
        return ops::UsageError(s, QStringLiteral("dfu-list"),
                               a.error.isEmpty() ? QStringLiteral("takes no file") : a.error);
    Devices d = MakeDevices(a);
    CradleUpgradeEngine engine(*d.library);
    CradleUpgradeFlow flow(s.prompts, *d.library, engine, s.companion.companionPath);
    if (flow.EnumerateDfuDevices() == 0)
        return kExitNoAnswer;
    QJsonArray list;
    for (std::size_t i = 0; i < flow.Entries().size(); ++i) {
        const DfuDeviceEntry& e = flow.Entries()[i];
        DfuFunctionalDescriptor dfu;
        int itf = 0;
        const bool hasDfu = d.library->GetDFUDescriptor(e.deviceIndex, dfu, itf) == kDfuOk;
        const DeviceIdentity id = IdentityOf(*d.library, e.deviceIndex);
        if (s.options.json) {
            list.append(
                QJsonObject{{QStringLiteral("device"), static_cast<int>(i)},
                            {QStringLiteral("product"), e.productName},
                            {QStringLiteral("vendorId"), Hex4(e.idVendor)},
                            {QStringLiteral("productId"), Hex4(e.idProduct)},
                            {QStringLiteral("release"), Hex4(e.bcdDevice)},
                            {QStringLiteral("transferSize"), hasDfu ? QJsonValue(dfu.wTransferSize) : QJsonValue()},
                            {QStringLiteral("dfuMode"), e.idProduct == kDfuModeProductId},
                            {QStringLiteral("busPath"), id.busPath},
                            {QStringLiteral("serial"), id.serial}});
            continue;
        }
        s.out << i << ": " << VisibleText(e.productName) << "  vendor " << Hex4(e.idVendor) << " product "
              << Hex4(e.idProduct) << " release " << Hex4(e.bcdDevice);
        if (hasDfu)
            s.out << "  transfer size " << dfu.wTransferSize;
        if (e.idProduct == kDfuModeProductId)
            s.out << "  (DFU mode)";
        s.out << "  path " << (id.busPath.isEmpty() ? QStringLiteral("-") : id.busPath) << "  serial "
              << (id.serial.isEmpty() ? QStringLiteral("-") : VisibleText(id.serial)) << '\n';
    }
    if (s.options.json)
        ops::PrintJson(s, list);
    return kExitOk;
}

int RunCheck(CliSession& s, const QStringList& args)
{
    const DfuArgs a = ParseArgs(args);
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return ops::UsageError(s, QStringLiteral("dfu-check"),
                               a.error.isEmpty() ? QStringLiteral("names one DFU file") : a.error);
    if (const auto cause = NotARegularFileCause(a.positional[0])) {
        s.prompts.ShowMessage({0, *cause, MessageIcon::Error});
        return s.FailureStatus(FailureKind::LocalIo);
    }
    std::uint16_t vendor = 0, product = 0, release = 0;
    auto image = std::make_unique<DfuImage>();
    // The suffix check alone, then the full load, so both kinds of fault show.
    DfuResult r = ReadDfuFile(a.positional[0], nullptr, vendor, product, release);
    if (r == kDfuOk)
        r = ReadDfuFile(a.positional[0], image.get(), vendor, product, release);
    if (s.options.json)
        ops::PrintJson(s, QJsonObject{{QStringLiteral("vendorId"), Hex4(vendor)},
                                      {QStringLiteral("productId"), Hex4(product)},
                                      {QStringLiteral("release"), Hex4(release)},
                                      {QStringLiteral("result"), DescribeDfuResult(r)},
                                      {QStringLiteral("valid"), r == kDfuOk}});
    else
        s.out << "vendor " << Hex4(vendor) << "\nproduct " << Hex4(product) << "\nrelease " << Hex4(release)
              << "\nresult " << DescribeDfuResult(r) << '\n';
    // A file that cannot be read at all is the PC's; one that reads but is not
    // a cradle's firmware fails the check.
    return r == kDfuOk ? kExitOk : QFileInfo(a.positional[0]).isReadable() ? kExitFailed : kExitLocalIo;
}

int RunUpgrade(CliSession& s, const QStringList& args)
{
    const DfuArgs a = ParseArgs(args);
    const QString name = QStringLiteral("dfu-upgrade");
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return ops::UsageError(s, name, a.error.isEmpty() ? QStringLiteral("names one DFU file") : a.error);
    Devices d = MakeDevices(a);
    CradleUpgradeEngine engine(*d.library);
    CradleUpgradeFlow flow(s.prompts, *d.library, engine, s.companion.companionPath);
    if (!flow.Open())
        return kExitNoAnswer;
    if (a.device) {
        if (*a.device >= static_cast<int>(flow.Entries().size()))
            return ops::UsageError(s, name,
                                   QStringLiteral("no DFU device %1: dfu-list shows the numbers").arg(*a.device));
        flow.Select(*a.device);
    }
    if (!a.path.isEmpty() || !a.serial.isEmpty()) {
        int found = -1;
        for (std::size_t i = 0; i < flow.Entries().size() && found < 0; ++i) {
            const DeviceIdentity id = IdentityOf(*d.library, flow.Entries()[i].deviceIndex);
            if ((!a.path.isEmpty() && id.busPath == a.path) || (!a.serial.isEmpty() && id.serial == a.serial))
                found = static_cast<int>(i);
        }
        // The cradle asked for is not plugged in (or not at that place): nothing is written.
        if (found < 0) {
            s.prompts.ShowMessage(
                {0,
                 QStringLiteral("quendrel-cli dfu-upgrade: no DFU device %1 %2; dfu-list shows where each is")
                     .arg(a.path.isEmpty() ? QStringLiteral("with serial number") : QStringLiteral("at path"),
                          VisibleText(a.path.isEmpty() ? a.serial : a.path)),
                 MessageIcon::Error});
            return kExitNoAnswer;
        }
        flow.Select(found);
    }
    // The file the command line names takes the place of the dialog's choice.
    flow.CheckFile(a.positional[0]);
    bool done = flow.Upgrade();
    if (done && !d.simulated.empty()) {
        // The simulated cradle keeps what it received: say whether it is the file's firmware.
        auto image = std::make_unique<DfuImage>();
        std::uint16_t v = 0, p = 0, r = 0;
        ReadDfuFile(a.positional[0], image.get(), v, p, r);
        const auto& cradle = d.simulated[flow.Entries()[static_cast<std::size_t>(flow.Selected())].deviceIndex];
        const auto memory = cradle->Memory();
        BlockGeometry geometry;
        GeometryFor(cradle->Options().transferSize, geometry);
        const std::uint32_t first = geometry.firstAddress;
        bool same = true;
        for (std::uint32_t i = first; i < kWriteEnd; ++i)
            same = same && memory[i] == image->bytes[i];
        if (!s.options.json)
            s.out << "simulated cradle: image " << (same ? "matches the file" : "DIFFERS from the file") << '\n';
        done = same;
    }
    if (s.options.json)
        ops::PrintJson(s, QJsonObject{{QStringLiteral("file"), a.positional[0]},
                                      {QStringLiteral("device"), flow.Selected()},
                                      {QStringLiteral("upgraded"), done}});
    return done ? kExitOk : kExitFailed;
}

const CommandRegistrar list({QStringLiteral("dfu-list"), QStringLiteral("dfu-list [--simulated-dfu[=...]]"),
                             QStringLiteral("list the DFU-capable USB devices (cradles)"), RunList, 700});
const CommandRegistrar check({QStringLiteral("dfu-check"), QStringLiteral("dfu-check FILE.dfu"),
                              QStringLiteral("check a cradle firmware file: its suffix numbers and the result"),
                              RunCheck, 701});
const CommandRegistrar
    upgrade({QStringLiteral("dfu-upgrade"),
             QStringLiteral("dfu-upgrade FILE.dfu [--device N|--path P|--serial S] [--simulated-dfu[=...]]"),
             QStringLiteral("upgrade a cradle's firmware over USB DFU (docs/CRADLE.md); the cradle is the "
                            "Nth of dfu-list, the one plugged in at USB bus path P (BUS-PORT.PORT) or "
                            "the one with serial number S"),
             RunUpgrade, 702});

} // namespace

} // namespace quendrel::cli
