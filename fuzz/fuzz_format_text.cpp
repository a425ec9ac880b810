// Translated texts are outside input (a language file from the companion's
// folder): any text used as a format must format safely.

#include "base/PrintfFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString fmt = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)quendrel::FormatText(fmt, {QStringLiteral("name.dat"), 42, 2.01, 7u});
    (void)quendrel::FormatText(fmt, {});
    return 0;
}
