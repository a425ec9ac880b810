#pragma once
// Receiving a data file that the terminal collected in C:\Data: the Receive
// command without its dialog. The window runs its dialog between BeginReceive
// and ReceiveChosenFile; quendrel-cli names the file and folder itself.

#include "ops/transfer/ReceivedDataCopy.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quendrel {

class CPdtLink;
class LinkSession;

// The target and mode of the last confirmed receive. One per process: remote
// mode's copies from the terminal set the mode too, and the daemon reads it.
struct ReceiveState {
    QString receiveTarget;
    ReceiveMode receiveMode = ReceiveMode::Append;
};
ReceiveState& ProcessReceiveState();

// What the Data Receive dialog hands over when the user presses Receive. The
// line-end and delete options are the settings' receive options, which the
// dialog (or the command line) has set beforehand.
struct DataReceiveChoice {
    QString fileName;     // the chosen terminal file, e.g. "SALES.TXT"
    QString targetFolder; // PC folder; trailing separators are dropped
    ReceiveMode mode = ReceiveMode::Append;
    QString terminalPath; // empty: "C:\Data\" + fileName
};

// DeleteFailed: the PC file is written, but the terminal kept its file.
enum class ReceiveOutcome { Received, NotConnected, Refused, UploadFailed, WriteFailed, DeleteFailed };

class DataReceiver {
public:
    explicit DataReceiver(LinkSession& session) : session_(session) {}

    static QString DataFolder() { return QStringLiteral("C:\\Data"); }

    // The whole command: the connection test, the busy window, the receive.
    ReceiveOutcome OnReceiveDataFile(const DataReceiveChoice& choice);

    // Steps before the dialog: the connection test and the busy window.
    bool BeginReceive();
    // The dialog was cancelled: the busy window closes without the daemon's check.
    void CancelReceive();
    // Steps after the dialog: sets receiveTarget and receiveMode and receives.
    ReceiveOutcome ReceiveChosenFile(const DataReceiveChoice& choice);

    // The dialog's file list: every record of C:\Data as name "." extension, in
    // the order returned; empty when the folder is empty or cannot be listed.
    static QStringList ListDataFiles(CPdtLink& link);

    // The terminal tree lists its disk C: again after a receive (the window sets it).
    std::function<void()> relistDiskC;

private:
    // 61220 with the cause after it (a write failure also as a log line).
    ReceiveOutcome Fail(ReceiveOutcome outcome, const QString& cause);
    LinkSession& session_;
};

} // namespace quendrel
