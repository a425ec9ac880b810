// The cost of writing a received file durably (base/DurableFile): the new
// content built beside the target, fsynced, renamed into place and the folder
// fsynced, beside a plain write that leaves it to the page cache. Per file, in
// the benchmark's scratch folder (its file system decides the figures).

#include "base/DurableFile.h"
#include "bench/Benches.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <vector>

namespace quendrel::bench {

namespace {

constexpr int kRounds = 40;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Milliseconds per file of `write` over kRounds rounds (median).
template <typename Write> double MsPerFile(Write write)
{
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
        const double start = WallSeconds();
        if (!write(i))
            return -1;
        ms.push_back((WallSeconds() - start) * 1000);
    }
    return Median(ms);
}

bool PlainWrite(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

void RunDurableWriteBench(const BenchOptions& options, Table& table)
{
    const QString folder = QDir(options.workDir).filePath(QStringLiteral("durable"));
    QDir().mkpath(folder);
    const QString target = folder + QStringLiteral("/SCAN.TXT");
    for (const qint64 size : {qint64(1) << 10, qint64(64) << 10, qint64(1) << 20}) {
        const QByteArray data(static_cast<qsizetype>(size), 'x');
        const auto writeNew = [&data](QFileDevice& out, QString*) { return out.write(data) == data.size(); };
        const double plain = MsPerFile([&](int) { return PlainWrite(target, data); });
        const double durable =
            MsPerFile([&](int) { return WriteFileDurably(target, DurableWriteKind::Replace, writeNew, nullptr); });
        const QString what = QStringLiteral("received file of %1 KiB, replaced").arg(size >> 10);
        if (plain < 0 || durable < 0) {
            table.Fail(what, QStringLiteral("a write failed in %1").arg(folder));
            continue;
        }
        table.Add(what, QStringLiteral("%1 ms").arg(Fixed(durable, 2)),
                  QStringLiteral("plain write without sync %1 ms; the sync costs %2 ms per file")
                      .arg(Fixed(plain, 2), Fixed(durable - plain, 2)));
    }
    // An append copies the old content: a 1 KiB batch after 1 MiB of earlier batches.
    const QByteArray batch(1024, 'y');
    const auto writeBatch = [&batch](QFileDevice& out, QString*) { return out.write(batch) == batch.size(); };
    PlainWrite(target, QByteArray(1 << 20, 'x'));
    const double append = MsPerFile([&](int) {
        return WriteFileDurably(target, DurableWriteKind::Append, writeBatch, nullptr) &&
               QFile::resize(target, 1 << 20); // the same old size every round
    });
    table.Add(QStringLiteral("1 KiB batch appended to 1 MiB"), QStringLiteral("%1 ms").arg(Fixed(append, 2)),
              QStringLiteral("copy of the old content, fsync, rename, folder fsync"));
    QDir(folder).removeRecursively();
}

} // namespace quendrel::bench
