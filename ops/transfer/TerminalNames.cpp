#include "ops/transfer/TerminalNames.h"

#include "base/Platform.h"

namespace quendrel {

namespace {

// The name as it may be shown: control characters as \xNN, so a hostile name
// cannot steer the console it is printed on.
QString Printable(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

QString TerminalFileNamePart(const QString& terminalPath)
{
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
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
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
                          .arg(Printable(name), why);
        return std::nullopt;
    }
    QString base = folder;
    while (base.size() > 1 && platform::IsPcSeparator(base.back()))
        base.chop(1);
    if (base.isEmpty())
        return name;
    if (platform::IsPcSeparator(base.back()))
        return base + name;
    return base + platform::PathSeparator() + name;
}

} // namespace quendrel
