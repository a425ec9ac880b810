#pragma once
// CPdtLink: the program's one connection to the terminal. It owns the
// transport, the receive ring, the block and reply buffers, and carries the
// state the transaction engines and the operations work on.
//
// Terminal paths and names are texts of 8-bit characters (Latin-1 in a
// QString), sent exactly as built.

#include "link/CradleTransport.h"
#include "link/LinkPackets.h"
#include "link/LinkTypes.h"
#include "link/ReceiveRing.h"
#include "link/TransferSource.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quendrel {

struct AppContext;
class Clock;
class CProgressDlg;
class DownloadSource;
class PacketTrace;
class UserPrompts;

// The flash writer of the terminal families this program knows: "\DP\SST_RW.tzp"
// in the companion's folder.
QString FlashWriterPathIn(const QString& companionPath);

// Whether a connect makes sure a terminal answers: the firmware update opens
// the port without probing, as the terminal may be in no state to answer.
enum class PresenceCheck { Probe, Skip };

// How a request passes the waits the terminal needs (the twelve seconds of
// formatting D:): in the modal format-wait window, or silently (inside a
// defragmentation, which shows its own progress).
enum class WaitStyle { Dialog, Silent };

// What a receive does with a file the terminal sends, and what its progress
// window says. Without a target a file transfer fails: nothing is written.
struct ReceiveInto {
    QString uploadTarget;
    QString progressLabel;
};

class CPdtLink {
public:
    // The transport comes from makeTransport (the serial transport when none
    // is given), made afresh for every connect and reopen.
    explicit CPdtLink(AppContext& context, TransportFactory makeTransport = {});
    virtual ~CPdtLink();
    CPdtLink(const CPdtLink&) = delete;
    CPdtLink& operator=(const CPdtLink&) = delete;

    // Connection.
    int Connect(int force, PresenceCheck check = PresenceCheck::Probe);
    int IsConnected() const;
    int CheckAlive();
    void Touch();
    int ReopenPort(int baud);

    // Transport side.
    void WriteRing(const std::uint8_t* bytes, int count);
    int ReadRing(std::uint8_t* buffer, int max, int* count, std::uint16_t* sum);
    LinkResult WriteBlock(const std::uint8_t* bytes, int count);
    void PurgePort();

    // Transaction engines.
    // The progress window, when shown, names progressLabel (a file's path).
    TransferResult SendTransfer(int type, std::uint32_t length, const std::uint8_t* data, bool showProgress,
                                const QString& progressLabel = QString());
    // The same, with the data read from source block by block as they go out.
    TransferResult SendTransfer(int type, std::uint32_t length, TransferSource& source, bool showProgress,
                                const QString& progressLabel = QString());
    int ReceiveTransfer(bool showProgress, const ReceiveInto& into = {});

    // Requests: each returns its result as the command set defines it, 0 being
    // failure. On failure the typed ones hand out the values the last successful
    // request stored (zeros in a new link).
    int SendCommand(RequestCode code, const QString& argument, WaitStyle waits = WaitStyle::Dialog);
    int GetDiskInfo(DiskInfo& out);
    int GetCradleVersion(int& out);
    int GetFirmwareNumbers(FirmwareNumbers& out);

    // Files, PC to terminal.
    int DownloadFile(const QString& pcPath, const QString& terminalFolder, int overwrite, int asFlashWriter,
                     bool showProgress);
    int DownloadFileToPath(const QString& pcPath, const QString& terminalPath, int overwrite, bool showProgress);
    // Files and listings, terminal to PC.
    int UploadFile(const QString& terminalPath, const QString& pcPath, bool showProgress);
    // The folder's records, in the order received (an empty folder gives none);
    // nothing when the listing failed.
    std::optional<std::vector<DirRecord>> ListDirectory(const QString& folder);

    // A packet trace for support (--verbose): every packet in both directions.
    void SetPacketTrace(PacketTrace* trace);

    // The flash-writer program the link sends when the terminal asks for it: set
    // by a firmware reply of a known family, or by the firmware update.
    const QString& FlashWriterPath() const { return flashWriterPath_; }
    void SetFlashWriterPath(const QString& path) { flashWriterPath_ = path; }

