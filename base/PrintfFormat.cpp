/*
 * Expands printf-style conversions in one pass over the format: FormatText finds each conversion,
 * ParseSpec checks it and FormatOne renders it with the next argument. The type stored in the
 * argument, not the length letters of the format, decides how it is read, so a mismatch is
 * converted. Only numbers reach asprintf, with a format that CFormat rebuilds from checked parts.
 */
#include "base/PrintfFormat.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quendrel {

namespace {

// A translation file is outside input: a width or precision beyond any real
// message ("%4294967296d") would ask for gigabytes, so both are bounded.
constexpr int kMaxFieldWidth = 256;

// One conversion in canonical form: flags, width, precision and the letter.
struct ConversionSpec {
    QString flags;
    // -1 means not given, which differs from 0: "%.0f" prints no decimals, while "%f" prints six.
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

// Parses "%-08.3lld"-like text (without the '%'). Returns nothing for anything
// that is not flags, width, '.' precision, length letters and one conversion,
// in that order; such text is then printed as it stands.
std::optional<ConversionSpec> ParseSpec(const QString& body)
{
    ConversionSpec spec;
    qsizetype i = 0;
    // Clamping at each digit keeps n * 10 within int however long the number is: "4294967296"
    // reaches 256 at its third digit and stays there.
    auto number = [&]() {
        int n = 0;
        while (i < body.size() && body[i].isDigit())
            n = std::min(kMaxFieldWidth, n * 10 + body[i++].digitValue());
        return n;
    };
    // Zero counts as a flag here, so "08" gives the flag '0' and the width 8. Repeated flags are
    // kept once, which bounds the length of the rebuilt format.
    while (i < body.size() && QStringLiteral("-+ #0").contains(body[i])) {
        if (!spec.flags.contains(body[i]))
            spec.flags += body[i];
        ++i;
    }
    if (i < body.size() && body[i].isDigit())
        spec.width = number();
    if (i < body.size() && body[i] == QLatin1Char('.')) {
        ++i;
        spec.precision = number();
    }
    // Length letters are dropped, since CFormat puts in the length that fits the value really
    // passed.
    while (i < body.size() && QStringLiteral("lhzjt").contains(body[i]))
        ++i;
    // Exactly one character must be left. The length test comes first, so body[i] is not read past
    // the end for text such as "5".
    if (i + 1 != body.size() || !QStringLiteral("sdiuxXocfeEgG").contains(body[i]))
        return std::nullopt;
    spec.conversion = body[i] == QLatin1Char('i') ? 'd' : body[i].toLatin1();
    return spec;
}

// Flag '-', width 8, precision 3, conversion 'd' and length "ll" give "%-8.3lld".
QString CFormat(const ConversionSpec& s, const char* length)
{
    QString f = QStringLiteral("%") + s.flags;
    if (s.width >= 0)
        f += QString::number(s.width);
    if (s.precision >= 0)
        f += QLatin1Char('.') + QString::number(s.precision);
    return f + QLatin1String(length) + QLatin1Char(s.conversion);
}

QString AsText(const FormatArg& arg)
{
    const auto& v = arg.Value();
    if (std::holds_alternative<QString>(v))
        return std::get<QString>(v);
    if (std::holds_alternative<std::int64_t>(v))
        return QString::number(std::get<std::int64_t>(v));
    // QString::number keeps six significant digits by default: 3.14159265 becomes "3.14159".
    return QString::number(std::get<double>(v));
}

QString FormatOne(const ConversionSpec& spec, const FormatArg& arg)
{
    const auto& v = arg.Value();
    switch (spec.conversion) {
    case 's': {
        // Precision cuts the text; a width pads it (left-justified with '-').
        QString s = AsText(arg);
        if (spec.precision >= 0)
            s = s.left(spec.precision);
        if (spec.width > s.size())
            s = spec.flags.contains(QLatin1Char('-')) ? s.leftJustified(spec.width) : s.rightJustified(spec.width);
        return s;
    }
    // A number is taken as one UTF-16 code unit from its low 16 bits. Width and precision are not
    // applied to %c.
    case 'c':
        if (std::holds_alternative<std::int64_t>(v))
            return QString(QChar(static_cast<char16_t>(std::get<std::int64_t>(v) & 0xFFFF)));
        return AsText(arg).left(1);
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
        // Text that does not parse as a number counts as 0.
        const double d = std::holds_alternative<double>(v)         ? std::get<double>(v)
                         : std::holds_alternative<std::int64_t>(v) ? static_cast<double>(std::get<std::int64_t>(v))
                                                                   : std::get<QString>(v).toDouble();
        return QString::asprintf(CFormat(spec, "").toLatin1().constData(), d);
    }
    default: {
        const long long n = std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v)
                            : std::holds_alternative<double>(v)     ? static_cast<long long>(std::get<double>(v))
                                                                    : std::get<QString>(v).toLongLong();
        // The other integer conversions print the 64-bit value as unsigned, so -1 under %x gives
        // sixteen f's even when it came from an int.
        if (spec.conversion == 'd')
            return QString::asprintf(CFormat(spec, "ll").toLatin1().constData(), n);
        return QString::asprintf(CFormat(spec, "ll").toLatin1().constData(), static_cast<unsigned long long>(n));
    }
    }
}

} // namespace

QString FormatText(const QString& fmt, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> list(args);
    std::size_t next = 0;
    QString out;
    out.reserve(fmt.size() + 16);
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar ch = fmt[i];
        if (ch != QLatin1Char('%')) {
            out += ch;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // Scan flags, width, precision and length up to the conversion letter.
        qsizetype j = i + 1;
        while (j < fmt.size() && QStringLiteral("-+ #0123456789.lhzjt").contains(fmt[j]))
            ++j;
        // Text that stops inside a conversion has no letter to take in: for "50%" the part handed
        // to ParseSpec is empty, and the '%' is copied as it stands.
        const qsizetype end = j < fmt.size() ? j + 1 : j;
        const auto spec = ParseSpec(fmt.mid(i + 1, end - i - 1));
        // A rejected conversion uses up no argument: "%q %d" with 7 gives "%q 7".
        if (!spec || next >= list.size()) {
            out += fmt.mid(i, end - i);
            i = end - 1;
            continue;
        }
        out += FormatOne(*spec, list[next++]);
        // The loop's own ++i then moves on to end.
        i = end - 1;
    }
    return out;
}

} // namespace quendrel
