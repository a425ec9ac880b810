#pragma once

#include <QByteArray>

namespace quendrel {

// The characters of text after the first occurrence of marker, up to but not
// including the next CR LF pair; empty when the marker does not occur. A marker
// with no CR LF after it takes the rest of the text. No other ini syntax is
// interpreted: the marker is one literal string.
QByteArray ExtractIniValue(const QByteArray& marker, const QByteArray& text);

} // namespace quendrel
