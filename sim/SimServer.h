#pragma once
// The terminal's answers: what it does with a probe, a request and a file
// download, and the results it sends back. One Serve() call is one exchange.

#include "sim/SimDisks.h"
#include "sim/SimEngine.h"

#include <QByteArray>
#include <QString>

namespace quendrel::sim {

class SimServer {
public:
    SimServer(SimEngine& engine, SimState& state, SimDisks& disks) : engine_(engine), state_(state), disks_(disks) {}

    void Serve(const CheckedCommand& command);

private:
    // Requests (SimRequests.cpp).
    void Request(std::uint32_t length);
    int RequestVerdict(int code, const QString& argument, const TerminalConfig& cfg);
    void SendRequestResult(int code, const QString& argument);
    QByteArray Listing(const QString& folder, const TerminalConfig& cfg) const;
    // The records the listing faults add to a folder that lists `listed` records.
    static QByteArray MadeUpRecords(int listed, const TerminalConfig& cfg);
    QByteArray DiskInfoResult(const TerminalConfig& cfg) const;
    QByteArray UploadData(const TerminalPath& path, const TerminalConfig& cfg) const;
    QByteArray Format(const QString& argument);

    // Downloads (SimDownloads.cpp).
    struct Incoming;
    void Download(std::uint8_t type, std::uint32_t length);
    int DownloadVerdict(std::uint8_t type, const QByteArray& first, std::uint32_t length, Incoming* file);
    int FinishDownload(const Incoming& file, const QByteArray& data);
    int DiskVerdict(const Incoming& file, const TerminalConfig& cfg);

    SimEngine& engine_;
    SimState& state_;
    SimDisks& disks_;
};

// The key of a download's forced reply, and that of the probe.
constexpr int ForcedKeyOfTransfer(int transferType)
{
    return 100 + transferType;
}

} // namespace quendrel::sim
