#pragma once
// send and put to several cradles at once: one session per cradle, each on a
// thread of its own with its own settings, link and prompts, so a cradle that
// fails or is pulled stops none of the others. The results come back as one
// row per cradle.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quendrel {
class LinkSession;
struct AppSettings;
} // namespace quendrel

namespace quendrel::cli {

class CliSession;
struct CliOptions;

// What one cradle's work came to.
struct CradleOutcome {
    int status = 1;  // the exit status this cradle alone would give
    QString outcome; // "complete", "failed", ...
    int filesSent = 0;
    int filesSkipped = 0;
};

struct CradleResult {
    QString port;
    CradleOutcome outcome;
};

// The cradles the options name: every --port, or every USB cradle present
// for --all-cradles. Several only when the command serves many at once.
QStringList CradlePorts(const CliOptions& options);
bool ServesManyCradles(const CliOptions& options);

using CradleWork = std::function<CradleOutcome(LinkSession& session, const AppSettings& settings)>;

// Runs work once per port, all at once, and waits for every one.
std::vector<CradleResult> RunOnEveryCradle(CliSession& s, const QStringList& ports, const CradleWork& work);

// The result table on standard output (one JSON line per cradle with
// --json); the exit status: 0 when every cradle succeeded, the failures'
// status when they share one, else 1.
int ReportCradles(CliSession& s, const std::vector<CradleResult>& results);

} // namespace quendrel::cli
