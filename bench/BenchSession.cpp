/*
 * Starts a simulated terminal and points a link session at the device it reports. The constructor
 * launches the process and fills the settings; callers then run Connect, and go on to transfers
 * through Link only once it succeeds. The file helpers make the content to send and read it back
 * for comparison.
 */
#include "bench/BenchSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>

namespace quendrel::bench {

namespace {

QStringList SimArguments(int baud, const QStringList& extra)
{
    // Disk C: is large enough for the biggest transfer plus a listing's files.
    QStringList args{QStringLiteral("--disk-c-size"), QStringLiteral("32M")};
    if (baud > 0)
        args << QStringLiteral("--baud") << QString::number(baud);
    return args + extra;
}

} // namespace

BenchSession::BenchSession(const QString& simProgram, const QString& rootDir, int baud, const QStringList& extra)
    : sim_(simProgram, rootDir, SimArguments(baud, extra))
{
    settings.portChoice = 1;
    // The PC's port speed sets the engines' time unit; the simulated line paces itself.
    settings.baudRate = baud > 0 ? baud : 115200;
    // Empty if the simulator did not start; Connect checks for that before it tries the link.
    settings.serialDevice = sim_.Device();
}

bool BenchSession::Connect(QString* why)
{
    if (!sim_.Started()) {
        *why = sim_.Error();
        return false;
    }
    if (session.ConnectLink(0) != 1) {
        *why = QStringLiteral("no answer from the simulated terminal on %1 (%2)")
                   .arg(sim_.Device(), prompts.messages.join(QStringLiteral("; ")));
        return false;
    }
    return true;
}

bool WriteWholeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A short write also counts as failure.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray PatternBytes(qint64 size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    // Left unfilled because the loop sets every byte; equal size and seed repeat the same content.
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

} // namespace quendrel::bench