    // Why the last operation failed, in words for the user, shown after the
    // operation's own message; empty when nothing more is known than the
    // failure itself. Cleared when the next operation begins.
    const QString& FailureCause() const { return failureCause_; }
    void ClearFailureCause() { failureCause_.clear(); }
    // Keeps the first cause of a failure: the one that started it. Operations
    // above the link note what only they can tell.
    void NoteFailure(const QString& cause);

    CradleTransport* Transport() const { return transport_.get(); }
    ReceiveRing& Ring() { return ring_; }
    AppContext& Context() const { return context_; }

    // Read-only views of the engine state, for diagnostics and tests.
    int TimeUnit() const { return timeUnit_; }
    int RetryCount() const { return retryCount_; }
    std::int64_t IdleDeadline() const { return idleDeadline_; }
    // The data of the last transfer into memory and its length in 28-byte
    // records rounded up; what the last requests stored.
    const QByteArray& ReplyData() const { return replyData_; }
    int ReplyRecords() const { return replyRecords_; }
    const DiskInfo& LastDiskInfo() const { return diskInfo_; }
    int LastCradleVersion() const { return cradleVersion_; }
    const FirmwareNumbers& LastFirmwareNumbers() const { return firmware_; }

private:
    // Packet operations: each returns what WriteBlock returned.
    LinkResult SendCommandPacket(int type, std::uint32_t length);
    LinkResult SendDataBlock(bool first, const std::uint8_t* bytes, int count);
    LinkResult SendReply(int code);
    // Where the current step stands against its deadlines (timeoutState).
    enum TimeoutState : int { kInTime = 0, kBlockLate = 1, kOverallLate = 2 };
    void ArmTimer();
    TimeoutState CheckTimeout();
    // Waits a short slice until the ring holds `wanted` bytes, letting a window
    // repaint meanwhile.
    void WaitForLine(int wanted);
    // Reads what the ring holds of a packet of `size` bytes into packet, where
    // toRead bytes are still missing; true once it is complete. Otherwise waits
    // a slice for the rest of the packet.
    bool ReadPacketPart(std::uint8_t* packet, int size, int& toRead);
    // Waits ms milliseconds through the clock, letting a window repaint meanwhile.
    void Pause(int ms);
    void ExpectReply();
    int StoreReceivedData(int phase, const std::uint8_t* bytes, int count);
    int AppendReplyData(const std::uint8_t* bytes, int count);
    int WriteReceivedFile(const std::uint8_t* p, int count);
    void CloseUploadFile();
    // Keeps the firmware numbers of a firmware reply; false for a family without flash writer.
    bool HandleFirmwareReply(const CheckedReply& reply);
    // The states of SendTransfer, in the order a packet goes through them.
    enum class SendState { Start, SendCommand, ExpectReply, ReadReply, ActOnReply, SendBlock };
    // The locals of one SendTransfer: what it sends, its state, what is left
    // to send and where, and its progress window when shown.
    // The block under way is read from the source once and sent again from
    // its copy; waitingSinceMs marks the first of the wait replies to the
    // packet under way (-1 while the terminal is not waiting).
    struct SendProgress {
        int type = 0;
        std::uint32_t length = 0;
        TransferSource* source = nullptr;
        CProgressDlg* progress = nullptr;
        SendState state = SendState::Start;
        std::uint32_t remaining = 0;
        std::uint32_t offset = 0;
        std::uint32_t blockSize = 0;
        std::array<std::uint8_t, kMaxBlockData> block{};
        int blocksSent = 0;
        int last = 0;
        bool finished = false;
        std::int64_t waitingSinceMs = -1;
    };
    // One step of SendTransfer: a result the transfer returns at once, or kKeepGoing.
    int SendStep(SendProgress& p);
    void SendNextBlock(SendProgress& p);
    int ActOnReply(SendProgress& p, const CheckedReply& reply);
    void TakeAcceptance(SendProgress& p);
    void TakeRejection(SendProgress& p);
    // A wait reply: false once the terminal has kept the packet waiting too long.
    bool TakeWait(SendProgress& p);
    bool ReadReply();
    // The states of ReceiveTransfer, in the order they follow one another.
    enum class ReceiveState { AwaitCommand, ReadCommand, CheckCommand, ExpectBlock, ReadBlock, Done };
    // One step of ReceiveTransfer; false when a reply could not be written,
    // which ends the receive with failure at once. progress: the window when shown.
    bool ReceiveStep(CProgressDlg* progress);
    void StartCommandPacket();
    void ReadCommandPacket();
    bool TakeCommandPacket(CProgressDlg* progress);
    void ExpectBlock();
    bool ReadBlock(CProgressDlg* progress);
    bool TakeBlock(CProgressDlg* progress);
    // The block did not come in time: ask for it again.
    void AskForBlockAgain();
    int FinishReceive(CProgressDlg& dialog, bool showProgress);
    // Says how far a failed receive came.
    void NoteReceiveFailure();
    // After the user's Cancel (link/CancelledExchange.cpp): lets the terminal
    // give up the transfer it is in the middle of, refusing the blocks it still
    // sends when refuseBlocks is set.
    void LetTerminalGiveUp(bool refuseBlocks);
    int SendRequest(const QByteArray& request);
    // Both halves of a request; true once its result data are in replyData_.
    bool Exchange(RequestCode code, const QString& argument, WaitStyle waits);
    // The result of the request in replyData_; stores what it carries.
    int TakeResult(RequestCode code);
    TransferResult SendFlashWriter();
    int SendDownload(int type, DownloadSource& source, const QString& pcPath, bool showProgress, bool asFlashWriter);
    // The medium-specific half of Connect: 1 to go on with the open, 0 to stop.
    int SelectSerialPort();
    int SelectUsbCradle();
    UserPrompts& Prompts() const;
    Clock& GetClock() const;
    void Trace(const char* event);

