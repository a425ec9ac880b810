#pragma once
// The data of a request: the command code, the argument text unchanged
// (8-bit characters, no terminating zero), then CR LF.

#include <QByteArray>
#include <QString>

namespace quendrel {

inline QByteArray BuildRequestData(int code, const QString& argument)
{
    QByteArray request;
    request.append(static_cast<char>(code));
    request.append(argument.toLatin1());
    request.append("\r\n");
    return request;
}

} // namespace quendrel
