#pragma once
// CPdtLink: the program's one connection to the terminal, as the operations,
// the window and the command-line tool see it: connect, the requests, files
// each way, listings, and why the last of them failed. Everything behind it
// (the channel over the transport, the send and receive engines, the upload
// writer) lives in link/ and is included only there.
//
// Terminal paths and names are texts of 8-bit characters (Latin-1 in a
// QString), sent exactly as built.

#include "link/CradleTransport.h"
#include "link/LinkTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quendrel {

struct AppContext;
class DownloadSource;
class LinkChannel;
class PacketTrace;
class ReceiveEngine;
class ReceiveRing;
class SendEngine;
class TransferSource;

// The flash writer of the terminal families this program knows: "\DP\SST_RW.tzp"
// in the companion's folder.
QString FlashWriterPathIn(const QString& companionPath);

// How a request passes the waits the terminal needs (the twelve seconds of
// formatting D:): in the modal format-wait window, or silently (inside a
// defragmentation, which shows its own progress).
enum class WaitStyle { Dialog, Silent };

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
    // Every operation starts here: the terminal is known to be there (seen
    // within the last half minute, or it answers the probe now).
    int CheckAlive();
    // The terminal answered just now.
    void Touch();
    // Opens the line afresh at the stored speed, or at baud when given.
    int ReopenPort(int baud);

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
    const QString& FlashWriterPath() const;
    void SetFlashWriterPath(const QString& path);

    // Why the last operation failed, in words for the user, shown after the
    // operation's own message; empty when nothing more is known than the
    // failure itself. Cleared when the next operation begins.
    const QString& FailureCause() const;
    void ClearFailureCause();
    // Keeps the first cause of a failure: the one that started it. Operations
    // above the link note what only they can tell.
    void NoteFailure(const QString& cause);

    // Ends the exchange under way as a failure at its next wait slice (within
    // about 50 ms), as the program's stop request does; safe from any thread
    // (a progress window's Cancel). It holds until the next operation begins.
    void AbortExchange();

    CradleTransport* Transport() const;
    AppContext& Context() const;

    // The engines themselves, for the link's tests, the fuzzers and the
    // benchmarks: one transfer each way, and what the last one left.
    // The progress window, when shown, names progressLabel (a file's path).
    TransferResult SendTransfer(int type, std::uint32_t length, const std::uint8_t* data, bool showProgress,
                                const QString& progressLabel = QString());
    // The same, with the data read from source block by block as they go out.
    TransferResult SendTransfer(int type, std::uint32_t length, TransferSource& source, bool showProgress,
                                const QString& progressLabel = QString());
    int ReceiveTransfer(bool showProgress, const ReceiveInto& into = {});
    ReceiveRing& Ring();
    int TimeUnit() const;
    int RetryCount() const;
    std::int64_t IdleDeadline() const { return idleDeadline_; }
    // The data of the last transfer into memory and its length in 28-byte
    // records rounded up; what the last requests stored.
    const QByteArray& ReplyData() const;
    int ReplyRecords() const;
    const DiskInfo& LastDiskInfo() const { return diskInfo_; }
    int LastCradleVersion() const { return cradleVersion_; }
    const FirmwareNumbers& LastFirmwareNumbers() const;

private:
    // Sends the request half; 1 to go on with the receive, 0 to stop with failure.
    int SendRequest(const QByteArray& request);
    // Both halves of a request; true once its result data are in.
    bool Exchange(RequestCode code, const QString& argument, WaitStyle waits);
    // The result of the request in the reply data; stores what it carries.
    int TakeResult(RequestCode code);
    TransferResult SendFlashWriter();
    // One upload: its request and the file; worthRepeating tells whether the
    // line, not the terminal or the PC file, made it fail.
    int UploadOnce(const QString& terminalPath, const QString& pcPath, bool showProgress, bool& worthRepeating);
    int SendDownload(int type, DownloadSource& source, const QString& pcPath, bool showProgress, bool asFlashWriter);
    // The medium-specific half of Connect: 1 to go on with the open, 0 to stop.
    int SelectSerialPort();
    int SelectUsbCradle();

    std::unique_ptr<LinkChannel> channel_;
    std::unique_ptr<SendEngine> sender_;
    std::unique_ptr<ReceiveEngine> receiver_;
    std::int64_t idleDeadline_ = 0;
    DiskInfo diskInfo_;
    int cradleVersion_ = 0;
};

} // namespace quendrel
