#pragma once
// CSerialCom: the serial medium under the cradle transport. A serial device
// (a tty, a USB-serial adapter or a pseudo-terminal) opened raw with termios,
// with a reader thread of its own that hands every received chunk to
// OnDataReceived.

#include "link/PortLock.h"
#include "link/TtyInfo.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace quendrel {

class UserPrompts;

class CSerialCom {
public:
    CSerialCom(int portNumber, std::uint32_t baudRate, int dataBits, int parity, int stopBits);
    virtual ~CSerialCom();
    CSerialCom(const CSerialCom&) = delete;
    CSerialCom& operator=(const CSerialCom&) = delete;

    // The receive notification, called on the reader thread with each chunk.
    virtual int OnDataReceived(const std::uint8_t* bytes, int count);
    // How long the reader thread may rest after a chunk before it reads again,
    // because what is awaited cannot be in before then (none by default).
    virtual std::chrono::microseconds RestAfterDelivery() const { return {}; }

    void SetPortSerial();
    // Selects the USB cradle, a USB-serial device: the device named in the record
    // when it exists, else the only one present, else the user's choice among
    // several (through prompts, when given). 1 = selected and usable.
    int SetPortUSB(UserPrompts* prompts = nullptr);
    int OpenConnection();
    // Why the last OpenConnection failed, in words for the user (the system's
    // error, a port in use by another program, a speed the line cannot take).
    const QString& OpenError() const { return openError_; }
    int CloseConnection();
    // Hands the open line to the next CSerialCom of this process that opens
    // the same device, instead of closing it: a reopen then reconfigures the
    // descriptor it already holds, so no other program can take the port
    // between the close and the open.
    void KeepLineForReopen();
    int IsConnectToUSB() const;
    // Serial and USB alike: the device is open and the line has not gone away.
    bool IsOpen() const;
    // True once the device reported a hang-up (a pulled cable, a closed peer).
    bool LineDown() const { return lineDown_.load(); }

    // The USB write: 0 failure, 1000 write time-out, other values success.
    int WriteCommBlock_USB(const std::uint8_t* bytes, std::uint32_t count);
    void TimeOut_Request();
    int IsTimeOut() const;

    TtyInfo& Settings() { return tty_; }
    const TtyInfo& Settings() const { return tty_; }
    int portAccepted = 0;

    // Bytes in both directions, for the packet trace (called on the writer's and
    // on the reader's thread).
    std::function<void(bool outgoing, const std::uint8_t* bytes, int count)> byteTrace;

    // Discards pending input and output of the port.
    void Purge();
    // Writes all bytes or fails: 1 written, 0 failure, 1000 write time-out. The
    // activity callback gets frames 1 to 4 while a write is pending.
    int WriteAll(const std::uint8_t* bytes, int count, const std::function<void(int frame)>& activity,
                 int* systemError);

    // The device path the record leads to.
    QString DevicePath() const;

    // The waiting thread reads the line itself (see CradleTransport::HoldLine):
    // HoldLine returns once the reader thread is parked, false when no reader
    // runs; ReleaseLine lets it read again.
    bool HoldLine();
    void ReleaseLine();
    // Whether the line is held now (a close and reopen lets the reader read again).
    bool LineHeld() const { return holdWanted_; }
    // Only while held: waits up to `timeout` for the line to bring bytes and
    // hands them on as the reader thread does (trace, OnDataReceived); false
    // when nothing came.
    bool ReadHeld(std::chrono::microseconds timeout);

private:
    void ReaderLoop();
    // Reads one chunk that poll reported and hands it on; false once the line went away.
    bool ReadChunk(std::uint8_t* buffer, int size);
    // Takes the wake-up bytes out of the pipe and parks while the line is
    // held; false when the reader is to stop.
    bool TakeWakeUp();
    // Sleeps up to `rest` unless the reader is woken (to stop or to park).
    void RestUnlessWoken(std::chrono::microseconds rest);
    void StopReader();
    bool ConfigureLine(int fd);

    TtyInfo tty_;
    PortLock lock_;
    QString openError_;
    std::thread reader_;
    int wakePipe_[2] = {-1, -1};
    // The hand-over of the line between the reader thread and a waiter.
    std::mutex holdMutex_;
    std::condition_variable holdChanged_;
    bool holdWanted_ = false;
    bool readerParked_ = false;
    std::atomic<bool> stopReader_{false};
    std::atomic<bool> lineDown_{false};
    std::chrono::steady_clock::time_point writeDeadline_{};
};

} // namespace quendrel
