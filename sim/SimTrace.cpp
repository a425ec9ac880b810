/*
 * Formats packets as text and appends them to a file that can be switched while tracing goes on,
 * since Open and Packet take the same mutex. Packets that come while no file is open are dropped.
 * The destructor takes no lock, so other threads must have finished with the object by then.
 */
#include "sim/SimTrace.h"

#include <QDateTime>

#include <cerrno>
#include <cstring>
#include <string>

namespace quendrel::sim {

SimTrace::~SimTrace()
{
    if (file_)
        std::fclose(file_);
}

bool SimTrace::Open(const QString& path, QString* error)
{
    std::lock_guard lock(mutex_);
    if (path == path_ && (file_ || path.isEmpty()))
        return true;
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    path_ = path;
    if (path.isEmpty())
        return true;
    file_ = std::fopen(path.toLocal8Bit().constData(), "w");
    if (!file_) {
        if (error)
            *error = QStringLiteral("cannot write the trace file %1: %2")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        // Forgetting the path lets a later Open with the same name try again instead of returning
        // early.
        path_.clear();
        return false;
    }
    start_ = std::chrono::steady_clock::now();
    const QByteArray started = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toUtf8();
    std::fprintf(file_, "# quendrel-sim packet trace, started %s\n", started.constData());
    std::fflush(file_);
    return true;
}

void SimTrace::Packet(bool fromPc, Kind kind, std::span<const std::uint8_t> bytes)
{
    std::lock_guard lock(mutex_);
    if (!file_)
        return;
    // Indexed by the value of Kind, so the order must match that enum.
    static const char* const kKinds[] = {"CMD", "BLK", "RPL", "BAD"};
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_);
    std::string line;
    line.reserve(32 + bytes.size() * 3);
    char head[64];
    // The fraction is padded to six digits: 1000500 microseconds print as +1.000500.
    std::snprintf(head, sizeof head, "+%lld.%06lld %s %s", static_cast<long long>(us.count() / 1'000'000),
                  static_cast<long long>(us.count() % 1'000'000), fromPc ? "PC>T" : "T>PC",
                  kKinds[static_cast<int>(kind)]);
    line += head;
    static const char kHex[] = "0123456789ABCDEF";
    for (std::uint8_t b : bytes) {
        line += ' ';
        line += kHex[b >> 4];
        line += kHex[b & 0x0F];
    }
    line += '\n';
    // Flushed per line, so a test (or a user) reads the trace while the terminal runs.
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
}

} // namespace quendrel::sim
