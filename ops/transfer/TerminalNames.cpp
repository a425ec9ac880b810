/*
 * Turns file names that come from the terminal into PC paths and printable text. PcPathInFolder
 * passes the name through UnsafeNameReason before joining it to the folder, so a refused name
 * yields no path, only a reason. That reason quotes the name through VisibleText, since the
 * refused name may itself hold control characters. The functions share no state and touch no
 * files.
 */
#include "ops/transfer/TerminalNames.h"

#include "base/Platform.h"

namespace quendrel {

namespace {

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, which a console
// takes as one-byte escape sequences: U+009B is CSI).
bool IsControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7f && u <= 0x9f);
}

} // namespace

QString VisibleText(const QString& text, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A CR stays raw only directly before an LF; a lone one would let later text overwrite the
        // line on a console, so "A\rB" becomes "A\x0dB".
        if (keepLineBreaks && c == QLatin1Char('\n')) {
            out += c;
        } else if (keepLineBreaks && c == QLatin1Char('\r') && i + 1 < text.size() &&
                   text[i + 1] == QLatin1Char('\n')) {
            out += c;
        } else if (IsControl(c)) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString TerminalFileNamePart(const QString& terminalPath)
{
    // Without a backslash lastIndexOf gives -1, so mid(0) returns the whole text; a path ending in
    // one gives an empty name, which UnsafeNameReason refuses.
    return terminalPath.mid(terminalPath.lastIndexOf(QLatin1Char('\\')) + 1);
}

QString UnsafeNameReason(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("the name is empty");
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("the name refers to a folder");
    for (const QChar c : name) {
        if (platform::IsPcSeparator(c))
            return QStringLiteral("the name contains a path separator");
        if (c == QLatin1Char(':'))
            return QStringLiteral("the name contains a drive colon");
        if (IsControl(c))
            return QStringLiteral("the name contains a control character");
    }
    return {};
}

std::optional<QString> PcPathInFolder(const QString& folder, const QString& name, QString* reason)
{
    const QString why = UnsafeNameReason(name);
    if (!why.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("Refused the terminal file name \"%1\": %2; nothing was written.")
                          .arg(VisibleText(name), why);
        return std::nullopt;
    }
    QString base = folder;
    // Stops at one character so that a root folder "/" is not stripped to nothing.
    while (base.size() > 1 && platform::IsPcSeparator(base.back()))
        base.chop(1);
    // Must come before back(), which needs a non-empty string.
    if (base.isEmpty())
        return name;
    if (platform::IsPcSeparator(base.back()))
        return base + name;
    return base + platform::PathSeparator() + name;
}

} // namespace quendrel
