#pragma once
// Content for files and transfers in tests: bytes that differ from their
// neighbours, so a block lost, doubled or shifted shows in a comparison.

#include <QByteArray>

namespace quendrel::test {

inline QByteArray Pattern(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>((i * 31 + 5) & 0xFF);
    return b;
}

} // namespace quendrel::test
