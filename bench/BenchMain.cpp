// quendrel-bench: measures how close the link comes to the line's limit, what
// it costs in processor time, and the operations' own overhead, and prints the
// table (Markdown, for docs/BENCHMARKS.md). Not part of the test run.

#include "bench/Benches.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

#ifndef QUENDREL_SIM_PROGRAM
// Default for --sim when the build defines no path. It has to be a string literal, because
// QStringLiteral takes it below.
#define QUENDREL_SIM_PROGRAM "quendrel-sim"
#endif

using namespace quendrel::bench;

namespace {

// Reads a size as plain bytes or with a K or M suffix in either case: "64k" becomes 64 * 1024 =
// 65536 and "512" stays 512. An option not given yields fallback. Zero and exactly 64M are
// accepted; anything that is not a number, is negative or is larger ends the program with status
// 2.
qint64 SizeOption(const QCommandLineParser& parser, const QString& name, qint64 fallback)
{
    if (!parser.isSet(name))
        return fallback;
    QString v = parser.value(name).trimmed().toUpper();
    qint64 unit = 1;
    if (v.endsWith(QLatin1Char('K')))
        unit = 1024;
    else if (v.endsWith(QLatin1Char('M')))
        unit = 1024 * 1024;
    // The suffix has to go before the conversion, as toLongLong rejects text with a trailing
    // letter.
    if (unit != 1)
        v.chop(1);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok || n < 0 || n * unit > 64LL * 1024 * 1024) {
        std::fprintf(stderr, "quendrel-bench: --%s wants a size up to 64M, not \"%s\"\n", qPrintable(name),
                     qPrintable(parser.value(name)));
        std::exit(2);
    }
    return n * unit;
}

// Takes the end time at the moment it prints, so it must be called after the last benchmark; the
// start time has to be noted by the caller beforehand.
void PrintMachine(const QString& started)
{
    std::printf("Machine: %s, %s %s, %d hardware threads, Qt %s\n", qPrintable(QSysInfo::machineHostName()),
                qPrintable(QSysInfo::prettyProductName()), qPrintable(QSysInfo::kernelVersion()),
                QThread::idealThreadCount(), qVersion());
    std::printf("Commit: %s\nStarted: %s\nEnded: %s\n\n", qPrintable(SourceCommit()), qPrintable(started),
                qPrintable(RunMoment()));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Benchmarks of the link against the simulated terminal (run as quendrel-sim), the operations and the "
        "cradle firmware path. The paced runs take several minutes."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("sim"), QStringLiteral("the quendrel-sim program"), QStringLiteral("PATH"),
         QStringLiteral(QUENDREL_SIM_PROGRAM)},
        {QStringLiteral("cli"), QStringLiteral("the quendrel-cli program"), QStringLiteral("PATH"),
         QStringLiteral(QUENDREL_CLI_PROGRAM)},
        {QStringLiteral("size-115200"), QStringLiteral("bytes each way at 115200 baud (default 1M)"),
         QStringLiteral("SIZE")},
        {QStringLiteral("size-9600"), QStringLiteral("bytes each way at 9600 baud (default 64K)"),
         QStringLiteral("SIZE")},
        {QStringLiteral("size-unpaced"), QStringLiteral("bytes each way unpaced (default 1M)"), QStringLiteral("SIZE")},
        {QStringLiteral("size-cradles"),
         QStringLiteral("bytes each way for each cradle of the many-cradles run (default 256K)"),
         QStringLiteral("SIZE")},
        {QStringLiteral("quick"), QStringLiteral("skip the paced transfers")},
        {QStringLiteral("only"), QStringLiteral("run one group: link, project, listing, dfu, durable, cradles, fanout"),
         QStringLiteral("GROUP")},
    });
    // The program instance of one cradle in the many-cradles run (started by the benchmark itself).
    QCommandLineOption worker(QStringLiteral("cradle-worker"), QStringLiteral("run as one cradle's instance"),
                              QStringLiteral("DIR"));
    worker.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(worker);
    // Ends the program itself for --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    // Removed with its contents when main returns, so the benchmarks can leave their files in it.
    QTemporaryDir work;
    if (!work.isValid()) {
        std::fprintf(stderr, "quendrel-bench: no temporary folder\n");
        return 1;
    }
    BenchOptions o;
    o.simProgram = parser.value(QStringLiteral("sim"));
    o.cliProgram = parser.value(QStringLiteral("cli"));
    o.workDir = work.path();
    // Each size passes its own current value as the fallback, so the defaults stay in BenchOptions
    // and an option not given changes nothing.
    o.size115200 = SizeOption(parser, QStringLiteral("size-115200"), o.size115200);
    o.size9600 = SizeOption(parser, QStringLiteral("size-9600"), o.size9600);
    o.sizeUnpaced = SizeOption(parser, QStringLiteral("size-unpaced"), o.sizeUnpaced);
    o.sizeCradles = SizeOption(parser, QStringLiteral("size-cradles"), o.sizeCradles);
    // Comes after the programs, folder and sizes are filled in, since the worker receives them in
    // o, and before any group runs, so an instance started as a worker prints no machine lines or
    // table. Its result becomes the exit status.
    if (parser.isSet(worker))
        return RunCradleWorker(o, parser.value(worker));
    o.paced = !parser.isSet(QStringLiteral("quick"));
    const QString only = parser.value(QStringLiteral("only"));

    const QString started = RunMoment();
    Table table;
    // Runs one group unless --only names another; an empty --only lets every group through. The
    // name must match exactly, including case. Progress goes to stderr so that stdout holds only
    // the report and can be redirected to a file.
    const auto run = [&](const char* group, void (*bench)(const BenchOptions&, Table&)) {
        if (!only.isEmpty() && only != QLatin1String(group))
            return;
        std::fprintf(stderr, "quendrel-bench: %s ...\n", group);
        bench(o, table);
    };
    run("link", RunLinkBench);
    run("project", RunProjectBench);
    run("listing", RunListingBench);
    run("dfu", RunDfuBench);
    run("durable", RunDurableWriteBench);
    // These two run only with paced transfers, so --quick leaves them out even when --only names
    // one of them.
    if (o.paced) {
        run("cradles", RunCradlesBench);
        run("fanout", RunFanOutBench);
    }

    // Printed only now because the end time belongs to the heading, and the rows gathered in table
    // follow it.
    PrintMachine(started);
    table.Print();
    return 0;
}
