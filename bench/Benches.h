#pragma once
// The benchmark groups of quendrel-bench and the options they share.

#include "bench/BenchSupport.h"

#include <QString>

namespace quendrel::bench {

struct BenchOptions {
    QString simProgram;          // the quendrel-sim executable
    QString cliProgram;          // the quendrel-cli executable
    QString workDir;             // a scratch folder for the terminal's disks and PC files
    qint64 size115200 = 1 << 20; // bytes moved each way at 115200 baud
    qint64 size9600 = 64 << 10;  // at 9600 baud: 1 MiB would take about 1100 s each way
    qint64 sizeUnpaced = 1 << 20;
    qint64 sizeCradles = 256 << 10; // bytes each way for each of the many cradles
    bool paced = true;              // false: skip the paced runs (minutes) for a quick look
};

void RunLinkBench(const BenchOptions& options, Table& table);
void RunProjectBench(const BenchOptions& options, Table& table);
void RunListingBench(const BenchOptions& options, Table& table);
void RunDfuBench(const BenchOptions& options, Table& table);
void RunDurableWriteBench(const BenchOptions& options, Table& table);
void RunCradlesBench(const BenchOptions& options, Table& table);
void RunFanOutBench(const BenchOptions& options, Table& table);
// The program instance of one cradle in the many-cradles run (a child process).
int RunCradleWorker(const BenchOptions& options, const QString& root);

} // namespace quendrel::bench
