#include "link/PacketTrace.h"

#include <QDateTime>
#include <QIODevice>

namespace quendrel {

namespace {
QByteArray Stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
}
} // namespace

PacketTrace::PacketTrace() : toStderr_(true) {}

PacketTrace::PacketTrace(QIODevice* device) : device_(device) {}

void PacketTrace::Packet(bool outgoing, const char* kind, const std::uint8_t* bytes, int count)
{
    QByteArray line = Stamp() + (outgoing ? " PC>  " : " <PDT ") + kind + ' ' + QByteArray::number(count) + ':';
    const QByteArray raw(reinterpret_cast<const char*>(bytes), count < 0 ? 0 : count);
    if (!raw.isEmpty())
        line += ' ' + raw.toHex(' ').toUpper();
    WriteLine(line);
}

void PacketTrace::Event(const char* what)
{
    WriteLine(Stamp() + " ---- " + what);
}

QByteArray PacketTrace::Text() const
{
    // A deep copy: the caller may read it on another thread while the link goes
    // on appending, and the copy shares no buffer with the growing text.
    std::lock_guard lock(mutex_);
    return QByteArray(text_.constData(), text_.size());
}

void PacketTrace::WriteLine(const QByteArray& line)
{
    std::lock_guard lock(mutex_);
    text_ += line + '\n';
    // Only the last megabyte is kept in memory: a long session must not grow without end.
    if (text_.size() > (1 << 20))
        text_.remove(0, text_.size() - (1 << 19));
    if (device_) {
        device_->write(line + '\n');
    } else if (toStderr_) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
}

} // namespace quendrel
