// Cradle firmware over USB DFU: list the DFU devices, check a DFU file, and
// upgrade a cradle, on real devices (libusb) or on simulated ones.

#include "base/LocalFiles.h"
#include "cli/CliSession.h"
#include "cli/CommandRegistry.h"
#include "cradle/CradleUpgradeFlow.h"
#include "cradle/DfuFile.h"
#include "cradle/LibusbDfuLibrary.h"
#include "cradle/SimulatedDfuLibrary.h"

#include <memory>
#include <optional>

namespace quendrel::cli {

namespace {

std::optional<std::uint32_t> Number(const QString& text)
{
    bool ok = false;
    const uint value =
        text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    return ok ? std::optional<std::uint32_t>(value) : std::nullopt;
}

// One --simulated-dfu option into the device's settings; an error text or empty.
// Keys: vendor, product, release (hex), name, transfer (8 or 128), poll and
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
    std::vector<SimulatedDfuOptions> simulated;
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
    return a;
}

// The library a command works on: simulated devices when asked for, else USB.
struct Devices {
    std::unique_ptr<DfuLibrary> library;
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
    d.library = std::move(sim);
    return d;
}

int Usage(CliSession& s, const QString& text)
{
    s.prompts.ShowMessage({0, text, MessageIcon::None});
    return kExitUsage;
}

QString Hex4(std::uint32_t v)
{
    return QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0'));
}

int RunList(CliSession& s, const QStringList& args)
{
    const DfuArgs a = ParseArgs(args);
    if (!a.error.isEmpty() || !a.positional.isEmpty())
        return Usage(s, a.error.isEmpty() ? QStringLiteral("dfu-list takes no file") : a.error);
    Devices d = MakeDevices(a);
    CradleUpgradeEngine engine(*d.library);
    CradleUpgradeFlow flow(s.prompts, *d.library, engine, s.companion.companionPath);
    if (flow.EnumerateDfuDevices() == 0)
        return kExitFailed;
    for (std::size_t i = 0; i < flow.Entries().size(); ++i) {
        const DfuDeviceEntry& e = flow.Entries()[i];
        DfuFunctionalDescriptor dfu;
        int itf = 0;
        const bool hasDfu = d.library->GetDFUDescriptor(e.deviceIndex, dfu, itf) == kDfuOk;
        s.out << i << ": " << e.productName << "  vendor " << Hex4(e.idVendor) << " product " << Hex4(e.idProduct)
              << " release " << Hex4(e.bcdDevice);
        if (hasDfu)
            s.out << "  transfer size " << dfu.wTransferSize;
        if (e.idProduct == kDfuModeProductId)
            s.out << "  (DFU mode)";
        if (auto* usb = dynamic_cast<LibusbDfuLibrary*>(d.library.get()))
            s.out << "  " << usb->Location(e.deviceIndex);
        s.out << '\n';
    }
    return kExitOk;
}

int RunCheck(CliSession& s, const QStringList& args)
{
    const DfuArgs a = ParseArgs(args);
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return Usage(s, a.error.isEmpty() ? QStringLiteral("usage: dfu-check FILE.dfu") : a.error);
    if (const auto cause = NotARegularFileCause(a.positional[0])) {
        s.prompts.ShowMessage({0, *cause, MessageIcon::Error});
        return kExitFailed;
    }
    std::uint16_t vendor = 0, product = 0, release = 0;
    auto image = std::make_unique<DfuImage>();
    // The suffix check alone, then the full load, so both kinds of fault show.
    DfuResult r = ReadDfuFile(a.positional[0], nullptr, vendor, product, release);
    if (r == kDfuOk)
        r = ReadDfuFile(a.positional[0], image.get(), vendor, product, release);
    s.out << "vendor " << Hex4(vendor) << "\nproduct " << Hex4(product) << "\nrelease " << Hex4(release) << "\nresult "
          << DescribeDfuResult(r) << '\n';
    return r == kDfuOk ? kExitOk : kExitFailed;
}

int RunUpgrade(CliSession& s, const QStringList& args)
{
    const DfuArgs a = ParseArgs(args);
    if (!a.error.isEmpty() || a.positional.size() != 1)
        return Usage(s, a.error.isEmpty() ? QStringLiteral("usage: dfu-upgrade FILE.dfu [--device N]") : a.error);
    Devices d = MakeDevices(a);
    CradleUpgradeEngine engine(*d.library);
    CradleUpgradeFlow flow(s.prompts, *d.library, engine, s.companion.companionPath);
    if (!flow.Open())
        return kExitFailed;
    if (a.device) {
        if (*a.device >= static_cast<int>(flow.Entries().size()))
            return Usage(s, QStringLiteral("no DFU device %1: dfu-list shows the numbers").arg(*a.device));
        flow.Select(*a.device);
    }
    // The file the command line names takes the place of the dialog's choice.
    flow.CheckFile(a.positional[0]);
    const bool done = flow.Upgrade();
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
        s.out << "simulated cradle: image " << (same ? "matches the file" : "DIFFERS from the file") << '\n';
        if (!same)
            return kExitFailed;
    }
    return done ? kExitOk : kExitFailed;
}

const CommandRegistrar list({QStringLiteral("dfu-list"), QStringLiteral("dfu-list [--simulated-dfu[=...]]"),
                             QStringLiteral("list the DFU-capable USB devices (cradles)"), RunList, 700});
const CommandRegistrar check({QStringLiteral("dfu-check"), QStringLiteral("dfu-check FILE.dfu"),
                              QStringLiteral("check a cradle firmware file: its suffix numbers and the result"),
                              RunCheck, 701});
const CommandRegistrar
    upgrade({QStringLiteral("dfu-upgrade"), QStringLiteral("dfu-upgrade FILE.dfu [--device N] [--simulated-dfu[=...]]"),
             QStringLiteral("upgrade a cradle's firmware over USB DFU (docs/CRADLE.md)"), RunUpgrade, 702});

} // namespace

} // namespace quendrel::cli
