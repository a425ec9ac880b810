// Many cradles on one PC: 1, 4 and 8 simulated terminals at 115200 baud at
// the same time, each served by a program instance of its own (a process, as
// the per-cradle daemon service runs), each moving a file down and back. The
// aggregate goodput is set against N times one cradle, and each instance's
// processor time is its own (getrusage in the instance, the terminals being
// processes of their own too).

#include "bench/BenchSession.h"
#include "bench/Benches.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <sys/resource.h>

namespace quendrel::bench {

namespace {

constexpr int kCradleBaud = 115200;

struct CradleResult {
    bool ok = false;
    double downRate = 0; // payload bytes a second, the mandated waits left out
    double upRate = 0;
    double cpu = 0;    // processor seconds of the instance over both transfers
    double wall = 0;   // seconds of both transfers
    double rssMiB = 0; // the instance's peak resident memory
};

// One instance per cradle: started, then told to go once all are connected, so
// their transfers overlap.
QStringList WorkerArguments(const BenchOptions& o, int index)
{
    return {QStringLiteral("--cradle-worker"), QDir(o.workDir).filePath(QStringLiteral("cradle-%1").arg(index)),
            QStringLiteral("--size-cradles"),  QString::number(o.sizeCradles),
            QStringLiteral("--sim"),           o.simProgram};
}

bool ReadLineFrom(QProcess& p, int timeoutMs, QByteArray* line)
{
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(timeoutMs))
            return false;
    }
    *line = p.readLine().trimmed();
    return true;
}

CradleResult ParseResult(const QByteArray& line)
{
    CradleResult r;
    const QList<QByteArray> f = line.split(' ');
    if (f.size() == 7 && f[0] == "result" && f[1] == "ok") {
        r.ok = true;
        r.downRate = f[2].toDouble();
        r.upRate = f[3].toDouble();
        r.cpu = f[4].toDouble();
        r.wall = f[5].toDouble();
        r.rssMiB = f[6].toDouble();
    }
    return r;
}

// Runs n instances at once; their results, in order (not ok for a failed one).
std::vector<CradleResult> RunCradles(const BenchOptions& o, int n, QString* why)
{
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), WorkerArguments(o, i));
        workers.push_back(std::move(p));
    }
    std::vector<CradleResult> results(static_cast<std::size_t>(n));
    bool allReady = true;
    for (auto& p : workers) {
        QByteArray line;
        if (!ReadLineFrom(*p, 30000, &line) || line != "ready") {
            *why = QStringLiteral("an instance did not connect: %1").arg(QString::fromLatin1(line));
            allReady = false;
        }
    }
    // QProcess buffers what it writes: each word is pushed out at once, or an
    // instance would hear it only when the parent next waits on that very one.
    for (auto& p : workers) {
        p->write(allReady ? "go\n" : "stop\n");
        p->waitForBytesWritten(5000);
    }
    // A transfer each way at the line's speed, with room for a loaded machine.
    const int timeoutMs = static_cast<int>(60000 + 4 * 2 * o.sizeCradles * 1000 / (kCradleBaud / 10));
    for (int i = 0; i < n; ++i) {
        QProcess& p = *workers[static_cast<std::size_t>(i)];
        QByteArray line;
        if (allReady && ReadLineFrom(p, timeoutMs, &line))
            results[static_cast<std::size_t>(i)] = ParseResult(line);
        p.closeWriteChannel();
        if (!p.waitForFinished(10000))
            p.kill();
    }
    return results;
}

} // namespace

int RunCradleWorker(const BenchOptions& o, const QString& root)
{
    BenchSession s(o.simProgram, root, kCradleBaud);
    QString why;
    if (!s.Connect(&why)) {
        std::fprintf(stderr, "cradle worker: %s\n", qPrintable(why));
        std::printf("failed\n");
        return 1;
    }
    const QByteArray content = PatternBytes(o.sizeCradles, static_cast<std::uint32_t>(qHash(root)));
    const QString pcFile = QDir(root).filePath(QStringLiteral("pc/BENCH.DAT"));
    const QString back = QDir(root).filePath(QStringLiteral("pc/back.dat"));
    WriteWholeFile(pcFile, content);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    if (!std::getline(std::cin, go) || go != "go")
        return 1;
    const QString terminalPath = QStringLiteral("C:\\DATA\\BENCH.DAT");
    const double c0 = CpuSeconds();
    const double w0 = WallSeconds();
    const double s0 = s.clock.SleptSeconds();
    const bool down = s.Link().DownloadFileToPath(pcFile, terminalPath, 1, false) == 1;
    const double w1 = WallSeconds();
    const double s1 = s.clock.SleptSeconds();
    const bool up = down && s.Link().UploadFile(terminalPath, back, false) == 1 && ReadWholeFile(back) == content;
    const double w2 = WallSeconds();
    const double s2 = s.clock.SleptSeconds();
    const double cpu = CpuSeconds() - c0;
    if (!down || !up) {
        std::printf("result failed\n");
        return 1;
    }
    const double size = static_cast<double>(o.sizeCradles);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("result ok %.1f %.1f %.4f %.3f %.1f\n", size / (w1 - w0 - (s1 - s0)), size / (w2 - w1 - (s2 - s1)), cpu,
                w2 - w0, static_cast<double>(u.ru_maxrss) / 1024.0);
    std::fflush(stdout);
    return 0;
}

void RunCradlesBench(const BenchOptions& o, Table& table)
{
    double oneDown = 0, oneUp = 0;
    for (const int n : {1, 4, 8}) {
        const QString what = QStringLiteral("%1 cradle%2 at once, 115200 baud").arg(n).arg(n == 1 ? "" : "s");
        QString why;
        const std::vector<CradleResult> results = RunCradles(o, n, &why);
        double down = 0, up = 0, cpu = 0, wall = 0, rss = 0;
        int good = 0;
        for (const CradleResult& r : results) {
            if (!r.ok)
                continue;
            ++good;
            down += r.downRate;
            up += r.upRate;
            cpu += r.cpu;
            wall += r.wall;
            rss = std::max(rss, r.rssMiB);
        }
        if (good != n) {
            table.Fail(what, why.isEmpty() ? QStringLiteral("%1 of %2 instances finished").arg(good).arg(n) : why);
            continue;
        }
        if (n == 1) {
            oneDown = down;
            oneUp = up;
        }
        const double mibMoved = 2.0 * static_cast<double>(o.sizeCradles) / (1 << 20);
        table.Add(what, QStringLiteral("%1 B/s").arg(Fixed(down + up, 0)),
                  QStringLiteral("aggregate down %1 B/s (%2 of %3 x one cradle), up %4 B/s (%5 of %3 x one); CPU "
                                 "per cradle %6 s/MiB, %7 % of one core; peak memory of an instance %8 MiB")
                      .arg(Fixed(down, 0), Fixed(oneDown > 0 ? down / (n * oneDown) : 0, 3))
                      .arg(n)
                      .arg(Fixed(up, 0), Fixed(oneUp > 0 ? up / (n * oneUp) : 0, 3), Fixed(cpu / good / mibMoved, 3),
                           Fixed(100.0 * cpu / wall, 2), Fixed(rss, 1)));
    }
}

} // namespace quendrel::bench
