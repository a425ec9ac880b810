#pragma once
// The one way a terminal file comes to the PC: uploaded into this instance's
// private temporary file, written to its PC file with the line-end options
// (appended or replacing it), and deleted on the terminal only after a good
// write. The Receive command, remote mode's copies, the collection daemon and
// quendrel-cli's get and fetch all call it; each reports the outcome in its
// own words.

#include "ops/transfer/ReceivedDataCopy.h"

#include <QString>

namespace quendrel {

class LinkSession;
struct AppSettings;

struct FetchRequest {
    QString terminalPath; // e.g. "C:\Data\SALES.TXT"
    QString pcPath;       // the PC file written
    ReceiveMode mode = ReceiveMode::NewOverwrite;
    LineEndOptions lineEnds;
    bool deleteOnTerminal = false; // after a good write, durable on disk
    bool showProgress = true;      // the upload's progress window
};

enum class FetchOutcome {
    Fetched,
    UploadFailed, // no link, or the terminal's file did not arrive whole: the PC file is untouched
    WriteFailed,  // the PC file keeps what it had; the terminal keeps its file
    DeleteFailed, // the PC file is written, but the terminal refused or did not answer the delete
};

struct FetchResult {
    FetchOutcome outcome = FetchOutcome::UploadFailed;
    // Why it failed, in words for the user, when that is known: the link's
    // cause of a failed upload or delete, or the PC file and the system's
    // text (and a full disk) of a failed write.
    QString error;
    // How many received bytes the line-end options left out of the PC file:
    // 0 for a byte-for-byte copy.
    qint64 bytesLeftOut = 0;
    bool Ok() const { return outcome == FetchOutcome::Fetched; }
    // The PC file holds the terminal's file (whatever became of the delete).
    bool Written() const { return outcome == FetchOutcome::Fetched || outcome == FetchOutcome::DeleteFailed; }
};

// The receive options of the settings as line-end options.
LineEndOptions ReceiveLineEnds(const AppSettings& settings);

// The log line of a delete after receive that failed: 61238 with the cause after it.
QString DeleteFailedLine(const QString& terminalPath, const QString& cause);

// Fetches one file through the session's link (which must be connected; with
// none the upload fails). Shows nothing itself beyond the link's own progress
// and messages; the temporary file is gone on every way out.
FetchResult FetchTerminalFile(LinkSession& session, const FetchRequest& request);

} // namespace quendrel
