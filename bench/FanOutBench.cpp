// Sending one project to many cradles at once: quendrel-cli send with 1, 4, 8
// and 16 --port options, each a simulated terminal of its own (a quendrel-sim
// process) on a line paced at 115200 baud. The aggregate goodput is set
// against N times one cradle's, and the whole send's time against one cradle's.

#include "bench/BenchSession.h"
#include "bench/Benches.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <memory>
#include <vector>

namespace quendrel::bench {

namespace {

constexpr int kFanOutBaud = 115200;

struct Simulators {
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList devices;
    ~Simulators()
    {
        for (auto& p : processes) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
        }
    }
};

// n simulated terminals, each with its disks in a folder of its own; the
// devices they serve, in order. Empty devices when one did not start.
bool StartSimulators(const BenchOptions& o, int n, Simulators& sims, QString* why)
{
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<QProcess>();
        const QString root = QDir(o.workDir).filePath(QStringLiteral("fan-%1-%2").arg(n).arg(i));
        QDir().mkpath(root);
        p->start(o.simProgram, {QStringLiteral("--root=") + root, QStringLiteral("--baud=%1").arg(kFanOutBaud)});
        if (!p->waitForStarted(10000) || !p->waitForReadyRead(10000) || !p->canReadLine()) {
            *why = QStringLiteral("quendrel-sim %1 did not start").arg(i);
            return false;
        }
        sims.devices << QString::fromLatin1(p->readLine().trimmed());
        sims.processes.push_back(std::move(p));
    }
    return true;
}

// Seconds of one send of the project to every device; negative when it failed.
double TimedSend(const BenchOptions& o, const QStringList& devices, const QString& project, const QString& profile)
{
    QStringList args{QStringLiteral("--profile"), profile, QStringLiteral("--yes"), QStringLiteral("--quiet")};
    for (const QString& d : devices)
        args << QStringLiteral("--port") << d;
    args << QStringLiteral("send") << project;
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer wall;
    wall.start();
    cli.start(o.cliProgram, args);
    if (!cli.waitForFinished(600000) || cli.exitCode() != 0)
        return -1;
    return static_cast<double>(wall.elapsed()) / 1000.0;
}

} // namespace

void RunFanOutBench(const BenchOptions& o, Table& table)
{
    // A project of a program and a data file, the size of the many-cradles run.
    const QString program = QDir(o.workDir).filePath(QStringLiteral("FAN.TZP"));
    const QString data = QDir(o.workDir).filePath(QStringLiteral("FAN.TXT"));
    WriteWholeFile(program, PatternBytes(o.sizeCradles, 7));
    WriteWholeFile(data, PatternBytes(o.sizeCradles / 4, 8));
    const QString project = QDir(o.workDir).filePath(QStringLiteral("fan.ini"));
    WriteWholeFile(project, ("[Project]\r\nProgram=" + program + "\r\nDataFile1=" + data + "\r\n").toUtf8());
    const QString profile = QDir(o.workDir).filePath(QStringLiteral("fan-profile.ini"));
    const double bytes = static_cast<double>(o.sizeCradles + o.sizeCradles / 4);
    double oneSeconds = 0;
    for (const int n : {1, 4, 8, 16}) {
        const QString what = QStringLiteral("send to %1 cradle%2 at once, 115200 baud").arg(n).arg(n == 1 ? "" : "s");
        Simulators sims;
        QString why;
        if (!StartSimulators(o, n, sims, &why)) {
            table.Fail(what, why);
            continue;
        }
        const double seconds = TimedSend(o, sims.devices, project, profile);
        if (seconds <= 0) {
            table.Fail(what, QStringLiteral("the send did not succeed on every cradle"));
            continue;
        }
        if (n == 1)
            oneSeconds = seconds;
        const double aggregate = n * bytes / seconds;
        const double oneRate = oneSeconds > 0 ? bytes / oneSeconds : 0;
        table.Add(
            what, QStringLiteral("%1 B/s").arg(Fixed(aggregate, 0)),
            QStringLiteral("aggregate %1 of %2 x one cradle; %3 s against one cradle's %4 s (%5 x)")
                .arg(Fixed(oneRate > 0 ? aggregate / (n * oneRate) : 0, 3))
                .arg(n)
                .arg(Fixed(seconds, 2), Fixed(oneSeconds, 2), Fixed(oneSeconds > 0 ? seconds / oneSeconds : 0, 2)));
    }
}

} // namespace quendrel::bench
