// Link efficiency and processor cost: a file moved each way through the
// simulated terminal paced like a real line, and unpaced over the bare
// pseudo-terminal, with the rate set against the protocol's limit.

#include "bench/BenchSession.h"
#include "bench/Benches.h"
#include "bench/LineTimes.h"

#include <QDir>

namespace quendrel::bench {

namespace {

// 512 data bytes travel in a 521-byte block answered by a 12-byte reply, and a
// line of B baud moves B/10 bytes a second.
double LimitBytesPerSecond(int baud)
{
    return baud / 10.0 * 512.0 / 533.0;
}

struct Measured {
    bool ok = false;
    QString why;
    double wall = 0;  // seconds, the whole operation
    double waits = 0; // seconds of it the protocol mandates (sleeps)
    double cpu = 0;   // processor seconds of this process
};

template <typename F> Measured Measure(BenchSession& s, F operation)
{
    Measured m;
    const double c0 = CpuSeconds();
    const double w0 = WallSeconds();
    const double slept0 = s.clock.SleptSeconds();
    m.ok = operation();
    m.wall = WallSeconds() - w0;
    m.cpu = CpuSeconds() - c0;
    m.waits = s.clock.SleptSeconds() - slept0;
    return m;
}

QString SizeText(qint64 bytes)
{
    if (bytes >= (1 << 20) && bytes % (1 << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QStringLiteral("%1 B").arg(bytes);
}

// One download and one upload of `size` bytes; adds their rows.
void RunPair(const BenchOptions& o, Table& table, int baud, qint64 size)
{
    const QString line = baud > 0 ? QStringLiteral("%1 baud").arg(baud) : QStringLiteral("unpaced pty");
    const QString root = QDir(o.workDir).filePath(QStringLiteral("link-%1").arg(baud));
    BenchSession s(o.simProgram, root, baud);
    QString why;
    if (!s.Connect(&why)) {
        table.Fail(QStringLiteral("Transfers, %1").arg(line), why);
        return;
    }
    const QByteArray content = PatternBytes(size, static_cast<std::uint32_t>(baud + size));
    const QString pcFile = QDir(o.workDir).filePath(QStringLiteral("BENCH.DAT"));
    const QString back = QDir(o.workDir).filePath(QStringLiteral("back.dat"));
    WriteWholeFile(pcFile, content);
    const QString terminalPath = QStringLiteral("C:\\DATA\\BENCH.DAT");

    // The port's byte times give the program's turnaround: from the reply's
    // last chunk to the next block (download), from the block's last chunk to
    // the reply (upload).
    LineTimes times;
    const auto timed = [&](auto operation, std::vector<double>& turnarounds) {
        times.Clear();
        const bool attached = times.Attach(s.Link());
        Measured m = Measure(s, operation);
        if (attached) {
            times.Detach(s.Link());
            turnarounds = times.Turnarounds();
        }
        return m;
    };
    std::vector<double> downTurns, upTurns;
    const Measured down =
        timed([&] { return s.Link().DownloadFileToPath(pcFile, terminalPath, 1, false) == 1; }, downTurns);
    const Measured up = timed(
        [&] { return s.Link().UploadFile(terminalPath, back, false) == 1 && ReadWholeFile(back) == content; }, upTurns);
    const double mib = static_cast<double>(size) / (1 << 20);
    for (const auto& [name, m] :
         {std::pair{QStringLiteral("download"), down}, std::pair{QStringLiteral("upload"), up}}) {
        const QString what = QStringLiteral("%1 %2, %3").arg(SizeText(size), name, line);
        if (!m.ok) {
            table.Fail(what, QStringLiteral("the transfer did not complete"));
            continue;
        }
        // The rate leaves out the mandated pauses: they are not the line's time.
        const double rate = static_cast<double>(size) / (m.wall - m.waits);
        QString note = QStringLiteral("%1 s (+%2 s mandated waits); CPU %3 s/MiB")
                           .arg(Fixed(m.wall - m.waits, 2), Fixed(m.waits, 2), Fixed(m.cpu / mib, 3));
        if (baud > 0) {
            note += QStringLiteral(", %1 % of one core; %2 of the %3 B/s limit")
                        .arg(Fixed(100.0 * m.cpu / m.wall, 2), Fixed(rate / LimitBytesPerSecond(baud), 3),
                             Fixed(LimitBytesPerSecond(baud), 0));
        } else {
            const double blocks = std::ceil((static_cast<double>(size) + 32) / 512.0);
            note += QStringLiteral(", %1 us per block turn-around").arg(Fixed(1e6 * (m.wall - m.waits) / blocks, 1));
        }
        table.Add(what, QStringLiteral("%1 B/s").arg(Fixed(rate, 0)), note);
    }
    if (down.ok)
        table.Add(QStringLiteral("Turnaround, reply to next block, %1").arg(line),
                  QStringLiteral("%1 us").arg(Fixed(Percentile(downTurns, 99), 0)),
                  QStringLiteral("p99; %1").arg(TurnaroundText(downTurns)));
    if (up.ok)
        table.Add(QStringLiteral("Turnaround, block to its reply, %1").arg(line),
                  QStringLiteral("%1 us").arg(Fixed(Percentile(upTurns, 99), 0)),
                  QStringLiteral("p99; %1").arg(TurnaroundText(upTurns)));
}

} // namespace

void RunLinkBench(const BenchOptions& o, Table& table)
{
    if (o.paced) {
        RunPair(o, table, 115200, o.size115200);
        RunPair(o, table, 9600, o.size9600);
    }
    RunPair(o, table, 0, o.sizeUnpaced);
    // What only another rig shows: the rates above are set against the
    // protocol's limit, not against what the best PC side reaches on the same
    // terminal, and the simulated terminal's own turnaround is not traced.
    table.NotMeasured(QStringLiteral("Rate against a zero-think PC side, 115200 baud"),
                      QStringLiteral("a PC side that answers at once, run beside the program against the same "
                                     "UART-paced terminal (the floor of what any PC side reaches)"));
    table.NotMeasured(QStringLiteral("Terminal's own turnaround"),
                      QStringLiteral("a terminal peer with UART pacing compiled in that traces its own reads "
                                     "and writes; quendrel-sim's side is not traced"));
}

} // namespace quendrel::bench
