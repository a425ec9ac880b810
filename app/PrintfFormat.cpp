/*
 * Expands a printf-style text from typed arguments. FormatText copies plain text and cuts out one
 * specification at a time; FormatOne turns it and the next argument into text, converting the
 * stored value to what the letter asks for. Numbers go through the C formatter with a length
 * modifier that matches the type passed, while s and c are built by hand as QString.
 */
#include "app/PrintfFormat.h"

#include <vector>

namespace quendrel {

namespace {

QString FormatOne(const QString& spec, QChar conversion, const FormatArg& arg)
{
    const auto& v = arg.Value();
    // Build a C format of the flags, width and precision with a known length
    // modifier, and apply it to one typed value.
    QString flags = spec; // "%-08.3" and the like, without length modifiers
    // These go because integers are passed below as 64 bits with "ll" put back: "%5ld" becomes
    // "%5", then "%5lld".
    flags.remove(QLatin1Char('l')).remove(QLatin1Char('h'));
    const char c = conversion.toLatin1();
    if (c == 's') {
        QString s = std::holds_alternative<QString>(v) ? std::get<QString>(v)
                    : std::holds_alternative<std::int64_t>(v) ? QString::number(std::get<std::int64_t>(v))
                                                              : QString::number(std::get<double>(v));
        // Precision cuts the text; a width pads it (left-justified with '-').
        const qsizetype dot = flags.indexOf(QLatin1Char('.'));
        // "%.3s" on "abcdef" keeps "abc"; a dot with no digits counts as 0 and leaves nothing, as
        // in C.
        if (dot >= 0) {
            bool ok = false;
            const int precision = flags.mid(dot + 1).toInt(&ok);
            s = s.left(ok ? precision : 0);
        }
        // In "%-8.3s" the dot is at index 3, so two characters, "-8", are taken: left-justified,
        // width 8.
        const QString widthText = flags.mid(1, dot >= 0 ? dot - 1 : -1);
        const bool left = widthText.startsWith(QLatin1Char('-'));
        const int width = QString(widthText).remove(QLatin1Char('-')).toInt();
        if (s.size() < width)
            s = left ? s.leftJustified(width) : s.rightJustified(width);
        return s;
    }
    if (c == 'c') {
        if (std::holds_alternative<std::int64_t>(v))
            return QString(QChar(static_cast<char16_t>(std::get<std::int64_t>(v))));
        return std::holds_alternative<QString>(v) ? std::get<QString>(v).left(1) : QString();
    }
    const QByteArray cflags = flags.toLatin1();
    if (c == 'f' || c == 'e' || c == 'g' || c == 'E' || c == 'G') {
        // The formatter reads a double here, so an integer is widened first; text that is no
        // number gives 0.
        const double d = std::holds_alternative<double>(v)            ? std::get<double>(v)
                         : std::holds_alternative<std::int64_t>(v)    ? static_cast<double>(std::get<std::int64_t>(v))
                                                                      : std::get<QString>(v).toDouble();
        return QString::asprintf((cflags + c).constData(), d);
    }
    const long long n = std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v)
                        : std::holds_alternative<double>(v)     ? static_cast<long long>(std::get<double>(v))
                                                                : std::get<QString>(v).toLongLong();
    // A negative number shows its 64-bit pattern: -1 under x gives sixteen f digits.
    if (c == 'u' || c == 'x' || c == 'X' || c == 'o')
        return QString::asprintf((cflags + "ll" + c).constData(), static_cast<unsigned long long>(n));
    return QString::asprintf((cflags + "lld").constData(), n);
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
        // When the text ends, the letter is unknown or the arguments are used up, the
        // specification is copied as written and takes no argument: "%5q" stays "%5q".
        if (j >= fmt.size() || !QStringLiteral("sdiuxXocfeEgG").contains(fmt[j]) || next >= list.size()) {
            out += fmt.mid(i, j - i + (j < fmt.size() ? 1 : 0));
            i = j;
            continue;
        }
        const QChar conversion = fmt[j] == QLatin1Char('i') ? QLatin1Char('d') : fmt[j];
        out += FormatOne(fmt.mid(i, j - i), conversion, list[next++]);
        // The loop's own ++i then steps past the conversion letter.
        i = j;
    }
    return out;
}

} // namespace quendrel
