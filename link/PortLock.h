#pragma once
// One program on one line. A serial device opened by two programs (two
// instances of this one, or another terminal program) garbles every packet of
// both, and the exclusive-open flag of the tty does not hold for root. The
// lock is twofold, and both halves hold for root too:
// - flock() on the open device itself, which every instance of this program
//   honours and the kernel drops when the process ends, however it ends;
// - the UUCP lock file "LCK..<device>" in the system's lock folder
//   (/var/lock on Debian) in the form picocom, minicom and the UUCP tools
//   write and honour: the owner's process id as ten characters and a line
//   feed ("      4711\n"). A lock whose process still runs is never touched;
//   one left by a process that is gone is taken over.

#include <QString>

#include <sys/types.h>

namespace quendrel {

class PortLock {
public:
    PortLock() = default;
    ~PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;
    PortLock(PortLock&& other) noexcept;
    PortLock& operator=(PortLock&& other) noexcept;

    // Takes the line open as fd for this process. False when another process
    // holds it; reason then says so, naming the holder when it is known.
    bool Take(int fd, const QString& devicePath, QString* reason);
    // Removes the lock file if it is still this process's own (the flock goes
    // with the descriptor).
    void Release();

    // The lock file of a device: "/var/lock/LCK..ttyUSB0", "/var/lock/LCK..pts_4";
    // empty when the system has no lock folder this process may write to.
    static QString LockFilePath(const QString& devicePath);
    // The text of a line held by someone else.
    static QString InUseText(const QString& devicePath, const QString& holder);
    // The process a lock file names: its id, or 0 when it names none.
    static pid_t LockOwner(const QString& lockFile);
    // The content of a lock file for process pid: ten characters and a line feed.
    static QByteArray LockFileContent(pid_t pid);

private:
    // Creates the lock file; false with the holder's words when a live process has it.
    bool TakeLockFile(const QString& path, QString* holder);

    QString file_;
};

} // namespace quendrel
