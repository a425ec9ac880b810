#include "ops/transfer/FileFetch.h"

#include "base/AppSettings.h"
#include "base/Platform.h"
#include "link/PdtLink.h"
#include "ops/LinkSession.h"
#include "res/Strings.h"

#include <QFile>
#include <QFileInfo>

namespace quendrel {

namespace {

// The temporary file is removed before the upload (nothing stale can pass for
// the new file) and on every way out.
struct TemporaryFileGuard {
    QString path = platform::TemporaryTransferFile();
    TemporaryFileGuard()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
    ~TemporaryFileGuard()
    {
        if (!path.isEmpty())
            QFile::remove(path);
    }
};

} // namespace

LineEndOptions ReceiveLineEnds(const AppSettings& settings)
{
    return {settings.addCarriageReturn != 0, settings.addLineFeed != 0};
}

QString DeleteFailedLine(const QString& terminalPath, const QString& cause)
{
    const QString line = StrF(msg::kDeleteFail, {terminalPath});
    return cause.isEmpty() ? line : line + QStringLiteral("  ") + cause;
}

FetchResult FetchTerminalFile(LinkSession& session, const FetchRequest& request)
{
    TemporaryFileGuard temporary;
    if (!session.link)
        return {FetchOutcome::UploadFailed, {}};
    // Without a private folder the file would land where others can reach it.
    if (temporary.path.isEmpty())
        return {FetchOutcome::UploadFailed, platform::PrivateInstanceFolderProblem()};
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
    // Only a file whose copy is on the PC's stable storage (the copy fsynced
    // its file and folder) is deleted on the terminal. A delete the terminal
    // refused or never answered leaves the file there, and the next append
    // would bring its records twice: the caller says so.
    result.outcome = FetchOutcome::Fetched;
    if (request.deleteOnTerminal) {
        session.link->ClearFailureCause();
        if (session.link->SendCommand(kRequestDeleteFile, request.terminalPath) == 0) {
            result.outcome = FetchOutcome::DeleteFailed;
            result.error = session.link->FailureCause();
        }
    }
    return result;
}

} // namespace quendrel
