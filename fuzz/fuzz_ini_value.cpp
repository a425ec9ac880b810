// ExtractIniValue over arbitrary companion files: the first bytes up to a
// newline are the marker, the rest is the file.

#include "base/IniValue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray all(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype cut = all.indexOf('\n');
    const QByteArray marker = cut < 0 ? QByteArray("[Praxton]=") : all.left(cut);
    const QByteArray text = cut < 0 ? all : all.mid(cut + 1);
    const QByteArray value = quendrel::ExtractIniValue(marker, text);
    if (value.size() > text.size())
        __builtin_trap();
    return 0;
}
