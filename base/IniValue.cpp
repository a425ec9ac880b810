/*
 * Cuts one value out of text by plain byte search, so a marker also matches inside a longer line.
 */
#include "base/IniValue.h"

namespace quendrel {

QByteArray ExtractIniValue(const QByteArray& marker, const QByteArray& text)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return {};
    const qsizetype start = at + marker.size();
    const qsizetype end = text.indexOf("\r\n", start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

} // namespace quendrel
