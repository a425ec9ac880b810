#include "sim/SimOptions.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

namespace quendrel::sim {

namespace {

struct Option {
    const char* name;
    const char* value; // nullptr: a flag
    const char* help;
    // Gets an empty string for a flag. False means that the value was refused.
    std::function<bool(const QString& value, SimOptions& o)> apply;
};

// Both bounds are included. A number out of range is still written to *out, so callers must go by
// the result before using it.
bool ToLong(const QString& text, long long min, long long max, long long* out)
{
    bool ok = false;
    qlonglong v = text.toLongLong(&ok);
    if (!ok)
        return false;
    *out = v;
    return v >= min && v <= max;
}

// Builds the function for one integer field of the configuration. The bounds must fit T, because
// the cast after the check narrows without a further test.
template <typename T>
std::function<bool(const QString&, SimOptions&)> Integer(T TerminalConfig::*field, long long min, long long max)
{
    // Captured by copy, since the function lives in the static table long after the factory has
    // returned.
    return [=](const QString& v, SimOptions& o) {
        long long n = 0;
        if (!ToLong(v, min, max, &n))
            return false;
        o.config.*field = static_cast<T>(n);
        return true;
    };
}

template <typename T> std::function<bool(const QString&, SimOptions&)> FaultInteger(T FaultPlan::*field, long long min)
{
    return [=](const QString& v, SimOptions& o) {
        long long n = 0;
        // The upper bound is the largest int whatever the field's type; a field that needs more,
        // such as the seed, has its own function.
        if (!ToLong(v, min, std::numeric_limits<int>::max(), &n))
            return false;
        o.config.faults.*field = static_cast<T>(n);
        return true;
    };
}

std::function<bool(const QString&, SimOptions&)> Rate(double FaultPlan::*field)
{
    return [=](const QString& v, SimOptions& o) {
        bool ok = false;
        const double r = v.toDouble(&ok);
        // Both ends are allowed. SimLine skips a fault whose rate is 0.
        if (!ok || r < 0 || r > 1)
            return false;
        o.config.faults.*field = r;
        return true;
    };
}

// Sizes in bytes, with an optional K or M (1024-based).
bool ParseSize(const QString& text, std::int64_t* out)
{
    QString t = text.trimmed().toUpper();
    std::int64_t unit = 1;
    if (t.endsWith(QLatin1Char('K')))
        unit = 1024;
    else if (t.endsWith(QLatin1Char('M')))
        unit = 1024 * 1024;
    // The unit letter has to go before the number is read. A lone "K" leaves an empty text, which
    // is refused as no number.
    if (unit != 1)
        t.chop(1);
    // The limit is divided by the unit, so the product cannot pass 2147483647: with M the largest
    // count is 2047, and "2048M", exactly 2^31, is refused. "2M" gives 2097152.
    long long n = 0;
    // The disk information carries 32-bit signed counts.
    if (!ToLong(t, 0, std::numeric_limits<std::int32_t>::max() / unit, &n))
        return false;
    *out = n * unit;
    return true;
}

// Reads KEY:CODE, so "103:12" answers key 103 with 12. Repeating the option with another key adds
// an entry, and with the same key replaces the code.
bool ParseReply(const QString& v, SimOptions& o)
{
    const QStringList parts = v.split(QLatin1Char(':'));
    long long key = 0;
    long long code = 0;
    // The size is tested first, because parts[1] exists only when there was a colon. "16:" has two
    // parts but is refused, as the second is empty.
    if (parts.size() != 2 || !ToLong(parts[0], 0, 255, &key) || !ToLong(parts[1], 0, 255, &code))
        return false;
    o.config.forcedReply[static_cast<int>(key)] = static_cast<int>(code);
    return true;
}

bool ParseResultType(const QString& v, SimOptions& o)
{
    const QStringList parts = v.split(QLatin1Char(':'));
    long long code = 0;
    long long type = 0;
    if (parts.size() != 2 || !ToLong(parts[0], 0, 255, &code) || !ToLong(parts[1], 0, 255, &type))
        return false;
    o.config.resultType[static_cast<int>(code)] = static_cast<int>(type);
    return true;
}

bool ParseDiskInfo(const QString& v, SimOptions& o)
{
    const QStringList parts = v.split(QLatin1Char(','));
    if (parts.size() != 5)
        return false;
    std::array<std::int32_t, 5> numbers{};
    for (int i = 0; i < 5; ++i) {
        long long n = 0;
        if (!ToLong(parts[i], std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), &n))
            return false;
        numbers[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(n);
    }
    o.config.reportedDiskInfo = numbers;
    return true;
}

bool ParseFirmware(const QString& v, SimOptions& o)
{
    const QStringList parts = v.split(QLatin1Char('/'));
    long long major = 0;
    long long minor = 0;
    // Both numbers are checked before either is stored, so a bad text leaves the two fields as
    // they were. The limit 65535 is what makes the casts to 16 bits lossless.
    if (parts.size() != 2 || !ToLong(parts[0], 0, 65535, &major) || !ToLong(parts[1], 0, 65535, &minor))
        return false;
    o.config.firmwareMajor = static_cast<std::uint16_t>(major);
    o.config.firmwareMinor = static_cast<std::uint16_t>(minor);
    return true;
}

bool ParseUnformatted(const QString& v, SimOptions& o)
{
    const QString disks = v.toUpper();
    // The empty test must come first, since at(0) needs a character. Only the first letter is
    // judged here; the loop refuses a wrong second one.
    if (disks.isEmpty() || !QStringLiteral("CD").contains(disks.at(0)) || disks.size() > 2)
        return false;
    // Order and case do not matter: "dc" marks both disks. A disk that is not named keeps its
    // setting.
    for (QChar d : disks) {
        if (d == QLatin1Char('C'))
            o.config.cFormatted = false;
        else if (d == QLatin1Char('D'))
            o.config.dFormatted = false;
        else
            return false;
    }
    return true;
}

// The names are matched in lower case only. Outgoing spares received bytes and Incoming spares
// sent ones, as SimLine tests for the side to leave out.
bool ParseSide(const QString& v, SimOptions& o)
{
    if (v == QLatin1String("out"))
        o.config.faults.side = FaultSide::Outgoing;
    else if (v == QLatin1String("in"))
        o.config.faults.side = FaultSide::Incoming;
    else if (v == QLatin1String("both"))
        o.config.faults.side = FaultSide::Both;
    else
        return false;
    return true;
}

const std::vector<Option>& Options()
{
    static const std::vector<Option> options = {
        {"help", nullptr, "show this list and exit",
         [](const QString&, SimOptions& o) {
             o.help = true;
             return true;
         }},
        {"version", nullptr, "print the program's name and version and exit",
         [](const QString&, SimOptions& o) {
             o.version = true;
             return true;
         }},
        {"attach", "DEVICE", "serve this device (a serial port or a pty) instead of a new pseudo-terminal",
         [](const QString& v, SimOptions& o) {
             o.attachDevice = v;
             return !v.isEmpty();
         }},
        {"root", "DIR", "keep the disks in DIR/C and DIR/D (default: a temporary folder, removed at exit)",
         [](const QString& v, SimOptions& o) {
             o.config.rootDir = v;
             return !v.isEmpty();
         }},
        {"firmware-level", "N", "firmware level in hundredths, e.g. 191, 199, 200, 201 (default 201)",
         Integer(&TerminalConfig::firmwareLevel, 0, 9999)},
        {"firmware", "MAJOR/MINOR", "firmware numbers of request 16 and the reply 3 (default 191/10113)",
         ParseFirmware},
        {"cradle-version", "N", "the number request 19 returns (default 12)",
         Integer(&TerminalConfig::cradleVersion, std::numeric_limits<std::int32_t>::min(),
                 std::numeric_limits<std::int32_t>::max())},
        {"disk-c-size", "BYTES", "capacity of disk C: (K and M allowed; default 2M)",
         [](const QString& v, SimOptions& o) { return ParseSize(v, &o.config.diskCBytes); }},
        {"disk-d-size", "BYTES", "capacity of disk D: (default 8M)",
         [](const QString& v, SimOptions& o) { return ParseSize(v, &o.config.diskDBytes); }},
        {"unformatted", "C|D|CD", "start with these disks unformatted", ParseUnformatted},
        {"needs-defragment", nullptr, "downloads to D: get reply 11 until D: is formatted",
         [](const QString&, SimOptions& o) {
             o.config.dNeedsDefragment = true;
             return true;
         }},
        {"in-use", "N", "the next N downloads get the in-use reply",
         Integer(&TerminalConfig::inUseAttempts, 0, 1 << 20)},
        {"in-use-code", "12|13|14", "the in-use reply code (default 12)", Integer(&TerminalConfig::inUseCode, 12, 14)},
        {"no-flash-writer", nullptr, "the flash writer is missing: reply 3 until ROMWrite.tzp arrives in c:\\program",
         [](const QString&, SimOptions& o) {
             o.config.flashWriterPresent = false;
             return true;
         }},
        {"upload-header-length", "N", "an upload's header announces N bytes, whatever the file holds",
         Integer(&TerminalConfig::uploadHeaderLength, 0, 1 << 30)},
        {"ignore-deletes", nullptr, "a delete request is accepted, then never answered, and the file stays",
         [](const QString&, SimOptions& o) {
             o.config.ignoreDeletes = true;
             return true;
         }},
        {"forget-flash-writer", nullptr,
         "the flash writer is never kept: reply 3 again to every file and request after it arrived",
         [](const QString&, SimOptions& o) {
             o.config.flashWriterPresent = false;
             o.config.forgetFlashWriter = true;
             return true;
         }},
        {"exists-forever", nullptr, "a download of an existing file gets reply 6 even with the overwrite flag",
         [](const QString&, SimOptions& o) {
             o.config.existsForever = true;
             return true;
         }},
        {"reply", "KEY:CODE", "always answer KEY with CODE (KEY: request code 0-19, 101 probe, 103/108 downloads)",
         ParseReply},
        {"wait-replies", "K", "send K replies 7 (wait) before every verdict reply",
         Integer(&TerminalConfig::waitReplies, 0, 1000)},
        {"wait-forever", nullptr, "send replies 7 (wait) without end before every verdict, until the PC gives up",
         [](const QString&, SimOptions& o) {
             o.config.waitForever = true;
             return true;
         }},
        {"wait-packets", "K", "send K wait CommandPackets (type 7) before every result transfer",
         Integer(&TerminalConfig::waitPackets, 0, 1000)},
        {"wait-ms", "MS", "pause around each wait reply or packet (default 100)",
         Integer(&TerminalConfig::waitMs, 0, 60000)},
        {"announce-extra", "BYTES",
         "the terminal's transfers (and uploaded files' headers) announce BYTES more than they carry",
         [](const QString& v, SimOptions& o) {
             long long n = 0;
             if (!ToLong(v, 0, std::numeric_limits<std::uint32_t>::max(), &n))
                 return false;
             o.config.announceExtra = static_cast<std::uint32_t>(n);
             return true;
         }},
        {"fill-announced", nullptr, "send zero bytes up to the announced length instead of stopping after the data",
         [](const QString&, SimOptions& o) {
             o.config.fillAnnounced = true;
             return true;
         }},
        {"control-char-names", nullptr,
         "listings of a folder carry one more file whose name holds control characters (ESC ] 0; ... BEL, U+009B)",
         [](const QString&, SimOptions& o) {
             o.config.controlCharNames = true;
             return true;
         }},
        {"duplicate-names", nullptr, "every file of a listing is listed twice",
         [](const QString&, SimOptions& o) {
             o.config.duplicateNames = true;
             return true;
         }},
        {"listing-records", "N", "fill every folder listing with made-up files up to N records",
         Integer(&TerminalConfig::listingRecords, 0, 1 << 24)},
        {"result-type", "CODE:TYPE", "send the result of request CODE as TransferType TYPE (e.g. 3:5, 0:3)",
         ParseResultType},
        {"disk-info", "L,CT,CF,DT,DF",
         "answer request 5 with these five numbers as they are (level, C: total and free, D: total and free)",
         ParseDiskInfo},
        {"baud", "RATE", "pass bytes at the pace of a line of RATE baud, 10 bits a byte, both ways (default: unpaced)",
         Integer(&TerminalConfig::paceBaud, 0, 10'000'000)},
        {"trace", "FILE", "write every packet, both ways, time-stamped in hex, to FILE",
         [](const QString& v, SimOptions& o) {
             o.config.traceFile = v;
             return !v.isEmpty();
         }},
        {"byte-gap-ms", "MS", "silence that ends the wait for the rest of a packet (default 500)",
         Integer(&TerminalConfig::byteGapTimeoutMs, 1, 600000)},
        {"reply-timeout-ms", "MS", "wait for the PC's reply to a block of the terminal (default 6000)",
         Integer(&TerminalConfig::replyTimeoutMs, 1, 600000)},
        {"result-timeout-ms", "MS", "wait for the PC's reply to the terminal's CommandPacket (default 15000)",
         Integer(&TerminalConfig::resultReplyTimeoutMs, 1, 600000)},
        {"max-failures", "N", "failures in a row after which the terminal gives up a transfer (default 5)",
         Integer(&TerminalConfig::maxFailures, 1, 1000)},
        {"seed", "N", "seed of the faults' random sequence (default 1)",
         [](const QString& v, SimOptions& o) {
             long long n = 0;
             if (!ToLong(v, 0, std::numeric_limits<std::uint32_t>::max(), &n))
                 return false;
             o.config.faults.seed = static_cast<std::uint32_t>(n);
             return true;
         }},
        {"corrupt", "RATE", "flip one bit in this fraction of the bytes (0 to 1)", Rate(&FaultPlan::corruptRate)},
        {"drop", "RATE", "lose this fraction of the bytes", Rate(&FaultPlan::dropRate)},
        {"duplicate", "RATE", "send this fraction of the bytes twice", Rate(&FaultPlan::duplicateRate)},
        {"stray", "RATE", "put a random byte before this fraction of the bytes", Rate(&FaultPlan::strayRate)},
        {"fault-side", "out|in|both", "bytes the four faults above touch: sent (default), received, or both",
         ParseSide},
        {"late-every", "N", "make every Nth reply late", FaultInteger(&FaultPlan::lateReplyEvery, 0)},
        {"late-ms", "MS", "how late a late reply is", FaultInteger(&FaultPlan::lateReplyMs, 0)},
        {"late-byte", "RATE", "hold this fraction of the bytes sent back for --late-byte-ms",
         Rate(&FaultPlan::lateByteRate)},
        {"late-byte-ms", "MS", "how long a late byte waits", FaultInteger(&FaultPlan::lateByteMs, 0)},
        {"silent-after", "BYTES", "stop answering after this many bytes received",
         FaultInteger(&FaultPlan::silentAfterBytes, 0)},
        {"reject-first", "N", "answer the first N packets with reply 0",
         FaultInteger(&FaultPlan::rejectFirstPackets, 0)},
        {"pull-after", "BYTES", "close the line (a pulled cable) after this many bytes received",
         FaultInteger(&FaultPlan::pullLineAfterBytes, 0)},
    };
    return options;
}

} // namespace

// Works from left to right and writes straight into *out, so a later option overrides an earlier
// one, and after a failure *out keeps what was applied before it. The error pointer may be null,
// but out may not. "--help" only sets a flag, so a mistake after it is still reported.
bool ParseSimOptions(const QStringList& args, SimOptions* out, QString* error)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            if (error)
                *error = QStringLiteral("unexpected argument \"%1\" (see --help)").arg(arg);
            return false;
        }
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // In "--baud=9600" the sign is at 6, so 4 characters from position 2 give "baud"; without
        // a sign, -1 takes the rest. Only the first sign splits, so a value may contain more of
        // them.
        const QString name = arg.mid(2, eq < 0 ? -1 : eq - 2);
        const auto& options = Options();
        // The whole name must match, including case; abbreviations are not recognised.
        const auto it = std::find_if(options.begin(), options.end(),
                                     [&](const Option& o) { return name == QLatin1String(o.name); });
        if (it == options.end()) {
            if (error)
                *error = QStringLiteral("unknown option \"--%1\" (see --help)").arg(name);
            return false;
        }
        QString value;
        if (it->value) {
            // A sign with nothing after it counts as an empty value, and the option's own function
            // decides whether to take it.
            if (eq >= 0) {
                value = arg.mid(eq + 1);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it starts with, so "--cradle-version -5"
                // works. Moving i on keeps the loop from reading it again as an option.
                value = args[++i];
            } else {
                if (error)
                    *error = QStringLiteral("--%1 needs a value (%2)").arg(name, QLatin1String(it->value));
                return false;
            }
        } else if (eq >= 0) {
            // Refused rather than ignored, so that "--help=no" does not turn the flag on.
            if (error)
                *error = QStringLiteral("--%1 takes no value").arg(name);
            return false;
        }
        // The flags in the table return true whatever they get, so this message concerns options
        // that have a value text to show.
        if (!it->apply(value, *out)) {
            if (error)
                *error = QStringLiteral("bad value \"%1\" for --%2 (%3)").arg(value, name, QLatin1String(it->value));
            return false;
        }
    }
    return true;
}

QString SimOptionsHelp()
{
    QString text;
    for (const Option& o : Options()) {
        QString head = QStringLiteral("  --%1").arg(QLatin1String(o.name));
        if (o.value)
            head += QLatin1Char('=') + QLatin1String(o.value);
        // Two spaces at least between an option and its text; a wider option
        // puts its text on the next line.
        if (head.size() > 25)
            head += QLatin1Char('\n') + QString(27, QLatin1Char(' '));
        text += head.leftJustified(27) + QLatin1String(o.help) + QLatin1Char('\n');
    }
    return text;
}

} // namespace quendrel::sim
