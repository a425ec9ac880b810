#pragma once
// What a running daemon tells the desk: a small JSON file in the daemon's
// private folder in the user's runtime folder
// ($XDG_RUNTIME_DIR/quendrel-XXXXXX/daemon-<device>.json), rewritten after
// every file and pass, and gone with that folder when the daemon ends.
// `quendrel-cli desk` reads them all.

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace quendrel {

struct DaemonFileState {
    QString terminalName;
    QString pcPath;
    bool collected = false;
    QString cause; // why it failed
    std::int64_t at = 0;
};

struct DaemonState {
    QString device;
    QString profile;
    std::int64_t pid = 0;
    std::int64_t started = 0;
    std::int64_t lastPass = 0;          // when the last pass began; 0 none yet
    std::int64_t nextPass = 0;          // when the next one is due; 0 not known
    std::vector<DaemonFileState> files; // the last outcome of each file
    // What the terminal's disk information said when it was last read
    // (diskInfoAt, 0 never): its firmware level in hundredths and each disk's
    // free bytes, negative for a disk that is not formatted.
    int firmwareLevel = 0;
    std::int64_t freeC = 0, freeD = 0;
    std::int64_t diskInfoAt = 0;
    QString diskInfoFailure; // why the last reading failed; empty when it worked

    // Keeps the newest outcome of each file.
    void Record(const DaemonFileState& file);
    QJsonObject ToJson() const;
    static DaemonState FromJson(const QJsonObject& json);
};

// The state file of this process's daemon for a device.
QString DaemonStateFile(const QString& device);

// Writes the state atomically; returns an error text, or empty.
QString WriteDaemonState(const QString& file, const DaemonState& state);
// Every state file there (a file that cannot be read is skipped).
std::vector<DaemonState> ReadDaemonStates();

} // namespace quendrel