    AppContext& context_;
    ReceiveRing ring_;
    TransportFactory makeTransport_;
    std::unique_ptr<CradleTransport> transport_;
    PacketTrace* trace_ = nullptr;
    QString failureCause_;

    // Timing of the current exchange, in whole seconds.
    int timeUnit_ = 0;
    TimeoutState timeoutState_ = kBlockLate;
    std::int64_t overallDeadline_ = 0;
    int retryCount_ = 0;
    std::int64_t idleDeadline_ = 0;
    std::int64_t blockDeadline_ = 0;

    // What the requests and replies stored.
    FirmwareNumbers firmware_;
    QString flashWriterPath_;
    DiskInfo diskInfo_;
    int cradleVersion_ = 0;
    QByteArray replyData_;
    int replyRecords_ = 0;

    // The reply being received and the sequence byte of the next data block.
    std::array<std::uint8_t, kReplyPacketSize> replyBuffer_{};
    int replyBytesToRead_ = 0;
    std::uint8_t sequence_ = 0;
    LinkTags tags_;

    // The receive engine: its state, the command packet and block being read.
    ReceiveState rxState_ = ReceiveState::AwaitCommand;
    std::int64_t rxTotal_ = 0;
    int rxBytesToRead_ = 0;
    std::int64_t rxRemaining_ = 0;
    int rxBlockLength_ = 0;
    std::array<std::uint8_t, kCommandPacketSize> commandBuffer_{};
    std::vector<std::uint8_t> blockBuffer_;
    int receivedType_ = 0;
    std::uint16_t runningSum_ = 0;
    int lastReadCount_ = 0;

    // The file writer of an upload and the memory blocks of a reply.
    int memoryBlocks_ = 0;
    // The file writer of an upload: idle before the first block, writing until
    // the header's length is in, complete afterwards (the rest of the transfer
    // carries nothing of the file).
    enum class WriterState { Idle, Writing, Complete };
    WriterState writerState_ = WriterState::Idle;
    std::uint32_t fileLength_ = 0;
    std::uint32_t bytesWritten_ = 0;
    bool writerFailed_ = false;
    QString uploadTarget_; // the target each ReceiveTransfer is handed
    QFile uploadFile_;
};

} // namespace quendrel
