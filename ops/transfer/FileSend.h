#pragma once
// The one way a user's PC file goes to the terminal: into its terminal folder
// (DownloadFile) up to firmware 2.00, to its full terminal path
// (DownloadFileToPath) from 2.01 on; a file that already exists is sent again
// with the overwrite flag once the user answers OK to 61272 (once: a terminal
// that still says it exists fails the send, with that cause). Project sending,
// remote mode's copies and quendrel-cli's put all call it; each reports the
// result in its own words.

#include "link/LinkVocabulary.h"

#include <QString>

#include <functional>
#include <optional>

namespace quendrel {

class LinkSession;

struct SendRequest {
    QString pcPath;
    QString terminalFolder; // the target up to firmware 2.00, e.g. "d:\lookup"
    QString terminalPath;   // the target from 2.01 on, e.g. "d:\lookup\ITEMS.TXT"
    int firmwareLevel = 0;  // DiskInfo's first number
    bool showProgress = true;
    // Called before every attempt, the first and each one after an overwrite
    // OK (remote mode asks its old-firmware question there): a result ends the
    // send with it instead of an attempt.
    std::function<std::optional<TransferResult>()> beforeAttempt;
};

// Sends one file through the session's link (which must be connected) with the
// wait cursor shown during each attempt. Returns the download's result after
// the user's decisions: 1 sent; 6 when the user declined to overwrite; any
// other code as the download returned it (0 failure, 4, 5, 10, 11, 13).
TransferResult SendPcFile(LinkSession& session, const SendRequest& request);

// Why the PC file cannot go to terminalPath at all (a length the link's 32-bit
// counts cannot hold), in words for the user; empty when it can. Callers ask
// before they connect, so nothing at all is sent for such a file.
QString UnsendableFileCause(const QString& pcPath, const QString& terminalPath);

} // namespace quendrel
