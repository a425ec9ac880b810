#pragma once
// Sending projects: every file the loaded projects name goes from the PC to its
// fixed folder on the terminal, project after project, with the firmware level
// deciding between the folder form and the full-path form of the download.

#include "ops/project/ProjectFile.h"

#include <QString>

#include <vector>

namespace quendrel {

class LinkSession;

enum class SendOutcome {
    Complete,      // "File Download complete."
    Failed,        // "Transmit False."
    NothingToSend, // no project loaded, or none names a file
    NotConnected,
    Declined, // old firmware and the user answered No
};

struct SendReport {
    SendOutcome outcome = SendOutcome::NothingToSend;
    int filesSent = 0;
    int filesSkipped = 0; // not sent, but the send went on (declined overwrite, in use, ...)
};

class ProjectSender {
public:
    // projects: the slots of the project view; only those with inUse 1 are sent.
    ProjectSender(LinkSession& session, std::vector<ProjectRecord> projects);

    // The Send command.
    SendReport OnSendProjects();

    // One file after the user's decisions: 1 sent, 0 failed (the send stops),
    // any other value: this file was not sent and the send goes on.
    int SendProjectFile(const QString& pcPath, const QString& terminalFolder, int version);

    // The terminal folder for firmware below 2.00: program files count as going
    // to drive C:, which older firmware runs them from; every other file keeps
    // its folder. The folder form of the download carries no drive (the terminal
    // files by kind), so the drive decides which disk a refusal names.
    static QString OldFirmwareFolder(const QString& pcPath, const QString& terminalFolder);
    // The full terminal path for firmware 2.01 and later: folder, "\", file name.
    static QString FullTerminalPath(const QString& pcPath, const QString& terminalFolder);

private:
    int SendOne(const QString& pcPath, const QString& terminalFolder, int version, SendReport& report);
    LinkSession& session_;
    std::vector<ProjectRecord> projects_;
};

} // namespace quendrel
