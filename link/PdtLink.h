#pragma once
// CPdtLink: the program's one connection to the terminal. It owns the
// transport, the receive ring, the block and reply buffers, and carries the
// state the transaction engines and the operations work on.
//
// Terminal paths and names are texts of 8-bit characters (Latin-1 in a
// QString), sent exactly as built.

#include "link/LinkPackets.h"
#include "link/LinkTypes.h"
#include "link/ReceiveRing.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

namespace quendrel {

struct AppContext;
class CCradlePort;
class PacketTrace;

// Set only while the firmware update connects: the connect opens the port
// without probing the terminal.
inline std::atomic<int> skipPresenceCheck{0};

class CPdtLink {
public:
    explicit CPdtLink(AppContext& context);
    virtual ~CPdtLink();
    CPdtLink(const CPdtLink&) = delete;
    CPdtLink& operator=(const CPdtLink&) = delete;

    // Connection.
    int Connect(int force);
    int IsConnected() const;
    int CheckAlive();
    void Touch();
    int ReopenPort(int baud);

    // Transport side.
    void WriteRing(const std::uint8_t* bytes, int count);
    int ReadRing(std::uint8_t* buffer, int max, int* count, std::uint16_t* sum);
    int WriteBlock(const std::uint8_t* bytes, int count);
    void PurgePort();

    // Transaction engines.
    int SendTransfer(int type, std::uint32_t length, const std::uint8_t* data, bool showProgress);
    int ReceiveTransfer(bool showProgress);

    // Requests.
    int SendCommand(int code, const QString& argument);
    int GetDiskInfo(DiskInfo& out);
    int GetCradleVersion(int& out);

    // Files, PC to terminal.
    int DownloadFile(const QString& pcPath, const QString& terminalFolder, int overwrite, int asFlashWriter,
                     bool showProgress);
    int DownloadFileToPath(const QString& pcPath, const QString& terminalPath, int overwrite, int reserved,
                           bool showProgress);
    // Files and listings, terminal to PC.
    int UploadFile(const QString& terminalPath, const QString& pcPath, bool showProgress);
    // The records stay valid until the next transfer that fills replyData.
    const DirRecord* ListDirectory(const QString& folder, int* count);

    // The terminal's firmware update (command 17 after the flash writer and kernel).
    int UpdateFirmware();

    // A packet trace for support (--verbose): every packet in both directions.
    void SetPacketTrace(PacketTrace* trace);

    // Fields the operations read and set.
    int interactive = 1;
    std::uint16_t firmwareMajor = 0;
    std::uint16_t firmwareMinor = 0;
    QString flashWriterPath;
    QString currentName;
    DiskInfo diskInfo;
    int cradleVersion = 0;
    QByteArray replyData;
    int replyRecords = 0;
    QString uploadTarget;

    CCradlePort* Transport() const { return transport_.get(); }
    ReceiveRing& Ring() { return ring_; }
    AppContext& Context() const { return context_; }

private:
    AppContext& context_;
    ReceiveRing ring_;
    std::unique_ptr<CCradlePort> transport_;
    // The engines' and the file writer's state lives in the implementation's
    // private members, added with the engines.
    struct EngineState;
    std::unique_ptr<EngineState> engine_;
};

} // namespace quendrel
