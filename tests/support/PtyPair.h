#pragma once
// A real pseudo-terminal pair: the slave is the device the program opens, the
// master is the far end a test (or the simulated terminal) reads and writes.

#include "support/QtPrinters.h"

#include <QByteArray>
#include <QString>

#include <chrono>

namespace quendrel::test {

class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsValid() const { return master_ >= 0; }
    QString SlavePath() const { return slavePath_; }
    int MasterFd() const { return master_; }

    // Writes all bytes to the master side.
    bool Write(const QByteArray& bytes);
    // Reads until count bytes arrived or the timeout passed.
    QByteArray Read(int count, std::chrono::milliseconds timeout);
    // Reads what arrives until the line is quiet for `quiet`.
    QByteArray ReadUntilQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds limit);
    void CloseMaster();

private:
    int master_ = -1;
    int holdSlave_ = -1; // keeps the slave side alive so the master never sees a hang-up
    QString slavePath_;
};

} // namespace quendrel::test
