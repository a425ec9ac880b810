/*
 * The overloads sit in the global namespace beside Qt's own types, where GoogleTest finds them by
 * argument-dependent lookup.
 */
#pragma once
// Readable GoogleTest failure output for Qt's string types.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
// Hex keeps control bytes visible: "A\r\n" prints as bytes[41 0d 0a].
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << "bytes[" << b.toHex(' ').toStdString() << ']';
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << '{';
    for (const QString& s : l)
        *os << '"' << s.toStdString() << "\" ";
    *os << '}';
}
