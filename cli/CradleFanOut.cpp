/*
 * Runs one piece of work on several cradles at once and reports the results together. CradlePorts
 * gives the ports, RunOnEveryCradle starts a thread per port while the calling thread redraws the
 * board, and ReportCradles prints the results and folds them into one exit status. The threads
 * report through the board, the results and a count of those still running.
 */
#include "cli/CradleFanOut.h"

#include "base/AppContext.h"
#include "cli/CliSession.h"
#include "cli/CradleBoard.h"
#include "cli/CradlePrompts.h"
#include "cli/commands/OpsCommon.h"
#include "link/UsbSerialPorts.h"
#include "ops/LinkSession.h"

#include <QJsonObject>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace quendrel::cli {

namespace {
// How often the live lines are drawn again.
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
} // namespace

QStringList CradlePorts(const CliOptions& options)
{
    if (!options.allCradles)
        return options.ports;
    QStringList ports;
    for (const UsbSerialPort& port : ListUsbSerialPorts())
        ports << port.devicePath;
    return ports;
}

bool ServesManyCradles(const CliOptions& options)
{
    return options.allCradles || options.ports.size() > 1;
}

std::vector<CradleResult> RunOnEveryCradle(CliSession& s, const QStringList& ports, const CradleWork& work)
{
    CradleBoard board(s.prompts.ErrorStream(), ConsolePrompts::StderrIsTerminal() && !s.options.quiet);
    // Sized before any thread starts, so each thread fills its own element without a lock and
    // nothing moves underneath it.
    std::vector<CradleResult> results(static_cast<std::size_t>(ports.size()));
    std::vector<int> rows;
    for (const QString& port : ports)
        rows.push_back(board.Add(port));
    // Set to the full count up front; counting up as threads start could let the wait loop below
    // see 0 too early.
    std::atomic<int> running{static_cast<int>(ports.size())};
    std::vector<std::thread> threads;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        // i is captured by value because the loop goes on changing it; the rest are references to
        // objects that outlive the threads, which are joined before this function returns.
        threads.emplace_back([&, i] {
            const auto n = static_cast<std::size_t>(i);
            // Nothing is shared but what is read: each cradle has its own
            // copy of the settings, its prompts, its link session.
            AppSettings settings = s.settings;
            CompanionValues companion = s.companion;
            if (s.options.allCradles) {
                // A port found by listing the USB devices goes into usbDevice with portChoice 0;
                // one named in the options goes into serialDevice with portChoice 1.
                settings.portChoice = 0;
                settings.usbDevice = ports[i];
            } else {
                settings.portChoice = 1;
                settings.serialDevice = ports[i];
            }
            CradlePrompts prompts(board, rows[n], s.options.answerAll, s.options.quiet);
            AppContext context{settings, companion, prompts, s.clock};
            auto session = std::make_unique<LinkSession>(context);
            results[n].port = ports[i];
            results[n].outcome = work(*session, settings);
            board.SetState(rows[n], results[n].outcome.status == 0
                                        ? QStringLiteral("done")
                                        : QStringLiteral("failed: ") + results[n].outcome.outcome);
            // The session is destroyed before the thread counts itself out, so the board keeps
            // being redrawn while it closes.
            session.reset();
            --running;
        });
    }
    while (running > 0) {
        board.Redraw();
        std::this_thread::sleep_for(kRedrawEvery);
    }
    for (std::thread& t : threads)
        t.join();
    board.Finish();
    return results;
}

int ReportCradles(CliSession& s, const std::vector<CradleResult>& results)
{
    std::set<int> failures;
    // 4 plus the 2 added below is the length of "CRADLE", the least the column needs; a port name
    // of 12 characters widens it to 14.
    int widest = 4;
    for (const CradleResult& r : results)
        widest = std::max(widest, static_cast<int>(r.port.size()));
    if (!s.options.json)
        s.out << QStringLiteral("CRADLE").leftJustified(widest + 2) << "RESULT           SENT  SKIPPED  STATUS\n";
    for (const CradleResult& r : results) {
        if (r.outcome.status != 0)
            failures.insert(r.outcome.status);
        if (s.options.json) {
            ops::PrintJsonLine(s, QJsonObject{{QStringLiteral("port"), r.port},
                                              {QStringLiteral("outcome"), r.outcome.outcome},
                                              {QStringLiteral("filesSent"), r.outcome.filesSent},
                                              {QStringLiteral("filesSkipped"), r.outcome.filesSkipped},
                                              {QStringLiteral("status"), r.outcome.status}});
            continue;
        }
        s.out << r.port.leftJustified(widest + 2) << r.outcome.outcome.leftJustified(15) << ' '
              << QString::number(r.outcome.filesSent).rightJustified(5) << ' '
              << QString::number(r.outcome.filesSkipped).rightJustified(8) << ' '
              << QString::number(r.outcome.status).rightJustified(7) << '\n';
    }
    if (failures.empty())
        return kExitOk;
    // The set holds each failing status once: 0, 3 and 3 return 3, while 3 and 4 differ and return
    // kExitFailed.
    return failures.size() == 1 ? *failures.begin() : kExitFailed;
}

} // namespace quendrel::cli
