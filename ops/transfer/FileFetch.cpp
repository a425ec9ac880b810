#include "ops/transfer/FileFetch.h"

#include "base/AppSettings.h"
#include "base/Platform.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"

#include <QFile>
#include <QFileInfo>

namespace quendrel {

namespace {

// The temporary file is removed before the upload (nothing stale can pass for
// the new file) and on every way out.
struct TemporaryFileGuard {
    QString path = platform::TemporaryTransferFile();
    TemporaryFileGuard() { QFile::remove(path); }
    ~TemporaryFileGuard() { QFile::remove(path); }
};

} // namespace

LineEndOptions ReceiveLineEnds(const AppSettings& settings)
{
    return {settings.addCarriageReturn != 0, settings.addLineFeed != 0};
}

FetchResult FetchTerminalFile(LinkSession& session, const FetchRequest& request)
{
    TemporaryFileGuard temporary;
    if (!session.link)
        return {FetchOutcome::UploadFailed, {}};
    session.link->ClearFailureCause();
    if (!session.link->UploadFile(request.terminalPath, temporary.path, request.showProgress))
        return {FetchOutcome::UploadFailed, session.link->FailureCause()};
    FetchResult result;
    const qint64 received = QFileInfo(temporary.path).size();
    const QFileInfo target(request.pcPath);
    const qint64 sizeBefore = request.mode == ReceiveMode::Append && target.exists() ? target.size() : 0;
    if (!CopyReceivedFile(temporary.path, request.pcPath, request.mode, request.lineEnds, &result.error)) {
        result.outcome = FetchOutcome::WriteFailed;
        return result;
    }
    result.bytesLeftOut = received - (QFileInfo(request.pcPath).size() - sizeBefore);
    // Only a file whose copy is safely on the PC is deleted on the terminal.
    if (request.deleteOnTerminal)
        session.link->SendCommand(kRequestDeleteFile, request.terminalPath);
    result.outcome = FetchOutcome::Fetched;
    return result;
}

} // namespace quendrel
