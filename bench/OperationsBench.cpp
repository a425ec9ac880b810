// The operations' own overhead: a project of 40 small files sent over a paced
// line (with and without the waits the protocol mandates), and a listing of
// 2 000 records fetched and turned into names.

#include "base/ClockWait.h"
#include "bench/BenchSession.h"
#include "bench/Benches.h"
#include "ops/project/ProjectSender.h"
#include "ops/transfer/TerminalNames.h"

#include <QDir>

#include <algorithm>
#include <functional>
#include <utility>

namespace quendrel::bench {

// The waits the protocol mandates end on their due time: five of 1000 ms, each
// through the same wait the link's pauses use, measured on the real clock.
// Beside it, the same wait counted down in 40 ms slices without looking at the
// clock, as the link's pauses were made before, so the two show side by side.
void RunMandatedWaitBench(Table& table)
{
    constexpr int kWaits = 5;
    const auto countedDown = [] {
        for (int left = 1000; left > 0; left -= 40)
            SystemClock::Instance().SleepMs(std::min(left, 40));
    };
    const auto onTheClock = [] { WaitOnClock(SystemClock::Instance(), 1000, 40); };
    for (const auto& [name, wait] : {std::pair{QStringLiteral("on the clock"), std::function<void()>(onTheClock)},
                                     std::pair{QStringLiteral("counted down"), std::function<void()>(countedDown)}}) {
        double worst = 0, total = 0;
        for (int i = 0; i < kWaits; ++i) {
            const double w0 = WallSeconds();
            wait();
            const double over = WallSeconds() - w0 - 1.0;
            worst = std::max(worst, over);
            total += over;
        }
        table.Add(QStringLiteral("Mandated 1000 ms wait, %1, overshoot").arg(name),
                  QStringLiteral("%1 ms").arg(Fixed(1000 * worst, 3)),
                  QStringLiteral("worst of %1 waits in slices of 40 ms; mean %2 ms")
                      .arg(kWaits)
                      .arg(Fixed(1000 * total / kWaits, 3)));
    }
}

void RunProjectBench(const BenchOptions& o, Table& table)
{
    RunMandatedWaitBench(table);
    const QString what = QStringLiteral("Project of 40 files x 1 KiB, 115200 baud");
    BenchSession s(o.simProgram, QDir(o.workDir).filePath(QStringLiteral("project")), 115200,
                   {QStringLiteral("--disk-d-size"), QStringLiteral("32M")});
    QString why;
    if (!s.Connect(&why)) {
        table.Fail(what, why);
        return;
    }
    // One project holds a program, two fonts, 20 lookup files and 17 data files.
    const QDir pc(QDir(o.workDir).filePath(QStringLiteral("project-pc")));
    int seed = 0;
    const auto file = [&](const QString& name) {
        const QString path = pc.filePath(name);
        WriteWholeFile(path, PatternBytes(1024, static_cast<std::uint32_t>(++seed)));
        return path;
    };
    ProjectRecord p;
    p.inUse = 1;
    p.program = file(QStringLiteral("BENCH.tzp"));
    p.sysFont = file(QStringLiteral("SYS.fnt"));
    p.userFont = file(QStringLiteral("USER.fnt"));
    for (int i = 0; i < ProjectRecord::kNumberedFiles; ++i)
        p.lookupFiles[static_cast<std::size_t>(i)] = file(QStringLiteral("LOOK%1.txt").arg(i + 1));
    for (int i = 0; i < 17; ++i)
        p.dataFiles[static_cast<std::size_t>(i)] = file(QStringLiteral("DATA%1.txt").arg(i + 1));

    const double w0 = WallSeconds();
    const double slept0 = s.clock.SleptSeconds();
    ProjectSender sender(s.session, {p});
    const SendReport report = sender.OnSendProjects();
    const double wall = WallSeconds() - w0;
    const double waits = s.clock.SleptSeconds() - slept0;
    if (report.outcome != SendOutcome::Complete || report.filesSent != 40) {
        table.Fail(what, QStringLiteral("%1 files sent").arg(report.filesSent));
        return;
    }
    // The line's own time for 40 x (1 KiB + header) is what a perfect program would still need.
    const double lineSeconds = 40.0 * (1024 + 64) / (115200 / 10.0 * 512.0 / 533.0);
    table.Add(what, QStringLiteral("%1 s").arg(Fixed(wall, 2)),
              QStringLiteral("%1 s without the %2 s of mandated waits; line time for the bytes about %3 s")
                  .arg(Fixed(wall - waits, 2), Fixed(waits, 2), Fixed(lineSeconds, 2)));
}

void RunListingBench(const BenchOptions& o, Table& table)
{
    constexpr int kRecords = 2000;
    const QString what = QStringLiteral("Listing of 2 000 records, unpaced");
    const QString root = QDir(o.workDir).filePath(QStringLiteral("listing"));
    for (int i = 0; i < kRecords; ++i)
        WriteWholeFile(QDir(root).filePath(QStringLiteral("C/DATA/F%1.TXT").arg(i, 7, 10, QLatin1Char('0'))), "x");
    BenchSession s(o.simProgram, root, 0);
    QString why;
    if (!s.Connect(&why)) {
        table.Fail(what, why);
        return;
    }
    double w0 = WallSeconds();
    const auto records = s.Link().ListDirectory(QStringLiteral("C:\\DATA"));
    const double fetch = WallSeconds() - w0;
    const int count = records ? static_cast<int>(records->size()) : 0;
    if (!records || count < kRecords) {
        table.Fail(what, QStringLiteral("%1 records listed").arg(count));
        return;
    }
    table.Add(what + QStringLiteral(": fetch"), QStringLiteral("%1 ms").arg(Fixed(1000 * fetch, 1)),
              QStringLiteral("%1 records, %2 bytes").arg(count).arg(count * 28));

    // What every consumer of a listing does with each record: its name, size
    // and date, and the check that keeps the name inside a PC folder.
    constexpr int kRepeats = 200;
    long accepted = 0;
    std::uint64_t fields = 0; // used, so the loop cannot be optimised away
    w0 = WallSeconds();
    for (int r = 0; r < kRepeats; ++r) {
        for (int i = 0; i < count; ++i) {
            const DirRecord& d = (*records)[static_cast<std::size_t>(i)];
            if (UnsafeNameReason(d.JoinedName()).isEmpty())
                ++accepted;
            fields += d.Size() + d.Date() + d.Time();
        }
    }
    const double parse = (WallSeconds() - w0) / kRepeats;
    table.Add(what + QStringLiteral(": parse"), QStringLiteral("%1 ms").arg(Fixed(1000 * parse, 3)),
              QStringLiteral("name, size, date and safe-name check of each record (%1 of %2 names accepted, "
                             "field sum %3); the trees: quendrel-tree-bench")
                  .arg(accepted / kRepeats)
                  .arg(count)
                  .arg(fields / kRepeats));
}

} // namespace quendrel::bench
