#pragma once
// One program on one line. A serial device opened by two programs (two
// instances of this one, or another terminal program) garbles every packet of
// both, and the exclusive-open flag of the tty does not hold for root. The
// lock is twofold, and both halves hold for root too:
// - flock() on the open device itself, which every instance of this program
//   honours and the kernel drops when the process ends, however it ends;
// - the conventional lock file "LCK..<device>" in the system's lock folder
//   (/var/lock on Debian), as other serial programs take and honour it; one
//   left by a process that no longer runs is taken over.

#include <QString>

#include <memory>

class QLockFile;

namespace quendrel {

class PortLock {
public:
    PortLock();
    ~PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Takes the line open as fd for this process. False when another process
    // holds it; reason then says so, naming the holder when it is known.
    bool Take(int fd, const QString& devicePath, QString* reason);
    // Gives the lock file back (the flock goes with the descriptor).
    void Release();

    // The lock file of a device: "/var/lock/LCK..ttyUSB0", "/var/lock/LCK..pts_4";
    // empty when the system has no lock folder this process may write to.
    static QString LockFilePath(const QString& devicePath);
    // The text of a line held by someone else.
    static QString InUseText(const QString& devicePath, const QString& holder);

private:
    std::unique_ptr<QLockFile> file_;
};

} // namespace quendrel
