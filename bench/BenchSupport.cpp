/*
 * Gives the benchmarks their unattended prompts, sleep accounting, simulator process, timers and
 * result table. Prompts are answered at once and their texts kept, so a failed connection can
 * quote them. A benchmark reads wall time, CPU time and slept time before and after a transfer,
 * and works with the differences. Rows are echoed to stderr as they are added, while Print writes
 * the finished Markdown table to stdout.
 */
#include "bench/BenchSupport.h"

#include "base/UserPrompts.h"
#include "link/SerialCom.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace quendrel::bench {

namespace {

class QuietProgressView final : public ProgressView {
public:
    void Show(const QString&, const QString&) override {}
    void SetLabel(const QString&) override {}
    void SetPosition(int) override {}
    void Close() override {}
};

} // namespace

void QuietPrompts::ShowMessage(const Prompt& message)
{
    messages << message.text;
}

Answer QuietPrompts::Ask(const Prompt& question, Buttons buttons)
{
    // A benchmark overwrites what is there and goes on.
    messages << question.text;
    // Sets of Ok or Ok/Cancel get Ok and all others get Yes, so no question holds up a run.
    return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
}

bool QuietPrompts::ShowSerialSettings(TtyInfo& tty)
{
    tty.acceptedWord = 1;
    return true;
}

std::unique_ptr<ProgressView> QuietPrompts::CreateProgressView()
{
    return std::make_unique<QuietProgressView>();
}

void CountingClock::SleepMs(int ms)
{
    // Widened before multiplying: 3,000,000 ms is 3,000,000,000 us, more than a 32-bit int holds.
    SleepUs(static_cast<std::int64_t>(ms) * 1000);
}

void CountingClock::SleepUs(std::int64_t us)
{
    if (us <= 0)
        return;
    const auto start = std::chrono::steady_clock::now();
    SystemClock::Instance().SleepUs(us);
    // Adds the time that passed, not the time requested: a 1000 us sleep that lasts 1080 us adds
    // 1,080,000 ns.
    sleptNs_ += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
}

bool CountingClock::WaitForData(DataArrival& ring, int wanted, int timeoutMs)
{
    // Left out of the slept total, since waiting for data belongs to the transfer time that rates
    // are computed from.
    return SystemClock::Instance().WaitForData(ring, wanted, timeoutMs);
}

SimProcess::SimProcess(const QString& program, const QString& rootDir, const QStringList& options)
{
    QDir().mkpath(rootDir);
    // Keeps stderr out of the line that names the device, and leaves it readable for the error
    // text.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(program, QStringList{QStringLiteral("--root"), rootDir} + options);
    if (!process_.waitForStarted(5000)) {
        error_ = QStringLiteral("cannot start %1: %2").arg(program, process_.errorString());
        return;
    }
    // Output can arrive in pieces, so this waits for a whole line. The 5 s limit applies to each
    // wait, and a timeout or an exit ends the loop.
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    if (device_.isEmpty())
        error_ = QStringLiteral("quendrel-sim printed no device: %1")
                     .arg(QString::fromLocal8Bit(process_.readAllStandardError()).trimmed());
}

SimProcess::~SimProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(5000))
        process_.kill();
    // After kill this gives the process time to end before QProcess is destroyed; if it has
    // already finished, the call returns at once.
    process_.waitForFinished(1000);
}

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // For example, 2 s and 500000 us give 2.5.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

double WallSeconds()
{
    using namespace std::chrono;
    // The clock's starting point is arbitrary, so only the difference between two calls means
    // anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Table::Add(const QString& what, const QString& value, const QString& note)
{
    rows_.push_back({what, value, note});
    if (echo)
        std::fprintf(stderr, "  %s: %s  %s\n", qPrintable(what), qPrintable(value), qPrintable(note));
}

void Table::Print() const
{
    // The lengths of the headings "Measurement" and "Value", so a column is never narrower than
    // its title.
    qsizetype w0 = 11, w1 = 5;
    for (const Row& r : rows_) {
        w0 = std::max(w0, r.what.size());
        w1 = std::max(w1, r.value.size());
    }
    std::printf("| %-*s | %*s | %s\n", static_cast<int>(w0), "Measurement", static_cast<int>(w1), "Value", "Note |");
    std::printf("|-%s-|-%s:|------|\n", qPrintable(QString(w0, QLatin1Char('-'))),
                qPrintable(QString(w1, QLatin1Char('-'))));
    for (const Row& r : rows_)
        std::printf("| %-*s | %*s | %s |\n", static_cast<int>(w0), qPrintable(r.what), static_cast<int>(w1),
                    qPrintable(r.value), qPrintable(r.note));
}

QString Fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

QString RunMoment()
{
    QFile loadFile(QStringLiteral("/proc/loadavg"));
    QString load = QStringLiteral("unknown");
    if (loadFile.open(QIODevice::ReadOnly))
        load = QString::fromLatin1(loadFile.readLine()).section(QLatin1Char(' '), 0, 2);
    return QStringLiteral("%1 UTC, load average %2")
        .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm")), load);
}

QString SourceCommit()
{
#ifdef QUENDREL_SOURCE_DIR
    const auto git = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("git"), QStringList{QStringLiteral("-C"), QStringLiteral(QUENDREL_SOURCE_DIR)} + args);
        return p.waitForFinished(10000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed()
                                                             : QString();
    };
    const QString commit = git({QStringLiteral("rev-parse"), QStringLiteral("--short"), QStringLiteral("HEAD")});
    if (!commit.isEmpty()) {
        // Porcelain status prints a line per changed tracked file, so non-empty output means
        // changes; untracked files don't count.
        const bool changed =
            !git({QStringLiteral("status"), QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=no")})
                 .isEmpty();
        return changed ? commit + QStringLiteral(" + changes") : commit;
    }
#endif
    return QStringLiteral("unknown (no git checkout beside the build)");
}

} // namespace quendrel::bench
