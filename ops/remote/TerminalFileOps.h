#pragma once
// Remote mode's operations on terminal files: a PC file copied into a terminal
// folder, a terminal file copied (or moved) to the PC, and marked terminal files
// deleted. Each reports its outcome with the log lines and messages the trees
// show; the trees themselves update their nodes from the results.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quendrel {

class LinkSession;

// Whether a terminal folder path names a disk's root ("c:\\" and the like),
// which takes no files.
bool IsTerminalDiskRoot(const QString& terminalFolder);

class TerminalFileOps {
public:
    explicit TerminalFileOps(LinkSession& session) : session_(session) {}

    // One PC file into one terminal folder; returns the download's result code
    // after the user's decisions, 1 being the only success.
    int SendFileToTerminal(const QString& pcPath, const QString& terminalFolder);

    // A terminal file to a PC path (created or emptied; nobody is asked), through
    // the temporary file, byte for byte. Mode 1 moves: the terminal's file is
    // deleted after a good write. Non-zero on success.
    int TransferToPc(const QString& terminalPath, const QString& destPath, int mode);

    // The same into a PC folder under the terminal file's own name, which is
    // refused (with a message, nothing written) when it would leave the folder.
    int TransferToPcFolder(const QString& terminalPath, const QString& pcFolder, int mode);

    // Deletes the marked terminal files in order, one log line each; the result
    // says which were deleted (their nodes leave the tree). An exit asked for
    // meanwhile ends it after the file under way.
    std::vector<bool> DeleteTerminalFiles(const QStringList& fullPaths);

    // Called after a move from the terminal: the tree lists disk C: again.
    std::function<void()> relistDiskC;

private:
    int SendAttempts(const QString& pcPath, const QString& folder, int level, QString* logLine);
    LinkSession& session_;
};

} // namespace quendrel
